#include "speech/LpcSynthesiser.h"
#include "speech/SynthTables.h"
#include "speech/tests/SynthTestFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace synth_test;

// A straightforward model of the synthesiser in double precision: the same excitation
// (tables, phase and noise recurrence) through an exact lattice, without the fixed-point
// roundings.
class ReferenceSynthesiser {
public:
    std::vector<double> Render(const SynthFrame& frame)
    {
        std::vector<double> out;
        if (frame[0] == 0xFF || frame[0] == 0x00) {
            if (frame[1] == 0xFF)
                *this = ReferenceSynthesiser();
            else if (frame[1] == 0x65 && (frame[3] & 7) >= 3)
                waveform_ = frame[3] & 7;
            return out;
        }
        const int type = frame[0] & 0x30;
        const double gain = GainTable[frame[2]];
        const int period = (frame[1] & 0x0F) | frame[3] << 4;
        double k[10];
        k[0] = (static_cast<std::int8_t>(frame[4]) * 2 + (frame[1] >> 7)) / 256.0;
        for (int i = 1; i < 10; ++i)
            k[i] = static_cast<std::int8_t>(frame[4 + i]) * 2 / 256.0;
        int count = frame[0] & 0x0F;
        for (;;) {
            out.push_back(Sample(type, gain, k));
            phase_ += 16;
            if (phase_ >= period) {
                phase_ -= period;
                if (--count <= 0)
                    break;
            }
        }
        return out;
    }

private:
    double Noise()
    {
        seed_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed_) * 3u + 5u) >> 1;
        return NoiseTable[seed_ & 31];
    }

    double Sample(int type, double gain, const double* k)
    {
        if (type == 0)
            return 0;
        const auto& pulse = ExcitationWaveforms[waveform_ - 3];
        double e = 0;
        if (type == 0x20)
            e = Noise() * gain / 256;
        else if (phase_ < 160)
            e = pulse[phase_] * gain / 256;
        else if (type == 0x30)
            e = Noise() * gain / 512;
        double b = e - k[9] * lattice_[9];
        for (int i = 9; i >= 1; --i) {
            b -= k[i - 1] * lattice_[i - 1];
            lattice_[i] = lattice_[i - 1] + k[i - 1] * b;
        }
        lattice_[0] = b;
        return b / 32;
    }

    double lattice_[10] = {};
    std::int32_t seed_ = 41878;
    int phase_ = 0;
    int waveform_ = 3;
};

const std::array<int, 10> kFlat = {};
const std::array<int, 10> kVowel = {-181, 120, 60, -40, 30, -20, 12, -8, 4, -2};
const std::array<int, 10> kFricative = {150, -90, 50, 30, -20, 10, 0, -6, 4, 2};
// Near the edge of stability, in both directions, and the extremes themselves.
const std::array<int, 10> kResonant = {-254, 250, -240, 230, -220, 210, -200, 190, -180, 170};
const std::array<int, 10> kExtremes = {-256, 254, -256, 254, -256, 254, -256, 254, -256, 254};

struct RenderCase {
    const char* name;
    std::vector<SynthFrame> frames;
    // The largest difference the fixed-point roundings (a truncating shift after every
    // product and the final shift by 5) allow for these frames: in output units, plus a
    // fraction of the loudest sample where a resonant filter amplifies the rounding noise.
    double tolerance;
    double relative = 0;
};

std::vector<RenderCase> RenderCases()
{
    return {
        {"voiced frames at fractional periods",
         {MakeFrame(kPulse, 4, 80 * 16 + 8, 150, kVowel), MakeFrame(kPulse, 4, 100 * 16 + 4, 160, kVowel),
          MakeFrame(kPulse, 3, 60 * 16 + 15, 170, kFricative)},
         1},
        {"unvoiced noise", {MakeFrame(kNoise, 8, 13 * 16, 170, kFricative), MakeFrame(kNoise, 14, 12 * 16, 160, kVowel)}, 1},
        {"pulse then noise", {MakeFrame(kPulseThenNoise, 2, 120 * 16, 165, kVowel)}, 1},
        {"voiced, then stop frames of gain 0 let the filter ring out",
         {MakeFrame(kPulse, 3, 90 * 16, 175, kVowel), MakeStopFrame(62), MakeStopFrame(62), MakeStopFrame(20)},
         1},
        {"silence keeps the filter's state for the next frame",
         {MakeFrame(kPulse, 1, 70 * 16, 170, kVowel), MakeFrame(kSilence, 8, 100 * 16, 200, kVowel),
          MakeFrame(kPulse, 1, 70 * 16, 0, kVowel)},
         1},
        {"gain indices 0 to 15 are silent excitation", {MakeFrame(kPulse, 2, 50 * 16, 15, kVowel), MakeFrame(kNoise, 2, 50 * 16, 0, kFricative)}, 0},
        {"no filter", {MakeFrame(kPulse, 3, 40 * 16 + 3, 207, kFlat), MakeFrame(kNoise, 5, 20 * 16, 255, kFlat)}, 1},
        {"the loudest voiced frame", {MakeFrame(kPulse, 3, 100 * 16, 207, kVowel)}, 1},
        {"resonant coefficients at low gain", {MakeFrame(kPulse, 6, 100 * 16, 24, kResonant), MakeStopFrame(255)}, 1, 0.1},
        {"extreme coefficients, briefly", {MakeFrame(kPulse, 1, 8 * 16, 16, kExtremes)}, 1, 0.1},
    };
}

TEST(LpcSynthesiserTest, RendersWhatAnExactLatticeGivesWithinTheRounding)
{
    for (const RenderCase& c : RenderCases()) {
        SCOPED_TRACE(c.name);
        LpcSynthesiser synth;
        ReferenceSynthesiser reference;
        Buffer buffer;
        synth.Reset(buffer.output);
        std::vector<double> expected;
        for (const SynthFrame& f : c.frames) {
            synth.RenderFrame(f, buffer.output);
            const std::vector<double> r = reference.Render(f);
            expected.insert(expected.end(), r.begin(), r.end());
        }
        const std::vector<SHORT> got = buffer.Produced();
        ASSERT_EQ(got.size(), expected.size());
        double worst = 0;
        bool sounded = false;
        double peak = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            // The exact value must fit in 16 bits, or the comparison would hide a wrap.
            ASSERT_LT(std::abs(expected[i]), 32767.0) << "sample " << i;
            worst = std::max(worst, std::abs(got[i] - expected[i]));
            sounded = sounded || std::abs(expected[i]) > 100;
            peak = std::max(peak, std::abs(expected[i]));
        }
        EXPECT_LE(worst, c.tolerance + c.relative * peak);
        EXPECT_EQ(sounded, c.tolerance > 0) << "the case should (or should not) make sound";
    }
}

TEST(LpcSynthesiserTest, FrameLengthFollowsCountAndPeriod)
{
    struct Case {
        const char* name;
        SynthFrame frame;
        size_t samples;
    };
    const Case cases[] = {
        {"count 0 lasts one period", MakeFrame(kPulse, 0, 50 * 16, 100, kFlat), 50},
        {"count 3 of 50 samples", MakeFrame(kPulse, 3, 50 * 16, 100, kFlat), 150},
        {"a period of 0 ends a repeat on every sample", MakeFrame(kPulse, 7, 0, 100, kFlat), 7},
        {"silence counts too", MakeFrame(kSilence, 8, 255 * 16, 0, kFlat), 2040},
        {"15 periods of the longest period", MakeFrame(kNoise, 15, 255 * 16 + 15, 100, kFlat), 3840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LpcSynthesiser synth;
        Buffer buffer;
        synth.Reset(buffer.output);
        synth.RenderFrame(c.frame, buffer.output);
        EXPECT_EQ(buffer.output.sampleCount, c.samples);
    }
}

// Without a filter the output is the excitation itself shifted by 5, which shows where
// the pulses lie.
SHORT PulseSample(int entry, int gain = 4095)
{
    return static_cast<SHORT>((ExcitationWaveforms[0][entry] * gain >> 8) >> 5);
}

TEST(LpcSynthesiserTest, PulsesFallAtFractionalPositionsCarriedAcrossFrames)
{
    LpcSynthesiser synth;
    Buffer buffer;
    synth.Reset(buffer.output);
    // One period of 100.5 samples, then two of 100.25 (1608 and 1604 sixteenths): the
    // second frame starts 8 sixteenths into its pulse, its second period 4 in.
    synth.RenderFrame(MakeFrame(kPulse, 1, 1608, 208, kFlat), buffer.output);
    synth.RenderFrame(MakeFrame(kPulse, 2, 1604, 208, kFlat), buffer.output);
    const std::vector<SHORT> s = buffer.Produced();
    ASSERT_EQ(s.size(), 301u);
    struct Period {
        int start, phase;
    };
    const Period periods[] = {{0, 0}, {101, 8}, {201, 4}};
    for (const Period& p : periods) {
        SCOPED_TRACE(p.start);
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(s[p.start + j], PulseSample(p.phase + 16 * j));
        // The pulse is ten samples long; the rest of the period is silent.
        for (int j = 10; j < 100; ++j)
            ASSERT_EQ(s[p.start + j], 0) << j;
    }
}

TEST(LpcSynthesiserTest, PulseThenNoiseFillsThePeriodWithHalfTheNoise)
{
    LpcSynthesiser synth;
    Buffer buffer;
    synth.Reset(buffer.output);
    synth.RenderFrame(MakeFrame(kPulseThenNoise, 1, 40 * 16, 208, kFlat), buffer.output);
    const auto s = buffer.Produced();
    ASSERT_EQ(s.size(), 40u);
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(s[j], PulseSample(j * 16));
    // The noise generator starts from its seed after every reset.
    std::int32_t seed = 41878;
    for (int j = 10; j < 40; ++j) {
        seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) * 3u + 5u) >> 1;
        EXPECT_EQ(s[j], (NoiseTable[seed & 31] * 4095 >> 9) >> 5) << j;
    }
}

TEST(LpcSynthesiserTest, ControlFramesRenderNothingAndResetOrPickTheWaveform)
{
    LpcSynthesiser synth;
    Buffer buffer;
    synth.Reset(buffer.output);
    SynthFrame pickRectangular{0xFF, 0x65, 0, 4};
    synth.RenderFrame(pickRectangular, buffer.output);
    EXPECT_EQ(buffer.output.sampleCount, 0u);
    synth.RenderFrame(MakeFrame(kPulse, 1, 20 * 16, 208, kFlat), buffer.output);
    // The one-sample pulse: 32000 for the first sample only.
    EXPECT_EQ(buffer.samples[0], (32000 * 4095 >> 8) >> 5);
    for (int j = 1; j < 20; ++j)
        EXPECT_EQ(buffer.samples[j], 0);
    // Other letters, and byte 0 of 0x00, do nothing.
    synth.RenderFrame(SynthFrame{0xFF, 'g', 0, 5}, buffer.output);
    synth.RenderFrame(SynthFrame{0x00, 'e', 0, 3}, buffer.output);
    EXPECT_EQ(buffer.output.sampleCount, 20u);
    EXPECT_EQ(synth.Waveform(), 3);
    synth.RenderFrame(pickRectangular, buffer.output);
    // Numbers 0-2 name no waveform and bring back the default pulse.
    synth.RenderFrame(SynthFrame{0xFF, 0x65, 0, 1}, buffer.output);
    EXPECT_EQ(synth.Waveform(), 3);
    synth.RenderFrame(SynthFrame{0xFF, 0x65, 0, 0x0F}, buffer.output);
    EXPECT_EQ(synth.Waveform(), 7);
    // The end frame resets everything, the output's sample count included.
    synth.RenderFrame(MakeEndFrame(), buffer.output);
    EXPECT_EQ(buffer.output.sampleCount, 0u);
    EXPECT_EQ(synth.Waveform(), 3);
}

TEST(LpcSynthesiserTest, NeverWritesPastTheBuffer)
{
    LpcSynthesiser synth;
    Buffer buffer(101);
    buffer.output.capacity = 100;
    buffer.samples[100] = 12345; // a guard just past the capacity
    synth.Reset(buffer.output);
    synth.RenderFrame(MakeFrame(kNoise, 15, 255 * 16, 200, kVowel), buffer.output);
    EXPECT_EQ(buffer.output.sampleCount, 100u);
    EXPECT_EQ(buffer.samples[100], 12345);
}

// Once the excitation stops, the filter dies away with ordinary coefficients and stays
// bounded (the truncating shifts leave a small limit cycle) with strongly resonant ones.
TEST(LpcSynthesiserTest, FilterStaysStableAfterTheExcitationStops)
{
    struct Case {
        const char* name;
        std::array<int, 10> k;
        BYTE gain;
        int residue;
    };
    const Case cases[] = {{"vowel", kVowel, 150, 1}, {"resonant", kResonant, 24, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LpcSynthesiser synth;
        Buffer buffer(1 << 20);
        synth.Reset(buffer.output);
        for (int i = 0; i < 20; ++i)
            synth.RenderFrame(MakeFrame(kPulse, 2, 80 * 16, c.gain, c.k), buffer.output);
        const DWORD excited = buffer.output.sampleCount;
        for (int i = 0; i < 100; ++i)
            synth.RenderFrame(MakeStopFrame(255), buffer.output);
        const auto s = buffer.Produced();
        auto peakOf = [&s](size_t from, size_t to) {
            int peak = 0;
            for (size_t i = from; i < to; ++i)
                peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            return peak;
        };
        const int excitedPeak = peakOf(0, excited);
        const int earlyTail = peakOf(excited + 5000, excited + 10000);
        const int lateTail = peakOf(s.size() - 5000, s.size());
        EXPECT_GT(excitedPeak, 100);
        EXPECT_LE(lateTail, c.residue);
        EXPECT_LE(lateTail, earlyTail + 1);
    }
}

// Coefficients of -1.0 make even the exact filter grow without bound; the fixed-point one
// then wraps in 32 and 16 bits as designed, and must do so without undefined behaviour.
TEST(LpcSynthesiserTest, UnboundedFilterWrapsWithoutFault)
{
    LpcSynthesiser synth;
    Buffer buffer(1 << 16);
    synth.Reset(buffer.output);
    for (int i = 0; i < 10; ++i)
        synth.RenderFrame(MakeFrame(kPulseThenNoise, 15, 255 * 16, 255, kExtremes), buffer.output);
    EXPECT_EQ(buffer.output.sampleCount, 10u * 15 * 255);
}

} // namespace
