#pragma once
// The sound-side tables of a language build that are the build's own (not measured from
// a voice): phoneme features, segment layouts, the durations pass's tables and the
// amplitude-target rows that are fixed for the build. The voice builder reads the same
// tables to cut its units, so the units always cover the segments the durations pass
// gives them.

#include "speech/VoicePack.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct TargetRow {
    std::string_view name;
    std::array<std::int8_t, 6> beforeVowel;
    std::array<std::int8_t, 6> otherwise;
};

struct SoundTables {
    int unitFactor;
    std::int8_t defaultPitchLevel;
    const std::array<BYTE, 256>& features;
    std::span<const PartLayout> parts;
    std::span<const std::array<WORD, 3>> vowelBase;
    std::array<BYTE, 9> markScale;
    std::array<SHORT, 9> markAdd;
    std::span<const std::int8_t> vowelAdd;
    // Rows of SegmentTargets that the build fixes; the voice builder measures the others.
    std::span<const TargetRow> fixedTargets;
};

const SoundTables& RussianSoundTables();
const SoundTables& GermanSoundTables();
