// The compares that order by character codes rather than by a weight table (Western,
// Tagalog), the Latin compare with its own ignorable set, and the Armenian compare with
// its ligature rule.
#include "dictengine/language/Collation.h"

#include "dictengine/language/WeightTable.h"

#include <string>

LONG CompareWestern(const char* a, const char* b)
{
    char x[500], y[500];
    CopyBeforeHash(a, x);
    CopyBeforeHash(b, y);
    return KeyWalk(
        x, y,
        [](const BYTE* p) {
            const BYTE upper = static_cast<BYTE>(UpperWesternChar(*p));
            switch (upper) {
            case 0x8C: return Weighing{'O', 'E'};   // Œ
            case 0xC6: return Weighing{'A', 'E'};   // Æ
            case 0xDF: return Weighing{'S', 'S'};   // ß
            case 0xC9: return Weighing{'E', '{'};   // É: after every E and a letter, before F
            default: return Weighing{static_cast<signed char>(FoldAccentChar(upper))};
            }
        },
        IsPunctuationByte);
}

LONG CompareTagalog(const char* a, const char* b)
{
    return WeightedWalk(
        a, b,
        [](const BYTE* p) {
            if (*p == 'K' || *p == 'k')
                return Weighing{'C', '{'};
            if ((*p == 'N' || *p == 'n') && (p[1] == 'G' || p[1] == 'g'))
                return Weighing{'N', '{', 2};
            return Weighing{FoldAccentChar(static_cast<BYTE>(UpperWesternChar(*p)))};
        },
        IsPunctuationByte);
}

namespace {

bool IsLatinIgnorable(BYTE c)
{
    return c == ' ' || c == '-' || c == '.' || c == '`' || c == '\'' || c == '(' || c == ')';
}

// A capital without accent.
BYTE LatinFold(BYTE c)
{
    static const std::array<BYTE, 256> fold = [] {
        std::array<BYTE, 256> f{};
        for (int b = 0; b < 256; ++b)
            f[b] = static_cast<BYTE>(b >= 'a' && b <= 'z' ? b - 0x20 : b);
        auto range = [&](int first, int last, BYTE to) {
            for (int b = first; b <= last; ++b)
                f[b] = to;
        };
        range(0xC0, 0xC6, 'A');
        range(0xE0, 0xE6, 'A');
        f[0xC7] = f[0xE7] = 'C';
        range(0xC8, 0xCB, 'E');
        range(0xE8, 0xEB, 'E');
        range(0xCC, 0xCF, 'I');
        range(0xEC, 0xEF, 'I');
        f[0xD0] = f[0xF0] = 'D';
        f[0xD1] = f[0xF1] = 'N';
        range(0xD2, 0xD6, 'O');
        range(0xF2, 0xF6, 'O');
        f[0xD8] = f[0xF8] = 'O';
        range(0xD9, 0xDC, 'U');
        range(0xF9, 0xFC, 'U');
        f[0xDD] = f[0xFD] = f[0xFF] = f[0x9F] = 'Y';
        f[0x8A] = f[0x9A] = f[0xDF] = 'S';
        f[0x9C] = 0x8C;   // œ -> Œ
        f[0xFE] = 0xDE;   // þ -> Þ
        f['['] = '(';
        f[']'] = ')';
        return f;
    }();
    return fold[c];
}

} // namespace

LONG CompareLatin(const char* a, const char* b)
{
    static const WeightTable table = WeightTable(1252)
                                         .Each(u"!\"#$%&()*+,/0123456789:;<=>?@\\^_{|}~")
                                         .Order(u"A B C D E F G H I J K L M N O P Q R S T Þ U V W X Y Z");
    WalkCursor x{reinterpret_cast<const BYTE*>(a)};
    WalkCursor y{reinterpret_cast<const BYTE*>(b)};
    auto weigh = [&](const BYTE* p) { return Weighing{table[LatinFold(*p)]}; };
    // What is left of a text after the other has ended counts unless its fold is ignorable.
    auto hasMore = [](const BYTE* p) {
        for (; *p != 0; ++p)
            if (!IsLatinIgnorable(LatinFold(*p)))
                return true;
        return false;
    };
    // Brackets fold to parentheses, which are ignorable: the walk skips by the fold too, so
    // that the order agrees with the rule for the rest of a longer text.
    auto ignorable = [](BYTE c) { return IsLatinIgnorable(LatinFold(c)); };
    for (;;) {
        x.SkipIgnorable(ignorable);
        y.SkipIgnorable(ignorable);
        if (x.AtEnd() || y.AtEnd()) {
            const bool moreA = hasMore(x.p), moreB = hasMore(y.p);
            return moreA == moreB ? 0 : moreA ? 1 : -1;
        }
        const int wa = x.Take(weigh);
        const int wb = y.Take(weigh);
        if (wa != wb)
            return wa - wb;
    }
}

LONG CompareArmenian(const char* a, const char* b)
{
    static const WeightTable table = [] {
        WeightTable t(kCodePageArmenian);
        t.Symbols();
        std::u16string letters;
        for (WCHAR c = u'A'; c <= u'Z'; ++c)
            letters += {c, u'=', static_cast<WCHAR>(c + 0x20), u' '};
        for (WCHAR c = 0x0531; c <= 0x0556; ++c)
            letters += {c, u'=', static_cast<WCHAR>(c + 0x30), u' '};
        return t.Order(letters).Order(u"\\ ^ _ | ~");
    }();
    constexpr BYTE kLigature = 0xF7;                    // և
    constexpr BYTE kEch = 0xD5, kYiwn = 0xF2;           // ե, ւ
    auto skip = [](BYTE c) { return (c != 0xB4 && IsPunctuation(c)) || c == 0xCF; };
    const BYTE* p = reinterpret_cast<const BYTE*>(a);
    const BYTE* q = reinterpret_cast<const BYTE*>(b);
    for (;;) {
        while (*p != 0 && skip(*p))
            ++p;
        while (*q != 0 && skip(*q))
            ++q;
        if (*p == 0 || *q == 0)
            return *p != 0 ? 1 : (*q != 0 ? -1 : 0);
        if (*p == *q) {
            ++p;
            ++q;
            continue;
        }
        if ((*p == kLigature) != (*q == kLigature)) {
            // The ligature side weighs as ե and ւ against the other side's next two characters.
            const bool ligatureFirst = *p == kLigature;
            const BYTE*& other = ligatureFirst ? q : p;
            const int sign = ligatureFirst ? 1 : -1;
            for (BYTE part : {kEch, kYiwn}) {
                if (*other == 0)
                    return sign;
                const int d = table[part] - table[*other];
                if (d != 0)
                    return sign * d;
                ++other;
            }
            (ligatureFirst ? p : q) += 1;
            continue;
        }
        const int d = table[*p] - table[*q];
        if (d != 0)
            return d;
        ++p;
        ++q;
    }
}
