// The synthesis driver over a small built voice: the frames it queues for silences,
// voicing changes, noise and commands, and its failure stops.

#include "speech/DriverTables.h"
#include "speech/Prosody.h"
#include "speech/SynthesisDriver.h"
#include "speech/tests/SoundSide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using sound_test::PhraseText;
using sound_test::SoundSide;

constexpr int kA = 41, kSl = 51, kGap = 52, kN = 52;

// A Russian voice with three units: (-, a) one steady voiced record, (a, sl) two steady
// voiced records (a's parts 1 and 2), (sl, -) one silence of the longest class.
class FixtureVoice {
public:
    explicit FixtureVoice(bool withFirstUnit = true, std::int8_t aTarget = 0)
    {
        const VoicePack& base = RussianVoice();
        targets_.assign(base.segmentTargets.begin(), base.segmentTargets.end());
        if (aTarget)
            targets_[kA * 2] = targets_[kA * 2 + 1] = {aTarget, aTarget, aTarget, aTarget, aTarget, aTarget};
        index_.assign(kN * kN + kN + 1, 0);
        data_ = {0};
        auto unit = [&](int prev, int x, std::vector<BYTE> bytes) {
            index_[static_cast<size_t>(prev * kN + x)] = static_cast<WORD>(data_.size());
            data_.insert(data_.end(), bytes.begin(), bytes.end());
        };
        if (withFirstUnit)
            unit(kGap, kA, {0x80 | 0x10 | 9, 1, 0});
        unit(kA, kSl, {0x80 | 0x10 | 9, 2, 0, 0x80 | 0x10 | 9, 1, 0});
        unit(kSl, kGap, {0x80 | 0x00 | 15});
        codebook_.assign(3, {});
        for (auto& w : codebook_[2])
            w = 32; // k = 0.25 on every stage
        voice_ = std::make_unique<VoicePack>(base);
        voice_->segmentTargets = targets_;
        voice_->unitIndex = index_;
        voice_->unitData = data_;
        voice_->codebook = codebook_;
    }
    const VoicePack& Voice() const { return *voice_; }

private:
    std::vector<std::array<std::int8_t, 6>> targets_;
    std::vector<WORD> index_;
    std::vector<BYTE> data_;
    std::vector<CodebookEntry> codebook_;
    std::unique_ptr<VoicePack> voice_;
};

bool IsGap(const SynthFrame& f)
{
    return f[0] == kStopFrameKind && f[2] == 0 && f[3] == 62;
}
bool IsVoiced(const SynthFrame& f)
{
    return f[0] == kStopFrameKind && f[2] != 0;
}

std::vector<SynthFrame> Speak(SoundSide& s, const PhraseText& phrase)
{
    s.TapFrames();
    s.WithOutput();
    s.Write(phrase);
    prosody::Accents(s.Context());
    synthesis_driver::Run(s.Context());
    return s.Frames();
}

TEST(SynthesisDriverTest, VoicingStartsAfterAGapAndALongSilenceIsCutIntoEightPeriodFrames)
{
    FixtureVoice v;
    SoundSide s(false, &v.Voice());
    // The rate command stretches the silence: 136 x 3.5 = 476, x 50 / 64 = 371, x 53 / 4 = 4915 samples.
    const auto frames = Speak(s, {"a ' {r 250 0}", 4, 82, 3, 1});
    ASSERT_GE(frames.size(), 6u);
    EXPECT_TRUE(IsGap(frames[0])) << "voicing starts after a 62-sample gap";
    const auto firstSilence = std::find_if(frames.begin() + 1, frames.end(), [](const SynthFrame& f) { return f[0] == 0xD8; });
    ASSERT_NE(firstSilence, frames.end());
    EXPECT_TRUE(std::all_of(frames.begin() + 1, firstSilence - 1, IsVoiced));
    EXPECT_TRUE(IsGap(*(firstSilence - 1))) << "a gap where voicing stops";
    // 4915 - 62 = 4853: two frames of 8 x 255, then 773 >> 3 = 96.
    ASSERT_EQ(frames.end() - firstSilence, 3);
    EXPECT_EQ((*firstSilence)[3], 255);
    EXPECT_EQ((*(firstSilence + 1))[3], 255);
    EXPECT_EQ((*(firstSilence + 2))[0], 0xD8);
    EXPECT_EQ((*(firstSilence + 2))[3], 96);
    // Steady records hold their set: entry 1 (zeros), entry 2 (0.25 on every stage, packed
    // as halves of the doubled bytes), entry 1 again.
    std::vector<BYTE> sets;
    for (auto f = frames.begin() + 1; f != firstSilence - 1; ++f) {
        EXPECT_GE((*f)[3], 20);
        EXPECT_TRUE(std::all_of(f->begin() + 5, f->end(), [&](BYTE b) { return b == (*f)[4]; }));
        if (sets.empty() || sets.back() != (*f)[4])
            sets.push_back((*f)[4]);
    }
    EXPECT_EQ(sets, (std::vector<BYTE>{0, 32, 0}));
}

TEST(SynthesisDriverTest, ShortSilencesKeepTheirLengthDownToTheMinimum)
{
    FixtureVoice v;
    SoundSide s(false, &v.Voice());
    // Rate -100 holds every class of 12 or more at 12: 12 x 50 / 64 = 9, x 53 / 4 = 119 samples,
    // one frame of 8 periods of 14 after the gap would not fit: 119 - 62 = 57 < 104.
    const auto frames = Speak(s, {"a ' {r -100 0}", 4, 82, 3, 1});
    ASSERT_FALSE(frames.empty());
    const SynthFrame& last = frames.back();
    EXPECT_EQ(last[0], kStopFrameKind);
    EXPECT_EQ(last[2], 0);
    EXPECT_EQ(last[3], 62) << "a silence shorter than 62 samples still renders 62";
}

TEST(SynthesisDriverTest, AMissingUnitEndsThePhraseWithOneStopFrame)
{
    for (bool german : {false, true}) {
        SCOPED_TRACE(german);
        FixtureVoice v(false);
        SoundSide s(german, german ? nullptr : &v.Voice());
        if (german) {
            // A German voice with a hole where the phrase begins: the gap and the glottal
            // stop that the allophones put before a.
            static std::vector<WORD> index;
            const VoicePack& g = GermanVoice();
            index.assign(g.unitIndex.begin(), g.unitIndex.end());
            const int code = 56 * 56 + s.Code("?");
            index[static_cast<size_t>(code)] = 0;
            static std::unique_ptr<VoicePack> hole;
            hole = std::make_unique<VoicePack>(g);
            hole->unitIndex = index;
            s.Context().voice = hole.get();
        }
        const auto frames = Speak(s, {"a '", 4, 82, 3, 1});
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], MakeStopFrame(0));
    }
}

TEST(SynthesisDriverTest, AGainBeyondItsByteIsHeldAtTheTop)
{
    FixtureVoice v(true, 120);
    SoundSide s(false, &v.Voice());
    const auto frames = Speak(s, {"a '", 4, 82, 3, 1});
    int loudest = 0;
    for (const SynthFrame& f : frames)
        if (IsVoiced(f))
            loudest = std::max<int>(loudest, f[2]);
    EXPECT_GT(loudest, 200) << "2 x (16 + 120) = 272 is held at 255, not wrapped to 16";
}

TEST(SynthesisDriverTest, CommandsSetTheVoice)
{
    struct Case {
        const char* body;
        int gOffset, uOffset, eSetting;
        int controlFrames;
    };
    const Case cases[] = {
        {"{g 41 0}", 16, -18, 48, 0},  {"{g -70 0}", -54, -18, 48, 0}, {"{u 40 0}", 16, 22, 48, 0},
        {"{u -71 0}", 16, -18, 48, 0}, {"{e 2 0}", 16, -18, 32, 0},    {"{e 0 0}", 16, -18, 48, 1},
        {"{e 4 0}", 16, -18, 64, 1},   {"{x 1 2}", 16, -18, 48, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        FixtureVoice v;
        SoundSide s(false, &v.Voice());
        const auto frames = Speak(s, {std::string(c.body) + " a '", 4, 82, 3, 1});
        const DriverState& d = s.Context().driver;
        EXPECT_EQ(d.gOffset, c.gOffset);
        EXPECT_EQ(d.uOffset, c.uOffset);
        EXPECT_EQ(d.eSetting, c.eSetting);
        const int control = static_cast<int>(
            std::count_if(frames.begin(), frames.end(), [](const SynthFrame& f) { return f[0] == kControlFrame; }));
        EXPECT_EQ(control, c.controlFrames);
    }
    FixtureVoice v;
    SoundSide s(false, &v.Voice());
    const auto frames = Speak(s, {"{e 0 0} a '", 4, 82, 3, 1});
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0][1], 'e');
    EXPECT_EQ(frames[0][3], 3) << "the default pulse";
}

TEST(SynthesisDriverTest, RateScalesTheBaseDurations)
{
    SoundSide s(false);
    synthesis_driver::SetRate(s.Context(), -150);
    for (size_t i = 0; i < 16; ++i) {
        const int b = driver_tables::DurationClasses[i];
        EXPECT_EQ(s.Context().driver.scaledDurations[i], b < 12 ? b : 12) << i;
    }
    synthesis_driver::SetRate(s.Context(), 0);
    EXPECT_EQ(s.Context().driver.scaledDurations[15], 136);
}

TEST(SynthesisDriverTest, FinishingCorrectsTheGainAndSplitsNoiseIntoPeriods)
{
    struct Case {
        BYTE kind, length;
        BYTE expectKind, expectLength;
    };
    const Case noise[] = {
        {0xE1, 104, 0xE8, 13}, {0xE1, 200, 0xEE, 12}, {0xE1, 120, 0xE8, 15},
        {0xE1, 60, 0xE4, 15},  {0xE1, 30, 0xE2, 15},  {0xE1, 15, 0xE1, 15},
    };
    for (const Case& c : noise) {
        SCOPED_TRACE(c.length);
        SoundSide s(false);
        s.TapFrames();
        s.WithOutput();
        auto& f = s.Context().driver.frame;
        f.fill(0);
        f[0] = c.kind;
        f[1] = 0x0F;
        f[2] = 100;
        f[3] = c.length;
        synthesis_driver::QueueFrame(s.Context());
        ASSERT_EQ(s.Frames().size(), 1u);
        EXPECT_EQ(s.Frames()[0][0], c.expectKind);
        EXPECT_EQ(s.Frames()[0][3], c.expectLength);
        EXPECT_EQ(s.Frames()[0][1], 0);
    }
    // Coefficients of 0.5 on every stage take (10 x 107 + 16) >> 5 = 33 gain steps.
    struct Gain {
        BYTE gain, expected;
    };
    for (const Gain& g : {Gain{200, 167}, Gain{20, 0}}) {
        SoundSide s(false);
        s.TapFrames();
        s.WithOutput();
        auto& f = s.Context().driver.frame;
        f.fill(64);
        f[0] = kStopFrameKind;
        f[1] = 0;
        f[2] = g.gain;
        f[3] = 100;
        synthesis_driver::QueueFrame(s.Context());
        ASSERT_EQ(s.Frames().size(), 1u);
        EXPECT_EQ(s.Frames()[0][2], g.expected);
    }
}

TEST(SynthesisDriverTest, PhrasesOfAnyCodesEndWithinTheirBounds)
{
    std::mt19937 random(7);
    for (bool german : {false, true})
        for (int round = 0; round < 150; ++round) {
            SoundSide s(german);
            s.TapFrames();
            s.WithOutput();
            TokenState& t = s.Context().tokens;
            const int length = 13 + static_cast<int>(random() % 290);
            for (int i = 0; i < length; ++i)
                t.phrase[static_cast<size_t>(i)] = static_cast<BYTE>(random() % s.Pack().NameCount());
            const BYTE major = s.Pack().Code(phoneme::kMajorPhrase), command = s.Pack().Code(phoneme::kCommand);
            t.phrase[0] = major;
            if (random() % 2) {
                t.phrase[5] = command;
                t.phrase[6] = 'I';
                t.phrase[11] = command;
            }
            t.groupHeader = length - 6;
            t.phrase[static_cast<size_t>(length - 6)] = major;
            t.phrase[static_cast<size_t>(length - 1)] = s.Pack().Code(phoneme::kPhraseEnd);
            t.phraseLength = length;
            t.phraseCursor = length - 1;
            prosody::Accents(s.Context());
            synthesis_driver::Run(s.Context());
            const ProsodyState& p = s.Context().prosody;
            EXPECT_LT(p.unitCount, ProsodyState::kUnits);
            EXPECT_LT(p.segmentCount, ProsodyState::kSegments);
            EXPECT_LT(p.targetCount, ProsodyState::kTargets);
            EXPECT_LE(s.Context().output.sampleCount, s.Context().output.capacity);
            for (const SynthFrame& f : s.Frames()) {
                if (f[0] == kStopFrameKind && f[2] != 0) {
                    EXPECT_GE(f[3], 20) << "a voiced period";
                }
            }
        }
}

} // namespace
