#pragma once
// One utterance: the caller's text mapped into the engine's code, run through the
// pipeline into the voice instance's sample buffer, and played.

#include "speech/LanguagePack.h"
#include "speech/OutputDescriptor.h"
#include "speech/SynthContext.h"
#include "speech/WaveOutput.h"

// Result of RunUtterance without a text.
constexpr int kNoText = 3;

// The body of Say_TTS: maps `text` (null: nothing to map), runs the pipeline and plays the
// samples. Returns the player's result.
LONG SpeakText(SynthContext& context, VoiceInstance& instance, BYTE* text, const LanguagePack& pack,
               WaveOutput& output);

// Runs the pipeline over the mapped text; 3 without a text (nothing else is done), else 0.
int RunUtterance(SynthContext& context, const BYTE* mappedText, VoiceInstance& instance);
