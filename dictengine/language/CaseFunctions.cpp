// The case functions: each maps the bytes of a text through a table of its code page.
// The tables come from the code page itself: a character whose simple upper-case
// (lower-case) form is a single character of the same code page maps to it, every other
// byte stays; each function then applies the rules of its language.
#include "dictengine/language/LanguageFunctions.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/UnicodeCase.h"

#include <array>
#include <cstring>

namespace {

using CaseTable = std::array<BYTE, 256>;

struct CaseTables {
    CaseTable upper;
    CaseTable lower;
};

CaseTables ReadCaseTables(CodePageId codePage)
{
    CaseTables t;
    for (int b = 0; b < 256; ++b) {
        t.upper[b] = t.lower[b] = static_cast<BYTE>(b);
        const WCHAR ch = b == 0 ? 0 : CharOfSingleByte(codePage, static_cast<BYTE>(b));
        if (ch == 0)
            continue;
        const int upper = SingleByteOf(codePage, SimpleUpperCase(ch));
        const int lower = SingleByteOf(codePage, SimpleLowerCase(ch));
        if (upper >= 0)
            t.upper[b] = static_cast<BYTE>(upper);
        if (lower >= 0)
            t.lower[b] = static_cast<BYTE>(lower);
    }
    return t;
}

void BracketsToParentheses(CaseTable& t)
{
    t['['] = '(';
    t[']'] = ')';
}

const CaseTables& Western()
{
    static const CaseTables t = [] {
        CaseTables c = ReadCaseTables(1252);
        BracketsToParentheses(c.upper);
        for (BYTE z : {BYTE(0x8E), BYTE(0x9E)})   // Ž, ž
            c.upper[z] = c.lower[z] = z;
        return c;
    }();
    return t;
}

const CaseTables& CentralEuropean()
{
    static const CaseTables t = [] {
        CaseTables c = ReadCaseTables(1250);
        BracketsToParentheses(c.upper);
        return c;
    }();
    return t;
}

const CaseTables& Cyrillic()
{
    static const CaseTables t = ReadCaseTables(1251);
    return t;
}

const CaseTables& Russian()
{
    static const CaseTables t = [] {
        CaseTables c = ReadCaseTables(1251);
        BracketsToParentheses(c.upper);
        c.upper[0xA8] = c.upper[0xB8] = 0xC5;   // Ё, ё -> Е
        c.lower[0xA8] = c.lower[0xB8] = 0xE5;   // Ё, ё -> е
        return c;
    }();
    return t;
}

const CaseTables& Serbian()
{
    static const CaseTables t = [] {
        CaseTables c = ReadCaseTables(1251);
        BracketsToParentheses(c.upper);
        return c;
    }();
    return t;
}

const CaseTables& Greek()
{
    static const CaseTables t = [] {
        CaseTables c = ReadCaseTables(1253);
        c.upper[0xB5] = c.lower[0xB5] = 0xB5;   // the micro sign
        return c;
    }();
    return t;
}

const CaseTables& Baltic()
{
    static const CaseTables t = ReadCaseTables(1257);
    return t;
}

// The Turkish rules: the dotted and the dotless i are letters of their own.
void ApplyTurkishI(CaseTables& c)
{
    c.upper['i'] = 0xDD;   // İ
    c.upper[0xFD] = 'I';   // ı
    c.lower['I'] = 0xFD;
    c.lower[0xDD] = 'i';
}

const CaseTables& Turkish()
{
    static const CaseTables t = [] {
        CaseTables c = ReadCaseTables(1254);
        ApplyTurkishI(c);
        BracketsToParentheses(c.upper);
        return c;
    }();
    return t;
}

const CaseTables& Azerbaijani()
{
    static const CaseTables t = [] {
        CaseTables c = ReadCaseTables(kCodePageAzeri);
        ApplyTurkishI(c);
        c.upper[0xE6] = 0xC6;   // ə -> Ə
        c.lower[0xC6] = 0xE6;
        return c;
    }();
    return t;
}

const CaseTables& Vietnamese()
{
    static const CaseTables t = ReadCaseTables(1258);
    return t;
}

const CaseTables& Armenian()
{
    static const CaseTables t = [] {
        CaseTables c;
        for (int b = 0; b < 256; ++b)
            c.upper[b] = c.lower[b] = static_cast<BYTE>(b);
        for (int b = 'a'; b <= 'z'; ++b) {
            c.upper[b] = static_cast<BYTE>(b - 0x20);
            c.lower[b - 0x20] = static_cast<BYTE>(b);
        }
        for (int b = 0xD1; b <= 0xF6; ++b) {
            c.upper[b] = static_cast<BYTE>(b - 0x30);
            c.lower[b - 0x30] = static_cast<BYTE>(b);
        }
        return c;
    }();
    return t;
}

void MapBytes(char* text, const CaseTable& table)
{
    for (char* p = text; *p != 0; ++p)
        *p = static_cast<char>(table[static_cast<BYTE>(*p)]);
}

} // namespace

void UpperWestern(char* text) { MapBytes(text, Western().upper); }
void LowerWestern(char* text) { MapBytes(text, Western().lower); }
void UpperCentralEuropean(char* text) { MapBytes(text, CentralEuropean().upper); }
void LowerCentralEuropean(char* text) { MapBytes(text, CentralEuropean().lower); }
void UpperCyrillic(char* text) { MapBytes(text, Cyrillic().upper); }
void LowerCyrillic(char* text) { MapBytes(text, Cyrillic().lower); }
void UpperRussian(char* text) { MapBytes(text, Russian().upper); }
void LowerRussian(char* text) { MapBytes(text, Russian().lower); }
void UpperSerbian(char* text) { MapBytes(text, Serbian().upper); }
void LowerSerbian(char* text) { MapBytes(text, Serbian().lower); }
void UpperGreek(char* text) { MapBytes(text, Greek().upper); }
void LowerGreek(char* text) { MapBytes(text, Greek().lower); }
void UpperBaltic(char* text) { MapBytes(text, Baltic().upper); }
void LowerBaltic(char* text) { MapBytes(text, Baltic().lower); }
void UpperTurkish(char* text) { MapBytes(text, Turkish().upper); }
void LowerTurkish(char* text) { MapBytes(text, Turkish().lower); }
void UpperAzerbaijani(char* text) { MapBytes(text, Azerbaijani().upper); }
void LowerAzerbaijani(char* text) { MapBytes(text, Azerbaijani().lower); }
void UpperVietnamese(char* text) { MapBytes(text, Vietnamese().upper); }
void LowerVietnamese(char* text) { MapBytes(text, Vietnamese().lower); }
void UpperArmenian(char* text) { MapBytes(text, Armenian().upper); }
void LowerArmenian(char* text) { MapBytes(text, Armenian().lower); }
void CaseNone(char*) {}

void UpperAscii(char* text)
{
    for (char* p = text; *p != 0; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 0x20);
}

void UpperGerman(char* text)
{
    UpperWestern(text);
    for (char* p = text; *p != 0; ++p) {
        if (static_cast<BYTE>(*p) != 0xDF)
            continue;
        std::memmove(p + 1, p, std::strlen(p) + 1);
        p[0] = 'S';
        p[1] = 'S';
        ++p;
    }
}

bool MapsByteAlone(CaseFunction function, BYTE b)
{
    if (function == UpperGerman)
        return b != 0xDF;
    static const CaseFunction tableFunctions[] = {
        UpperWestern,    LowerWestern,    UpperCentralEuropean, LowerCentralEuropean, UpperCyrillic, LowerCyrillic,
        UpperRussian,    LowerRussian,    UpperSerbian,         LowerSerbian,         UpperGreek,    LowerGreek,
        UpperBaltic,     LowerBaltic,     UpperTurkish,         LowerTurkish,         UpperAzerbaijani,
        LowerAzerbaijani, UpperVietnamese, LowerVietnamese,     UpperArmenian,        LowerArmenian, UpperAscii,
        CaseNone};
    for (CaseFunction f : tableFunctions)
        if (f == function)
            return true;
    return false;
}

signed char UpperWesternChar(BYTE c) { return static_cast<signed char>(Western().upper[c]); }
BYTE UpperCentralEuropeanChar(BYTE c) { return CentralEuropean().upper[c]; }
signed char UpperCyrillicChar(BYTE c) { return static_cast<signed char>(Cyrillic().upper[c]); }
signed char UpperBalticChar(BYTE c) { return static_cast<signed char>(Baltic().upper[c]); }
BYTE LowerGreekChar(BYTE c) { return Greek().lower[c]; }
BYTE UpperTurkishChar(BYTE c) { return Turkish().upper[c]; }
BYTE UpperAzerbaijaniChar(BYTE c) { return Azerbaijani().upper[c]; }
BYTE UpperVietnameseChar(BYTE c) { return Vietnamese().upper[c]; }
BYTE UpperSerbianChar(BYTE c) { return Serbian().upper[c]; }
BYTE UpperRussianChar(BYTE c) { return Russian().upper[c]; }

BYTE FoldAccentChar(BYTE c)
{
    static const std::array<BYTE, 256> fold = [] {
        std::array<BYTE, 256> f{};
        for (int b = 0; b < 256; ++b)
            f[b] = static_cast<BYTE>(b);
        auto range = [&](int first, int last, char to) {
            for (int b = first; b <= last; ++b)
                f[b] = static_cast<BYTE>(to);
        };
        f[0x83] = 'f';
        f[0x8A] = 'S';
        f[0x9A] = 's';
        f[0x8C] = 'O';
        f[0x9C] = 'o';
        f[0x9F] = f[0xDD] = 'Y';
        f[0xFD] = f[0xFF] = 'y';
        range(0xC0, 0xC6, 'A');
        range(0xE0, 0xE6, 'a');
        f[0xC7] = 'C';
        f[0xE7] = 'c';
        range(0xC8, 0xCB, 'E');
        range(0xE8, 0xEB, 'e');
        range(0xCC, 0xCF, 'I');
        range(0xEC, 0xEF, 'i');
        f[0xD0] = 'D';
        f[0xF0] = 'd';
        f[0xD1] = 'N';
        f[0xF1] = 'n';
        range(0xD2, 0xD6, 'O');
        f[0xD8] = 'O';
        range(0xF2, 0xF6, 'o');
        f[0xF8] = 'o';
        range(0xD9, 0xDC, 'U');
        range(0xF9, 0xFC, 'u');
        f[0xDE] = 'P';
        f[0xFE] = 'p';
        f['['] = '(';
        f[']'] = ')';
        return f;
    }();
    return fold[c];
}
