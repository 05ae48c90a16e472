// Real sentences spoken through the module's calls: the phrases that reach prosody hold
// the phoneme strings of their numbers, dates, times, money and abbreviations, in order.

#include "speech/PhonemeWord.h"
#include "speech/SpeechModule.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/TextSide.h"
#include "speech/tests/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace speech_test;
using namespace text_test;
using Bytes = std::vector<BYTE>;

void NoWait(DWORD) {}

Bytes Word(const TextPack& p, const char* names, BYTE emphasis = 0)
{
    return WrittenWord(p, names, emphasis);
}

class SpeechPipelineTest : public WaveSinkFixture {
protected:
    // The phrases handed to prosody while the module speaks `utf8`, the last one (which
    // the pipeline speaks after the token loop) included.
    std::vector<Bytes> Speak(const LanguagePack& pack, const std::string& utf8)
    {
        auto module = std::make_unique<SpeechModule>(pack, SpeechModule::AllocateSampleBuffer(), NoWait);
        EXPECT_EQ(module->InitTTS(), 1);
        std::vector<Bytes> phrases;
        module->Context().phraseTap = [](const SynthContext& c, void* data) {
            static_cast<std::vector<Bytes>*>(data)->emplace_back(c.tokens.phrase.begin(),
                                                                 c.tokens.phrase.begin() + c.tokens.phraseCursor + 1);
        };
        module->Context().phraseTapData = &phrases;
        std::string text = ToCodePage(utf8, pack.key == 25);
        EXPECT_EQ(module->SayTTS(text.data()), 1);
        const TokenState& t = module->Context().tokens;
        phrases.emplace_back(t.phrase.begin(), t.phrase.begin() + t.phraseCursor + 1);
        module->DeInitTTS();
        return phrases;
    }

    // True when the words appear in this order across the phrases.
    static bool InOrder(const std::vector<Bytes>& phrases, const std::vector<Bytes>& words)
    {
        Bytes all;
        for (const Bytes& p : phrases)
            all.insert(all.end(), p.begin(), p.end());
        auto at = all.begin();
        for (const Bytes& w : words) {
            at = std::search(at, all.end(), w.begin(), w.end());
            if (at == all.end())
                return false;
            at += static_cast<long>(w.size());
        }
        return true;
    }
};

TEST_F(SpeechPipelineTest, ARussianSentenceReachesProsodyAsItsPhrases)
{
    const TextPack& p = RussianText();
    auto phrases = Speak(RussianPack(), "Да, в 1999 году было 21 000 человек и $5.");
    // "," and "." are spoken at once; the closing "}" leaves the last phrase.
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[0][8], 3);
    EXPECT_EQ(phrases[1][8], 4);
    EXPECT_EQ(phrases[2].size(), 12u + 1 + 5 + 1);
    EXPECT_TRUE(InOrder({phrases[1]}, {Word(p, "t y ' sj I ch ="), Word(p, "dj I vj I t s o ' t"),
                                       Word(p, "dj I vj I n o ' s t ="), Word(p, "dj e ' vj I tj"),
                                       Word(p, "d v a ' c = tj"), Word(p, "^ d n a '"), Word(p, "t y ' sj I ch"),
                                       Word(p, "pj a ' tj"), Word(p, "d o ' l = r = f")}));
    for (const Bytes& ph : phrases) {
        EXPECT_EQ(ph[0], 82);
        EXPECT_EQ(ph[6], 'I');
    }
}

TEST_F(SpeechPipelineTest, AGermanSentenceReachesProsodyAsItsPhrases)
{
    const TextPack& p = GermanText();
    auto phrases = Speak(GermanPack(), "Am 21.06. um 12:30 Uhr kostet es z. B. 5 €, sagt Dr. Müller.");
    ASSERT_GE(phrases.size(), 3u);
    EXPECT_TRUE(InOrder(phrases, {Word(p, "? aj ' n"), Word(p, "? U n t"), Word(p, "t s v a ' n t s I c"),
                                  Word(p, "z E ' k s"), Word(p, "t s v OE ' l f"), Word(p, "? u ' =R"),
                                  Word(p, "d r aj ' s I c"), Word(p, "t s U m"), Bytes{p.Code(80)},
                                  Word(p, "b aj ' sh p i l"),
                                  Word(p, "f Y ' n f"), Word(p, "? oj ' r o"), Word(p, "d O ' k t o r")}));
    // The pitch byte of every German phrase starts at "L".
    for (const Bytes& ph : phrases) {
        EXPECT_EQ(ph[0], p.Code(82));
        EXPECT_EQ(ph[9], 76);
    }
}

TEST_F(SpeechPipelineTest, OverlongAndEmptyTextsAreSpokenWithoutFault)
{
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "да 12 ";
    auto ru = Speak(RussianPack(), longText);
    EXPECT_GE(ru.size(), 1u);
    auto de = Speak(GermanPack(), std::string(400, 'x'));
    EXPECT_GE(de.size(), 1u);
    EXPECT_EQ(Speak(RussianPack(), "").size(), 1u);
}

} // namespace
