#pragma once
// The synthesis driver: turns the units of one phrase into synthesiser frames of one
// pitch period each. It fetches each unit's frame records from the voice, gives every
// record its duration, interpolates the reflection coefficients from a record's start
// set to its end set, glides the pitch from target to target and the amplitude from
// segment target to segment target, inserts the short gaps where voicing starts or stops,
// and carries out the embedded commands "e", "g", "r", "u" and "v".
//
// Every internal failure (a missing unit, segment, record or pitch target, a full ring, a
// record sequence outside the format) ends the phrase with one stop frame; nothing is
// reported. Threading: the speaking thread only.

#include <cstdint>

struct SynthContext;

namespace synthesis_driver {

void Run(SynthContext& context);
void ResetVoice(SynthContext& context);
void ResetLists(SynthContext& context);
void SetRate(SynthContext& context, int rate);
void FailureStop(SynthContext& context);
// Finishes the frame under construction and hands it to the frame queue.
void QueueFrame(SynthContext& context);

} // namespace synthesis_driver
