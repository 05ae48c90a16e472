#include "speech/WaveOutput.h"
#include "speech/tests/WavFile.h"

#include "platform/kernel/WideString.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace {

using namespace speech_test;

std::vector<DWORD> gWaits;
void RecordWait(DWORD milliseconds)
{
    gWaits.push_back(milliseconds);
}

class WaveOutputTest : public WaveSinkFixture {
protected:
    void SetUp() override
    {
        WaveSinkFixture::SetUp();
        gWaits.clear();
    }
};

TEST(WaveOutputRules, AmplifyHoldsLoudSamplesAtTheEndsOfTheRange)
{
    std::vector<SHORT> s = {9000, -8192, 1, -1, 8191, 16384, 0, -32768, -8193};
    AmplifySamples(s.data(), static_cast<DWORD>(s.size()));
    EXPECT_EQ(s, (std::vector<SHORT>{32767, -32768, 4, -4, 32764, 32767, 0, -32768, -32768}));
}

TEST(WaveOutputRules, WaitFollowsTheTruncatedBytesPerMillisecond)
{
    EXPECT_EQ(PlaybackWaitMilliseconds(21600, 21600), 1028u);
    EXPECT_EQ(PlaybackWaitMilliseconds(20000, 20000), 1000u);
    EXPECT_EQ(PlaybackWaitMilliseconds(0, 21600), 0u);
    EXPECT_EQ(PlaybackWaitMilliseconds(100, 999), 0u);
}

TEST(WaveOutputRules, ErrorTexts)
{
    EXPECT_EQ(std::u16string(ErrorText(0)), u"No errors.");
    EXPECT_EQ(std::u16string(ErrorText(-7)), u"Can not write signal block to device (can not play signal block).");
    EXPECT_EQ(std::u16string(ErrorText(42)), u"Unknown error.");
    EXPECT_EQ(std::u16string(ErrorText(-9)), u"Unknown error.");
    EXPECT_EQ(std::u16string(ErrorText(3)), std::u16string(ErrorText(-3)));
    EXPECT_EQ(std::u16string(ErrorText(-3)), u"Can not read data file.");
    EXPECT_EQ(std::u16string(ErrorText(-6)), u"Can not open waveform output audio device.");
    EXPECT_EQ(std::u16string(ErrorText(-2)), u"Can not open data file for writing.\r\n\r\nPossibly file is already opened by "
                                             u"another application or bad Path/Filename.");
}

TEST(WaveOutputRules, ReadsTheFormatFieldsOfAWavHeader)
{
    BYTE bytes[kWavHeaderBytes] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                   16, 0, 0, 0, 1, 0, 2, 0, 0x22, 0x56, 0, 0, 0x88, 0x58, 0x01, 0,
                                   4, 0, 16, 0, 'd', 'a', 't', 'a', 0x10, 0x27, 0, 0};
    const WavHeader h = ReadWavHeader(bytes);
    EXPECT_EQ(h.formatTag, 1);
    EXPECT_EQ(h.channels, 2);
    EXPECT_EQ(h.samplesPerSec, 22050u);
    EXPECT_EQ(h.avgBytesPerSec, 88200u);
    EXPECT_EQ(h.blockAlign, 4);
    EXPECT_EQ(h.bitsPerSample, 16);
    EXPECT_EQ(h.dataBytes, 10000u);
}

TEST_F(WaveOutputTest, PlaysTheAmplifiedSamplesAtTheBuildsRate)
{
    struct Case {
        DWORD rate;
        DWORD count;
        DWORD wait;
    };
    for (const Case& c : {Case{10800, 10800, 1028}, Case{10000, 10000, 1000}, Case{10800, 0, 0}}) {
        SCOPED_TRACE(c.rate);
        gWaits.clear();
        std::vector<SHORT> samples(c.count);
        for (DWORD i = 0; i < c.count; ++i)
            samples[i] = static_cast<SHORT>(i * 37 % 20000 - 10000);
        const std::vector<SHORT> original = samples;
        WaveOutput output(c.rate, RecordWait);
        EXPECT_EQ(output.PlaySamples(samples.data(), c.count), kWaveOk);
        EXPECT_EQ(gWaits, std::vector<DWORD>{c.wait});

        const WavFile w = ReadWav(wav_);
        ExpectMonoPcm(w, c.rate);
        ASSERT_EQ(w.samples.size(), c.count);
        for (DWORD i = 0; i < c.count; ++i) {
            ASSERT_EQ(w.samples[i], static_cast<SHORT>(std::clamp(original[i] * 4, -32768, 32767))) << i;
            ASSERT_EQ(samples[i], w.samples[i]) << "the buffer itself is amplified";
        }
    }
}

TEST_F(WaveOutputTest, PlaysInTheHeadersFormatInModeOne)
{
    WavHeader header;
    header.channels = 1;
    header.samplesPerSec = 22050;
    header.avgBytesPerSec = 44100;
    header.blockAlign = 2;
    header.bitsPerSample = 16;
    std::vector<SHORT> samples = {100, -100};
    WaveOutput output(10800, RecordWait);
    EXPECT_EQ(output.Play(samples.data(), 2, 1, header), kWaveOk);
    EXPECT_EQ(ReadWav(wav_).samplesPerSec, 22050u);
    EXPECT_EQ(output.Play(samples.data(), 2, 0, header), kWaveOk);
    const WavFile w = ReadWav(wav_);
    EXPECT_EQ(w.samplesPerSec, 10800u);
    EXPECT_EQ(w.samples, (std::vector<SHORT>{1600, -1600}));
    // A format the device does not take cannot be opened.
    header.blockAlign = 3;
    EXPECT_EQ(output.Play(samples.data(), 2, 1, header), kWaveCannotOpenDevice);
}

TEST_F(WaveOutputTest, WithoutADeviceOpeningFailsAndTheSamplesAreStillAmplified)
{
    UseNoDevice();
    std::vector<SHORT> samples = {1, 2, 3};
    WaveOutput output(10000, RecordWait);
    EXPECT_EQ(output.PlaySamples(samples.data(), 3), kWaveCannotOpenDevice);
    EXPECT_EQ(samples, (std::vector<SHORT>{4, 8, 12}));
    EXPECT_TRUE(gWaits.empty());
}

} // namespace
