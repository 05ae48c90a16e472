// Frame layout: byte 0 bits 0-3 the repeat count in periods (0 counts as 1), bits 4-5 the
// excitation (0 silence, 0x10 glottal pulse, 0x20 noise, 0x30 pulse then noise); byte 1
// bits 0-3 the period's sixteenths and bit 7 the lowest bit of coefficient 0; byte 2 the
// gain index; byte 3 the period in whole samples; byte 4 the upper eight bits of the
// nine-bit coefficient 0; bytes 5-13 coefficients 1-9. Coefficients have 8 fractional
// bits (256 = 1.0). Byte 0 of 0xFF or 0x00 marks a control frame.
//
// The lattice state wraps in 32 bits as the fixed-point design expects; the arithmetic is
// done on unsigned values so that the wrap is defined.

#include "speech/LpcSynthesiser.h"

#include "speech/SynthTables.h"

namespace {

constexpr int kTypeSilence = 0x00;
constexpr int kTypePulse = 0x10;
constexpr int kTypeNoise = 0x20;
constexpr int kTypePulseThenNoise = 0x30;
// Phase steps by one output sample: sixteen sixteenths.
constexpr int kPhaseStep = 16;

std::int32_t Mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t Add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t SignedByte(BYTE b)
{
    return static_cast<std::int8_t>(b);
}

} // namespace

void LpcSynthesiser::Reset(OutputDescriptor& output)
{
    seed_ = kNoiseSeed;
    phase_ = 0;
    waveform_ = kDefaultWaveform;
    lattice_.fill(0);
    output.sampleCount = 0;
}

LpcSynthesiser::Unpacked LpcSynthesiser::Unpack(const SynthFrame& frame)
{
    Unpacked f{};
    f.count = frame[0] & 0x0F;
    f.type = frame[0] & 0x30;
    f.gain = GainTable[frame[2]];
    f.period = (frame[1] & 0x0F) | (frame[3] << 4);
    f.k[0] = SignedByte(frame[4]) * 2 + (frame[1] >> 7);
    for (int i = 1; i < kStages; ++i)
        f.k[i] = SignedByte(frame[4 + i]) * 2;
    return f;
}

void LpcSynthesiser::RenderFrame(const SynthFrame& frame, OutputDescriptor& output)
{
    if (frame[0] == kControlFrame || frame[0] == 0x00) {
        if (frame[1] == kResetCommand) {
            Reset(output);
        } else if (frame[1] == kWaveformCommand) {
            // Numbers 0-2 name no waveform; they select the default pulse.
            const int w = frame[3] & 7;
            waveform_ = w >= kFirstWaveform ? w : kDefaultWaveform;
        }
        return;
    }
    const Unpacked f = Unpack(frame);
    int count = f.count;
    for (;;) {
        if (output.sampleCount >= output.capacity || !output.samples)
            return;
        output.samples[output.sampleCount++] = NextSample(f);
        phase_ = static_cast<std::int16_t>(phase_ + kPhaseStep);
        if (phase_ >= f.period) {
            phase_ = static_cast<std::int16_t>(phase_ - f.period);
            if (--count <= 0)
                return;
        }
    }
}

std::int32_t LpcSynthesiser::Excitation(const Unpacked& f)
{
    // Periods shorter than one sample let the phase run on and wrap; outside 0-159 the
    // pulse is over.
    const bool inPulse = phase_ >= 0 && phase_ < kWaveformLength;
    const auto& pulse = ExcitationWaveforms[waveform_ - kFirstWaveform];
    switch (f.type) {
    case kTypeNoise:
        seed_ = Add(Mul(seed_, 3), 5) >> 1;
        return Mul(NoiseTable[seed_ & 31], f.gain) >> 8;
    case kTypePulse:
        return inPulse ? Mul(pulse[phase_], f.gain) >> 8 : 0;
    case kTypePulseThenNoise:
        if (inPulse)
            return Mul(pulse[phase_], f.gain) >> 8;
        seed_ = Add(Mul(seed_, 3), 5) >> 1;
        return Mul(NoiseTable[seed_ & 31], f.gain) >> 9;
    default:
        return 0;
    }
}

SHORT LpcSynthesiser::NextSample(const Unpacked& f)
{
    if (f.type == kTypeSilence)
        return 0;
    const std::int32_t e = Excitation(f);
    const auto& k = f.k;
    std::int32_t b = Sub(e, Mul(k[9], lattice_[9]) >> 8);
    for (int i = kStages - 1; i >= 1; --i) {
        b = Sub(b, Mul(lattice_[i - 1], k[i - 1]) >> 8);
        lattice_[i] = Add(lattice_[i - 1], Mul(k[i - 1], b) >> 8);
    }
    lattice_[0] = b;
    return static_cast<SHORT>(b >> 5);
}
