#include "speech/Utterance.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/SynthTestFrames.h"
#include "speech/tests/WavFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace speech_test;
using namespace synth_test;

void NoWait(DWORD) {}

class UtteranceTest : public WaveSinkFixture {
protected:
    void SetUp() override
    {
        WaveSinkFixture::SetUp();
        instance_.output.samples = samples_.data();
        instance_.output.capacity = kSampleBufferCapacity;
        instance_.output.key = 25;
        instance_.output.onBufferFull = [](OutputDescriptor* o) -> LONG {
            o->sampleCount = 0;
            return 0;
        };
    }

    std::vector<SHORT> samples_ = std::vector<SHORT>(kSampleBufferCapacity);
    VoiceInstance instance_;
    std::unique_ptr<SynthContext> context_ = std::make_unique<SynthContext>();
};

TEST_F(UtteranceTest, WithoutTextNothingIsReset)
{
    context_->output.sampleCount = 77;
    context_->queue.Put(MakeFrame(kPulse, 1, 10 * 16, 100, {}));
    const auto count = context_->queue.Count();
    EXPECT_EQ(RunUtterance(*context_, nullptr, instance_), kNoText);
    EXPECT_EQ(context_->queue.Count(), count);
    EXPECT_EQ(context_->inputText, nullptr);
}

TEST_F(UtteranceTest, RunsFromAFreshEngineAndEndsWithTheFinalFrames)
{
    // Leftovers of an earlier utterance: a waveform choice, queued frames, samples.
    context_->output = instance_.output;
    context_->queue.Put(SynthFrame{0xFF, 0x65, 0, 5});
    context_->queue.Put(MakeFrame(kPulse, 2, 50 * 16, 150, {100, 50}));
    instance_.output.sampleCount = 1234;

    const BYTE text[] = {0xA4, 0xA0, 0};
    EXPECT_EQ(RunUtterance(*context_, text, instance_), 0);
    EXPECT_EQ(context_->inputText, text);
    EXPECT_EQ(context_->queue.Count(), 0);
    EXPECT_EQ(context_->queue.Threshold(), 32);
    EXPECT_EQ(context_->synthesiser.Waveform(), 3);
    // The instance keeps its buffer and the count of this utterance; the engine's count
    // went back to 0 with the end frame.
    EXPECT_EQ(instance_.output.samples, samples_.data());
    EXPECT_EQ(instance_.output.capacity, kSampleBufferCapacity);
    EXPECT_EQ(instance_.output.key, 25u);
    EXPECT_EQ(instance_.output.sampleCount, 0u);
    EXPECT_EQ(context_->output.sampleCount, 0u);
}

TEST_F(UtteranceTest, SpeakTextMapsPlaysAndLeavesTheRussianTextAlone)
{
    WaveOutput output(10800, NoWait);
    BYTE russian[] = {0xC4, '`', 0xE0, 0};
    SpeakText(*context_, instance_, russian, RussianPack(), output);
    EXPECT_EQ(russian[1], '`');
    ExpectMonoPcm(ReadWav(wav_), 10800);

    WaveOutput german(10000, NoWait);
    BYTE text[] = {'F', 0xFC, 0xDF, 'e', 0};
    SpeakText(*context_, instance_, text, GermanPack(), german);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text)), "F\x81se");
    ExpectMonoPcm(ReadWav(wav_), 10000);

    // No text at all: nothing is synthesised and an empty block is played.
    instance_.output.sampleCount = 999;
    SpeakText(*context_, instance_, nullptr, GermanPack(), german);
    EXPECT_EQ(instance_.output.sampleCount, 0u);
    EXPECT_EQ(ReadWav(wav_).dataBytes, 0u);
}

// Frames put into the queue become the samples that the waveform output writes.
TEST_F(UtteranceTest, FramesBecomeTheSamplesOfTheWavFile)
{
    context_->output = instance_.output;
    context_->queue.Reset();
    context_->synthesiser.Reset(context_->output);
    const std::array<int, 10> k = {-150, 80, 30, -20, 10, 0, 0, 0, 0, 0};
    context_->queue.Put(MakeFrame(kPulse, 5, 100 * 16, 150, k));
    context_->queue.Put(MakeFrame(kNoise, 8, 13 * 16, 140, k));
    context_->queue.Put(MakeStopFrame(62));
    context_->queue.Flush();
    instance_.output = context_->output;
    const DWORD count = instance_.output.sampleCount;
    ASSERT_EQ(count, 500u + 104 + 62);
    const std::vector<SHORT> rendered(samples_.begin(), samples_.begin() + count);

    WaveOutput output(10800, NoWait);
    EXPECT_EQ(output.PlaySamples(instance_.output.samples, count), kWaveOk);
    const WavFile w = ReadWav(wav_);
    ExpectMonoPcm(w, 10800);
    ASSERT_EQ(w.samples.size(), count);
    int loud = 0;
    for (DWORD i = 0; i < count; ++i) {
        ASSERT_EQ(w.samples[i], static_cast<SHORT>(rendered[i] * 4)) << i;
        loud += std::abs(rendered[i]) > 50;
    }
    EXPECT_GT(loud, 100);
}

} // namespace
