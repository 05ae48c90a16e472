#pragma once
// The 14-byte synthesiser frame: excitation, repeat count, gain index, pitch period and
// ten reflection coefficients (layout in LpcSynthesiser.cpp).

#include "platform/kernel/BaseTypes.h"

#include <array>

constexpr size_t kSynthFrameBytes = 14;
using SynthFrame = std::array<BYTE, kSynthFrameBytes>;

// Byte 0 of a single-period glottal-pulse frame; with gain 0 it is a silent stop frame.
constexpr BYTE kStopFrameKind = 0xD1;
// Byte 0 of a control frame that renders no samples (0x00 is one too).
constexpr BYTE kControlFrame = 0xFF;
// Byte 1 of the control frame that resets the synthesiser; 0xFF 0xFF ends an utterance.
constexpr BYTE kResetCommand = 0xFF;
// Byte 1 of the control frame that selects the excitation waveform (the letter "e").
constexpr BYTE kWaveformCommand = 0x65;

// A silent one-period frame of `period` samples.
constexpr SynthFrame MakeStopFrame(BYTE period)
{
    SynthFrame f{};
    f[0] = kStopFrameKind;
    f[3] = period;
    return f;
}

constexpr SynthFrame MakeEndFrame()
{
    SynthFrame f{};
    f[0] = kControlFrame;
    f[1] = kResetCommand;
    return f;
}
