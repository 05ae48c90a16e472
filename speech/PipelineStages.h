#pragma once
// The stages of the utterance pipeline between the front end and the synthesiser, called
// in this order by RunUtterance.

#include "platform/kernel/BaseTypes.h"

struct SynthContext;
struct PhonemeWord;
struct TextPack;

// Voice parameters, rate, pitch and gain to their defaults; the token pipeline, the
// normaliser and the phrase state to their starting values.
void EngineReset(SynthContext& context);
// The synthesis driver's lists, frame template (a stop frame) and parameter tracks.
void PipelineReset(SynthContext& context);
// The module's abbreviation dictionary for the normaliser.
void SelectAbbreviations(SynthContext& context);
void ResetInputReader(SynthContext& context);
// The token rings and the phrase state.
void ResetTokenState(SynthContext& context);
void ResetFrameTemplate(SynthContext& context);
// Reads the normalised text phrase by phrase; at every phrase end runs prosody and the
// synthesis driver and waits until the frame queue has been synthesised. Returns 1 when
// a phrase was closed without being spoken, 0 at the end of the text or on abort.
int RunTokenLoop(SynthContext& context);
// Accents, intonation, durations, amplitude targets and the pitch contour of the phrase
// in the phrase buffer.
void RunProsody(SynthContext& context);
// Turns the phrase's units into synthesiser frames for the frame queue.
void RunSynthesisDriver(SynthContext& context);

// Transcription of one word of `length` letters (engine code, lower case) into `out`.
void Transcribe(SynthContext& context, const BYTE* letters, int length, PhonemeWord& out);
// Stress and vowel reduction of a word as it is written into the phrase buffer.
void StressAndReduce(SynthContext& context, PhonemeWord& word);

// How a word before stress and reduction stands in its phrase: without a vowel, leaning
// (its only vowel carries the unstressed mark "`" that the dictionary gives prepositions,
// the negation and conjunctions, so that they lean on a stressed word next to them; a
// German schwa beside it does not count as a vowel), or with a stress of its own.
enum class WordStress { kNoVowel, kLeaning, kOwn };
WordStress StressOf(const TextPack& pack, const PhonemeWord& word);
// A leaning word with no stressed word in its phrase to lean on carries the stress itself:
// its vowel's "`" becomes the main stress mark.
void StressLeaningWord(const TextPack& pack, PhonemeWord& word);
// German: writes a long word as its compound parts; false when it leaves the word to be
// written whole.
bool SplitCompound(SynthContext& context, const BYTE* word, int length);
