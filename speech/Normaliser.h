#pragma once
// The text normaliser: a table-driven state machine over the characters of the input
// reader that consumes one unit of text per pass (a word, a number, a run of blanks, a
// punctuation character...) and appends what can be spoken to the normaliser's output:
// words as lower-case letters, whatever is read rather than transcribed as phoneme
// strings, punctuation as characters, inline commands as command records.
// Threading: the speaking thread only.

struct SynthContext;

// One unit: -1 when the input is at its end, else 1.
int NormaliseUnit(SynthContext& context);
