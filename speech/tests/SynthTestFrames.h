#pragma once
// Frames and a sample buffer for the synthesiser's tests.

#include "speech/OutputDescriptor.h"
#include "speech/SynthFrame.h"

#include <array>
#include <cstdint>
#include <vector>

namespace synth_test {

constexpr BYTE kSilence = 0x00;
constexpr BYTE kPulse = 0x10;
constexpr BYTE kNoise = 0x20;
constexpr BYTE kPulseThenNoise = 0x30;

// A frame of `count` periods of `period16` sixteenths of a sample, with the coefficients
// k[i] in 1/256 (even values except k[0], which has nine bits).
inline SynthFrame MakeFrame(BYTE type, int count, int period16, BYTE gain, const std::array<int, 10>& k)
{
    SynthFrame f{};
    // Bit 6 keeps byte 0 clear of the control values 0x00 and 0xFF.
    f[0] = static_cast<BYTE>(0x40 | type | (count & 0x0F));
    f[1] = static_cast<BYTE>((period16 & 0x0F) | ((k[0] & 1) << 7));
    f[2] = gain;
    f[3] = static_cast<BYTE>(period16 >> 4);
    f[4] = static_cast<BYTE>(static_cast<std::int8_t>(k[0] >> 1));
    for (int i = 1; i < 10; ++i)
        f[4 + i] = static_cast<BYTE>(static_cast<std::int8_t>(k[i] / 2));
    return f;
}

// A sample buffer with its output descriptor.
struct Buffer {
    explicit Buffer(DWORD capacity = 1 << 16) : samples(capacity)
    {
        output.samples = samples.data();
        output.capacity = capacity;
    }
    std::vector<SHORT> Produced() const { return {samples.begin(), samples.begin() + output.sampleCount}; }

    std::vector<SHORT> samples;
    OutputDescriptor output;
};

} // namespace synth_test
