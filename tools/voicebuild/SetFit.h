#pragma once
// The coefficient sets at a segment's record edges, fitted to the whole segment. The
// driver plays a record by moving the reflection coefficients from its start set towards
// its end set, each pitch period by P / (P + 3/4 of the record's rest) of the remaining
// distance, and the next record of the same voicing glides on from that end set: the
// records of a stretch share their edge sets as knots. Sets sampled by one analysis
// window at each edge, its centre kept inside the phone, miss what the segment does
// between them and near the phone's ends. Here the segment is analysed densely, and the
// knots are chosen by least squares so that the trajectory the driver plays through them
// comes closest to the dense frames.

#include "tools/voicebuild/Signal.h"

#include <vector>

namespace voicebuild {

struct SetFitSettings {
    // Off: every record edge takes the set analysed there.
    bool enabled = false;
    // The spacing of the dense frames (ms).
    double frameMs = 5;
    // The least share of a dense frame's window that lies inside its phone: 1 keeps the
    // window inside (as the edge analysis does), 0.5 lets its centre reach the phone's
    // ends, where the transitions into the neighbours lie.
    double insideShare = 1;
    // The pitch period (samples) the driver's steps are modelled with.
    double period = 88;
    // The trajectory between two knots: the driver's per-period steps, or a straight
    // line over the record.
    bool driverSteps = true;
    // Each frame's coefficient d weighs 1 / (1 - k_d^2): a distance in the reflection
    // coefficients so weighted approximates one in the log-area ratios, where a change
    // near |k| = 1 moves the spectrum most.
    bool areaWeights = true;
    // The fit among the frames' line spectral frequencies instead (evenly weighted): a
    // mean of line spectra keeps each formant's peak within its pair of frequencies,
    // where a mean of reflection coefficients may widen or move it.
    bool lineSpectra = false;
    // How strongly each knot is held to the frame nearest its edge, relative to one
    // frame's weight: keeps a knot that few frames see (a record shorter than a period
    // is played at its start set only) where the recording puts it.
    double anchor = 0.05;
    // Each knot's coordinates within the range the stretch's frames take: a glide fitted
    // through frames that lie inside its records reaches beyond them at the records'
    // ends, into filters that no frame has.
    bool withinFrames = false;
    // The largest magnitude a fitted coefficient may take (the analysis's own bound).
    double bound = 0.985;
};

// A dense frame: its time (samples, on the cut's timeline) and its analysed set.
struct TimedSet {
    double at = 0;
    Reflection k{};
};

// A record of a stretch: its span of the recording [from, to) and how long the driver
// plays it (samples).
struct GlideRecord {
    double from = 0;
    double to = 0;
    double played = 0;
};

// The share of the way from a record's start set to its end set that the driver has
// gone in the period that plays the point `share` (0..1) of a record played `played`
// samples long with periods of `period`: 0 in the record's first period, 1 in its last
// (the driver reaches the end set once a period is all that is left).
double DriverShare(double share, double played, double period);

// The share of the way at `at` (samples) within a record: the driver's, or linear.
double GlideShare(const GlideRecord& record, double at, const SetFitSettings& settings);

// The trajectory through `knots` (records.size() + 1 sets: the first record's start set,
// then every record's end set) at time `at`, clamped to the records' span.
Reflection Trajectory(const std::vector<GlideRecord>& records, const std::vector<Reflection>& knots, double at,
                      const SetFitSettings& settings);

// The knots (records.size() + 1 sets) whose trajectory comes closest to the frames in
// the weighted least squares of the settings, each coefficient within the bound. The
// records must follow each other without gaps; frames outside them count at the nearer
// end.
std::vector<Reflection> FitKnots(const std::vector<TimedSet>& frames, const std::vector<GlideRecord>& records,
                                 const SetFitSettings& settings);

// The mean over the frames and coefficients of the squared difference between the
// frames' reflection coefficients and the trajectory through `knots`, weighted as the
// fit among the coefficients weighs them (whatever domain the settings fit in).
double TrajectoryError(const std::vector<TimedSet>& frames, const std::vector<GlideRecord>& records,
                       const std::vector<Reflection>& knots, const SetFitSettings& settings);

} // namespace voicebuild
