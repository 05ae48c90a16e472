#include "speech/CodeClasses.h"
#include "speech/PhonemeWord.h"
#include "speech/tests/TextSide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace text_test;
using Bytes = std::vector<BYTE>;

// The phoneme word of a stored string as the phrase holds it: each vowel with its three
// slots, stressed and reduced.
Bytes Word(const TextPack& p, const char* names, BYTE emphasis = 0)
{
    return WrittenWord(p, names, emphasis);
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& b : parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

Bytes Repeat(BYTE b, int n)
{
    return Bytes(static_cast<size_t>(n), b);
}

// The opening header and I record of a phrase; the state byte as it is once the phrase
// closed.
Bytes Head(const TextPack& p, BYTE level, BYTE pitch, BYTE state)
{
    const BYTE at = p.Code(phoneme::kCommand);
    return {p.Code(82), 0, 0, 0, 0, at, 'I', 0, level, pitch, state, at};
}

Bytes Close(const TextPack& p, BYTE kind, int pauses)
{
    return Cat({Repeat(p.Code(51), pauses), Bytes{p.Code(kind), 0, 0, 0, 0, p.Code(96)}});
}

bool Contains(const Bytes& hay, const Bytes& needle)
{
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

TEST(TokenPipelineTest, ACommaAndAFullStopGiveTwoSpokenPhrasesAndTheEndAThird)
{
    TextSide side(false);
    const TextPack& p = side.Pack();
    int loop = -1;
    auto phrases = side.Phrases("5, 7.", &loop);
    EXPECT_EQ(loop, 1);
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[0], Cat({Head(p, 3, 82, 1), Word(p, "pj a ' tj"), Close(p, 82, 3)}));
    EXPECT_EQ(phrases[1], Cat({Head(p, 4, 82, 3), Word(p, "sj e ' mj"), Close(p, 82, 7)}));
    // The closing "}" of the text leaves a phrase of one pause for the caller to speak.
    EXPECT_EQ(phrases[2], Cat({Head(p, 4, 82, 4), Close(p, 82, 1)}));
}

TEST(TokenPipelineTest, GermanPhrasesStartLowAndTheEndOfTheTextIsAFullStop)
{
    TextSide side(true);
    const TextPack& p = side.Pack();
    int loop = -1;
    auto phrases = side.Phrases("5, 7?", &loop);
    EXPECT_EQ(loop, 0);
    ASSERT_EQ(phrases.size(), 4u);
    EXPECT_EQ(phrases[0], Cat({Head(p, 3, 76, 1), Word(p, "f Y ' n f"), Close(p, 82, 3)}));
    // A question without a question word keeps its "?": level 1 in the German build.
    EXPECT_EQ(phrases[1], Cat({Head(p, 1, 76, 3), Word(p, "z i ' b = n"), Close(p, 82, 7)}));
    EXPECT_EQ(phrases[2], Cat({Head(p, 4, 76, 4), Close(p, 82, 7)}));
    // What is left after the end: the next phrase's start, never closed.
    EXPECT_EQ(phrases[3], (Bytes{p.Code(82), 0, 0, 0, 0, p.Code(128), 'I', 0, 0, 76, 0, p.Code(128)}));
}

TEST(TokenPipelineTest, WordsAfterTheFirstStandInTheirOwnWordGroups)
{
    TextSide side(false);
    const TextPack& p = side.Pack();
    auto phrases = side.Phrases("21 год");
    ASSERT_EQ(phrases.size(), 1u);
    const BYTE w = p.Code(80);
    // "год", transcribed by the rules, in a word group of its own.
    EXPECT_EQ(phrases[0], Cat({Head(p, 4, 82, 4), Word(p, "d v a ' c = tj"), Bytes{w},
                               Word(p, "^ dj i ' n"), Bytes{w}, Word(p, "g o ' t"), Close(p, 82, 1)}));
}

TEST(TokenPipelineTest, AQuestionWordTurnsTheQuestionMarkIntoAFullStop)
{
    TextSide side(false);
    const TextPack& p = side.Pack();
    auto asked = side.Phrases("~p]+wh k t o~t] ~p]i d j o t~t]?");
    ASSERT_GE(asked.size(), 1u);
    const Bytes withWord = asked[0];
    EXPECT_EQ(withWord[8], 4); // level of "."
    EXPECT_TRUE(Contains(withWord, Close(p, 82, 7)));
    EXPECT_EQ(withWord[12], p.Code(phoneme::kQuestionWord));

    auto plain = side.Phrases("~p]i d j o t~t]?");
    EXPECT_EQ(plain[0][8], 3); // level of "?"
}

TEST(TokenPipelineTest, ABracketEndsTheRussianUtteranceButNotTheGermanOne)
{
    TextSide russian(false);
    const TextPack& r = russian.Pack();
    int loop = -1;
    auto ru = russian.Phrases("1 (2) 3", &loop);
    EXPECT_EQ(loop, 1);
    ASSERT_EQ(ru.size(), 2u);
    EXPECT_TRUE(Contains(ru[0], Word(r, "^ dj i ' n")));
    EXPECT_TRUE(Contains(ru[1], Word(r, "d v a '")));
    // ")" is read as "}": the phrase closes with one pause and is not spoken at once.
    EXPECT_TRUE(Contains(ru[1], Close(r, 82, 1)));
    for (const Bytes& ph : ru)
        EXPECT_FALSE(Contains(ph, Word(r, "t rj i '")));

    TextSide german(true);
    const TextPack& g = german.Pack();
    auto de = german.Phrases("1 (2) 3", &loop);
    bool three = false;
    for (const Bytes& ph : de)
        three = three || Contains(ph, Word(g, "d r aj '"));
    EXPECT_TRUE(three);
}

TEST(TokenPipelineTest, OnePhrasePerWordMode)
{
    TextSide side(false);
    const TextPack& p = side.Pack();
    // ("1 2 3" would be a list of numbers, with its own commas.)
    auto phrases = side.Phrases("~~2,4]1 б 2");
    ASSERT_EQ(phrases.size(), 4u);
    const char* words[] = {"^ dj i ' n", "b e '", "d v a '"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Contains(phrases[static_cast<size_t>(i)], Cat({Word(p, words[i]), Close(p, 82, 3)})));
    }
}

TEST(TokenPipelineTest, ALongPhraseIsSplitBeforeAWordThatAllowsIt)
{
    // The threshold lowered to 160 (4 x 40), under what the phrase buffer holds.
    // A split comes before a word marked +bn1 that follows an unmarked word.
    std::string text = "~~4,40]";
    for (int i = 0; i < 40; ++i)
        text += i % 2 ? "~p]+bn1 d a d a d a d a~t] " : "~p]d a d a d a d a~t] ";
    TextSide side(false);
    const TextPack& p = side.Pack();
    auto phrases = side.PhrasesOfEngineText(std::vector<BYTE>(text.c_str(), text.c_str() + text.size() + 1));
    ASSERT_GE(phrases.size(), 3u);
    int splits = 0;
    for (const Bytes& ph : phrases) {
        EXPECT_LE(ph.size(), static_cast<size_t>(TokenState::kPhraseBytes));
        if (Contains(ph, Close(p, 82, 1)) && ph[8] == 3)
            ++splits;
    }
    EXPECT_GE(splits, 1);
    // Every one of the 40 words reached a phrase.
    int words = 0;
    for (const Bytes& ph : phrases)
        words += static_cast<int>(std::count(ph.begin(), ph.end(), p.Code(phoneme::kBreak1)));
    EXPECT_EQ(words, 20);
}

TEST(TokenPipelineTest, APhraseThatOverflowsItsBufferClosesAndEndsTheUtterance)
{
    std::string text = "~~1,1]";
    for (int i = 0; i < 40; ++i)
        text += "~p]d a d a d a d a~t] ";
    TextSide side(false);
    const TextPack& p = side.Pack();
    int loop = -1;
    auto phrases = side.PhrasesOfEngineText(std::vector<BYTE>(text.c_str(), text.c_str() + text.size() + 1), &loop);
    EXPECT_EQ(loop, 1);
    ASSERT_EQ(phrases.size(), 1u);
    const Bytes& ph = phrases[0];
    EXPECT_LE(ph.size(), static_cast<size_t>(TokenState::kPhraseBytes));
    // Closed as by "|": a minor phrase after one pause, level 5.
    EXPECT_EQ(Bytes(ph.end() - 7, ph.end()), Close(p, 81, 1));
    EXPECT_EQ(ph[8], 5);
}

TEST(TokenPipelineTest, CommandsBecomeRecordsEmphasisAndHeaders)
{
    TextSide side(false);
    const TextPack& p = side.Pack();
    const BYTE at = p.Code(128);
    auto rec = side.Phrases("~r5,3]1");
    EXPECT_TRUE(Contains(rec[0], Cat({Bytes{at, 'r', 0, 5, 0, 3, at}, Word(p, "^ dj i ' n")})));
    auto passed = side.Phrases("~o1,7]1");
    EXPECT_TRUE(Contains(passed[0], Bytes{at, 'o', 0, 1, 0, 7, at}));
    auto up = side.Phrases("~+~+1");
    EXPECT_TRUE(Contains(up[0], Cat({Bytes{p.Code(86)}, Word(p, "^ dj i ' n", 6)})));
    auto down = side.Phrases("~-1");
    EXPECT_TRUE(Contains(down[0], Cat({Bytes{p.Code(85)}, Word(p, "^ dj i ' n", 1)})));
    auto once = side.Phrases("~+1");
    EXPECT_TRUE(Contains(once[0], Cat({Bytes{at}, Word(p, "^ dj i ' n")})));
    // A contour command closes the phrase with its level and pauses; in the Russian
    // build a phrase closed by a command is not spoken at once, so it is the last.
    auto contour = side.Phrases("1~%HH3 2");
    ASSERT_EQ(contour.size(), 1u);
    EXPECT_EQ(contour[0][8], 1);
    EXPECT_EQ(contour[0][10], 1);
    EXPECT_TRUE(Contains(contour[0], Cat({Word(p, "^ dj i ' n"), Close(p, 82, 3)})));
    // "~>" sets the phrase's pitch byte with bit 7.
    auto pitch = side.Phrases("~>H1");
    EXPECT_EQ(pitch[0][9], 'H' | 0x80);
}

TEST(TokenPipelineTest, EmptyAndPunctuationOnlyTexts)
{
    for (bool german : {false, true}) {
        SCOPED_TRACE(german);
        TextSide side(german);
        for (const char* text : {"", " ", ".", ",,,", "?!", "~.~,"}) {
            SCOPED_TRACE(text);
            auto phrases = side.Phrases(text);
            ASSERT_FALSE(phrases.empty());
            for (const Bytes& ph : phrases) {
                ASSERT_GE(ph.size(), 12u);
                EXPECT_EQ(ph[6], 'I');
            }
        }
    }
}

} // namespace

namespace {

TEST(CodeClassesTest, ClassesOfBothNumberings)
{
    const TextPack& r = RussianText();
    const TextPack& g = GermanText();
    struct Case {
        BYTE russian;
        BYTE classes;
    };
    const Case cases[] = {{0, 0},     {1, 0x01},  {50, 0x01}, {51, 0x01}, {52, 0x01}, {53, 0x02}, {60, 0x02},
                          {61, 0x04}, {76, 0x04}, {77, 0x08}, {82, 0x08}, {83, 0x90}, {85, 0xD0}, {86, 0x10},
                          {87, 0xD0}, {89, 0xD0}, {90, 0x90}, {91, 0xD0}, {92, 0x10}, {95, 0x10}, {96, 0x20},
                          {97, 0},    {122, 0},   {128, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.russian));
        EXPECT_EQ(CodeClasses(r, k.russian), k.classes);
        EXPECT_EQ(CodeClasses(g, g.Code(k.russian)), k.classes);
    }
    // The German inventory has phonemes up to 56.
    EXPECT_EQ(CodeClasses(g, 54), 0x01);
}

} // namespace
