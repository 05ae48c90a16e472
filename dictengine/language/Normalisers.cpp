#include "dictengine/language/Collation.h"
#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/language/WeightTable.h"

#include <string>

BOOL IsPunctuation(BYTE c) { return IsPunctuationByte(c) ? TRUE : FALSE; }

BOOL IsHebrewIgnorable(BYTE c) { return (c >= 0xBF && c <= 0xD8) || IsPunctuation(c); }

BOOL IsThaiIgnorable(BYTE c)
{
    switch (c) {
    case ' ': case '-': case '.': case '`': case '?': case '!': case '\'': case '(': case ')':
    case ',': case '"': case 0xDA:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsVietnameseToneMark(BYTE c) { return c == 0xCC || c == 0xD2 || c == 0xDE || c == 0xEC || c == 0xF2; }

namespace {

// Keeps the bytes that drop() rejects at the front of the text.
template <typename Drop>
char* RemoveBytes(char* text, Drop drop)
{
    char* out = text;
    for (const char* p = text; *p != 0; ++p)
        if (!drop(static_cast<BYTE>(*p)))
            *out++ = *p;
    *out = 0;
    return text;
}

// Removes bytes like RemoveBytes; after a run of removed bytes, a blank keeps apart the
// previous kept byte and the next one when together they would form a digraph.
template <typename Drop, typename Digraph>
char* RemoveBytesKeepingDigraphsApart(char* text, Drop drop, Digraph isDigraph)
{
    char* out = text;
    BYTE previous = 0;
    bool removed = false;
    for (const char* p = text; *p != 0; ++p) {
        const BYTE c = static_cast<BYTE>(*p);
        if (drop(c)) {
            removed = true;
            continue;
        }
        if (removed && previous != 0 && isDigraph(previous, c))
            *out++ = ' ';
        *out++ = static_cast<char>(c);
        previous = c;
        removed = false;
    }
    *out = 0;
    return text;
}

char* RemoveDbcsPunctuation(char* text, bool colon)
{
    char* out = text;
    for (const char* p = text; *p != 0; ++p) {
        const BYTE c = static_cast<BYTE>(*p);
        if (c > 0x80) {
            if (p[1] == 0)
                break;   // a lead byte that ends the text
            *out++ = p[0];
            *out++ = p[1];
            ++p;
        } else if (!IsPunctuation(c) && !(colon && c == ':')) {
            *out++ = static_cast<char>(c);
        }
    }
    *out = 0;
    return text;
}

bool IsPunctuationButAcute(BYTE c) { return c != 0xB4 && IsPunctuation(c); }

} // namespace

char* StripPunctuation(char* text) { return RemoveBytes(text, IsPunctuation); }
char* StripPunctuationCyrillic(char* text) { return RemoveBytes(text, IsPunctuationButAcute); }
char* StripPunctuationDbcs(char* text) { return RemoveDbcsPunctuation(text, false); }
char* StripPunctuationDbcsColon(char* text) { return RemoveDbcsPunctuation(text, true); }

char* StripPunctuationSpanish(char* text)
{
    return RemoveBytesKeepingDigraphsApart(
        text, [](BYTE c) { return IsPunctuation(c) || c == 0xA1 || c == 0xBF; },
        [](BYTE first, BYTE second) {
            const BYTE f = first | 0x20, s = second | 0x20;
            return (f == 'c' && s == 'h') || (f == 'l' && s == 'l');
        });
}

char* StripPunctuationHungarian(char* text)
{
    return RemoveBytesKeepingDigraphsApart(text, IsPunctuation, [](BYTE first, BYTE second) {
        return IsHungarianDigraph(first, second, 0, nullptr) != FALSE;
    });
}

char* StripPunctuationAlbanian(char* text)
{
    return RemoveBytesKeepingDigraphsApart(text, IsPunctuation, [](BYTE first, BYTE second) {
        return IsAlbanianDigraph(first, second) != FALSE;
    });
}

char* StripHebrewIgnorables(char* text) { return RemoveBytes(text, IsHebrewIgnorable); }

char* StripThaiIgnorables(char* text)
{
    return RemoveBytes(text, [](BYTE c) { return (c >= 0xE7 && c <= 0xEC) || IsThaiIgnorable(c); });
}

char* StripPunctuationPersian(char* text) { return RemoveBytes(text, IsPunctuationButAcute); }

char* StripVietnameseIgnorables(char* text)
{
    return RemoveBytes(text, [](BYTE c) { return IsPunctuation(c) || IsVietnameseToneMark(c); });
}

char* StripArmenianPunctuation(char* text)
{
    return RemoveBytes(text, [](BYTE c) { return IsPunctuationButAcute(c) || c == 0xCF; });
}

char* NormaliseNone(char* text) { return text; }

LONG ComparePlainBytes(const char* a, const char* b)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(a);
    const BYTE* q = reinterpret_cast<const BYTE*>(b);
    while (*p != 0 && *p == *q) {
        ++p;
        ++q;
    }
    return static_cast<LONG>(*p) - static_cast<LONG>(*q);
}

namespace {
LONG CompareStripped(const char* a, const char* b, NormaliseFunction strip)
{
    std::string x(a), y(b);
    strip(x.data());
    strip(y.data());
    return ComparePlainBytes(x.c_str(), y.c_str());
}
} // namespace

LONG CompareDbcs(const char* a, const char* b) { return CompareStripped(a, b, StripPunctuationDbcs); }
LONG CompareDbcsColon(const char* a, const char* b) { return CompareStripped(a, b, StripPunctuationDbcsColon); }
