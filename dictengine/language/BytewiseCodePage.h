#pragma once
// A code page whose converter maps each byte to one UTF-16 unit through a table, without
// looking at its neighbours (the single-byte Windows pages without combining or
// reordering). Holds that table, so that a text converts without the platform's
// converter, and the distinct bytes: those that convert to a character no other byte
// converts to. Two texts made only of distinct bytes convert to equal UTF-16 texts exactly
// when their bytes are equal, so a caller can decide that equality on the bytes.
//
// For any other code page the table is empty: Decode declines and no byte is distinct.
// Built once, then only read: any number of threads may read a built table, and any
// number may build (the tables worked out so far are shared under a lock).

#include "dictengine/language/LanguageId.h"

#include <array>
#include <cstddef>
#include <vector>

class BytewiseCodePage {
public:
    void Build(CodePageId codePage);
    void Clear();

    // The code page built for (also when it has no table).
    CodePageId CodePage() const { return codePage; }
    bool Has(BYTE b) const { return distinct[b] != 0; }
    // Whether the page has a table and no byte but 0 converts to the terminator: Decode
    // then converts each byte b of a text that fits to Unit(b).
    bool UnitPerByte() const { return bytewise && unitPerByte; }
    WCHAR Unit(BYTE b) const { return chars[b]; }
    // Whether each of the first length bytes of text is distinct.
    bool AllOf(const char* text, size_t length) const;
    // Whether the texts a and b (lengthA and lengthB bytes, no terminator among them)
    // convert to equal UTF-16 texts: 1 equal, 0 different, -1 when the bytes cannot tell
    // (the caller then converts). Equal bytes are equal texts; otherwise the texts differ
    // when every byte converts to a unit other than the terminator and the lengths differ
    // or the first differing bytes are distinct.
    int SameText(const char* a, size_t lengthA, const char* b, size_t lengthB) const;
    // The terminated text converted into out exactly as CodePageToWide(CodePage(), 0, text,
    // -1, out, outSize) converts it, with its result in *written; false, with out untouched,
    // when the table cannot serve (no table, no text, or a text that does not fit out).
    bool Decode(const char* text, WCHAR* out, int outSize, int* written) const;

    // The terminated text converted into out exactly as WideToCodePage(CodePage(), 0, text,
    // -1, out, outSize, nullptr, nullptr) converts it, with its result in *written; false,
    // with out untouched, when the table cannot serve (no table, no text, a character that
    // is not one of the distinct bytes', or a text that does not fit out).
    bool Encode(const WCHAR* text, char* out, int outSize, int* written) const;

private:
    // Build without the cache of built pages: the converter's answers for every byte.
    void Convert(CodePageId codePage);
    // The distinct byte of a character, 0 when it has none: by the character's high byte,
    // a page of 256 (page 0 stands for every page without distinct bytes).
    BYTE ByteOf(WCHAR ch) const { return pages[pageOf[ch >> 8]][ch & 0xFF]; }

    CodePageId codePage = 0;
    bool bytewise = false;
    // No byte but 0 converts to the terminator: each text converts to as many units as it has bytes.
    bool unitPerByte = false;
    WCHAR chars[256] = {};
    // 1 for each distinct byte, 0 for the others; allButZero when every byte from 1 on is.
    BYTE distinct[256] = {};
    bool allButZero = false;
    BYTE pageOf[256] = {};
    std::vector<std::array<BYTE, 256>> pages;
};
