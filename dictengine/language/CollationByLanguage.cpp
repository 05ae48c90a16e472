// The weighted compares: each character is folded as its language says and weighed by
// the language's table; digraphs that count as one letter and letters that count as two
// are small rules on top.
#include "dictengine/language/Collation.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/SortKeys.h"
#include "dictengine/language/WeightTable.h"

#include <cstring>

namespace {

constexpr std::u16string_view kLatinAZ = u"A B C D E F G H I J K L M N O P Q R S T U V W X Y Z";
constexpr std::u16string_view kTail = u"\\ ^ _ | ~";

BYTE CroatianFold(BYTE c);

// The folds of the compares as tables, each built on its first use (a data set's two
// languages need two of them, and building one calls its fold for every byte); a compare
// takes those it needs at its start so that folding a character is one look-up.
struct FoldTables {
    const ByteMap& western() const
    {
        static const ByteMap map{[](BYTE c) { return static_cast<BYTE>(UpperWesternChar(c)); }};
        return map;
    }
    const ByteMap& centralEuropean() const
    {
        static const ByteMap map{UpperCentralEuropeanChar};
        return map;
    }
    const ByteMap& baltic() const
    {
        static const ByteMap map{[](BYTE c) { return static_cast<BYTE>(UpperBalticChar(c)); }};
        return map;
    }
    const ByteMap& cyrillic() const
    {
        static const ByteMap map{[](BYTE c) { return static_cast<BYTE>(UpperCyrillicChar(c)); }};
        return map;
    }
    const ByteMap& turkish() const
    {
        static const ByteMap map{UpperTurkishChar};
        return map;
    }
    const ByteMap& azerbaijani() const
    {
        static const ByteMap map{UpperAzerbaijaniChar};
        return map;
    }
    const ByteMap& vietnamese() const
    {
        static const ByteMap map{UpperVietnameseChar};
        return map;
    }
    const ByteMap& serbian() const
    {
        static const ByteMap map{UpperSerbianChar};
        return map;
    }
    const ByteMap& russian() const
    {
        static const ByteMap map{UpperRussianChar};
        return map;
    }
    const ByteMap& greekLower() const
    {
        static const ByteMap map{LowerGreekChar};
        return map;
    }
    const ByteMap& croatian() const
    {
        static const ByteMap map{CroatianFold};
        return map;
    }
    const ByteMap& accent() const
    {
        static const ByteMap map{FoldAccentChar};
        return map;
    }
};

const FoldTables& Folds()
{
    static const FoldTables folds;
    return folds;
}

BYTE MapBrackets(BYTE c) { return c == '[' ? '(' : c == ']' ? ')' : c; }

bool IsUpperOrLower(BYTE c, char upper) { return c == static_cast<BYTE>(upper) || c == static_cast<BYTE>(upper + 0x20); }

// The usual weighing: brackets as parentheses, the language's fold, the table.
template <typename Fold>
Weighing WeighFolded(const BYTE* p, const WeightTable& table, const Fold& fold)
{
    return Weighing{table[fold(MapBrackets(*p))]};
}


// A compare of the usual kind: fold, table, IsPunctuation.
template <typename Fold>
LONG CompareFolded(const char* a, const char* b, const WeightTable& table, const Fold& fold)
{
    return WeightedWalk(a, b, [&](const BYTE* p) { return WeighFolded(p, table, fold); }, IsPunctuationByte);
}

// CH in Czech and Slovak: C followed by H or h weighs as the letter after H.
template <typename Fold>
LONG CompareWithCh(const char* a, const char* b, const WeightTable& table, const Fold& fold)
{
    const int ch = table.Of(u'H') + 1;
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            if (fold(*p) == 'C' && IsUpperOrLower(p[1], 'H'))
                return Weighing{ch, -1, 2};
            return WeighFolded(p, table, fold);
        },
        IsPunctuationByte);
}

} // namespace

LONG CompareCzech(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1250).Symbols().Order(
        u"A=Á=Ä B C Č D=Ď E=É=Ě F G H (CH) I=Í J K L M N=Ň O=Ó=Ö P Q R Ř S Š T=Ť U=Ů=Ú=Ü V W X Y=Ý Z Ž \\ ^ _ | ~");
    return CompareWithCh(a, b, table, f.centralEuropean());
}

LONG CompareSlovak(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1250).Symbols().Order(
        u"A=Á=Ä B C=Č D=Ď E=É F G H (CH) I=Í J K L=Ľ=Ĺ M N=Ň O=Ó=Ô=Ö P Q R=Ŕ=Ř S=Š T=Ť U=Ú V W X Y=Ý Z=Ž \\ ^ _ | ~");
    return CompareWithCh(a, b, table, f.centralEuropean());
}

LONG ComparePolish(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1250).Symbols().Order(
        u"A Ą B C Ć D E Ę F G H I J K L Ł M N Ń O Ó P Q R S Ś T U V W X Y Z Ź Ż \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.centralEuropean());
}

LONG CompareRomanian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1250).Symbols().Order(
        u"A Ă Â B C D E F G H I Î J K L M N O P Q R S Ş T Ţ U V W X Y Z \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.centralEuropean());
}

BOOL IsHungarianDigraph(BYTE first, BYTE second, BYTE third, int* length)
{
    auto is = IsUpperOrLower;
    int n = 0;
    if (is(second, 'S') && (is(first, 'C') || is(first, 'Z')))
        n = 2;
    else if (is(second, 'Y') && (is(first, 'G') || is(first, 'L') || is(first, 'N') || is(first, 'T')))
        n = 2;
    else if (is(second, 'Z') && is(first, 'S'))
        n = 2;
    else if (is(second, 'Z') && is(first, 'D'))
        n = is(third, 'S') ? 3 : 2;
    if (n != 0 && length != nullptr)
        *length = n;
    return n != 0 ? TRUE : FALSE;
}

LONG CompareHungarian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1250).Symbols().Order(
        u"A=Á B C (CS) D (DZ) (DZS) E=É F G (GY) H I=Í J K L (LY) M N (NY) O=Ó Ő=Ö P Q R S (SZ) T (TY) U=Ú Ű=Ü V "
        u"W X Y Z (ZS) \\ ^ _ | ~");
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            const BYTE first = f.centralEuropean()(MapBrackets(*p));
            int length = 0;
            // The third character is looked at only when the second does not end the text.
            if (p[1] != 0 && IsHungarianDigraph(first, p[1], p[2], &length))
                return Weighing{table[first] + length - 1, -1, length};
            return Weighing{table[first]};
        },
        IsPunctuationByte);
}

namespace {

// The Croatian fold: the letters of other languages lose their accents first.
BYTE CroatianFold(BYTE c)
{
    static const std::array<BYTE, 256> fold = [] {
        std::array<BYTE, 256> f{};
        for (int b = 0; b < 256; ++b)
            f[b] = static_cast<BYTE>(b);
        const struct {
            std::u16string_view from;
            char to;
        } foreign[] = {
            {u"ĄÁÂĂÄ", 'A'}, {u"ąáâăä", 'a'}, {u"Ç", 'C'}, {u"ç", 'c'}, {u"Ď", 'D'}, {u"ď", 'd'},
            {u"ÉĘËĚ", 'E'}, {u"éęëě", 'e'}, {u"ÍÎ", 'I'}, {u"íî", 'i'}, {u"ŁĽĹ", 'L'}, {u"łľĺ", 'l'},
            {u"ŃŇ", 'N'}, {u"ńň", 'n'}, {u"ÓÔŐÖ", 'O'}, {u"óôőö", 'o'}, {u"ŔŘ", 'R'}, {u"ŕř", 'r'},
            {u"ŚŞ", 'S'}, {u"śş", 's'}, {u"ŤŢ", 'T'}, {u"ťţ", 't'}, {u"ŮÚŰÜ", 'U'}, {u"ůúűü", 'u'},
            {u"Ý", 'Y'}, {u"ý", 'y'}, {u"ŹŻ", 'Z'}, {u"źż", 'z'},
        };
        for (const auto& row : foreign)
            for (WCHAR ch : row.from) {
                const int byte = SingleByteOf(1250, ch);
                if (byte > 0)
                    f[byte] = static_cast<BYTE>(row.to);
            }
        for (int b = 0; b < 256; ++b)
            f[b] = UpperCentralEuropeanChar(f[b]);
        f['['] = '[';   // the brackets keep their own weights
        f[']'] = ']';
        return f;
    }();
    return fold[c];
}

// DŽ, LJ and NJ of Croatian and Bosnian: the folded first letter D, L or N followed by a
// character whose fold is Ž, J or J.
template <typename Fold>
LONG CompareSouthSlavic(const char* a, const char* b, const WeightTable& table, const Fold& fold, bool mapBrackets)
{
    static const BYTE kZCaron = static_cast<BYTE>(SingleByteOf(1250, u'Ž'));
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            const BYTE first = fold(mapBrackets ? MapBrackets(*p) : *p);
            if (p[1] != 0) {
                const BYTE second = fold(p[1]);
                if ((first == 'D' && second == kZCaron) || ((first == 'L' || first == 'N') && second == 'J'))
                    return Weighing{table[first] + 1, -1, 2};
            }
            return Weighing{table[first]};
        },
        IsPunctuationByte);
}

} // namespace

LONG CompareCroatian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1250).Symbols().Order(
        u"A B C Č Ć D (DŽ) Đ E F G H I J K L (LJ) M N (NJ) O P Q R S Š T U V W X Y Z Ž [ \\ ] ^ _ | ~");
    return CompareSouthSlavic(a, b, table, f.croatian(), false);
}

LONG CompareBosnian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1250).Symbols().Order(
        u"A B C Č Ć D (DŽ) Đ E F G H I J K L (LJ) M N (NJ) O P Q R S Š T U V W X Y Z Ž \\ ^ _ | ~");
    return CompareSouthSlavic(a, b, table, f.centralEuropean(), true);
}

LONG CompareEstonian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    // The Western upper-case table maps the Estonian small letters of code page 1257 to
    // their capitals.
    static const WeightTable table = WeightTable(1257).Symbols().Order(
        u"A B C D E F G H I J K L M N O P Q R S Š Z Ž T U V W Õ Ä Ö Ü X Y \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.western());
}

LONG CompareLatvian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1257).Symbols().Order(
        u"A=Ā B C Č D E=Ē F G Ģ H I=Y=Ī J K Ķ L Ļ M N Ņ O=Ō P Q R Ŗ S Š T U=Ū V W X Z Ž \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.baltic());
}

LONG CompareLithuanian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1257).Symbols().Order(
        u"A=Ą B C=Č D E=Ę=Ė F G H I=Y=Į J K L M N O P Q R S Š T U=Ų=Ū V W X Z=Ž \\ ^ _ | ~");
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            // CH is passed over as a whole and weighs as C.
            if (IsUpperOrLower(*p, 'C') && IsUpperOrLower(p[1], 'H'))
                return Weighing{table['C'], -1, 2};
            return WeighFolded(p, table, f.baltic());
        },
        IsPunctuationByte);
}

LONG CompareTurkish(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1254).Symbols().Order(
        u"A=Â B C Ç D E F G Ğ H I İ J K L M N O Ö P Q R S Ş T U=Û Ü V W X Y Z \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.turkish());
}

LONG CompareAzerbaijani(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(kCodePageAzeri).Symbols().Order(
        u"A B C Ç D E Ə F G Ğ H X I İ J K Q L M N O Ö P R S Ş T U Ü V W Y Z \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.azerbaijani());
}

LONG CompareSpanish(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1252).Symbols().Order(
        u"A=Á B C (CH) D E=É F G H I=Í J K L (LL) M N Ñ O=Ó P Q R S T U=Ú=Ü V W X Y=Ý Z \\ ^ _ | ~");
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            if ((IsUpperOrLower(*p, 'C') && IsUpperOrLower(p[1], 'H')) ||
                (IsUpperOrLower(*p, 'L') && IsUpperOrLower(p[1], 'L')))
                return Weighing{table[f.western()(*p)] + 1, -1, 2};
            return WeighFolded(p, table, f.western());
        },
        [](BYTE c) { return IsPunctuation(c) || c == 0xA1 || c == 0xBF; });
}

LONG CompareItalian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1252).Symbols().Order(
        u"A=À B C D E=È=É F G H I=Ì J K L M N O=Ò P Q R S T U=Ù V W X Y Z \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.western());
}

LONG CompareDutch(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1252).Symbols().Order(
        u"A=À=Á=Â=Ä B C D E=È=É=Ê=Ë F G H I=Ì=Í=Î=Ï J K L M N O=Ò=Ó=Ô=Ö P Q R S T U=Ù=Ú=Û=Ü V W X Y Z \\ ^ _ | ~");
    return CompareFolded(a, b, table, f.western());
}

LONG CompareFinnish(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1252).Symbols().Order(kLatinAZ).Order(u"Å Ä Ö").Order(kTail);
    return CompareFolded(a, b, table, f.western());
}

LONG CompareSwedish(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1252)
                                         .Symbols()
                                         .Order(u"A B C D E F G H I J K L M N O P Q R S T U V=W X Y Z \\ ^ _ | ~")
                                         .Set(u'Å', 196)
                                         .Set(u'Ä', 197)
                                         .Set(u'Ö', 214);
    return CompareFolded(a, b, table, f.western());
}

BOOL IsAlbanianDigraph(BYTE first, BYTE second)
{
    auto is = IsUpperOrLower;
    if (is(second, 'H'))
        return is(first, 'D') || is(first, 'S') || is(first, 'T') || is(first, 'X') || is(first, 'Z');
    if (is(second, 'J'))
        return is(first, 'G') || is(first, 'N');
    if (is(second, 'L'))
        return is(first, 'L');
    if (is(second, 'R'))
        return is(first, 'R');
    return FALSE;
}

LONG CompareAlbanian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1252).Symbols().Order(
        u"A B C Ç D (DH) E Ë F G (GJ) H I J K L (LL) M N (NJ) O P Q R (RR) S (SH) T (TH) U V W X (XH) Y Z (ZH) "
        u"\\ ^ _ | ~");
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            const BYTE first = f.western()(MapBrackets(*p));
            if (p[1] != 0 && IsAlbanianDigraph(first, p[1]))
                return Weighing{table[first] + 1, -1, 2};
            return Weighing{table[first]};
        },
        IsPunctuationByte);
}

LONG ComparePortuguese(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1252).Symbols().Order(kLatinAZ).Order(kTail);
    return CompareFolded(a, b, table, [&](BYTE c) { return f.western()(f.accent()(c)); });
}

namespace {

// The German weighing, which the compare and the sort key share.
struct GermanWeigh {
    const FoldTables& f = Folds();
    const WeightTable& table = [] () -> const WeightTable& {
        static const WeightTable t = WeightTable(1252).Symbols().Order(
            u"A=Ä B C D E F G H I J K L M N O=Ö P Q R S T U=Ü V W X Y Z \\ ^ _ | ~");
        return t;
    }();
    const int s = table['S'];
    const ByteMap& western = f.western();

    Weighing operator()(const BYTE* p) const
    {
        if (*p == 0xDF)   // ß weighs as two S
            return Weighing{s, s, 1};
        return WeighFolded(p, table, western);
    }
};

} // namespace

LONG CompareGerman(const char* a, const char* b)
{
    char x[500], y[500];
    CopyBeforeHash(a, x);
    CopyBeforeHash(b, y);
    return WeightedWalk(x, y, GermanWeigh{}, IsPunctuationByte);
}

int GermanSortKey(const char* text, BYTE* key, int size)
{
    // The compare weighs the bytes that CopyBeforeHash copies into its 500 bytes.
    static const ByteKeyTable table(GermanWeigh{}, IsPunctuationByte, '#');
    return table.Key(text, key, size, GermanKeyLimit);
}

LONG CompareFrench(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table =
        WeightTable(1252).Symbols().Order(kLatinAZ).Order(u"\\ ^ _ f | ~");
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            const BYTE upper = f.western()(MapBrackets(*p));
            if (upper == 0x8C)   // Œ weighs as O, then E
                return Weighing{table['O'], table['E'], 1};
            return Weighing{table[f.accent()(upper)]};
        },
        IsPunctuationByte);
}

namespace {

const WeightTable& RussianTable()
{
    static const WeightTable table = WeightTable(1251).Symbols().Order(kLatinAZ).Order(kTail).Order(
        u"А Б В Г Д Е=Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я");
    return table;
}

} // namespace

LONG CompareRussian(const char* a, const char* b)
{
    char x[512], y[512];
    CopyCut(a, x);
    CopyCut(b, y);
    StripPunctuation(x);
    StripPunctuation(y);
    return CompareFolded(x, y, RussianTable(), Folds().russian());
}

int RussianSortKey(const char* text, BYTE* key, int size)
{
    // The compare weighs the bytes that CopyCut copies into its 512 bytes. The walk skips
    // the bytes that StripPunctuation removes (IsPunctuation is IsPunctuationByte), so the
    // key needs no stripped copy.
    static const ByteKeyTable table(
        [](const BYTE* p) { return WeighFolded(p, RussianTable(), Folds().russian()); }, IsPunctuationByte, 0);
    return table.Key(text, key, size, RussianKeyLimit);
}

SortKeyFunction SortKeyOf(CompareFunction compare)
{
    if (compare == CompareGerman)
        return GermanSortKey;
    if (compare == CompareRussian)
        return RussianSortKey;
    return nullptr;
}

size_t NormalisedKeyLimit(SortKeyFunction key, NormaliseFunction normalise)
{
    // StripPunctuation removes the IsPunctuationByte bytes, which both keys skip.
    if (normalise != StripPunctuation)
        return 0;
    if (key == GermanSortKey)
        return GermanKeyLimit;
    if (key == RussianSortKey)
        return RussianKeyLimit;
    return 0;
}

LONG CompareUkrainian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1251).Symbols().Order(kLatinAZ).Order(
        u"А Б В Г Ґ Д Е=Ё Є Ж З И І Ї Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Э Ю Я Ь \\ ^ _ | ~");
    return WeightedWalk(
        a, b, [&](const BYTE* p) { return WeighFolded(p, table, f.cyrillic()); },
        [](BYTE c) { return c != 0xB4 && IsPunctuation(c); });
}

LONG CompareBulgarian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1251).Symbols().Order(kLatinAZ).Order(
        u"А Б В Г Д Е=Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я \\ ^ _ | ~");
    return WeightedWalk(
        a, b, [&](const BYTE* p) { return WeighFolded(p, table, f.cyrillic()); },
        [](BYTE c) { return c != 0xB4 && IsPunctuation(c); });
}

LONG CompareSerbian(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1251)
                                         .Symbols()
                                         .Order(u"A B C D E F G H I K L M N O P Q R S T U V W X Y Z \\ ^ _ | ~")
                                         .Order(u"А Б В Г Д Ђ Е Ж З И Ј=J К Л Љ М Н Њ О П Р С Т Ћ У Ф Х Ц Ч Џ Ш");
    return CompareFolded(a, b, table, f.serbian());
}

LONG CompareGreek(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    // The fold is to small letters, so the table weighs the small letters.
    static const WeightTable table =
        WeightTable(1253)
            .Symbols()
            .Order(u"\\ ^ _ a b c d e f g h i j k l m n o p q r s t u v w x y z | ~")
            .Order(u"α=ά β γ δ ε=έ ζ η=ή θ ι=ί=ϊ=ΐ κ λ μ ν ξ ο=ό π ρ σ=ς τ υ=ύ=ϋ=ΰ φ χ ψ ω=ώ");
    return CompareFolded(a, b, table, f.greekLower());
}

LONG CompareVietnamese(const char* a, const char* b)
{
    const FoldTables& f = Folds();
    static const WeightTable table = WeightTable(1258).Symbols().Order(
        u"A Ă Â B C D Đ E Ê F G H I J K L M N O Ô Ơ P Q R S T U Ư V W X Y Z \\ ^ _ | ~");
    return WeightedWalk(
        a, b, [&](const BYTE* p) { return WeighFolded(p, table, f.vietnamese()); },
        [](BYTE c) { return IsPunctuation(c) || IsVietnameseToneMark(c); });
}

LONG CompareHebrew(const char* a, const char* b)
{
    static const WeightTable table = WeightTable(1255).Symbols().Order(kLatinAZ).Order(kTail).Order(
        u"א ב ג ד ה ו ז ח ט י כ=ך ל מ=ם נ=ן ס ע פ=ף צ=ץ ק ר ש ת");
    return WeightedWalk(
        a, b,
        [&](const BYTE* p) {
            return WeighFolded(p, table, [](BYTE c) { return c >= 'a' && c <= 'z' ? BYTE(c - 0x20) : c; });
        },
        [](BYTE c) { return IsHebrewIgnorable(c) != FALSE; });
}
