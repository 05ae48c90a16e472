#pragma once
// Phone boundaries moved to where the recording's spectrum changes. The Russian
// recordings' labels lie on a 10 ms grid; a boundary placed inside the vowel or the
// consonant beside it makes the units cut there start or end with the wrong sound.
// A boundary between a vowel and a consonant is moved, within a reach of the label, to
// the strongest change of the band levels at which the low band (where the vowel's
// first formant and voicing lie) falls from the vowel into the consonant or rises from
// the consonant into the vowel.
//
// Threading: build time, one thread per call.

#include "tools/voicebuild/Corpus.h"

#include "speech/SoundTables.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace voicebuild {

constexpr int kBoundaryBands = 12;

// Levels (dB) of mel-spaced bands from 100 Hz to 0.46 of the rate, every 2 ms, over
// Hann windows of 12 ms; frame i is centred at i * hop samples.
struct BandTrack {
    int rate = 0;
    int hop = 0;
    std::vector<std::array<double, kBoundaryBands>> bands;
    // The level of 100-900 Hz alone.
    std::vector<double> low;
    // Half the window (seconds): a frame centred nearer than this to a time holds sound
    // from both sides of it.
    double halfWidth = 0;
};

BandTrack TrackBands(const std::vector<float>& x, int rate);

// How far the band levels of the frames centred in the `halfWindow` seconds after `t`
// differ from those of the same span before it: the RMS over the bands of the difference
// of their mean levels (dB). The spans leave out the frames that straddle `t`: a frame
// of loud and quiet sound has nearly the loud sound's level in dB, which would move the
// strongest change towards the quiet side.
double SpectralChange(const BandTrack& track, double t, double halfWindow);

// The mean low-band level after `t` less that before it (dB), over the same spans.
double LowBandStep(const BandTrack& track, double t, double halfWindow);

struct BoundarySearch {
    // How far a boundary may move from its label, each way (seconds; 0: not at all).
    double reach = 0.02;
    // The spans before and after a candidate whose band levels are compared.
    double halfWindow = 0.01;
    // The shortest a phone may become.
    double shortestPhone = 0.015;
    // From the strongest change the boundary moves on towards the vowel while the change
    // stays at least this share of the strongest.
    double plateau = 0.95;
    // A boundary moves to the strongest change only where that is this much stronger
    // (dB) than the change at its label (near a weak change, a liquid's, the strongest
    // one within reach is often another phone's); otherwise it moves on from its label
    // towards the vowel as from the strongest.
    double strongerBy = 3;
};

// The time within [from, to] (and within the reach of `labelled`), on a grid of the
// track's frame step through `labelled`, of the strongest spectral change whose low band
// steps the way `direction` says (+1 rises into a vowel, -1 falls out of one), moved on
// towards the vowel while the change stays within `plateau` of it; `labelled` when no
// candidate steps that way.
double StrongestChange(const BandTrack& track, double labelled, double from, double to, int direction,
                       const BoundarySearch& search);

// Which way the low band steps across the boundary of two phones, by their best codes
// (+1 rises, -1 falls, 0: the boundary stays where it is labelled).
using BoundaryDirection = std::function<int(int before, int after)>;

// The boundaries between a vowel and a consonant or pause by the sound tables' features:
// into the vowel the low band rises, out of it it falls. A stop or (Russian) affricate
// before a vowel keeps its label (the strongest change there is the release's burst,
// which belongs to the consonant), and so does every boundary of the glide j (whose
// change is too weak and slow to mark one), of two vowels or of two consonants.
BoundaryDirection VowelBoundaryDirection(const SoundTables& tables, const std::string_view* names, bool german);

// Moves each boundary `direction` gives a way for to the strongest change near its label,
// keeping every phone at least `shortestPhone` long; a stop's release (Phone::release)
// that no longer lies inside its phone is dropped. Returns the boundaries moved.
int RefineBoundaries(UtteranceInfo& utterance, const std::vector<float>& x, int rate,
                     const BoundaryDirection& direction, const BoundarySearch& search);

} // namespace voicebuild
