#pragma once
// The level limit of the segments whose amplitude targets the sound tables fix (the
// stressed vowels that set the voice's level). Their targets cannot come down, so how loud
// they play lies in the codebook entries their records take alone: pulsed at a fixed
// target, an entry whose filter concentrates the pulse's energy in a short peak (a bright
// spectrum with damped formants) passes a quarter of the range however the other limits
// lower the targets around it. And the driver glides the coefficients from one record's
// set to the next, so a filter between two entries that each keep the limit can still pass
// it.
//
// Here each voiced record word of a fixed segment is checked as the synthesiser plays it
// at the segment's highest target: its entry pulsed steadily, and where glideSteps is set
// also the glides from the set before it (the previous record's, or at a unit's start the
// last of every unit that can come before it, where that is a fixed segment's too) and on
// to the next record's, played period by period. A word beyond the limit takes, of the
// entries nearest to it by log-area ratios (where formantShare is set, only those that
// keep its first two formants), the first that keeps it within, else the one that plays
// it least loud. The words change in the units' bytes: no other segment's entries move,
// and the codebook stays as it is.
//
// Build time only; the tables are read by several threads at once while the peaks are
// measured, and changed only between those measurements.

#include "tools/voicebuild/VoiceBuilder.h"

#include "speech/SoundTables.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace voicebuild {

// The highest sample the engine's synthesiser gives a filter of reflection coefficients
// k (in the codebook's scale, 128 = 1.0; rounded to it as the codebook holds them) pulsed
// steadily at the gain of amplitude `target` (the driver's gain offset less the filter's
// gain correction), over pitch periods of 60 to 134 samples in steps of `periodStep`.
int SteadyPeak(const std::array<double, 10>& k, int target, int periodStep = 2);

struct FixedEntryLimitSettings {
    // The highest steady sample a fixed segment's word may give (0: no limit). The
    // driver's amplitude holds the fixed target, but a record's first periods ring with
    // the set before it: a margin under a quarter of the range (8,191) takes that up.
    int limit = 0;
    // Entries looked at for a word beyond the limit, nearest first (0: every entry).
    int candidates = 0;
    // Where > 0, only entries whose first two formants (as the pulse through them plays
    // them at `rate`) lie within this share of those of the word's own entry.
    double formantShare = 0;
    int rate = 10800;
    // Steps of each glide between two sets, one pitch period each, played after the first
    // set has settled and before the second holds: the ringing that a change of the
    // coefficients and of the gain leaves in the lattice is measured with them (0: the
    // glides are not checked, each word's entry only).
    int glideSteps = 0;
    int threads = 4;
};

struct FixedEntryLimitResult {
    int wordsChanged = 0;
    // Words still beyond the limit: no candidate kept it.
    int wordsBeyond = 0;
};

FixedEntryLimitResult LimitFixedTargetEntries(const SoundTables& tables, const std::string_view* names,
                                              const FixedEntryLimitSettings& settings, BuiltVoice& voice);

} // namespace voicebuild
