#include "speech/TextMapping.h"

namespace {

constexpr BYTE kNoMapping = 255;
constexpr BYTE kStressMark = '`';
constexpr BYTE kEngineSmallVe = 0xA2;
// ё is always stressed and always o: it becomes the stressed ё of the engine's code, so that
// the rules and the dictionary read it as what it is.
constexpr BYTE kEngineStressedYo = 0xD5;
// "№": 0xB9 in Windows-1251, 0xFC in the engine's code (where 0xB9 is a stressed о).
constexpr BYTE kNumberSign1251 = 0xB9;
constexpr BYTE kEngineNumberSign = 0xFC;

// Consumes "..." as one ".": returns the number of extra input bytes taken.
size_t CollapseEllipsis(const BYTE* p)
{
    return p[0] == '.' && p[1] == '.' && p[2] == '.' ? 2 : 0;
}

} // namespace

BYTE MapRussianChar(BYTE c)
{
    if (c >= 0xC0 && c <= 0xCF)
        return static_cast<BYTE>(c - 0x20);
    if (c >= 0xD0 && c <= 0xDF)
        return static_cast<BYTE>(c + 0x10);
    if (c >= 0xE0 && c <= 0xEF)
        return static_cast<BYTE>(c - 0x40);
    if (c >= 0xF0)
        return static_cast<BYTE>(c - 0x10);
    if (c == 0xA8 || c == 0xB8)
        return kEngineStressedYo;
    if (c == kNumberSign1251)
        return kEngineNumberSign;
    return kNoMapping;
}

BYTE MapStressedVowel(BYTE c)
{
    struct Vowel {
        BYTE capital, small, stressed;
    };
    static constexpr Vowel kVowels[] = {
        {0xC0, 0xE0, 0xB0}, // а
        {0xC5, 0xE5, 0xB2}, // е
        {0xC8, 0xE8, 0xB7}, // и
        {0xCE, 0xEE, 0xB9}, // о
        {0xD3, 0xF3, 0xBE}, // у
        {0xDB, 0xFB, 0xC2}, // ы
        {0xDD, 0xFD, 0xC4}, // э
        {0xDE, 0xFE, 0xC6}, // ю
        {0xDF, 0xFF, 0xCA}, // я
        {0xA8, 0xB8, 0xD5}, // ё
    };
    for (const Vowel& v : kVowels)
        if (c == v.capital || c == v.small)
            return v.stressed;
    return kNoMapping;
}

namespace {

bool IsLetter(BYTE c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || MapRussianChar(c) != kNoMapping;
}

// True when `p` begins a word: the text's first byte or one after a byte that is no letter.
// Only the one-letter word "в" is joined to the next word, not a word ending in "в".
bool StartsWord(const BYTE* text, const BYTE* p)
{
    return p == text || !IsLetter(p[-1]);
}

} // namespace

void MapRussianText(const BYTE* text, WorkText& out)
{
    out.length = 0;
    for (const BYTE* p = text; *p && !out.Full(); ++p) {
        BYTE c = *p;
        if (c == '.') {
            p += CollapseEllipsis(p);
        } else if (c == kStressMark) {
            // The stress mark belongs before a vowel; anywhere else it is dropped and the
            // next character is read as it stands.
            const BYTE stressed = MapStressedVowel(p[1]);
            if (stressed == kNoMapping)
                continue;
            c = stressed;
            ++p;
        } else if ((c == 0xC2 || c == 0xE2) && p[1] == ' ' && StartsWord(text, p)) {
            c = kEngineSmallVe;
            ++p;
        } else if (const BYTE mapped = MapRussianChar(c); mapped != kNoMapping) {
            c = mapped;
        }
        out.Append(c);
    }
    out.Terminate();
}

void MapGermanText(const BYTE* text, WorkText& out)
{
    out.length = 0;
    for (const BYTE* p = text; *p && !out.Full(); ++p) {
        BYTE c = *p;
        switch (c) {
        case '.': p += CollapseEllipsis(p); break;
        case 0xFC: c = 0x81; break;
        case 0xF6: c = 0x94; break;
        case 0xE4: c = 0x84; break;
        case 0xDF: c = 's'; break;
        default: break;
        }
        out.Append(c);
    }
    out.Terminate();
}
