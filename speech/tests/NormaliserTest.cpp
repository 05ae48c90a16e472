#include "speech/tests/TextSide.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace text_test;

// Blanks collapsed and trimmed, so that expectations need not count them.
std::string Squeeze(const std::string& s)
{
    std::istringstream in(s);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

struct Case {
    const char* text;
    const char* expected;
};

void Check(bool german, std::initializer_list<Case> cases)
{
    TextSide side(german);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(Squeeze(side.Normalise(k.text)), Squeeze(k.expected));
    }
}

// Engine-code input, for the cases the front end cannot produce (Cyrillic capitals).
void CheckEngine(bool german, const std::vector<BYTE>& text, const char* expected)
{
    TextSide side(german);
    std::vector<BYTE> t = text;
    t.push_back(0);
    EXPECT_EQ(Squeeze(Describe(side.NormaliseEngine(t), side.Pack())), Squeeze(expected));
}

TEST(NormaliserTest, WordsAreWrittenAsLettersSpelledWhenTheyAreAcronymsOrHaveNoVowel)
{
    Check(false, {
                     {"дом", "дом }"},
                     {"мкр", "[e ' m] [k a '] [e ' r] }"},
                     {"в доме", "вдоме }"},
                     {"а", "а }"},
                     // One-letter words are words; other single letters are named.
                     {"к дому", "к дому }"},
                     {"с нами", "с нами }"},
                     {"б", "[b e '] }"},
                     {"(а)", "( [a '] )}"},
                     {"x", "[i ' k s] }"},
                     {"USA", "[u '] [e ' s] [a '] }"},
                     {"CDs", "[c e '] [d e '] }"},
                     {"Radio", "radio }"},
                     {"кто-то", "кто [{~ 24 0}] то }"},
                     {"ru.net", "ru [t o ' ch k =] net }"},
                     {"a.b.c", "[a '] [b e '] [c e '] }"},
                 });
    // ДОМ in the engine's code: three capitals, fewer than five, are spelled.
    CheckEngine(false, {0x84, 0x8E, 0x8C}, "[d e '] [o '] [e ' m] }");
    Check(true, {
                    {"Haus", "haus ."},
                    {"Grüße", "grüse ."},
                    {"Ärger", "ärger ."},
                    {"BMW", "[b e '] [? E ' m] [v e '] ."},
                });
}

TEST(NormaliserTest, PunctuationBlanksAndEnclosedCharacters)
{
    Check(false, {
                     {"Конец.", "конец .}"},
                     {"да, нет!", "да , нет !}"},
                     {"(б)", "( [b e '] )}"},
                     {"(аб)", "(аб )}"},
                     {"5%", "[pj a ' tj] [p r ^ c e ' n t] }"},
                     {"да # нет", "да [rj e ' sh I t k =] нет }"},
                     {"'да'", "да }"},
                     {"да...", "да .}"},
                     {"да . . . нет", "да > нет }"},
                     {"-5", "[mj i ' n u s] [pj a ' tj] }"},
                     {"да - нет", "да - нет }"},
                     {"да -- нет", "да - нет }"},
                 });
    Check(true, {
                    {"Ja, nein.", "ja , nein ."},
                    {"5 %", "[f Y ' n f] [p r o t s E ' n t] ."},
                });
}

TEST(NormaliserTest, OptionsChangeHowUnitsAreRead)
{
    Check(false, {
                     {"~n2,1]123", "[^ dj i ' n] [d v a '] [t rj i '] }"},
                     {"~n1,1]ab", ", [a '] [b e '] }"},
                     {"~n3,1]да!", "да ! [v ^ s k lj I c a ' tj I lj n = j $W z n a ' k] [sl] } [s k o ' p k =] [-]"},
                     {"~n4,1]да  нет", "да , [p r o ' bj I l] , [p r o ' bj I l] ,нет }"},
                     {"~n13,1]2.5", "[d v a '] [z = pj a ' t = j =] [pj a ' tj] }"},
                     {"~n9,1]12.30", "[d vj I n a ' c = tj] , [t rj i ' c = tj] }"},
                     {"~n5,1]2*3", "[d v a '] [u m n o ' zh I t $W n a '] [t rj i '] }"},
                     {"~n8,1]да\x01" "нет", "да [k ^ n t r o ' lj] [a '] нет }"},
                     {"да\x01" "нет", "да нет }"},
                     {"~x]всё это~t]да", "да }"},
                     {"~p]p a p a~t]", "[p a p a]}"},
                     {"~p]+wh k t o xyz~t]", "[+wh k t o]}"},
                     {"~r5,3]да", "[{r 5 3}] да }"},
                     {"~//]не это\nда", "да }"},
                 });
}

TEST(NormaliserTest, RussianNumbers)
{
    Check(false, {
                     {"7", "[sj e ' mj] }"},
                     {"17", "[sj I m n a ' c = tj] }"},
                     {"21", "[d v a ' c = tj] [^ dj i ' n] }"},
                     {"40", "[s o ' r = k] }"},
                     {"100", "[s t o '] }"},
                     {"101", "[s t o '] [^ dj i ' n] }"},
                     {"342", "[t rj i ' s t =] [s o ' r = k] [d v a '] }"},
                     {"1000", "[t y ' sj I ch =] }"},
                     {"1999", "[t y ' sj I ch =] [dj I vj I t s o ' t] [dj I vj I n o ' s t =] [dj e ' vj I tj] }"},
                     {"2000", "[d vj e '] [t y ' sj I ch I] }"},
                     {"5000", "[pj a ' tj] [t y ' sj I ch] }"},
                     {"21000", "[d v a ' c = tj] [^ d n a '] [t y ' sj I ch =] }"},
                     {"12000", "[d vj I n a ' c = tj] [t y ' sj I ch] }"},
                     {"1 000 000", "[^ dj i ' n] [mj I lj I o ' n] }"},
                     {"3 000 000", "[t rj i '] [mj I lj I o ' n =] }"},
                     {"1234567", "[^ dj i ' n] [d v a '] [t rj i '] [ch I t y ' rj I] [pj a ' tj] [sh e ' s tj] [sj e ' mj] }"},
                     {"0", "[n o ' lj] }"},
                     {"2,5", "[d v a '] [z = pj a ' t = j =] [pj a ' tj] }"},
                     {"3-5", "[t rj i '] [d o '] [pj a ' tj] }"},
                     {"1990-2000", "[t y ' sj I ch =] [dj I vj I t s o ' t] [dj I vj I n o ' s t =] [d o '] [d vj e '] [t y ' sj I ch I] }"},
                     {"555-1234", "[pj a ' tj] [pj a ' tj] [pj a ' tj] , [^ dj i ' n] [d v a '] [t rj i '] [ch I t y ' rj I] }"},
                     {"555-1200", "[pj a ' tj] [pj a ' tj] [pj a ' tj] , [d vj I n a ' c = tj] [s o ' t] }"},
                     {"(212)", "[d v a '] [^ dj i ' n] [d v a '] }"},
                     {"(212) 555", "[d v a '] [^ dj i ' n] [d v a '] , [pj I t s o ' t] [pj I dj dj I sj a ' t] [pj a ' tj] }"},
                 });
}

TEST(NormaliserTest, RussianTimesDatesAndMoney)
{
    Check(false, {
                     {"12.30", "[d vj I n a ' c = tj] [t rj i ' c = tj] }"},
                     {"12:30", "[d vj I n a ' c = tj] [t rj i ' c = tj] }"},
                     {"12.00", "[d vj I n a ' c = tj] [n o ' lj $W n o ' lj] }"},
                     {"9:05:01", "[dj e ' vj I tj] [pj a ' tj] [i] [^ dj i ' n] [sj I k u ' n d =] }"},
                     {"25.00", "[d v a ' c = tj] [pj a ' tj] , [n o ' lj] }"},
                     {"12.05.2008", "[d vj I n a ' c = tj] , [pj a ' tj] , [d vj e '] [t y ' sj I ch I] [v o ' sj I mj] }"},
                     {"21.06.", "[d v a ' c = tj] [^ dj i ' n] , [sh e ' s tj] }"},
                     {"$5", "[pj a ' tj] [d o ' l = r = f] }"},
                     {"$1", "[^ dj i ' n] [d o ' l = r] }"},
                     {"$3", "[t rj i '] [d o ' l = r =] }"},
                     {"$5,25", "[pj a ' tj] [d o ' l = r = f] [i] [d v a ' c = tj] [pj a ' tj] [c e ' n t = f] }"},
                     {"$5,00", "[pj a ' tj] [d o ' l = r = f] [i] [r o ' v n =] }"},
                     {"$5,01", "[pj a ' tj] [d o ' l = r = f] [i] [^ dj i ' n $W c e ' n t] }"},
                     {"$5.25", "[pj a ' tj] [d o ' l = r = f] , [d v a ' c = tj] [pj a ' tj] }"},
                     {"5 $", "[pj a ' tj] [d o ' l = r = f] }"},
                     {"$ да", "[d o ' l = r] да }"},
                     {"$1 million", "[^ dj i ' n] million [d o ' l = r = f] }"},
                     {"№ 5", "[n o ' mj I r] [pj a ' tj] }"},
                     {"№5", "[n o ' mj I r] [pj a ' tj] }"},
                 });
}

TEST(NormaliserTest, GermanNumbersTimesDatesAndMoney)
{
    Check(true, {
                    {"1", "[? aj ' n s] ."},
                    {"21", "[? aj ' n] [? U n t] [t s v a ' n t s I c] ."},
                    {"99", "[n oj ' n] [? U n t] [n oj ' n t s I c] ."},
                    {"101", "[? aj ' n h U n d =R t] [? aj ' n s] ."},
                    {"1000", "[t aw ' z = n t] ."},
                    {"2000", "[t s v aj '] [t aw ' z = n t] ."},
                    {"1999", "[n oj ' n t s e n] [h U ' n d =R t] [n oj ' n] [? U n t] [n oj ' n t s I c] ."},
                    {"~n6,1]1999", "[t aw ' z = n t] [n oj ' n h U n d =R t] [n oj ' n] [? U n t] [n oj ' n t s I c] ."},
                    {"1900", "[n oj ' n t s e n] [h U ' n d =R t] ."},
                    {"12345", "[? aj ' n s] [t s v aj '] [d r aj '] [f i ' =R] [f Y ' n f] ."},
                    {"007", "[n U l] [n U l] [z i ' b = n] ."},
                    {"1.000.000", "[? aj ' n =] [m I l j o ' n] ."},
                    {"2.000.000", "[t s v aj '] [m I l j o ' n = n] ."},
                    {"3,5", "[d r aj '] [k O ' m a] [f Y ' n f] ."},
                    {"12:30", "[t s v OE ' l f] [d r aj ' s I c] ."},
                    {"12:30 Uhr", "[t s v OE ' l f] [? u ' =R] [d r aj ' s I c] ."},
                    {"12 Uhr", "[t s v OE ' l f] uhr ."},
                    {"12:00", "[t s v OE ' l f] [? u ' =R] ."},
                    {"12:00 Uhr", "[t s v OE ' l f] [? u ' =R] ."},
                    {"21.06.", "[? aj ' n] [? U n t] [t s v a ' n t s I c] , [z E ' k s] ."},
                    {"21.06.1999", "[? aj ' n] [? U n t] [t s v a ' n t s I c] , [z E ' k s] , [n oj ' n t s e n] [h U ' n d =R t] [n oj ' n] [? U n t] [n oj ' n t s I c] ."},
                    {"5 €", "[f Y ' n f] [? oj ' r o] ."},
                    {"1.250,99 €", "[t aw ' z = n t] , [t s v aj ' h U n d =R t] [f Y ' n f t s I c] [? oj ' r o] [? U n t] [n oj ' n] [? U n t] [n oj ' n t s I c] [t s E ' n t] ."},
                    {"5,50 €", "[f Y ' n f] [? oj ' r o] [? U n t] [f Y ' n f t s I c] [t s E ' n t] ."},
                    {"€ 5", "[f Y ' n f] [? oj ' r o] ."},
                    {"$1", "[? aj ' n s] [d O ' l a r] ."},
                    {"-3", "[m i ' n U s] [d r aj '] ."},
                });
}

TEST(NormaliserTest, GermanAbbreviationsAreReadAsWords)
{
    Check(true, {
                    {"z. B. das", "[t s U m $W b aj ' sh p i l] das ."},
                    {"z.B. das", "[t s U m $W b aj ' sh p i l] das ."},
                    {"d. h. nichts", "[d a s $W h aj ' s t] nichts ."},
                    {"Dr. Müller", "[d O ' k t o r] müller ."},
                    {"Nr. 5", "[n U ' m =R] [f Y ' n f] ."},
                    {"ca. 5 km", "[t s I ' r k a] [f Y ' n f] [k I l o m e ' t =R] ."},
                    {"usw. und", "[? U n t $W z o ' $W v aj t =R] . und ."},
                    {"Äpfel usw", "äpfel [? U n t $W z o ' $W v aj t =R] ."},
                    {"Strasse", "strasse ."},
                    {"dran", "dran ."},
                    {"~n10,1]Dr. X", "[d O ' k t o r] . [? I ' k s] ."},
                    // An abbreviation that needs its dot is a word without it; the adverb
                    // weg (small letter) is read short, the noun Weg from the dictionary.
                    {"Tel. 5", "[t e l e f o ' n] [f Y ' n f] ."},
                    {"Tel Aviv", "tel aviv ."},
                    {"weg damit", "[v E ' k] damit ."},
                    {"der Weg", "der weg ."},
                });
}

TEST(NormaliserTest, AnOverlongUnitWritesNothingAndTheTextGoesOn)
{
    // Engine-code text of any length (the front end cuts the caller's at 255 bytes).
    TextSide side(false);
    auto run = [&](const std::string& head) {
        std::vector<BYTE> t(head.begin(), head.end());
        for (BYTE b : {BYTE{' '}, BYTE{0xA4}, BYTE{0xA0}, BYTE{0}})
            t.push_back(b);
        return Squeeze(Describe(side.NormaliseEngine(t), side.Pack()));
    };
    // 400 digits are read one by one: more than the 2048 bytes of the output, so the
    // unit writes nothing; 200 digits fit.
    EXPECT_EQ(run(std::string(400, '7')), "да }");
    std::string fits = run(std::string(200, '7'));
    EXPECT_EQ(fits.substr(0, 12), "[sj e ' mj] ");
    EXPECT_EQ(fits.substr(fits.size() - 8), "] да }");
    // A word longer than the window ends the utterance where the window is full.
    std::string letters = run(std::string(600, 'a'));
    EXPECT_EQ(letters.find("да"), std::string::npos);
    EXPECT_EQ(letters.back(), '}');
    // Through the front end, a text is cut at 255 characters.
    EXPECT_EQ(EngineText(std::string(300, 'a'), false).size(), 256u);
}

TEST(NormaliserTest, EmptyAndBlankTexts)
{
    Check(false, {{"", "}"}, {"   ", "}"}});
    Check(true, {{"", "."}, {"   ", "."}});
}

} // namespace
