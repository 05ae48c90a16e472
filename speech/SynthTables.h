#pragma once
// The synthesiser's read-only tables, equal in both language builds.

#include "platform/kernel/BaseTypes.h"

#include <array>

// Amplitude by gain index: 0 up to 15, then about doubling every 16 steps, 4095 from 208 on.
extern const std::array<SHORT, 256> GainTable;

// Pulses sampled sixteen times per output sample (ten output samples long).
constexpr int kFirstWaveform = 3;
constexpr int kWaveformCount = 5;
constexpr int kWaveformLength = 160;
extern const std::array<std::array<SHORT, kWaveformLength>, kWaveformCount> ExcitationWaveforms;

extern const std::array<SHORT, 32> NoiseTable;
