// The compares of Arabic, Persian and Thai, which order sort keys or order values rather
// than weighted characters.
#include "dictengine/language/Collation.h"

#include "dictengine/language/WeightTable.h"

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr std::array<BYTE, 256> kArabicOrder = [] {
    std::array<BYTE, 256> v{};
    for (int b = 0; b < 256; ++b)
        v[b] = static_cast<BYTE>(b);
    for (BYTE ignored : {BYTE(' '), BYTE('!'), BYTE('"'), BYTE('\''), BYTE('('), BYTE(')'), BYTE(','),
                         BYTE('-'), BYTE('.'), BYTE(';'), BYTE('?'), BYTE('`'), BYTE('{'), BYTE('}'),
                         BYTE(0xB3), BYTE(0xB7), BYTE(0xBA)})
        v[ignored] = 0;
    v['#'] = 31;
    v['['] = 40;
    v[']'] = 41;
    v[0x81] = 99;   // پ
    const BYTE letters[] = {0xC7, 0xC2, 0xC3, 0xC5, 0xC8, 0xCA, 0xCB, 0xC9, 0x8D, 0xCC, 0xCD, 0xCE, 0x90,
                            0xCF, 0xD0, 0xD1, 0xD2, 0x8E, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB,
                            0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xC4, 0xEC, 0xED, 0xC6, 0xC1};
    BYTE value = 194;
    for (BYTE letter : letters) {
        v[letter] = value++;
        if (value == 199)
            ++value;   // 199 stays free: پ has 99
    }
    return v;
}();

} // namespace

BYTE ArabicOrderValue(BYTE c) { return kArabicOrder[c]; }

LONG CompareArabic1(const char* a, const char* b)
{
    const size_t n = std::max(std::strlen(a), std::strlen(b)) + 1;
    const BYTE* const startA = reinterpret_cast<const BYTE*>(a);
    const BYTE* const startB = reinterpret_cast<const BYTE*>(b);
    const BYTE* p = startA;
    const BYTE* q = startB;
    auto next = [](const BYTE*& s) -> int {
        while (*s != 0 && ArabicOrderValue(*s) == 0)
            ++s;
        return *s != 0 ? ArabicOrderValue(*s++) : 0;
    };
    for (;;) {
        if (static_cast<size_t>(q - startB) >= n)
            return 0;
        const int va = next(p);
        const int vb = next(q);
        if (va != vb)
            return va < vb ? -1 : 1;
        if ((*p == 0 && *q == 0) || static_cast<size_t>(p - startA) >= n)
            return 0;
    }
}

namespace {

struct PersianCode {
    WCHAR letter;
    BYTE code;
};
constexpr PersianCode kPersianCodes[] = {
    {0x0627, 130}, {0x0622, 131}, {0x0623, 132}, {0x0628, 133}, {0x067E, 134}, {0x062A, 135}, {0x062B, 136},
    {0x062C, 137}, {0x0686, 138}, {0x062D, 139}, {0x062E, 140}, {0x062F, 141}, {0x0630, 142}, {0x0631, 143},
    {0x0632, 144}, {0x0698, 145}, {0x0633, 146}, {0x0634, 147}, {0x0635, 148}, {0x0636, 149}, {0x0637, 150},
    {0x0638, 151}, {0x0639, 152}, {0x063A, 153}, {0x0641, 154}, {0x0642, 155}, {0x0643, 156}, {0x06A9, 156},
    {0x06AF, 157}, {0x0644, 158}, {0x0645, 159}, {0x0646, 160}, {0x0648, 161}, {0x0647, 162}, {0x0624, 162},
    {0x0629, 164}, {0x0649, 165}, {0x064A, 166}, {0x06CC, 166}, {0x0626, 167}, {0x0621, 168},
};

BYTE PersianCodeOf(WCHAR letter)
{
    for (const auto& c : kPersianCodes)
        if (c.letter == letter)
            return c.code;
    return 0;
}

bool IsPersianIgnorable(BYTE c) { return c != 0xB4 && IsPunctuation(c); }

} // namespace

int MakePersianSortKey(const char* text, char* key)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(text);
    char* out = key;
    for (;;) {
        while (*p != 0 && IsPersianIgnorable(*p))
            ++p;
        if (*p == 0)
            break;
        if (*p < 0x80) {
            *out++ = static_cast<char>(*p++);
        } else if (*p >= 0xC0 && *p <= 0xDF && p[1] != 0) {
            const BYTE code = PersianCodeOf(static_cast<WCHAR>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
            if (code != 0)
                *out++ = static_cast<char>(code);
            p += 2;
        } else {
            ++p;
        }
    }
    *out = 0;
    return 1;
}

LONG ComparePersian(const char* a, const char* b)
{
    char textA[512], textB[512], keyA[512], keyB[512];
    CopyCut(a, textA);
    CopyCut(b, textB);
    MakePersianSortKey(textA, keyA);
    MakePersianSortKey(textB, keyB);
    return ComparePlainBytes(keyA, keyB);
}

namespace {

struct ThaiPattern {
    BYTE follow[4];   // the bytes after the consonant, 0-terminated
    BYTE code;
};

constexpr ThaiPattern kAfterConsonant[] = {
    {{0xD0}, 2},        {{0xD1}, 3},  {{0xD1, 0xC7}, 4},  {{0xD1, 0xC1}, 5}, {{0xD1, 0xD0}, 6},
    {{0xD2}, 7},        {{0xD2, 0xC7}, 8}, {{0xD2, 0xC2}, 9}, {{0xD3}, 10},   {{0xD4}, 11},
    {{0xD4, 0xC7}, 12}, {{0xD5}, 13}, {{0xD6}, 14},       {{0xD7}, 15},      {{0xD8}, 16},
    {{0xD8, 0xC2}, 17}, {{0xD9}, 18}, {{0xC7, 0xC2}, 42},
};

struct ThaiLeadingPattern {
    BYTE vowel;
    ThaiPattern pattern;
};

constexpr ThaiLeadingPattern kBeforeConsonant[] = {
    {0xE0, {{}, 19}},           {0xE0, {{0xD0}, 20}},       {0xE0, {{0xD2}, 21}},
    {0xE0, {{0xD2, 0xD0}, 22}}, {0xE0, {{0xD4}, 23}},       {0xE0, {{0xD5}, 24}},
    {0xE0, {{0xD5, 0xD0}, 25}}, {0xE0, {{0xD5, 0xC2, 0xA1}, 26}}, {0xE0, {{0xD5, 0xC2, 0xA7}, 27}},
    {0xE0, {{0xD5, 0xC2, 0xC7}, 28}}, {0xE0, {{0xD7}, 29}}, {0xE0, {{0xD7, 0xD0}, 30}},
    {0xE0, {{0xD7, 0xCD, 0xA1}, 31}}, {0xE0, {{0xC2}, 32}}, {0xE0, {{0xCD, 0xC2}, 33}},
    {0xE1, {{}, 34}},           {0xE1, {{0xD0}, 35}},       {0xE1, {{0xC7}, 36}},
    {0xE2, {{}, 37}},           {0xE2, {{0xD0}, 38}},       {0xE2, {{0xC2}, 39}},
    {0xE3, {{}, 40}},           {0xE4, {{}, 41}},
};

bool IsThaiConsonant(BYTE c) { return c >= 0xA1 && c <= 0xCF; }

// The number of pattern bytes the text holds at p, -1 when it does not hold them all.
int MatchFollow(const BYTE* p, const ThaiPattern& pattern)
{
    int n = 0;
    while (n < 4 && pattern.follow[n] != 0) {
        if (p[n] != pattern.follow[n])
            return -1;
        ++n;
    }
    return n;
}

} // namespace

char* MakeThaiSortKey(const char* text)
{
    const size_t length = std::strlen(text);
    const BYTE* t = reinterpret_cast<const BYTE*>(text);
    auto key = std::make_unique<char[]>(3 * length + 2);
    size_t out = 0;
    for (size_t i = 0; i < length;) {
        const BYTE c = t[i];
        if (IsThaiConsonant(c)) {
            // A consonant keys as itself and the vowel pattern that follows it.
            BYTE code = 1;
            int best = 0;
            for (const auto& pattern : kAfterConsonant) {
                const int n = MatchFollow(t + i + 1, pattern);
                if (n > best) {
                    best = n;
                    code = pattern.code;
                }
            }
            key[out++] = static_cast<char>(c);
            key[out++] = static_cast<char>(code);
            i += 1 + best;
        } else if (c >= 0xE0 && c <= 0xE4 && IsThaiConsonant(t[i + 1])) {
            // A leading vowel: the consonant after it comes first in the key.
            BYTE code = 0;
            int best = -1;
            for (const auto& leading : kBeforeConsonant) {
                if (leading.vowel != c)
                    continue;
                const int n = MatchFollow(t + i + 2, leading.pattern);
                if (n > best) {
                    best = n;
                    code = leading.pattern.code;
                }
            }
            key[out++] = static_cast<char>(t[i + 1]);
            key[out++] = static_cast<char>(code);
            i += 2 + best;
        } else if (c >= 0x81) {
            ++i;   // any other Thai character adds nothing
        } else {
            key[out++] = c == '=' ? '!' : static_cast<char>(c);   // other bytes as they are, '=' as '!'
            ++i;
        }
    }
    key[out] = 0;
    return key.release();
}

LONG CompareThai(const char* a, const char* b)
{
    const size_t lengthA = std::strlen(a), lengthB = std::strlen(b);
    std::unique_ptr<char[]> copyA(new char[lengthA + 10]);
    std::unique_ptr<char[]> copyB(new char[lengthB + 10]);
    std::memcpy(copyA.get(), a, lengthA + 1);
    std::memcpy(copyB.get(), b, lengthB + 1);
    StripThaiIgnorables(copyA.get());
    StripThaiIgnorables(copyB.get());
    std::unique_ptr<char[]> keyA(MakeThaiSortKey(copyA.get()));
    std::unique_ptr<char[]> keyB(MakeThaiSortKey(copyB.get()));
    return ComparePlainBytes(keyA.get(), keyB.get());
}
