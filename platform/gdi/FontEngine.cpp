// Matching logical fonts to font files (fontconfig), sizing and rendering them
// (FreeType), and the per-character fallback.

#include "platform/gdi/FontEngine.h"

#include "platform/kernel/WideString.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        FcInit();
        FT_Init_FreeType(&lib);
        return lib;
    }();
    return library;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Faces the system's texts ask for, and what stands in for them when no font of that
// name is installed.
struct Alias {
    const char* face;
    const char* family;
    const char* lang; // a language for fontconfig to cover, or null
};

const Alias kAliases[] = {
    {"", "DejaVu Sans", nullptr},
    // The dialog faces get the condensed face: its average width (6 pixels at 8 points)
    // is the one dialog templates laid out for a 240-pixel screen were made for.
    {"tahoma", "DejaVu Sans Condensed", nullptr},
    {"arial", "DejaVu Sans", nullptr},
    {"ms shell dlg", "DejaVu Sans Condensed", nullptr},
    {"ms shell dlg 2", "DejaVu Sans Condensed", nullptr},
    {"ms sans serif", "DejaVu Sans Condensed", nullptr},
    {"system", "DejaVu Sans", nullptr},
    {"helvetica", "DejaVu Sans", nullptr},
    {"courier", "DejaVu Sans Mono", nullptr},
    {"courier new", "DejaVu Sans Mono", nullptr},
    {"times new roman", "DejaVu Serif", nullptr},
    {"sildoulosunicodeipa", "Doulos SIL", nullptr},
    {"sildoulos ipa93", "Doulos SIL", nullptr},
    {"ms ming", "sans-serif", "zh-tw"},
    {"mingliu", "sans-serif", "zh-tw"},
    {"pmingliu", "sans-serif", "zh-tw"},
    {"simsun", "sans-serif", "zh-cn"},
    {"ms song", "sans-serif", "zh-cn"},
    {"ms gothic", "sans-serif", "ja"},
    {"ms mincho", "sans-serif", "ja"},
    {"gulim", "sans-serif", "ko"},
    {"batang", "sans-serif", "ko"},
};

std::map<std::string, bool>& InstalledCache()
{
    static std::map<std::string, bool> known;
    return known;
}

bool FamilyInstalled(const std::string& family)
{
    auto& known = InstalledCache();
    auto it = known.find(Lower(family));
    if (it != known.end())
        return it->second;
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* fs = FcFontList(nullptr, p, os);
    bool found = fs != nullptr && fs->nfont > 0;
    if (fs != nullptr)
        FcFontSetDestroy(fs);
    FcObjectSetDestroy(os);
    FcPatternDestroy(p);
    known[Lower(family)] = found;
    return found;
}

// Installed-family answers change when a font file is added.
int& FontGeneration()
{
    static int generation = 0;
    return generation;
}

void ForgetInstalledFamilies();

FcPattern* RequestPattern(const std::string& face, int weight, bool italic)
{
    std::string family = face;
    const char* lang = nullptr;
    if (face.empty() || !FamilyInstalled(face)) {
        std::string key = Lower(face);
        for (const Alias& a : kAliases)
            if (key == a.face) {
                family = a.family;
                lang = a.lang;
                break;
            }
        if (family.empty())
            family = "DejaVu Sans";
    }
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    if (lang != nullptr)
        FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

std::string PatternString(FcPattern* p, const char* object)
{
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) != FcResultMatch || s == nullptr)
        return {};
    return reinterpret_cast<const char*>(s);
}

int PatternInt(FcPattern* p, const char* object, int fallback)
{
    int v = fallback;
    FcPatternGetInteger(p, object, 0, &v);
    return v;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

struct RealFont::Face {
    FT_Face face = nullptr;
    std::string family;
    bool embolden = false;
    bool oblique = false;
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face(face);
    }
};

namespace {

// Bold and slant are made from the outlines when the face itself has none: its own
// weight class is well below the one asked for, or it is upright where italic is asked.
void ChooseSynthesis(RealFont::Face& f, int weight, bool italic)
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
    int own = os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass > 0
                  ? os2->usWeightClass
                  : ((f.face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL);
    f.embolden = weight >= FW_SEMIBOLD && own < weight - 150;
    f.oblique = italic && (f.face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
}

} // namespace

RealFont::~RealFont()
{
    for (Candidate& c : candidates_)
        if (c.charset != nullptr)
            FcCharSetDestroy(static_cast<FcCharSet*>(c.charset));
}

const std::string& RealFont::Family() const { return faces_[0]->family; }

RealFont::Face* RealFont::OpenFallback(size_t candidate)
{
    Candidate& c = candidates_[candidate];
    if (c.opened >= 0)
        return faces_[static_cast<size_t>(c.opened)].get();
    auto face = std::make_unique<Face>();
    if (FT_New_Face(Library(), c.file.c_str(), c.index, &face->face) != 0) {
        face->face = nullptr;
        c.opened = 0; // unusable: fall back to the matched face
        return faces_[0].get();
    }
    FT_Set_Char_Size(face->face, 0, sizeIn64ths_, 72, 72);
    face->family = face->face->family_name != nullptr ? face->face->family_name : "";
    ChooseSynthesis(*face, weight_, italic_);
    faces_.push_back(std::move(face));
    c.opened = static_cast<int>(faces_.size() - 1);
    return faces_.back().get();
}

RealFont::Face* RealFont::FaceFor(char32_t c, unsigned& glyphIndex)
{
    auto known = faceOfChar_.find(c);
    if (known != faceOfChar_.end()) {
        Face* f = faces_[static_cast<size_t>(known->second)].get();
        glyphIndex = FT_Get_Char_Index(f->face, c);
        return f;
    }
    int chosen = 0;
    glyphIndex = FT_Get_Char_Index(faces_[0]->face, c);
    if (glyphIndex == 0 && c >= 0x20) {
        if (!candidatesLoaded_) {
            candidatesLoaded_ = true;
            FcPattern* p = RequestPattern(pattern_family_, weight_, italic_);
            FcResult result;
            FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &result);
            if (set != nullptr) {
                for (int i = 0; i < set->nfont; ++i) {
                    FcCharSet* cs = nullptr;
                    std::string file = PatternString(set->fonts[i], FC_FILE);
                    if (file.empty() || FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch)
                        continue;
                    candidates_.push_back(Candidate{file, PatternInt(set->fonts[i], FC_INDEX, 0), FcCharSetCopy(cs), -1});
                }
                FcFontSetDestroy(set);
            }
            FcPatternDestroy(p);
        }
        for (size_t i = 0; i < candidates_.size(); ++i) {
            if (!FcCharSetHasChar(static_cast<FcCharSet*>(candidates_[i].charset), c))
                continue;
            Face* f = OpenFallback(i);
            unsigned gi = FT_Get_Char_Index(f->face, c);
            if (gi != 0) {
                glyphIndex = gi;
                chosen = candidates_[i].opened;
                break;
            }
        }
    }
    faceOfChar_[c] = chosen;
    return faces_[static_cast<size_t>(chosen)].get();
}

std::string RealFont::FamilyFor(char32_t c)
{
    unsigned gi = 0;
    return FaceFor(c, gi)->family;
}

const Glyph& RealFont::GetGlyph(char32_t c)
{
    auto it = glyphs_.find(c);
    if (it != glyphs_.end())
        return it->second;
    Glyph g;
    unsigned gi = 0;
    Face* f = FaceFor(c, gi);
    g.faceIndex = faceOfChar_[c];
    FT_Int32 target = antiAliased_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(f->face, gi, FT_LOAD_DEFAULT | target) == 0) {
        FT_GlyphSlot slot = f->face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (f->embolden)
                FT_GlyphSlot_Embolden(slot);
            if (f->oblique)
                FT_GlyphSlot_Oblique(slot);
        }
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // Without drop-out control the two-level rasteriser loses strokes thinner than a
        // pixel that pass between pixel centres: the ticks of "[", the tail of ",".
        if (!antiAliased_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            slot->outline.flags &= ~FT_OUTLINE_IGNORE_DROPOUTS;
            slot->outline.flags |= FT_OUTLINE_SMART_DROPOUTS | FT_OUTLINE_INCLUDE_STUBS;
        }
        if (FT_Render_Glyph(slot, antiAliased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(bm.width);
            g.rows = static_cast<int>(bm.rows);
            g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows), 0);
            for (int y = 0; y < g.rows; ++y) {
                const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                for (int x = 0; x < g.width; ++x) {
                    std::uint8_t v = 0;
                    if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                        v = (row[x / 8] & (0x80 >> (x & 7))) ? 255 : 0;
                    else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                        v = row[x];
                    g.coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] = v;
                }
            }
        }
    }
    if (IsZeroAdvance(c))
        g.advance = 0;
    return glyphs_.emplace(c, std::move(g)).first->second;
}

bool IsZeroAdvance(char32_t c)
{
    return (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 ||
           c == 0x05C5 || c == 0x05C7;
}

std::vector<CodePoint> DecodeUtf16(std::u16string_view text)
{
    std::vector<CodePoint> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        int unit = static_cast<int>(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(CodePoint{c, unit});
    }
    return out;
}

namespace {

using FontKey = std::tuple<std::u16string, LONG, LONG, bool, bool, bool, bool, int>;

std::map<FontKey, std::shared_ptr<RealFont>>& FontCache()
{
    static std::map<FontKey, std::shared_ptr<RealFont>> cache;
    return cache;
}

bool WantsAntiAliasing(BYTE quality) { return quality == ANTIALIASED_QUALITY || quality == CLEARTYPE_QUALITY; }

} // namespace

std::shared_ptr<RealFont> RealizeFont(const LOGFONTW& logical)
{
    Library();
    std::u16string face(logical.lfFaceName, WideLength(logical.lfFaceName));
    LONG weight = logical.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(logical.lfWeight, 1, 1000);
    FontKey key{face, logical.lfHeight, weight, logical.lfItalic != 0, logical.lfUnderline != 0,
                logical.lfStrikeOut != 0, WantsAntiAliasing(logical.lfQuality), FontGeneration()};
    auto& cache = FontCache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    // Keep the cache bounded: fonts nobody holds any more go first.
    if (cache.size() > 256)
        for (auto it = cache.begin(); it != cache.end();)
            it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);

    std::shared_ptr<RealFont> font(new RealFont);
    font->logical_ = logical;
    font->antiAliased_ = WantsAntiAliasing(logical.lfQuality);
    font->pattern_family_ = Utf16ToUtf8(face);
    font->weight_ = static_cast<int>(weight);
    font->italic_ = logical.lfItalic != 0;

    FcPattern* request = RequestPattern(font->pattern_family_, font->weight_, font->italic_);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    FcPatternDestroy(request);
    auto primary = std::make_unique<RealFont::Face>();
    std::string file = match != nullptr ? PatternString(match, FC_FILE) : std::string();
    int index = match != nullptr ? PatternInt(match, FC_INDEX, 0) : 0;
    if (match != nullptr)
        FcPatternDestroy(match);
    if (file.empty() || FT_New_Face(Library(), file.c_str(), index, &primary->face) != 0)
        return nullptr;
    FT_Face ft = primary->face;
    primary->family = ft->family_name != nullptr ? ft->family_name : "";
    ChooseSynthesis(*primary, font->weight_, font->italic_);

    // Cell height (positive) or character height (negative) to the em size in pixels,
    // from the font's own ascent and descent as the handheld's fonts measure them.
    double upem = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
    double asc = ft->ascender, desc = -ft->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
    }
    if (asc + desc <= 0) {
        asc = upem * 0.8;
        desc = upem * 0.2;
    }
    // Heights beyond any screen are held to one, so that glyph images stay bounded.
    LONG requested = logical.lfHeight == 0 ? 16 : std::clamp<LONG>(logical.lfHeight, -2048, 2048);
    double ppem = requested > 0 ? requested * upem / (asc + desc) : -static_cast<double>(requested);
    font->sizeIn64ths_ = std::max(64L, std::lround(ppem * 64));
    FT_Set_Char_Size(ft, 0, font->sizeIn64ths_, 72, 72);
    double scale = ppem / upem;
    FontMetrics& m = font->metrics_;
    m.ascent = Round(asc * scale);
    m.descent = requested > 0 ? static_cast<int>(requested) - m.ascent : Round(desc * scale);
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - Round(ppem));
    if (hhea != nullptr) {
        double gap = hhea->Line_Gap - ((asc + desc) - (hhea->Ascender - hhea->Descender));
        m.externalLeading = std::max(0, Round(gap * scale));
    }
    m.aveCharWidth = os2 != nullptr && os2->xAvgCharWidth > 0 ? Round(os2->xAvgCharWidth * scale) : Round(ppem / 2);
    m.maxCharWidth = Round(ft->max_advance_width * scale);
    m.underlinePosition = std::max(1, Round(-ft->underline_position * scale));
    m.underlineThickness = std::max(1, Round(ft->underline_thickness * scale));
    m.fixedPitch = FT_IS_FIXED_WIDTH(ft);
    font->faces_.push_back(std::move(primary));
    cache[key] = font;
    return font;
}

int FontFilesGeneration() { return FontGeneration(); }

int AddFontFile(const std::string& linuxPath)
{
    Library();
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), linuxPath.c_str(), -1, &face) != 0)
        return 0;
    int count = static_cast<int>(face->num_faces);
    FT_Done_Face(face);
    if (count <= 0 || !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(linuxPath.c_str())))
        return 0;
    ForgetInstalledFamilies();
    return count;
}

std::vector<std::string> InstalledFamilies()
{
    Library();
    FcPattern* p = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* fs = FcFontList(nullptr, p, os);
    std::set<std::string> seen;
    std::vector<std::string> out;
    if (fs != nullptr) {
        for (int i = 0; i < fs->nfont; ++i) {
            std::string family = PatternString(fs->fonts[i], FC_FAMILY);
            if (!family.empty() && seen.insert(Lower(family)).second)
                out.push_back(family);
        }
        FcFontSetDestroy(fs);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(p);
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return out;
}

namespace {

void ForgetInstalledFamilies()
{
    // Matching results may change: a face that was substituted may now exist.
    InstalledCache().clear();
    ++FontGeneration();
}

} // namespace
