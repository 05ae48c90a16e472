// The allophone and intonation passes over phrases written into the phrase buffer.

#include "speech/Prosody.h"
#include "speech/tests/SoundSide.h"

#include <gtest/gtest.h>

namespace {

using sound_test::PhraseText;
using sound_test::SoundSide;

struct AllophoneCase {
    bool german;
    const char* body;
    const char* expected;
};

TEST(AllophonesTest, ReplacePhonemesByTheirVariantsInContext)
{
    const AllophoneCase cases[] = {
        // Russian: a group of v alone devoices before a voiceless group, not before a voiced one.
        {false, "v | s a '", "f s a"},
        {false, "v | d a '", "v d a"},
        {false, "r a ' d", "=r a d"},
        {false, "d a ' rj", "d a rj"},
        {false, "tj a ' tj", "tj A tj"},
        {false, "sj u ' nj", "sj U nj"},
        {false, "t a ' nj", "t a nj"},
        {false, "d | i ' m", "d y m"},
        {false, "dj | i ' m", "dj i m"},
        // German: final devoicing, the ich sound, the vocalised r and the glottal stop.
        {true, "h U ' n d", "h U n t0"},
        {true, "? I ' x", "? I c"},
        {true, "d a ' x", "d a x"},
        {true, "d a ' z", "d a s"},
        {true, "d aj ' | aj '", "d aj ? aj"},
        {true, "f aa ' t = r", "f aa t0 =R"},
        {true, "t U ' r", "t U R"},
        {true, "t r aa '", "t r0 aa"},
        {true, "sh t aa '", "sh t0 aa"},
        {true, "t aa ' l", "t aa l"},
    };
    for (const AllophoneCase& c : cases) {
        SCOPED_TRACE(c.body);
        SoundSide s(c.german);
        s.Write({c.body});
        prosody::Allophones(s.Context());
        EXPECT_EQ(s.Phonemes(), c.expected);
    }
}

TEST(AllophonesTest, AGlottalStopMovesTheRestOfThePhraseUp)
{
    SoundSide s(true);
    s.Write({"d a ' | aj '"});
    const int before = s.Context().tokens.phraseLength, header = s.Context().tokens.groupHeader;
    prosody::Allophones(s.Context());
    EXPECT_EQ(s.Context().tokens.phraseLength, before + 1);
    EXPECT_EQ(s.Context().tokens.groupHeader, header + 1);
    EXPECT_EQ(s.At(s.Context().tokens.phraseLength - 1), s.Pack().Code(phoneme::kPhraseEnd));
}

// The slots of the n-th vowel (from 1) after intonation.
struct Slots {
    BYTE mark, two, three;
};

Slots VowelSlots(SoundSide& s, int n)
{
    const TokenState& t = s.Context().tokens;
    for (int i = 12; i < t.groupHeader; ++i)
        if (s.Pack().IsVowel(t.phrase[static_cast<size_t>(i)]) && --n == 0)
            return {s.At(i + 1), s.At(i + 2), s.At(i + 3)};
    ADD_FAILURE() << "no such vowel";
    return {};
}

BYTE ClosingLevel(SoundSide& s)
{
    return s.At(s.Context().tokens.groupHeader + 3);
}
BYTE OpeningLevel(SoundSide& s)
{
    return s.At(4);
}

TEST(IntonationTest, AOneWordStatementFallsToTheLowEnd)
{
    SoundSide s(false);
    s.Context().prosody.finalLevelCarry = 0;
    s.Write({"m a ' m a", 4, 82, 3, 7});
    prosody::Intonation(s.Context());
    const Slots nucleus = VowelSlots(s, 1);
    EXPECT_EQ(nucleus.two, s.Level(5));
    EXPECT_EQ(nucleus.three, s.Level(0));
    EXPECT_EQ(VowelSlots(s, 2).two, 0);
    EXPECT_EQ(ClosingLevel(s), s.Level(-3)) << "the phrase ends in pauses";
    EXPECT_EQ(OpeningLevel(s), s.Level(2)) << "Lv";
    EXPECT_EQ(s.Context().prosody.finalLevelCarry, 0);
}

TEST(IntonationTest, AQuestionRisesAndThePhraseWithoutPauseCarriesItsFinalLevel)
{
    SoundSide s(false);
    s.Context().prosody.finalLevelCarry = 0;
    s.Write({"d a '", 3, 82, 3, 0});
    prosody::Intonation(s.Context());
    EXPECT_EQ(VowelSlots(s, 1).two, s.Level(5));
    EXPECT_EQ(VowelSlots(s, 1).three, s.Level(0));
    EXPECT_EQ(ClosingLevel(s), s.Level(5));
    EXPECT_EQ(s.Context().prosody.finalLevelCarry, s.Level(5));

    // The next phrase opens at the carried level.
    s.Write({"n o ' s", 4, 82, 3, 7});
    prosody::Intonation(s.Context());
    EXPECT_EQ(OpeningLevel(s), s.Level(5));
}

TEST(IntonationTest, WithoutStressTheLastVowelIsTheNucleus)
{
    SoundSide s(false);
    s.Context().prosody.finalLevelCarry = 0;
    s.Write({"m a m a", 4, 82, 3, 7});
    prosody::Intonation(s.Context());
    EXPECT_EQ(VowelSlots(s, 1).two, 0);
    EXPECT_EQ(VowelSlots(s, 2).two, s.Level(5));
    EXPECT_EQ(VowelSlots(s, 2).three, s.Level(-2)) << "statement, nucleus on the last vowel";
}

TEST(IntonationTest, APhraseWithoutVowelsGetsLevelsOnlyInItsHeaders)
{
    for (BYTE carry : {BYTE{0}, BYTE{70}}) {
        SCOPED_TRACE(carry);
        SoundSide s(false);
        s.Context().prosody.finalLevelCarry = carry;
        s.Write({"s t", 4, 82, 3, 1});
        prosody::Intonation(s.Context());
        const BYTE expected = carry ? carry : s.Level(2);
        EXPECT_EQ(OpeningLevel(s), expected);
        EXPECT_EQ(ClosingLevel(s), expected);
    }
}

TEST(IntonationTest, ADownEmphasisedWordGivesNoAccent)
{
    SoundSide s(false);
    s.Context().prosody.finalLevelCarry = 0;
    // +dn before the first word: its stressed vowel is no accent, the second word's is.
    s.Write({"+dn m a ' | d a '", 4, 82, 3, 7});
    prosody::Intonation(s.Context());
    EXPECT_EQ(VowelSlots(s, 1).two, 0);
    EXPECT_EQ(VowelSlots(s, 2).two, s.Level(5));
}

TEST(IntonationTest, TheGermanBuildWritesItsOwnLevelCodes)
{
    SoundSide s(true);
    s.Context().prosody.finalLevelCarry = 0;
    s.Write({"d a ' s", 4, 76, 3, 7});
    prosody::Intonation(s.Context());
    EXPECT_EQ(VowelSlots(s, 1).two, 74) << "#5 is 74 in the German build";
    EXPECT_EQ(VowelSlots(s, 1).three, 67) << "#-2 on the last vowel of a statement";
    EXPECT_EQ(ClosingLevel(s), 66) << "#-3";
    EXPECT_EQ(OpeningLevel(s), 72) << "Lv with the German default level 3";
}

} // namespace
