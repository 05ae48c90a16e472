#pragma once
// Level offsets of phonemes' parts. The targets the build derives from the recorded levels
// set what the synthesiser's gain starts and ends a segment at, but what a segment is heard
// at also depends on what the engine does between them: the driver glides the amplitude
// from the neighbour's target, short segments never reach their own, and the filters'
// gain correction steps. Played against the recordings, the parts of some phonemes are
// heard consistently louder or softer than their recorded level beside the reference
// vowel; each such part's derived targets move by the opposite of that offset.
//
// Threading: build time, one thread.

#include "speech/SoundTables.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace voicebuild {

// How much louder (dB, negative: softer) the segments of phoneme `name`'s part `part`,
// played in `row` (0: a vowel follows the phoneme, 1: otherwise), were heard than their
// recordings, relative to the reference vowel's steady part.
struct PartLevelOffset {
    std::string_view name;
    int row = 1;
    int part = 0;
    double db = 0;
};

// One target step in dB: two gain steps of 1/16 octave of amplitude each.
double DbPerTargetStep();

// Moves the start and end targets of every listed part by the nearest whole number of
// target steps to minus its offset, within 0 to 110. Rows the sound tables fix, targets
// without a value of their own (127) and parts the phoneme does not have stay as they are.
void OffsetPartLevels(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                      const std::string_view* names, const std::vector<PartLevelOffset>& offsets);

// Gives the head of every vowel (part 0) the start target of the vowel's steady part
// (part 1's end target) in both rows. The driver steps the amplitude once a frame and never
// on a record's first, so a short vowel of one or two records a part stays at the level
// its head starts at (the head's target, lower than the middle's, less what the durations
// pass takes off after a consonant). Rows the sound tables fix stay as they are.
void StartVowelsAtMiddle(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                         const std::string_view* names);

} // namespace voicebuild
