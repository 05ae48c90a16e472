#pragma once
// What a language build brings to the sound side of the engine: the phoneme features of
// its inventory, the prosody tables of the durations pass, its default pitch level, and
// its voice: the diphone units with their frame records and the codebook of reflection
// coefficients. The voice tables (units, codebook and the measured amplitude targets) are
// written at build time by the voice builder (tools/voicebuild); the rest is the build's
// own. All tables are read-only.
//
// Invariants (checked by VoicePackTest): every unit code a phoneme pair of the build can
// produce has a non-zero UnitIndex entry; a unit's records end within 40 bytes of its
// offset, and every coefficient word indexes an entry of the codebook.

#include "platform/kernel/BaseTypes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace feature {
constexpr BYTE kConsonant = 0x01;
constexpr BYTE kStop = 0x02;
constexpr BYTE kVoiced = 0x04;
// Russian: palatalised; German: back vowel.
constexpr BYTE kPalatal = 0x08;
constexpr BYTE kBack = 0x08;
// Russian: affricate; German: tense vowel.
constexpr BYTE kAffricate = 0x10;
constexpr BYTE kTense = 0x10;
constexpr BYTE kNasal = 0x20;
constexpr BYTE kFricative = 0x40;
constexpr BYTE kVowel = 0x80;
} // namespace feature

// Which prosody segments of a phoneme come before the unit it ends and which after it: the
// parts 0 .. head - 1 belong to the unit that pairs it with the phoneme before, the parts
// firstTail .. firstTail + tail - 1 to the unit that pairs it with the phoneme after.
struct PartLayout {
    BYTE head;
    BYTE firstTail;
    BYTE tail;
};

// How many parts a phoneme with this layout has: its head's or its tail's end, whichever
// is later.
constexpr int PartCount(const PartLayout& layout)
{
    return std::max<int>(layout.head, layout.firstTail + layout.tail);
}

using CodebookEntry = std::array<std::uint32_t, 10>;

struct VoicePack {
    // Unit code = previous phoneme x unitFactor + phoneme (52 Russian, 56 German).
    int unitFactor;
    // The pitch level of the default pitch range (2 Russian, 3 German).
    std::int8_t defaultPitchLevel;
    // Features by phoneme code (0 for every code that is no phoneme).
    const std::array<BYTE, 256>& features;
    // Segment layout by phoneme code 1 .. unitFactor.
    std::span<const PartLayout> parts;
    // Two rows of six signed targets per phoneme code (row 0 before a vowel): start targets
    // of parts 0-2, then their end targets; 127 is no target.
    std::span<const std::array<std::int8_t, 6>> segmentTargets;
    // Per cent of the unit durations by phoneme code and part.
    std::span<const std::array<WORD, 3>> vowelBase;
    std::array<BYTE, 9> markScale;
    std::array<SHORT, 9> markAdd;
    // Added to the vowel percentage, by phoneme code.
    std::span<const std::int8_t> vowelAdd;

    std::span<const WORD> unitIndex;
    std::span<const BYTE> unitData;
    std::span<const CodebookEntry> codebook;

    BYTE Features(BYTE code) const { return features[code]; }
    const std::array<std::int8_t, 6>& Targets(BYTE code, bool beforeVowel) const
    {
        return segmentTargets[code * 2 + (beforeVowel ? 0 : 1)];
    }
};
