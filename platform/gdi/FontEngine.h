#pragma once
// Realised fonts: a logical font matched through fontconfig to font files, sized and
// rendered with FreeType, with a per-character fallback to other installed fonts for
// characters the matched face lacks. Callers hold the drawing layer's lock.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Glyph {
    int advance = 0; // pixels the pen moves
    int left = 0;    // ink box relative to the pen position and the baseline
    int top = 0;     // rows above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage; // rows x width, 0..255
    int faceIndex = 0;                  // 0 = the matched face, else a fallback
};

struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 0; // rows below the baseline
    int underlineThickness = 1;
    bool fixedPitch = false;
};

class RealFont {
public:
    struct Face; // one opened font file at the font's size
    ~RealFont();
    RealFont(const RealFont&) = delete;
    RealFont& operator=(const RealFont&) = delete;

    const FontMetrics& Metrics() const { return metrics_; }
    const LOGFONTW& Logical() const { return logical_; }
    bool AntiAliased() const { return antiAliased_; }
    const Glyph& GetGlyph(char32_t c);
    // The family of the face that draws c (the fallback's when the face lacks it).
    std::string FamilyFor(char32_t c);
    const std::string& Family() const;

private:
    friend std::shared_ptr<RealFont> RealizeFont(const LOGFONTW& logical);
    RealFont() = default;
    Face* FaceFor(char32_t c, unsigned& glyphIndex);
    Face* OpenFallback(size_t candidate);

    LOGFONTW logical_{};
    FontMetrics metrics_;
    bool antiAliased_ = false;
    long sizeIn64ths_ = 0;
    std::vector<std::unique_ptr<Face>> faces_; // [0] matched, then opened fallbacks
    struct Candidate {
        std::string file;
        int index = 0;
        void* charset = nullptr; // fontconfig character set, owned
        int opened = -1;         // position in faces_ once opened
    };
    std::vector<Candidate> candidates_;
    bool candidatesLoaded_ = false;
    std::string pattern_family_;
    int weight_ = FW_NORMAL;
    bool italic_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, int> faceOfChar_;
};

// The realised font for a logical font (cached; the same request gives the same font).
std::shared_ptr<RealFont> RealizeFont(const LOGFONTW& logical);

// Makes a font file's faces available by name; returns how many faces it holds.
int AddFontFile(const std::string& linuxPath);
// Changes whenever font files are added: fonts realised before may match differently now.
int FontFilesGeneration();

// Installed face names, each once, in order.
std::vector<std::string> InstalledFamilies();

// UTF-16 text as code points with, for each, the index of its first code unit.
struct CodePoint {
    char32_t value;
    int unit;
};
std::vector<CodePoint> DecodeUtf16(std::u16string_view text);

// Characters that take no room: Hebrew points and marks.
bool IsZeroAdvance(char32_t c);
