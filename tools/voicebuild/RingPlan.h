#pragma once
// The synthesis driver's ring of frame records, and record counts that keep every unit
// sequence a voice can play within it.
//
// The driver copies a unit's records into a ring of ten slots, which holds at most nine,
// when it starts the unit or fetches it ahead. It fetches ahead at the start of a segment
// whose amplitude has no end target of its own: the amplitude glides on to the first later
// segment with a start or an end target, and every unit up to that segment's must then be
// in the ring, beside the records of the unit being played that are still to come (the
// segment's first record included: the segment starts before its record is taken). A
// fetch that would take the ring beyond nine records ends the phrase there.
//
// The ring condition: for every segment S of a unit U whose amplitude glides on into a
// later unit W, the records of U from S's first on plus all records of the units after U
// up to W are at most nine. A unit started with nothing fetched ahead holds at most five.
// (The records the voice builder writes glide to their own end sets, so the driver never
// has to look ahead for a successor record.)
//
// Threading: build time and tests, one thread.

#include "tools/voicebuild/FrameReduction.h"

#include "speech/DriverState.h"
#include "speech/VoicePack.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace voicebuild {

constexpr int kRingRecords = DriverState::kRingSlots - 1;

// A prosody segment as the ring sees it: its records and whether its amplitude targets
// exist (the durations pass's 127 is none).
struct RingSegment {
    int records = 1;
    bool startTarget = true;
    bool endTarget = true;
};
using RingUnit = std::vector<RingSegment>;

// The most records the driver's ring holds at once while it plays `units` in order (a
// unit without segments takes no records). A glide past the last unit ends the count.
int RingPeak(const std::vector<RingUnit>& units);

// What the ring check needs of a voice.
struct RingVoice {
    int unitFactor = 0; // unit code = a * unitFactor + b
    int gap = 0;        // the phrase's end: no unit follows a unit (x, gap)
    std::span<const PartLayout> parts;
    // Two rows of six targets per code, as the voice stores them (row 0 before a vowel).
    std::span<const std::array<std::int8_t, 6>> targets;
    std::vector<bool> vowel;     // by code: the feature the durations pass reads
    std::vector<bool> vowelLike; // vowels, and the German j, r, R: their inner targets glide
    // By unit code, the records of its segments in the driver's order (the first phoneme's
    // tail parts, then the second's head parts); empty: the voice has no such unit.
    std::vector<std::vector<int>> records;
};

// Whether the durations pass glides a phoneme's inner targets as a vowel's: the vowels,
// and in German j, r and R.
bool GlidesAsVowel(bool vowel, std::string_view name, bool german);

// The targets the durations pass gives part `part` of phoneme `code` between `prev` and
// `next` (0: none): whether it has a start and an end target.
std::pair<bool, bool> SegmentTargets(const RingVoice& voice, int code, int part, int prev, int next);

// A reachable stretch whose ring would hold more than the limit: the units' codes in
// order, the segment of the first unit where the glide starts, the records the ring
// would hold, and one phoneme sequence that plays it (the phoneme before the first unit
// first).
struct RingOverrun {
    std::vector<int> units;
    int segment = 0;
    int records = 0;
    std::vector<int> phonemes;
};

// Every distinct stretch of units beyond `limit` that some sequence of the voice's units
// plays: each unit (a, b) after every unit (x, a) the voice has, followed by every (b, c).
std::vector<RingOverrun> RingOverruns(const RingVoice& voice, int limit = kRingRecords);

// Takes records off the segments of `units` (by unit code, the segments in the driver's
// order, as FitUnit left them) until no stretch of `voice` overruns the ring: of each
// overrun's segments that have records to spare, the one whose records are shortest gives
// one (a vowel's counted twice as long, so that consonants give theirs first). The
// voice's records are filled in from `units`. Returns the records taken.
int FitRing(std::vector<std::vector<SegmentRecords>>& units, RingVoice& voice);

// The records of each segment of a stored unit, read from its bytes at `offset`
// (`segments` of them); empty where the bytes run out or leave the format.
std::vector<int> StoredSegmentRecords(std::span<const std::uint8_t> data, size_t offset, int segments);

// The ring view of a stored voice: its own targets and units (German: j, r and R glide
// as vowels do).
RingVoice StoredRingVoice(const VoicePack& voice, const std::string_view* names, int gap, bool german);

} // namespace voicebuild
