#pragma once
// The all-pole lattice synthesiser: renders synthesiser frames into 16-bit samples,
// one pitch period at a time, with integer arithmetic only.

#include "speech/OutputDescriptor.h"
#include "speech/SynthFrame.h"

#include <array>
#include <cstdint>

class LpcSynthesiser {
public:
    static constexpr std::int32_t kNoiseSeed = 41878;
    static constexpr int kDefaultWaveform = 3;
    static constexpr int kStages = 10;

    // Back to the start of an utterance; also clears the output's sample count.
    void Reset(OutputDescriptor& output);

    // Renders one frame, appending its samples to the output (never past its capacity).
    // A control frame renders nothing and may reset the synthesiser or pick a waveform.
    void RenderFrame(const SynthFrame& frame, OutputDescriptor& output);

    int Waveform() const { return waveform_; }

private:
    // The working form of a frame.
    struct Unpacked {
        int count;
        int type;
        std::int32_t gain;
        int period; // in sixteenths of a sample
        std::array<std::int32_t, kStages> k;
    };

    static Unpacked Unpack(const SynthFrame& frame);
    std::int32_t Excitation(const Unpacked& f);
    SHORT NextSample(const Unpacked& f);

    std::int32_t seed_ = kNoiseSeed;
    std::array<std::int32_t, kStages> lattice_{};
    std::int16_t phase_ = 0;
    int waveform_ = kDefaultWaveform;
};
