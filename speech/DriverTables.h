#pragma once
// The synthesis driver's read-only tables, equal in both language builds: the base
// durations of the record classes, voicing and excitation by excitation class, the
// record kinds that may follow a kind, 32 x log2 and 2^(y/32) for multiplying and
// dividing without division, and the gain correction that cancels a lattice filter's
// own gain.

#include "platform/kernel/BaseTypes.h"

#include <array>
#include <cstdint>

namespace driver_tables {

extern const std::array<std::int16_t, 16> DurationClasses;
extern const std::array<BYTE, 8> VoicedByClass;
extern const std::array<BYTE, 8> ExcitationByClass;
extern const std::array<std::int16_t, 8> SuccessorMask;
// Frame-record sizes by kind (kinds 6 and 7 take no bytes beyond the first).
extern const std::array<BYTE, 8> RecordSize;

// L(x) ~ 32 log2 x and E(y) ~ 2^(y/32), read through a guard: a negative 16-bit argument
// gives 0, one above 255 gives 255.
int L(int x);
int E(int y);
// ~ 256 x -log2(1 - k^2), k = (byte as signed) / 128.
std::int16_t GainCorrection(BYTE b);

} // namespace driver_tables
