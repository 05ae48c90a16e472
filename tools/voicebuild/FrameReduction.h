#pragma once
// How a segment's analysed frames are reduced to the unit format's records. A record
// glides the coefficients from its start set to its end set, and a unit holds at most 40
// bytes: a record that brings its own start set takes 5, one that glides on from the set
// before it 3, a silent one 1; the driver's ring holds fewer than ten records at a time.
// The records of a segment divide it evenly; their sets are analysed at the records'
// edges.

#include <utility>
#include <vector>

namespace voicebuild {

struct RecordSettings {
    // The longest a record may be (ms), as far as the unit's 40 bytes allow; 0: one
    // record, two for a segment beyond 45 ms.
    double recordMs = 0;
    // Samples the driver adds to every record, rounding it up to whole pitch periods
    // (about half the typical period): each record beyond the count of the default rule
    // is stored that much shorter, so that more records do not lengthen the segment.
    double roundingSamples = 0;
    // The rounding is taken off voiced records only: the driver plays unvoiced records in
    // frames of their own fixed length, and a release stored shorter plays short.
    bool roundVoicedOnly = false;
    // The most records a unit of shorter records may take.
    int unitRecords = 6;
    // Units of shorter records give up records where a sequence of units would hold more
    // than the driver's ring does (RingPlan.h); off: every unit keeps unitRecords, and
    // some phrases stop where their units overrun the ring. The German voice's units of
    // up to 5 records overrun it nowhere, so none gives one up there.
    bool ringPlan = true;
};

// The records of a segment of `samples` at `rate` under the default rule.
int DefaultRecordCount(int samples, int rate);

// The records of a segment of `samples` at `rate`: the default rule's count, or enough
// for records of at most settings.recordMs (at least the default count).
int RecordCount(int samples, int rate, const RecordSettings& settings);

// `count` spans dividing [from, to) evenly, in order.
std::vector<std::pair<int, int>> RecordSpans(int from, int to, int count);

// A segment of a unit as the byte budget sees it.
struct SegmentRecords {
    int count = 1;        // records wanted
    int samples = 0;      // the segment's length
    bool silent = false;  // one silent record of 1 byte
    bool fixed = false;   // a burst and its voiced part: two records of their own
    bool vowel = false;   // a vowel's part: its records are given up last (RingPlan.h)
};

// Bytes the unit's records take at most: every segment's first record counted with its
// own start set, a fixed segment's both.
int UnitBytes(const std::vector<SegmentRecords>& segments);

// Records of the unit (a fixed segment counts two, a silent one one).
int UnitRecords(const std::vector<SegmentRecords>& segments);

// Takes records off the segments whose records are shortest until the unit fits
// `maxBytes` and `maxRecords` (never below one record a segment). The driver's ring of
// records holds the records of the unit it fetches beside those still to be played.
void FitUnit(std::vector<SegmentRecords>& segments, int maxBytes, int maxRecords);

// The stored lengths of a segment's records: each record beyond `defaultCount` made
// `roundingSamples` shorter in all, shared evenly, every record at least one sample.
std::vector<double> CompensatedLengths(const std::vector<double>& lengths, int defaultCount, double roundingSamples);

} // namespace voicebuild
