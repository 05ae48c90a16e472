// The Russian stored phoneme strings are written in the phoneme names of the Russian
// inventory: the stress mark "'" follows the stressed vowel; unstressed vowels are
// written as they are spoken ("I", "^", "=").

#include "speech/rus/RussianText.h"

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
    // Punctuation and symbols.
    {T::Indexed, Ch('!'), "v ^ s k lj I c a ' tj I lj n = j $W z n a ' k"},
    {T::Indexed, Ch('"'), "k ^ v y ' ch k I"},
    {T::Indexed, Ch('#'), "rj e ' sh I t k ="},
    {T::Indexed, Ch('$'), "d o ' l = r"},
    {T::Indexed, Ch('%'), "p r ^ c e ' n t"},
    {T::Indexed, Ch('&'), "^ m pj I r s a ' n t"},
    {T::Indexed, Ch('\''), "^ p ^ s t r o ' f"},
    {T::Indexed, Ch('('), "s k o ' p k ="},
    {T::Indexed, Ch(')'), "s k o ' p k ="},
    {T::Indexed, Ch('*'), "z v j o ' s t ^ ch k ="},
    {T::Indexed, Ch('+'), "p l u ' s"},
    {T::Indexed, Ch(','), "z = pj a ' t = j"},
    {T::Indexed, Ch('-'), "d j e ' f I s"},
    {T::Indexed, Ch('.'), "t o ' ch k ="},
    {T::Indexed, Ch('/'), "d r o ' bj"},
    {T::Indexed, Ch(':'), "d v ^ j e ' t ^ ch I j I"},
    {T::Indexed, Ch(';'), "t o ' ch k = $W s $W z = pj a ' t = j"},
    {T::Indexed, Ch('<'), "mj e ' n sh y"},
    {T::Indexed, Ch('='), "r a ' v n ="},
    {T::Indexed, Ch('>'), "b o ' lj sh y"},
    {T::Indexed, Ch('?'), "v ^ p r ^ sj i ' tj I lj n = j $W z n a ' k"},
    {T::Indexed, Ch('@'), "s o ' b = ch k ="},
    {T::Indexed, Ch('['), "s k o ' p k ="},
    {T::Indexed, Ch('\\'), "b e ' k s l e sh"},
    {T::Indexed, Ch(']'), "s k o ' p k ="},
    {T::Indexed, Ch('^'), "k r y ' sh k ="},
    {T::Indexed, Ch('_'), "p ^ d ch o ' r kj I v = nj I j I"},
    {T::Indexed, Ch('`'), "^ p ^ s t r o ' f"},
    {T::Indexed, Ch('{'), "s k o ' p k ="},
    {T::Indexed, Ch('|'), "ch e ' r t ="},
    {T::Indexed, Ch('}'), "s k o ' p k ="},
    {T::Indexed, Ch('~'), "tj i ' lj d ="},
    {T::Indexed, Ch(0xFC), "n o ' mj I r"},
    // Latin letters.
    {T::Indexed, Ch('a'), "a '"}, {T::Indexed, Ch('b'), "b e '"}, {T::Indexed, Ch('c'), "c e '"},
    {T::Indexed, Ch('d'), "d e '"}, {T::Indexed, Ch('e'), "e '"}, {T::Indexed, Ch('f'), "e ' f"},
    {T::Indexed, Ch('g'), "g e '"}, {T::Indexed, Ch('h'), "x a '"}, {T::Indexed, Ch('i'), "i '"},
    {T::Indexed, Ch('j'), "j o ' t"}, {T::Indexed, Ch('k'), "k a '"}, {T::Indexed, Ch('l'), "e ' lj"},
    {T::Indexed, Ch('m'), "e ' m"}, {T::Indexed, Ch('n'), "e ' n"}, {T::Indexed, Ch('o'), "o '"},
    {T::Indexed, Ch('p'), "p e '"}, {T::Indexed, Ch('q'), "k u '"}, {T::Indexed, Ch('r'), "e ' r"},
    {T::Indexed, Ch('s'), "e ' s"}, {T::Indexed, Ch('t'), "t e '"}, {T::Indexed, Ch('u'), "u '"},
    {T::Indexed, Ch('v'), "v e '"}, {T::Indexed, Ch('w'), "d u ' b lj = $W v e '"}, {T::Indexed, Ch('x'), "i ' k s"},
    {T::Indexed, Ch('y'), "i ' g r I k"}, {T::Indexed, Ch('z'), "z e ' t"},
    // Cyrillic small letters, in the engine's code.
    {T::Indexed, Ch(0xA0), "a '"}, {T::Indexed, Ch(0xA1), "b e '"}, {T::Indexed, Ch(0xA2), "v e '"},
    {T::Indexed, Ch(0xA3), "g e '"}, {T::Indexed, Ch(0xA4), "d e '"}, {T::Indexed, Ch(0xA5), "j e '"},
    {T::Indexed, Ch(0xA6), "zh e '"}, {T::Indexed, Ch(0xA7), "z e '"}, {T::Indexed, Ch(0xA8), "i '"},
    {T::Indexed, Ch(0xA9), "i $W k r a ' t k = j I"}, {T::Indexed, Ch(0xAA), "k a '"},
    {T::Indexed, Ch(0xAB), "e ' lj"}, {T::Indexed, Ch(0xAC), "e ' m"}, {T::Indexed, Ch(0xAD), "e ' n"},
    {T::Indexed, Ch(0xAE), "o '"}, {T::Indexed, Ch(0xAF), "p e '"},
    {T::Indexed, Ch(0xE0), "e ' r"}, {T::Indexed, Ch(0xE1), "e ' s"}, {T::Indexed, Ch(0xE2), "t e '"},
    {T::Indexed, Ch(0xE3), "u '"}, {T::Indexed, Ch(0xE4), "e ' f"}, {T::Indexed, Ch(0xE5), "x a '"},
    {T::Indexed, Ch(0xE6), "c e '"}, {T::Indexed, Ch(0xE7), "ch e '"}, {T::Indexed, Ch(0xE8), "sh a '"},
    {T::Indexed, Ch(0xE9), "Sj a '"}, {T::Indexed, Ch(0xEA), "t vj o ' r d = j $W z n a ' k"},
    {T::Indexed, Ch(0xEB), "y '"}, {T::Indexed, Ch(0xEC), "m j a ' x kj I j $W z n a ' k"},
    {T::Indexed, Ch(0xED), "e '"}, {T::Indexed, Ch(0xEE), "j u '"}, {T::Indexed, Ch(0xEF), "j a '"},
    // Stressed vowels are named as their vowels.
    {T::Indexed, Ch(0xB0), "a '"}, {T::Indexed, Ch(0xB2), "j e '"}, {T::Indexed, Ch(0xB5), "j o '"},
    {T::Indexed, Ch(0xB7), "i '"}, {T::Indexed, Ch(0xB9), "o '"}, {T::Indexed, Ch(0xBE), "u '"},
    {T::Indexed, Ch(0xC2), "y '"}, {T::Indexed, Ch(0xC4), "e '"}, {T::Indexed, Ch(0xC6), "j u '"},
    {T::Indexed, Ch(0xCA), "j a '"}, {T::Indexed, Ch(0xD5), "j o '"},
    // Digits 0-9.
    {T::Indexed, 186, "n o ' lj"}, {T::Indexed, 187, "^ dj i ' n"}, {T::Indexed, 188, "d v a '"},
    {T::Indexed, 189, "t rj i '"}, {T::Indexed, 190, "ch I t y ' rj I"}, {T::Indexed, 191, "pj a ' tj"},
    {T::Indexed, 192, "sh e ' s tj"}, {T::Indexed, 193, "sj e ' mj"}, {T::Indexed, 194, "v o ' sj I mj"},
    {T::Indexed, 195, "dj e ' vj I tj"},
    // Tens 20-90.
    {T::Indexed, 198, "d v a ' c = tj"}, {T::Indexed, 199, "t rj i ' c = tj"}, {T::Indexed, 200, "s o ' r = k"},
    {T::Indexed, 201, "pj I dj dj I sj a ' t"}, {T::Indexed, 202, "sh y z dj I sj a ' t"},
    {T::Indexed, 203, "sj e ' mj dj I sj = t"}, {T::Indexed, 204, "v o ' sj I mj dj I sj = t"},
    {T::Indexed, 205, "dj I vj I n o ' s t ="},
    // 10-19.
    {T::Indexed, 206, "dj e ' sj I tj"}, {T::Indexed, 207, "^ dj i ' n = c = tj"},
    {T::Indexed, 208, "d vj I n a ' c = tj"}, {T::Indexed, 209, "t rj I n a ' c = tj"},
    {T::Indexed, 210, "ch I t y ' r n = c = tj"}, {T::Indexed, 211, "pj I t n a ' c = tj"},
    {T::Indexed, 212, "sh y s n a ' c = tj"}, {T::Indexed, 213, "sj I m n a ' c = tj"},
    {T::Indexed, 214, "v = sj I m n a ' c = tj"}, {T::Indexed, 215, "dj I vj I t n a ' c = tj"},
    // Hundreds 100-900.
    {T::Indexed, 217, "s t o '"}, {T::Indexed, 218, "d vj e ' sj tj I"}, {T::Indexed, 219, "t rj i ' s t ="},
    {T::Indexed, 220, "ch I t y ' rj I s t ="}, {T::Indexed, 221, "pj I t s o ' t"},
    {T::Indexed, 222, "sh y s s o ' t"}, {T::Indexed, 223, "sj I mj s o ' t"},
    {T::Indexed, 224, "v = sj I mj s o ' t"}, {T::Indexed, 225, "dj I vj I t s o ' t"},
    // Group words: after one, after two to four, after five and more.
    {T::Indexed, 227, "t y ' sj I ch ="}, {T::Indexed, 228, "mj I lj I o ' n"},
    {T::Indexed, 229, "mj I lj I a ' r t"}, {T::Indexed, 230, "t rj I lj I o ' n"},
    {T::Indexed, 231, "k v = d rj I lj I o ' n"},
    {T::Indexed, 259, "t y ' sj I ch I"}, {T::Indexed, 260, "mj I lj I o ' n ="},
    {T::Indexed, 261, "mj I lj I a ' r d ="}, {T::Indexed, 262, "t rj I lj I o ' n ="},
    {T::Indexed, 263, "k v = d rj I lj I o ' n ="},
    {T::Indexed, 265, "t y ' sj I ch"}, {T::Indexed, 266, "mj I lj I o ' n = f"},
    {T::Indexed, 267, "mj I lj I a ' r d = f"}, {T::Indexed, 268, "t rj I lj I o ' n = f"},
    {T::Indexed, 269, "k v = d rj I lj I o ' n = f"},
    // "одна тысяча", "две тысячи", "один миллион".
    {T::Indexed, 270, "^ d n a '"}, {T::Indexed, 271, "d vj e '"}, {T::Indexed, 272, "^ dj i ' n"},
    {T::Indexed, 273, "^ dj i ' n"},

    {T::Word, static_cast<int>(Word::Zero), "n o ' lj"},
    {T::Word, static_cast<int>(Word::ZeroSecond), "n o ' lj"},
    {T::Word, static_cast<int>(Word::OneHundred), "s t o '"},
    {T::Word, static_cast<int>(Word::HundredAfterDigit), "s o ' t"},
    {T::Word, static_cast<int>(Word::ThousandAfterDigit), "t y ' sj I ch"},
    {T::Word, static_cast<int>(Word::DecimalPoint), "z = pj a ' t = j ="},
    {T::Word, static_cast<int>(Word::Minus), "mj i ' n u s"},
    {T::Word, static_cast<int>(Word::Range), "d o '"},
    {T::Word, static_cast<int>(Word::FullHour), "n o ' lj $W n o ' lj"},
    {T::Word, static_cast<int>(Word::Joiner), "i"},
    {T::Word, static_cast<int>(Word::TwentyCompound), "d v a ' c = tj"},
    {T::Word, static_cast<int>(Word::Second), "sj I k u ' n d ="},
    {T::Word, static_cast<int>(Word::Seconds), "sj I k u ' n t"},
    {T::Word, static_cast<int>(Word::Control), "k ^ n t r o ' lj"},
    {T::Word, static_cast<int>(Word::CapitalLong), "z ^ g l a ' v n = j ="},
    {T::Word, static_cast<int>(Word::CapitalShort), "b o ' lj sh = j ="},
    {T::Word, static_cast<int>(Word::Factorial), "f = k t ^ rj i ' a l"},
    {T::Word, static_cast<int>(Word::Times), "u m n o ' zh I t $W n a '"},
    {T::Word, static_cast<int>(Word::Divided), "dj e ' lj I t $W n a '"},
    {T::Word, static_cast<int>(Word::Tilde), "tj i ' lj d ="},
    {T::Word, static_cast<int>(Word::Exponent), "u m n o ' zh I t $W n a ' $W dj e ' sj I tj $W f $W s tj e ' pj I nj I"},
    {T::Word, static_cast<int>(Word::Power), "f $W s tj e ' pj I nj I"},
    {T::Word, static_cast<int>(Word::Tab), "t a ' p"},
    {T::Word, static_cast<int>(Word::LineFeed), "n o ' v = j I $W s t r o ' k ="},
    {T::Word, static_cast<int>(Word::CarriageReturn), "v ^ z v r a ' t $W k ^ rj e ' t kj I"},
    {T::Word, static_cast<int>(Word::Blank), "p r o ' bj I l"},
    {T::Word, static_cast<int>(Word::AsIn), "k a ' k $W v"},
    {T::Word, static_cast<int>(Word::LeadIn), "b u ' k v ="},
    // Short pauses after punctuation spoken by name.
    {T::Word, static_cast<int>(Word::Separator1), "sl"},
    {T::Word, static_cast<int>(Word::Separator2), "-"},

    {T::Currency, currency::kDollar, "d o ' l = r"},
    {T::Currency, currency::kDollars, "d o ' l = r = f"},
    {T::Currency, currency::kDollarsFew, "d o ' l = r ="},
    {T::Currency, currency::kDollarCents00, "r o ' v n ="},
    {T::Currency, currency::kOneCent, "^ dj i ' n $W c e ' n t"},
    {T::Currency, currency::kCents, "c e ' n t = f"},
    {T::Currency, currency::kCentsFew, "c e ' n t ="},
    {T::Currency, currency::kPound, "f u ' n t"},
    {T::Currency, currency::kPounds, "f u ' n t = f"},
    {T::Currency, currency::kOther00, "r o ' v n ="},
    {T::Currency, currency::kOtherCents, "c e ' n t = f"},
    {T::Currency, currency::kOther, "j e ' v r ="},
};

} // namespace

const TextPack& RussianText()
{
    const CharTables& chars = RussianCharTables();
    static const StoredStrings strings(kStrings, RussianPhonemeNames(), 129, phoneme::kWordGroup);
    static const AbbreviationDictionary none;
    static const TextPack pack{false, 0, 39, 50, chars.classes, chars.lowerCase, chars.letterIndex, RussianPhonemeNames(), strings, none, &RussianTranscription()};
    return pack;
}
