#pragma once
// The prosody passes over a closed phrase: allophones and intonation marks (run when the
// phrase is spoken), then durations with amplitude targets and the pitch contour (run by
// the synthesis driver at the start of the phrase), and the pitch-range operations that
// the inline commands and the engine reset use.

#include "platform/kernel/BaseTypes.h"

#include <cstdint>

struct SynthContext;
struct PitchRange;
struct CommandValues;

namespace prosody {

// Leaves that part of the pitch range unchanged.
constexpr int kKeep = -107;

void Accents(SynthContext& context);
void Allophones(SynthContext& context);
void Intonation(SynthContext& context);

// Durations and amplitude targets, then the pitch contour.
void Phrase(SynthContext& context);
void Durations(SynthContext& context);
void Contour(SynthContext& context);

void SetPitchRange(SynthContext& context, int base, int topOffset, int level, int highOffset);
void BuildLadder(SynthContext& context);
void AdjustForPhrase(SynthContext& context, int a, int b);
void Declination(SynthContext& context);
// A pitch command of a command record ("D", "P", "f", "h", "l", "v"); others do nothing.
void PitchCommand(SynthContext& context, BYTE letter, std::int16_t value1, std::int16_t value2);
// The pitch period of a level, held within the 20..255 samples a target can carry.
int LevelPeriod(const PitchRange& range, int level);

} // namespace prosody
