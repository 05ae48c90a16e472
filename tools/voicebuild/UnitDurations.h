#pragma once
// The durations stored in a voice's units. The durations pass scales each segment's
// stored durations by a factor of its own (a vowel's middle part by its stress), so one
// instance's durations, stored as cut, can come out far from the speaker's: a unit cut
// from an instance chosen for its spectrum may hold a phone half again as long as usual,
// and a reduced vowel whose middle the pass plays at a tenth is heard much shorter than
// the speaker says it. Here a segment keeps its instance's duration while that, played at
// the pass's typical factor, lies within bounds of the segment's share of the speaker's
// median duration of its phone, and is brought to the nearest bound otherwise. The
// segments of the phones a voice names (the fricatives and affricates, say) can be stored
// shorter by what the synthesis driver adds as it plays them, so that they are heard as
// long as their instances last: the driver rounds every record up to whole frames (a voiced one to whole
// pitch periods, a noise one to frames of fixed length) and puts a short gap where the
// voicing changes.
//
// Invariants: every stored length is at least one sample; the pieces of a segment keep
// their proportions. Threading: build time, one thread.

#include "tools/voicebuild/Corpus.h"

#include <map>
#include <string_view>
#include <vector>

namespace voicebuild {

struct DurationSettings {
    // The phone codes of the build by name, the number of codes, the silence unit's code
    // and, by code, whether it is a vowel.
    const std::string_view* names = nullptr;
    int codes = 0;
    int silence = 0;
    std::vector<bool> vowel;
    // The per cent the durations pass typically plays a vowel's middle part with, by name
    // (100 when not listed).
    std::map<std::string_view, int> middlePercent;
    // The voice's typical pitch period in samples: a voiced record lasts at least one.
    double period = 90;
    // A segment's played duration stays within these factors of its typical one.
    double low = 0.7;
    double high = 1.4;
    // By code, whether its segments are stored for the length they are heard (empty:
    // none); the driver's frame of noise and its gap where voicing changes, in samples.
    std::vector<bool> asPlayed;
    double noiseFrame = 104;
    double gap = 62;
};

// How the driver plays a segment's pieces: silent (as stored: the driver takes its gap out
// of a silent record), voiced or as noise, and whether the voicing changes where the
// segment starts (the driver puts its gap there).
struct Playback {
    bool silent = false;
    bool voiced = true;
    bool gapBefore = false;
};

class UnitDurations {
public:
    UnitDurations(const Corpus& corpus, DurationSettings settings);

    // The samples to store at 100 per cent for the pieces of segment `part` of a phone of
    // `code`, given the pieces' lengths as cut from an instance where the segment takes
    // `share` of the phone, played as `playback` says.
    std::vector<double> Stored(int code, int part, double share, const std::vector<double>& pieces,
                               const Playback& playback = {}) const;

    // The samples the driver adds on average to the stored length of a segment of
    // `pieces` records played as `playback` says: half a frame per record, and the gap.
    double DriverAdds(size_t pieces, const Playback& playback) const;

    // The speaker's median duration of a phone of `code` (seconds), away from pauses.
    double Median(int code) const { return median_[static_cast<size_t>(code)]; }

private:
    // The samples the segment is typically heard for.
    double Target(int code, int part, double share) const;
    int Percent(int code, int part) const;

    DurationSettings s_;
    double rate_;
    std::vector<double> median_;
};

} // namespace voicebuild
