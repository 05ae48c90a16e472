// The German stored phoneme strings are written in the phoneme names of the German
// inventory ("aa" long a, "a" short a, "=" schwa, "=R" vocalic r, "?" glottal stop,
// "c" the ich sound, "x" the ach sound); the stress mark "'" follows the stressed vowel.
// The abbreviation entries give the key as it is written (lower case), the expansion,
// and after "?" the condition letters of an alternative: "g" a dot follows (and belongs
// to the abbreviation), "h" always, a following dot and blank end the sentence, "i" the
// dot belongs to the abbreviation, the sentence end is decided by what follows it.

#include "speech/ger/GermanText.h"

#include "speech/AbbreviationDictionary.h"
#include "speech/LanguageData.h"
#include "speech/PhonemeCodes.h"
#include "speech/PhonemeNames.h"
#include "speech/StoredStrings.h"

namespace {

using T = StoredStrings::Table;
using S = StoredStrings::Source;

constexpr int Ch(int c)
{
    return c >= 0x21 && c <= 0x2F   ? c - 0x21
           : c >= 0x3A && c <= 0x40 ? 15 + c - 0x3A
           : c >= 0x5B && c <= 0x60 ? 22 + c - 0x5B
           : c >= 'a' && c <= 'z'   ? 28 + c - 'a'
           : c >= 0x7B && c <= 0x7E ? 54 + c - 0x7B
                                    : 59 + c - 0x80;
}

constexpr S kStrings[] = {
    {T::Indexed, Ch('!'), "? aw ' s r u f = t s aj c = n"},
    {T::Indexed, Ch('"'), "? a ' n f Y r u ng s t s aj c = n"},
    {T::Indexed, Ch('#'), "r aw ' t ="},
    {T::Indexed, Ch('$'), "d O ' l a r"},
    {T::Indexed, Ch('%'), "p r o t s E ' n t"},
    {T::Indexed, Ch('&'), "? U ' n t"},
    {T::Indexed, Ch('\''), "? a p o s t r o ' f"},
    {T::Indexed, Ch('('), "k l a ' m = r"},
    {T::Indexed, Ch(')'), "k l a ' m = r"},
    {T::Indexed, Ch('*'), "sh t E ' r n"},
    {T::Indexed, Ch('+'), "p l U ' s"},
    {T::Indexed, Ch(','), "k O ' m a"},
    {T::Indexed, Ch('-'), "b I ' n d = sh t r I c"},
    {T::Indexed, Ch('.'), "p U ' ng k t"},
    {T::Indexed, Ch('/'), "sh r EE ' k sh t r I c"},
    {T::Indexed, Ch(':'), "d O ' p = l p U ng k t"},
    {T::Indexed, Ch(';'), "z e ' m I k o l O n"},
    {T::Indexed, Ch('<'), "k l aj ' n =R"},
    {T::Indexed, Ch('='), "g l aj ' c"},
    {T::Indexed, Ch('>'), "g r oe ' s =R"},
    {T::Indexed, Ch('?'), "f r aa ' g = t s aj c = n"},
    {T::Indexed, Ch('@'), "? E ' t"},
    {T::Indexed, Ch('['), "k l a ' m = r"},
    {T::Indexed, Ch('\\'), "b E ' k s l E sh"},
    {T::Indexed, Ch(']'), "k l a ' m = r"},
    {T::Indexed, Ch('^'), "d a ' x"},
    {T::Indexed, Ch('_'), "? U ' n t =R sh t r I c"},
    {T::Indexed, Ch('`'), "g r aa ' v I s"},
    {T::Indexed, Ch('{'), "k l a ' m = r"},
    {T::Indexed, Ch('|'), "sh t r I ' c"},
    {T::Indexed, Ch('}'), "k l a ' m = r"},
    {T::Indexed, Ch('~'), "t I ' l d ="},
    {T::Indexed, Ch('a'), "? aa '"}, {T::Indexed, Ch('b'), "b e '"}, {T::Indexed, Ch('c'), "t s e '"},
    {T::Indexed, Ch('d'), "d e '"}, {T::Indexed, Ch('e'), "? e '"}, {T::Indexed, Ch('f'), "? E ' f"},
    {T::Indexed, Ch('g'), "g e '"}, {T::Indexed, Ch('h'), "h aa '"}, {T::Indexed, Ch('i'), "? i '"},
    {T::Indexed, Ch('j'), "j O ' t"}, {T::Indexed, Ch('k'), "k aa '"}, {T::Indexed, Ch('l'), "? E ' l"},
    {T::Indexed, Ch('m'), "? E ' m"}, {T::Indexed, Ch('n'), "? E ' n"}, {T::Indexed, Ch('o'), "? o '"},
    {T::Indexed, Ch('p'), "p e '"}, {T::Indexed, Ch('q'), "k u '"}, {T::Indexed, Ch('r'), "? E ' r"},
    {T::Indexed, Ch('s'), "? E ' s"}, {T::Indexed, Ch('t'), "t e '"}, {T::Indexed, Ch('u'), "? u '"},
    {T::Indexed, Ch('v'), "f aw '"}, {T::Indexed, Ch('w'), "v e '"}, {T::Indexed, Ch('x'), "? I ' k s"},
    {T::Indexed, Ch('y'), "? Y ' p s i l O n"}, {T::Indexed, Ch('z'), "t s E ' t"},
    {T::Indexed, Ch(0x81), "? y '"}, {T::Indexed, Ch(0x84), "? EE '"}, {T::Indexed, Ch(0x94), "? oe '"},
    {T::Indexed, Ch(0x80), "? oj ' r o"}, {T::Indexed, Ch(0xA3), "p f U ' n t"},
    {T::Indexed, Ch(0xA7), "p a r a g r aa ' f"}, {T::Indexed, Ch(0xB0), "g r aa ' t"},
    // Digits 0-9; "eins" alone.
    {T::Indexed, 186, "n U l"}, {T::Indexed, 187, "? aj ' n s"}, {T::Indexed, 188, "t s v aj '"},
    {T::Indexed, 189, "d r aj '"}, {T::Indexed, 190, "f i ' =R"}, {T::Indexed, 191, "f Y ' n f"},
    {T::Indexed, 192, "z E ' k s"}, {T::Indexed, 193, "z i ' b = n"}, {T::Indexed, 194, "? a ' x t"},
    {T::Indexed, 195, "n oj ' n"},
    {T::Indexed, 198, "t s v a ' n t s I c"}, {T::Indexed, 199, "d r aj ' s I c"},
    {T::Indexed, 200, "f I ' r t s I c"}, {T::Indexed, 201, "f Y ' n f t s I c"},
    {T::Indexed, 202, "z E ' c t s I c"}, {T::Indexed, 203, "z i ' p t s I c"},
    {T::Indexed, 204, "? a ' x t s I c"}, {T::Indexed, 205, "n oj ' n t s I c"},
    {T::Indexed, 206, "t s e ' n"}, {T::Indexed, 207, "? E ' l f"}, {T::Indexed, 208, "t s v OE ' l f"},
    {T::Indexed, 209, "d r aj ' t s e n"}, {T::Indexed, 210, "f I ' r t s e n"},
    {T::Indexed, 211, "f Y ' n f t s e n"}, {T::Indexed, 212, "z E ' c t s e n"},
    {T::Indexed, 213, "z i ' p t s e n"}, {T::Indexed, 214, "? a ' x t s e n"},
    {T::Indexed, 215, "n oj ' n t s e n"},
    {T::Indexed, 217, "? aj ' n h U n d =R t"}, {T::Indexed, 218, "t s v aj ' h U n d =R t"},
    {T::Indexed, 219, "d r aj ' h U n d =R t"}, {T::Indexed, 220, "f i ' =R h U n d =R t"},
    {T::Indexed, 221, "f Y ' n f h U n d =R t"}, {T::Indexed, 222, "z E ' k s h U n d =R t"},
    {T::Indexed, 223, "z i ' b = n h U n d =R t"}, {T::Indexed, 224, "? a ' x t h U n d =R t"},
    {T::Indexed, 225, "n oj ' n h U n d =R t"},
    {T::Indexed, 227, "t aw ' z = n t"}, {T::Indexed, 228, "m I l j o ' n"},
    {T::Indexed, 229, "m I l j a ' r d ="}, {T::Indexed, 230, "b I l j o ' n"},
    {T::Indexed, 231, "b I l j a ' r d ="},
    {T::Indexed, 259, "t aw ' z = n t"}, {T::Indexed, 260, "m I l j o ' n = n"},
    {T::Indexed, 261, "m I l j a ' r d = n"}, {T::Indexed, 262, "b I l j o ' n = n"},
    {T::Indexed, 263, "b I l j a ' r d = n"},
    {T::Indexed, 265, "t aw ' z = n t"}, {T::Indexed, 266, "m I l j o ' n = n"},
    {T::Indexed, 267, "m I l j a ' r d = n"}, {T::Indexed, 268, "b I l j o ' n = n"},
    {T::Indexed, 269, "b I l j a ' r d = n"},
    // "eintausend", "zweitausend", "eine Million", "einundzwanzig".
    {T::Indexed, 270, "? aj ' n"}, {T::Indexed, 271, "t s v aj '"}, {T::Indexed, 272, "? aj ' n ="},
    {T::Indexed, 273, "? aj ' n"},

    {T::Word, static_cast<int>(Word::Zero), "n U l"},
    {T::Word, static_cast<int>(Word::ZeroSecond), "n U l"},
    {T::Word, static_cast<int>(Word::OneHundred), "h U ' n d =R t"},
    {T::Word, static_cast<int>(Word::HundredAfterDigit), "h U ' n d =R t"},
    {T::Word, static_cast<int>(Word::ThousandAfterDigit), "t aw ' z = n t"},
    {T::Word, static_cast<int>(Word::DecimalPoint), "k O ' m a"},
    {T::Word, static_cast<int>(Word::Minus), "m i ' n U s"},
    {T::Word, static_cast<int>(Word::Range), "b I s"},
    {T::Word, static_cast<int>(Word::FullHour), "? u ' =R"},
    {T::Word, static_cast<int>(Word::Joiner), "? U n t"},
    {T::Word, static_cast<int>(Word::TwentyCompound), "t s v a ' n t s I c"},
    {T::Word, static_cast<int>(Word::Second), "z e k U ' n d ="},
    {T::Word, static_cast<int>(Word::Seconds), "z e k U ' n d = n"},
    {T::Word, static_cast<int>(Word::Control), "k O n t r O ' l"},
    {T::Word, static_cast<int>(Word::CapitalLong), "g r o ' s"},
    {T::Word, static_cast<int>(Word::CapitalShort), "g r o ' s"},
    {T::Word, static_cast<int>(Word::Factorial), "f a k U l t EE ' t"},
    {T::Word, static_cast<int>(Word::Times), "m aa ' l"},
    {T::Word, static_cast<int>(Word::Divided), "g = t aj ' l t $W d U ' r c"},
    {T::Word, static_cast<int>(Word::Tilde), "t I ' l d ="},
    {T::Word, static_cast<int>(Word::Exponent), "m aa ' l $W t s e ' n $W h o ' x"},
    {T::Word, static_cast<int>(Word::Power), "h o ' x"},
    {T::Word, static_cast<int>(Word::Tab), "t a ' b"},
    {T::Word, static_cast<int>(Word::LineFeed), "t s aj ' l = n v E k s = l"},
    {T::Word, static_cast<int>(Word::CarriageReturn), "v aa ' g = n r Y k l aw f"},
    {T::Word, static_cast<int>(Word::Blank), "l e ' =R t s aj c = n"},
    {T::Word, static_cast<int>(Word::AsIn), "v i '"},
    {T::Word, static_cast<int>(Word::LeadIn), "b U ' x s t aa b ="},
    {T::Word, static_cast<int>(Word::Clock), "? u ' =R"},
    // Short pauses after punctuation spoken by name.
    {T::Word, static_cast<int>(Word::Separator1), "sl"},
    {T::Word, static_cast<int>(Word::Separator2), "-"},

    {T::Currency, currency::kDollar, "d O ' l a r"},
    {T::Currency, currency::kDollars, "d O ' l a r"},
    {T::Currency, currency::kDollarsFew, "d O ' l a r"},
    {T::Currency, currency::kDollarCents00, "n U l $W s E ' n t"},
    {T::Currency, currency::kOneCent, "? aj ' n $W s E ' n t"},
    {T::Currency, currency::kCents, "s E ' n t"},
    {T::Currency, currency::kCentsFew, "s E ' n t"},
    {T::Currency, currency::kPound, "p f U ' n t"},
    {T::Currency, currency::kPounds, "p f U ' n t"},
    {T::Currency, currency::kOther00, "n U l $W t s E ' n t"},
    {T::Currency, currency::kOtherCents, "t s E ' n t"},
    {T::Currency, currency::kOther, "? oj ' r o"},
};

constexpr AbbreviationDictionary::Source kAbbreviations[] = {
    {"z. b", "t s U m $W b aj ' sh p i l ?i t s U m $W b aj ' sh p i l"},
    {"z.b", "t s U m $W b aj ' sh p i l ?i t s U m $W b aj ' sh p i l"},
    {"d. h", "d a s $W h aj ' s t ?i d a s $W h aj ' s t"},
    {"d.h", "d a s $W h aj ' s t ?i d a s $W h aj ' s t"},
    {"u. a", "? U n t $W ? a ' n d = r = ?i ? U n t $W ? a ' n d = r ="},
    {"u.a", "? U n t $W ? a ' n d = r = ?i ? U n t $W ? a ' n d = r ="},
    {"z. t", "t s U m $W t aj ' l ?i t s U m $W t aj ' l"},
    {"usw", "? U n t $W z o ' $W v aj t =R ?h"},
    {"etc", "? E t s e ' t = r a ?h"},
    {"bzw", "b = t s i ' u ng s v aj z = ?g b = t s i ' u ng s v aj z ="},
    {"ca", "t s I ' r k a ?g t s I ' r k a"},
    {"dr", "d O ' k t o r ?g d O ' k t o r"},
    {"nr", "n U ' m =R ?g n U ' m =R"},
    {"str", "sh t r aa ' s = ?g sh t r aa ' s ="},
    {"evtl", "? e v E n t u ' E l ?g ? e v E n t u ' E l"},
    {"ggf", "g = g e ' b = n = n f a l s ?g g = g e ' b = n = n f a l s"},
    {"inkl", "? I n k l u z i ' v = ?g ? I n k l u z i ' v ="},
    {"mio", "m I l j o ' n = n ?g m I l j o ' n = n"},
    {"mrd", "m I l j a ' r d = n ?g m I l j a ' r d = n"},
    {"tel", "t e l e f o ' n ?g t e l e f o ' n"},
    {"vgl", "f =R g l aj ' c = ?g f =R g l aj ' c ="},
    {"std", "sh t U ' n d = ?g sh t U ' n d ="},
    {"hr", "h E r ?g h E r"},
    {"fr", "f r aw ?g f r aw"},
    {"prof", "p r o f E ' s o r ?g p r o f E ' s o r"},
    {"jh", "j aa ' r h U n d =R t ?g j aa ' r h U n d =R t"},
    {"km", "k I l o m e ' t =R"},
    {"kg", "k I l o g r a ' m"},
    {"cm", "t s E n t i m e ' t =R"},
    {"mm", "m I l i m e ' t =R"},
    {"km/h", "k I l o m e ' t =R $W p r o ' $W sh t U ' n d ="},
};

} // namespace

const TextPack& GermanText()
{
    const CharTables& chars = GermanCharTables();
    static const std::string_view* names = GermanPhonemeNames();
    static const StoredStrings strings(kStrings, names, 133, phoneme::kWordGroup + 4);
    static const AbbreviationDictionary abbreviations(kAbbreviations, chars.letterIndex, {names, 133, phoneme::kWordGroup + 4});
    static const TextPack pack{true, 4, 32, 54, chars.classes, chars.lowerCase, chars.letterIndex, names, strings, abbreviations, &GermanTranscription()};
    return pack;
}
