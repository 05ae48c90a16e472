#pragma once
// Word ends that fade. A recorded word before a pause dies away over its last tens of
// milliseconds; the driver plays a segment towards its end target and then stops, so a
// word whose last consonant keeps its level to the end stops as abruptly as a closure,
// and is heard with a final stop it does not have (most often k).
//
// Threading: build time, one thread.

#include "speech/SoundTables.h"
#include "tools/voicebuild/Corpus.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace voicebuild {

// Gives the last part of every consonant before `silence` (the codes below it are the
// phonemes) no end target of its own in row 1 (127: the driver glides on to the start
// target of the segment after it, a pause's 0 at a word's end). Rows the sound tables
// fix stay as they are.
void GlideConsonantEnds(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                        const std::string_view* names, int silence);

// Lowers by `steps` (never below 0) the start target of the release (part 1) of the stop
// `name` in row 1, where no vowel follows: the release of a word-final stop cut at fixed
// shares of its phone holds the decaying end of the frication, whose noise through the
// ten coefficients is heard as a k. Rows the sound tables fix stay as they are.
void QuietenRelease(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                    const std::string_view* names, std::string_view name, int steps);

// Lowers by `steps` (never below 0) the end target of the last part of every vowel in
// row 1, where no vowel follows: the durations pass glides a vowel's tail from its middle
// to that target, so a word-final vowel dies away over its tail instead of stopping at
// its level before the pause. Rows the sound tables fix stay as they are.
void FadeVowelEnds(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                   const std::string_view* names, int silence, int steps);

// Whether the phone after `phone` in `phones` is the pause `silence` (an utterance's last
// phone is followed by none).
bool BeforePause(const std::vector<Phone>& phones, int phone, int silence);

} // namespace voicebuild
