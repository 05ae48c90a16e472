// The chain level limit on the shipped Russian voice: its chains spoken by the engine, and
// targets raised on purpose brought back within the limit, only where they are loud.

#include "tools/voicebuild/LevelLimit.h"

#include "speech/PhonemeNames.h"
#include "speech/SoundTables.h"
#include "speech/VoiceData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace voicebuild;

constexpr int kLimit = 8191;

// The shipped voice's tables as the voice builder holds them.
BuiltVoice ShippedRussian()
{
    const VoiceData& d = RussianVoiceData();
    BuiltVoice v;
    v.unitIndex.assign(d.unitIndex.begin(), d.unitIndex.end());
    v.unitData.assign(d.unitData.begin(), d.unitData.end());
    for (const CodebookEntry& e : d.codebook) {
        std::array<std::int8_t, 10> k{};
        for (size_t i = 0; i < k.size(); ++i)
            k[i] = static_cast<std::int8_t>(e[i] & 0xFF);
        v.codebook.push_back(k);
    }
    v.targets.assign(d.segmentTargets.begin(), d.segmentTargets.end());
    return v;
}

int Code(const std::string& name)
{
    const std::string_view* names = RussianPhonemeNames();
    for (int c = 1; c < 51; ++c)
        if (names[c] == name)
            return c;
    ADD_FAILURE() << name;
    return 0;
}

std::vector<int> Codes(std::initializer_list<const char*> names)
{
    std::vector<int> out;
    for (const char* n : names)
        out.push_back(Code(n));
    return out;
}

bool IsVowel(int code)
{
    return (RussianSoundTables().features[static_cast<size_t>(code)] & feature::kVowel) != 0;
}

// The loudest sample of every chain of three of `phonemes`, each vowel stressed in turn.
int LoudestChain(const BuiltVoice& voice, const std::vector<int>& phonemes, int pitch)
{
    const ChainPlayer player(RussianSoundTables(), RussianPhonemeNames(), false, voice);
    int loudest = 0;
    for (int a : phonemes)
        for (int b : phonemes)
            for (int c : phonemes) {
                const std::vector<int> chain{a, b, c};
                for (int stressed = 0; stressed < 3; ++stressed) {
                    if (!IsVowel(chain[static_cast<size_t>(stressed)]))
                        continue;
                    for (short s : player.Speak(chain, stressed, pitch).samples)
                        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
                }
            }
    return loudest;
}

std::vector<std::array<std::int8_t, 6>> Rows(const BuiltVoice& v, int code)
{
    return {v.targets[static_cast<size_t>(code * 2)], v.targets[static_cast<size_t>(code * 2 + 1)]};
}

void Raise(BuiltVoice& v, int code, int steps)
{
    for (int row = 0; row < 2; ++row)
        for (auto& t : v.targets[static_cast<size_t>(code * 2 + row)])
            if (t != 127)
                t = static_cast<std::int8_t>(t + steps);
}

TEST(ChainPlayerTest, SpeaksTheChainsPhonemesInOrderAndFindsEachFramesPeak)
{
    const BuiltVoice voice = ShippedRussian();
    const ChainPlayer player(RussianSoundTables(), RussianPhonemeNames(), false, voice);
    const std::vector<int> chain = Codes({"m", "u", "n"});
    ASSERT_TRUE(player.Playable(chain));
    EXPECT_FALSE(player.Playable({Code("m"), 200})) << "a code beyond the voice's units";

    const ChainPlayer::Played p = player.Speak(chain, 1, 82);
    // The segments name the chain's phonemes in order, between the pauses.
    std::vector<int> spoken;
    for (const auto& s : p.segments)
        if (s.code < 51 && (spoken.empty() || spoken.back() != s.code))
            spoken.push_back(s.code);
    EXPECT_EQ(spoken, chain);
    // Every sample belongs to one frame, and a frame's peak is its samples' highest.
    ASSERT_FALSE(p.frames.empty());
    int loudest = 0, framePeaks = 0;
    for (size_t f = 0; f < p.frames.size(); ++f) {
        if (f > 0) {
            EXPECT_GE(p.frames[f].firstSample, p.frames[f - 1].firstSample);
        }
        framePeaks = std::max(framePeaks, p.frames[f].peak);
    }
    for (short s : p.samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_EQ(framePeaks, loudest);
    EXPECT_GT(loudest, 500) << "the vowel is heard";
    EXPECT_LE(loudest, kLimit);
    // The durations pass lengthens the stressed vowel.
    EXPECT_LT(player.Speak(chain, -1, 82).samples.size(), p.samples.size());
}

TEST(LimitChainPeaksTest, LeavesAVoiceWithinTheLimitAsItIs)
{
    BuiltVoice voice = ShippedRussian();
    const BuiltVoice before = voice;
    ChainLimitSettings s;
    s.limit = kLimit;
    s.phonemes = Codes({"m", "u", "n", "e"});
    EXPECT_TRUE(LimitChainPeaks(RussianSoundTables(), RussianPhonemeNames(), false, s, voice).empty());
    EXPECT_EQ(voice.targets, before.targets);
    EXPECT_EQ(voice.chainTargetsLowered, 0);
    // No limit: nothing is played or changed.
    s.limit = 0;
    Raise(voice, Code("u"), 30);
    const BuiltVoice raised = voice;
    EXPECT_TRUE(LimitChainPeaks(RussianSoundTables(), RussianPhonemeNames(), false, s, voice).empty());
    EXPECT_EQ(voice.targets, raised.targets);
}

TEST(LimitChainPeaksTest, BringsOnlyTheLoudPhonemesTargetsDownUntilEveryChainKeepsTheLimit)
{
    struct Case {
        const char* loud;
        std::initializer_list<const char*> phonemes;
    };
    const Case cases[] = {
        {"u", {"m", "u", "n", "t"}},
        {"e", {"e", "l", "sh", "j"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loud);
        const std::vector<int> phonemes = Codes(c.phonemes);
        BuiltVoice voice = ShippedRussian();
        const BuiltVoice shipped = voice;
        const int loud = Code(c.loud);
        Raise(voice, loud, 16); // two octaves louder
        ASSERT_GT(LoudestChain(voice, phonemes, 82), kLimit) << "the raised vowel overflows";
        const BuiltVoice raised = voice;

        ChainLimitSettings s;
        s.limit = kLimit;
        s.phonemes = phonemes;
        EXPECT_TRUE(LimitChainPeaks(RussianSoundTables(), RussianPhonemeNames(), false, s, voice).empty());
        EXPECT_LE(LoudestChain(voice, phonemes, 82), kLimit);
        EXPECT_GT(voice.chainTargetsLowered, 0);
        // The raised vowel's targets came down, none rose, and no other phoneme's moved.
        const auto now = Rows(voice, loud), was = Rows(raised, loud);
        EXPECT_NE(now, was);
        for (size_t row = 0; row < 2; ++row)
            for (size_t j = 0; j < 6; ++j)
                EXPECT_LE(now[row][j], was[row][j]);
        for (int code = 1; code < 51; ++code)
            if (code != loud) {
                EXPECT_EQ(Rows(voice, code), Rows(shipped, code)) << RussianPhonemeNames()[code];
            }
    }
}

TEST(LimitChainPeaksTest, AChainLoudAtAFixedTargetIsReportedAndNoNeighbourPaysForIt)
{
    BuiltVoice voice = ShippedRussian();
    const int a = Code("a"); // the build fixes a's targets
    Raise(voice, a, 16);
    const BuiltVoice raised = voice;
    ChainLimitSettings s;
    s.limit = kLimit;
    s.phonemes = Codes({"a", "n", "t"});
    s.rounds = 2;
    const std::vector<ChainPeak> beyond = LimitChainPeaks(RussianSoundTables(), RussianPhonemeNames(), false, s, voice);
    ASSERT_FALSE(beyond.empty());
    for (const ChainPeak& p : beyond) {
        EXPECT_EQ(p.code, a);
        EXPECT_GT(p.peak, kLimit);
        EXPECT_NE(std::find(p.chain.begin(), p.chain.end(), a), p.chain.end());
    }
    EXPECT_EQ(voice.targets, raised.targets);
}

} // namespace
