#pragma once
// The lists that prosody hands to the synthesis driver for one phrase, and the prosody
// state that links phrases: the unit list (diphone units and embedded commands), the
// segment list (durations and amplitude targets), the pitch target queue and the pitch
// range with its ladder of levels.
//
// Invariants: unitCount <= kUnits, segmentCount <= kSegments, targetCount <= kTargets;
// the read indices never pass their counts; every value of the pitch range lies in
// 40..600 and pitchLevel in -3..10. Threading: the speaking thread only.

#include "platform/kernel/BaseTypes.h"

#include <array>
#include <cstdint>

// A unit of the unit list; a command when unitCode has any of its top four bits set.
struct UnitRef {
    std::int16_t segmentCount = 0;
    // -1 until the driver fetches the unit; a command's two values.
    std::int16_t duration = -1;
    std::int16_t voicedDuration = -1;
    WORD unitCode = 0;
};

constexpr WORD kCommandUnit = 0xF000;
constexpr std::int8_t kNoTarget = 127;

struct ProsodySegment {
    // Phoneme x 3 + part - 3.
    BYTE segmentCode = 0;
    // Per cent / 2; the driver scales the record durations by factor / 64.
    BYTE durationFactor = 0;
    std::int8_t startTarget = kNoTarget;
    std::int8_t endTarget = kNoTarget;
    // Samples, -1 until the driver fetches the segment's unit.
    std::int16_t duration = -1;
};

struct PitchTarget {
    // 2 ordinary, 1 the phrase's last.
    BYTE kind = 0;
    // Samples.
    BYTE period = 0;
    // Units to the next target, and where in the last of them it lies (85ths).
    std::int16_t unitsAhead = 0;
    std::int16_t offset = 0;
};

struct PitchRange {
    static constexpr int kLevels = 14;
    std::int16_t baseF0 = 80;
    std::int16_t topF0 = 100;
    std::int16_t highF0 = 160;
    std::int16_t highF0Saved = 160;
    std::int8_t pitchLevel = 2;
    std::int8_t declination = 0;
    // Levels -3 .. 10.
    std::array<std::int16_t, kLevels> levels{};

    std::int16_t& Level(int level) { return levels[level + 3]; }
    std::int16_t Level(int level) const { return levels[level + 3]; }
};

struct ProsodyState {
    static constexpr int kUnits = 160;
    static constexpr int kSegments = 400;
    static constexpr int kTargets = 64;

    std::array<UnitRef, kUnits> units{};
    int unitCount = 0;
    int unitRead = 0;
    std::array<ProsodySegment, kSegments> segments{};
    int segmentCount = 0;
    int segmentConsumed = 0;
    std::array<PitchTarget, kTargets> targets{};
    int targetCount = 0;
    int targetRead = 0;
    BYTE pendingSegments = 0;
    // The phoneme the next phrase's first unit pairs with.
    BYTE carriedPhoneme = 52;
    // The final level of the previous phrase when it did not end in a pause, else 0.
    BYTE finalLevelCarry = 0;
    // A list overflowed while prosody ran: the driver ends the phrase with a stop frame.
    bool failed = false;
    PitchRange range;
};
