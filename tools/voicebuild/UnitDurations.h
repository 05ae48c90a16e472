#pragma once
// The durations stored in a voice's units. The durations pass scales each segment's
// stored durations by a factor of its own (a vowel's middle part by its stress), so one
// instance's durations, stored as cut, can come out far from the speaker's: a unit cut
// from an instance chosen for its spectrum may hold a phone half again as long as usual,
// and a reduced vowel whose middle the pass plays at a tenth is heard much shorter than
// the speaker says it. Here a segment keeps its instance's duration while that, played at
// the pass's typical factor, lies within bounds of the segment's share of the speaker's
// median duration of its phone, and is brought to the nearest bound otherwise.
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
};

class UnitDurations {
public:
    UnitDurations(const Corpus& corpus, DurationSettings settings);

    // The samples to store at 100 per cent for the pieces of segment `part` of a phone of
    // `code`, given the pieces' lengths as cut from an instance where the segment takes
    // `share` of the phone.
    std::vector<double> Stored(int code, int part, double share, const std::vector<double>& pieces) const;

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
