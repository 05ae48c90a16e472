#include "tools/voicebuild/VoiceBuilder.h"

#include "tools/voicebuild/BoundaryRefinement.h"
#include "tools/voicebuild/Codebook.h"
#include "tools/voicebuild/EndFades.h"
#include "tools/voicebuild/FixedEntryLimit.h"
#include "tools/voicebuild/LevelLimit.h"
#include "tools/voicebuild/LineSpectrum.h"
#include "tools/voicebuild/PreEmphasis.h"
#include "tools/voicebuild/RingPlan.h"
#include "tools/voicebuild/SetFit.h"
#include "tools/voicebuild/Signal.h"
#include "tools/voicebuild/VowelEdges.h"
#include "tools/voicebuild/VoicingOnset.h"
#include "tools/voicebuild/VowelEntries.h"

#include "speech/DriverTables.h"
#include "speech/LpcSynthesiser.h"
#include "speech/SynthTables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace voicebuild {

namespace {

using namespace feature;

constexpr int kCodebookSize = 500;
constexpr int kMaxUnitBytes = 40;
// Samples of a record of base duration 1 at 100 per cent (factor 50 of 64, x 53 / 4).
constexpr double kSamplesPerClassStep = 50.0 / 64.0 * 53.0 / 4.0;

enum class Voicing { Silent, Voiced, Unvoiced, BurstThenVoiced };

struct Instance {
    int utt = -1;
    int phone = -1; // index of the first phone of the pair (or of the phone alone)
    double score = 1e9;
    explicit operator bool() const { return utt >= 0; }
};

// One piece of a segment: a record to be.
struct Piece {
    int cls = 1;
    bool silent = false;
    bool voiced = true;
    int startVector = -1;
    int endVector = -1;
    // The samples of the recording the piece was cut from.
    int from = 0, to = 0;
};

struct SegmentResult {
    std::vector<Piece> pieces;
};

// Where a segment of a unit comes from.
struct SegmentSource {
    int utt;
    int phone;
    int code; // the code the segment is cut for (a twin's code where one stands in)
    int part;
    bool operator<(const SegmentSource& o) const
    {
        return std::tie(utt, phone, code, part) < std::tie(o.utt, o.phone, o.code, o.part);
    }
};

class Builder {
public:
    Builder(const Corpus& corpus, const Language& language) : c_(corpus), l_(language), t_(language.tables)
    {
        n_ = t_.unitFactor;
        const double vowelMu = language.vowelPreEmphasis >= 0 ? language.vowelPreEmphasis : language.voicedPreEmphasis;
        vowelFilter_ = PreEmphasisFilter(language.pulseInverseOrder, vowelMu);
        voicedFilter_ = PreEmphasisFilter(language.pulseInverseOrder, language.voicedPreEmphasis);
        if (language.shelfCornerHz > 0) {
            const double vowelRise = language.shelfVowelRise >= 0 ? language.shelfVowelRise : language.shelfRise;
            vowelFilter_ = Cascade(vowelFilter_, HighShelf(corpus.rate, language.shelfCornerHz, language.shelfEmphasis,
                                                           vowelRise, language.shelfHalfLength));
            voicedFilter_ = Cascade(voicedFilter_, HighShelf(corpus.rate, language.shelfCornerHz,
                                                             language.shelfEmphasis, language.shelfRise,
                                                             language.shelfHalfLength));
        }
    }

    BuiltVoice Run();

private:
    BYTE F(int code) const { return t_.features[static_cast<size_t>(code)]; }
    const PartLayout& Layout(int code) const { return t_.parts[static_cast<size_t>(code)]; }
    bool IsVowel(int code) const { return (F(code) & kVowel) != 0; }
    bool IsVoicelessStop(int code) const { return (F(code) & kStop) && !(F(code) & kVoiced); }
    bool Is(int code, std::string_view name) const { return l_.names[code] == name; }
    // Whether phone j of an utterance follows a phone that can stand for a vowel.
    bool AfterVowel(const std::vector<Phone>& phones, size_t j) const
    {
        return j > 0 && !phones[j - 1].codes.empty() && IsVowel(phones[j - 1].codes[0]);
    }

    double Duration(const Phone& p) const { return p.end - p.start; }
    void ScoreVowels();
    void IndexInstances();
    std::vector<int> Twins(int code) const;
    std::vector<SegmentSource> Plan(int a, int b, BuiltVoice& out);
    int VoicedFrom(const std::vector<float>& x, const SegmentSource& s, int from, int to, Voicing v) const;
    std::pair<double, double> PartSpan(int code, int part, const Phone& p) const;
    Voicing VoicingOf(int code, int part) const;
    Playback PlaybackOf(const SegmentSource& s, Voicing v) const;
    SegmentResult Cut(const std::vector<float>& x, const SegmentSource& s);
    int Vector(const std::vector<float>& x, int centre, const Phone& p, bool voiced);
    // Where the analysis window of a frame wanted at `centre` of phone p lies: with at
    // least insideShare of it within the phone, and away from a closure or pause it would
    // reach into.
    int FrameCentre(const std::vector<float>& x, int centre, const Phone& p, double insideShare) const;
    // The first two formants the filter analysed at each record edge of the given parts
    // of vowel phone p plays (as Cut places the records and Vector the frames).
    std::vector<FormantPair> EdgeFormants(const std::vector<float>& x, const Phone& p, int code, int firstPart,
                                          int parts) const;
    Reflection FrameAt(const std::vector<float>& x, int centre, const Phone& p, bool voiced) const;
    int Store(const Reflection& k, const Phone& p, bool voiced);
    void FitSets(const std::vector<float>& x, const Phone& p, std::vector<Piece>& pieces, size_t first, size_t last);
    Reflection VoicedAnalysis(const std::vector<float>& x, int centre, int width, bool vowel) const;
    void Codebook(BuiltVoice& out);
    void Targets(BuiltVoice& out);
    std::vector<std::array<std::int8_t, 6>> PlannedTargets() const;
    RingVoice PlanningRing(std::span<const std::array<std::int8_t, 6>> targets) const;
    void LimitEntryPeaks(BuiltVoice& out, const std::vector<std::vector<SegmentSource>>& plans);
    void LimitUnitPeaks(const std::vector<std::vector<SegmentSource>>& plans, BuiltVoice& out);
    struct UnitEnding {
        int vector; // -1: silence
        int target;
    };
    std::vector<double> UnitPeaks(const BuiltVoice& out, int first, const std::vector<SegmentSource>& plan,
                                  const UnitEnding& before, double scale, int period,
                                  std::pair<int, int> instead = {-1, 0}) const;
    int HighestTarget(const BuiltVoice& out, int code, int part) const;
    int GlideTarget(const BuiltVoice& out, const std::vector<SegmentSource>& plan, size_t i) const;
    std::vector<BYTE> Encode(int first, const std::vector<SegmentSource>& segs, std::vector<int>* vectors = nullptr) const;
    bool GlidesIn(int first, const std::vector<SegmentSource>& segs) const;
    std::string DescribeSources(int a, int b, const std::vector<SegmentSource>& plan) const;

    const Corpus& c_;
    const Language& l_;
    const SoundTables& t_;
    int n_ = 0;
    // What the vowels' and the other voiced frames pass before their analysis.
    FirFilter vowelFilter_, voicedFilter_;
    std::vector<double> median_;
    // Extra cost of cutting from a vowel instance (utterance, phone) whose formants stray
    // from the vowel's typical ones, that the ten coefficients do not keep, or whose
    // filter is louder than the vowel's typical one.
    std::map<std::pair<int, int>, double> vowelCost_;
    // The same for the vowel's tail, where heads and tails are told apart.
    std::map<std::pair<int, int>, double> vowelTailCost_;
    std::map<std::pair<int, int>, Instance> pairs_;
    std::vector<Instance> anyBefore_; // the phone followed by anything
    std::vector<Instance> anyAfter_;  // the phone preceded by anything
    std::map<SegmentSource, SegmentResult> cut_;
    // Records by segment where the voice takes more than the default rule's.
    std::map<SegmentSource, int> recordCount_;
    void PlanRecords(const std::vector<std::vector<SegmentSource>>& plans);
    std::vector<std::array<double, kOrder>> vectors_;
    std::vector<bool> vowelVector_; // whether vectors_[i] is a vowel's voiced frame
    std::vector<int> vectorCode_;   // the code of the phone vectors_[i] is analysed in (-1: none)
    // Measured levels by (code, row, part): sum of dB and count, and whether voiced.
    std::map<std::tuple<int, int, int>, std::pair<double, int>> levels_;
    std::map<std::tuple<int, int, int>, bool> levelVoiced_;
    // The analysed vectors of the segments behind each level, and whether they are voiced.
    std::map<std::tuple<int, int, int>, std::vector<std::pair<int, bool>>> levelVectors_;
    std::vector<int> codebookIndex_;
    double FilterLevelDb(const std::array<std::int8_t, 10>& k, bool voiced) const;
    double SegmentFilterLevelDb(const std::tuple<int, int, int>& key, const BuiltVoice& out) const;
    mutable std::map<std::pair<size_t, bool>, std::optional<double>> entryLevel_;
    // Target steps added where the units are played for the unit peak limit.
    int margin_ = 0;
};

Reflection EntryReflection(const std::array<std::int8_t, 10>& entry)
{
    Reflection q{};
    for (size_t d = 0; d < kOrder; ++d)
        q[d] = entry[d] / 128.0;
    return q;
}

// The distance of two log-area-ratio vectors as the codebook weighs it: the lower
// coefficients shape the formants most.
double LarDistance(const std::array<double, kOrder>& x, const std::array<double, kOrder>& y)
{
    double sum = 0;
    for (size_t d = 0; d < kOrder; ++d)
        sum += (d < 4 ? 2.0 : 1.0) * (x[d] - y[d]) * (x[d] - y[d]);
    return sum;
}

void Builder::ScoreVowels()
{
    if (l_.vowelChoice <= 0)
        return;
    struct Measured {
        int utt, phone, code;
        FormantPair recorded;
        double lost; // how far the ten coefficients move the formants of its frames
        double level = 0; // the level its filter gives the pulse beyond the gain correction
        bool soft = false; // after a palatalised consonant (when heads and tails are told apart)
        // What the filters at the record edges of its head and of its tail play.
        std::vector<FormantPair> head{}, tail{};
    };
    // The frames a unit is cut from, against the formants the vowel should keep: a frame
    // whose first two formants merged plays another vowel, however typical the middle.
    const EdgeScoring edgeScoring{l_.vowelEdgeMergeCost, l_.vowelEdgeMergeRatio, l_.vowelEdgeFormants};
    const bool edges = edgeScoring.mergeCost > 0 || edgeScoring.formantWeight > 0;
    std::vector<Measured> all;
    struct Lists {
        std::vector<double> f1, f2, levels;
    };
    std::map<int, Lists> byCode;
    std::map<std::pair<int, bool>, Lists> byContext;
    const int width = c_.rate * l_.windowMs / 1000;
    for (size_t ui = 0; ui < c_.utterances.size(); ++ui) {
        const auto& phones = c_.utterances[ui].phones;
        std::vector<float> x;
        for (size_t j = 0; j < phones.size(); ++j) {
            const Phone& p = phones[j];
            if (p.codes.empty() || !IsVowel(p.codes[0]) || Duration(p) < l_.scoredVowelSeconds)
                continue;
            if (x.empty())
                x = c_.audio(ui);
            const int centre = static_cast<int>((p.start + p.end) / 2 * c_.rate);
            Measured m{static_cast<int>(ui), static_cast<int>(j), p.codes[0], Formants(x, centre, c_.rate), 0};
            m.soft = l_.plainVowelTails && j > 0 && !phones[j - 1].codes.empty() &&
                     (F(phones[j - 1].codes[0]) & kPalatal) && !(F(phones[j - 1].codes[0]) & kVowel);
            // The level of the filter at the vowel's centre.
            {
                const Reflection k = VoicedAnalysis(x, centre, width, true);
                std::array<std::int8_t, 10> q{};
                for (int d = 0; d < kOrder; ++d)
                    q[static_cast<size_t>(d)] =
                        static_cast<std::int8_t>(std::clamp(std::lround(k[static_cast<size_t>(d)] * 128.0), -127L, 127L));
                m.level = FilterLevelDb(q, true);
                byCode[m.code].levels.push_back(m.level);
            }
            // The frames the vowel's records take: at a quarter, half and three quarters.
            for (double at : {0.25, 0.5, 0.75}) {
                const int where = static_cast<int>((p.start + at * Duration(p)) * c_.rate);
                const FormantPair heard = Formants(x, where, c_.rate);
                const FormantPair kept = Formants(PulseThrough(VoicedAnalysis(x, where, width, true)), 2000, c_.rate);
                m.lost += LogRatio(kept.f1, heard.f1) + LogRatio(kept.f2, heard.f2);
            }
            if (edges) {
                const PartLayout& lay = Layout(m.code);
                m.head = EdgeFormants(x, p, m.code, 0, lay.head);
                m.tail = EdgeFormants(x, p, m.code, lay.firstTail, lay.tail);
            }
            auto& lists = byCode[m.code];
            lists.f1.push_back(m.recorded.f1);
            lists.f2.push_back(m.recorded.f2);
            auto& context = byContext[{m.code, m.soft}];
            context.f1.push_back(m.recorded.f1);
            context.f2.push_back(m.recorded.f2);
            all.push_back(m);
        }
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    std::map<int, FormantPair> typical;
    std::map<int, double> typicalLevel;
    for (auto& [code, lists] : byCode) {
        typical[code] = {median(lists.f1), median(lists.f2)};
        typicalLevel[code] = median(lists.levels);
    }
    std::map<std::pair<int, bool>, FormantPair> typicalIn;
    for (auto& [key, lists] : byContext)
        typicalIn[key] = {median(lists.f1), median(lists.f2)};
    for (const Measured& m : all) {
        // A filter louder than the vowel's typical one plays the vowel too loud: 6 dB
        // weigh as much as a formant a factor e off.
        const double loud = std::max(0.0, m.level - typicalLevel[m.code]) / 6;
        auto cost = [&](const FormantPair& t, const std::vector<FormantPair>& frames) {
            return l_.vowelChoice * (LogRatio(m.recorded.f1, t.f1) + LogRatio(m.recorded.f2, t.f2) + m.lost + loud) +
                   EdgeCost(frames, t, edgeScoring);
        };
        if (!l_.plainVowelTails) {
            std::vector<FormantPair> both = m.head;
            both.insert(both.end(), m.tail.begin(), m.tail.end());
            vowelCost_[{m.utt, m.phone}] = cost(typical[m.code], both);
            continue;
        }
        // The head is heard after the consonant of its own instance's kind, the tail
        // mostly after plain ones.
        vowelCost_[{m.utt, m.phone}] = cost(typicalIn[{m.code, m.soft}], m.head);
        const auto plain = typicalIn.find({m.code, false});
        vowelTailCost_[{m.utt, m.phone}] = cost(plain != typicalIn.end() ? plain->second : typical[m.code], m.tail);
    }
}

void Builder::IndexInstances()
{
    std::vector<std::vector<double>> durations(static_cast<size_t>(n_ + 1));
    for (const UtteranceInfo& u : c_.utterances)
        for (const Phone& p : u.phones)
            for (int code : p.codes)
                if (Duration(p) > 0)
                    durations[static_cast<size_t>(code)].push_back(Duration(p));
    median_.assign(static_cast<size_t>(n_ + 1), 0.08);
    for (int code = 1; code <= n_; ++code) {
        auto& d = durations[static_cast<size_t>(code)];
        if (!d.empty()) {
            std::nth_element(d.begin(), d.begin() + static_cast<long>(d.size() / 2), d.end());
            median_[static_cast<size_t>(code)] = d[d.size() / 2];
        }
    }
    anyBefore_.assign(static_cast<size_t>(n_ + 1), {});
    anyAfter_.assign(static_cast<size_t>(n_ + 1), {});
    auto fit = [&](int code, const Phone& p, size_t preference, size_t utt, size_t phone, bool tail) {
        const double d = Duration(p);
        if (d < 0.012)
            return 1e9;
        const std::pair<int, int> key{static_cast<int>(utt), static_cast<int>(phone)};
        const auto& costs = tail && vowelTailCost_.count(key) ? vowelTailCost_ : vowelCost_;
        const auto cost = costs.find(key);
        const double extra = cost != costs.end() ? cost->second : 0.0;
        if (code == l_.silence)
            return std::abs(d - 0.2) + 0.3 * static_cast<double>(preference);
        const bool unreleased = tail && (F(code) & kStop) && p.release <= 0;
        return std::abs(std::log(d / median_[static_cast<size_t>(code)])) + 0.5 * static_cast<double>(preference) +
               (d < 0.03 ? 1.0 : 0.0) + extra + (unreleased ? l_.unreleasedStopCost : 0.0);
    };
    for (size_t ui = 0; ui < c_.utterances.size(); ++ui) {
        const auto& phones = c_.utterances[ui].phones;
        for (size_t j = 0; j + 1 < phones.size(); ++j) {
            const Phone &p = phones[j], &q = phones[j + 1];
            for (size_t i1 = 0; i1 < p.codes.size(); ++i1)
                for (size_t i2 = 0; i2 < q.codes.size(); ++i2) {
                    const int a = p.codes[i1], b = q.codes[i2];
                    const double sa = fit(a, p, i1, ui, j, true), sb = fit(b, q, i2, ui, j + 1, false);
                    if (sa >= 1e9 || sb >= 1e9)
                        continue;
                    // A consonant before a pause that follows another consonant.
                    const bool clustered = b == l_.silence && a != l_.silence && !IsVowel(a) && !AfterVowel(phones, j);
                    const double score = sa + sb + (clustered ? l_.clusterBeforePauseCost : 0.0);
                    Instance& best = pairs_[{a, b}];
                    if (score < best.score)
                        best = {static_cast<int>(ui), static_cast<int>(j), score};
                    Instance& before = anyBefore_[static_cast<size_t>(a)];
                    if (sa < before.score)
                        before = {static_cast<int>(ui), static_cast<int>(j), sa};
                    Instance& after = anyAfter_[static_cast<size_t>(b)];
                    if (sb < after.score)
                        after = {static_cast<int>(ui), static_cast<int>(j), sb};
                }
        }
    }
}

// Codes of the same layout and kind, nearest first by their features.
std::vector<int> Builder::Twins(int code) const
{
    std::vector<std::pair<int, int>> ranked;
    const PartLayout& own = Layout(code);
    for (int c = 1; c < l_.silence; ++c) {
        const PartLayout& o = Layout(c);
        if (c == code || o.head != own.head || o.tail != own.tail || o.firstTail != own.firstTail ||
            IsVowel(c) != IsVowel(code))
            continue;
        const int differ = __builtin_popcount(static_cast<unsigned>(F(c) ^ F(code)));
        // Twins differ in voicing or palatalisation only.
        const int cls = (F(c) ^ F(code)) & (kStop | kNasal | kFricative | kConsonant) ? 4 : 0;
        ranked.emplace_back(differ + cls, c);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<int> out;
    for (size_t i = 0; i < ranked.size() && i < 6; ++i)
        out.push_back(ranked[i].second);
    return out;
}

std::pair<double, double> Builder::PartSpan(int code, int part, const Phone& p) const
{
    const PartLayout& lay = Layout(code);
    PartCutKind kind;
    kind.parts = PartCount(lay);
    kind.stop = (F(code) & kStop) != 0;
    kind.wholePhone = code == l_.silence;
    if (!l_.cutAtReleases && p.release > 0) {
        Phone atShares = p;
        atShares.release = 0;
        return voicebuild::PartSpan(atShares, part, kind, l_.threePartCuts);
    }
    return voicebuild::PartSpan(p, part, kind, l_.threePartCuts);
}

Voicing Builder::VoicingOf(int code, int part) const
{
    const BYTE f = F(code);
    if (code == l_.silence)
        return Voicing::Silent;
    if (f & kVowel)
        return Voicing::Voiced;
    const bool affricate = !l_.german && (f & kAffricate);
    if ((f & kStop) || affricate) {
        if (part == 0)
            return (f & kVoiced) ? Voicing::Voiced : Voicing::Silent;
        if (Is(code, "?"))
            return Voicing::Voiced;
        return (f & kVoiced) ? Voicing::BurstThenVoiced : Voicing::Unvoiced;
    }
    if (f & kFricative)
        for (std::string_view name : l_.noiseFricatives)
            if (Is(code, name))
                return Voicing::Unvoiced;
    return (f & kVoiced) ? Voicing::Voiced : Voicing::Unvoiced;
}

Playback Builder::PlaybackOf(const SegmentSource& s, Voicing v) const
{
    Playback out;
    out.silent = v == Voicing::Silent;
    out.voiced = v != Voicing::Unvoiced;
    if (out.silent || s.part != 0 || s.phone == 0)
        return out;
    // The driver's gap where voicing changes: after the previous phone's last part.
    const Phone& before = c_.utterances[static_cast<size_t>(s.utt)].phones[static_cast<size_t>(s.phone - 1)];
    if (before.codes.empty() || before.codes[0] == l_.silence)
        return out;
    const int code = before.codes[0];
    const PartLayout& lay = Layout(code);
    const Voicing last = VoicingOf(code, PartCount(lay) - 1);
    out.gapBefore = last != Voicing::Silent && (last != Voicing::Unvoiced) != (v == Voicing::Voiced);
    return out;
}

// The filter of a voiced frame, analysed after its pre-filter.
Reflection Builder::VoicedAnalysis(const std::vector<float>& x, int centre, int width, bool vowel) const
{
    return Analyse(x, centre, width, vowel ? vowelFilter_ : voicedFilter_, l_.lagWindowHz);
}

int Builder::FrameCentre(const std::vector<float>& x, int centre, const Phone& p, double insideShare) const
{
    const int width = c_.rate * l_.windowMs / 1000;
    const int from = static_cast<int>(p.start * c_.rate), to = static_cast<int>(p.end * c_.rate);
    const int middle = (from + to) / 2;
    // At least insideShare of the window lies inside the phone.
    const int margin = static_cast<int>(width * (insideShare - 0.5));
    if (to - from > width * (2 * insideShare - 1))
        centre = std::clamp(centre, from + margin, to - margin);
    else
        centre = middle;
    // A window that reaches into a closure or a pause sees a nearly flat spectrum at the
    // level of the phone: it moves towards the phone's middle until it hears the phone.
    const double phoneLevel = LevelDb(x, std::max(from, middle - width / 2), std::min(to, middle + width / 2));
    const int step = std::max(1, c_.rate / 500);
    while (std::abs(centre - middle) > step && LevelDb(x, centre - width / 2, centre + width / 2) < phoneLevel - 12)
        centre += centre < middle ? step : -step;
    return centre;
}

std::vector<FormantPair> Builder::EdgeFormants(const std::vector<float>& x, const Phone& p, int code, int firstPart,
                                               int parts) const
{
    const int width = c_.rate * l_.windowMs / 1000;
    std::vector<int> at;
    for (int part = firstPart; part < firstPart + parts; ++part) {
        const auto [t0, t1] = PartSpan(code, part, p);
        const int from = static_cast<int>(t0 * c_.rate), to = std::max(from + 1, static_cast<int>(t1 * c_.rate));
        for (const auto& [start, end] : RecordSpans(from, to, RecordCount(to - from, c_.rate, l_.records)))
            for (int edge : {start, end}) {
                const int centre = FrameCentre(x, edge, p, l_.edgeWindowInside);
                if (std::find(at.begin(), at.end(), centre) == at.end())
                    at.push_back(centre);
            }
    }
    std::vector<FormantPair> out;
    for (int centre : at)
        out.push_back(PlayedFormants(VoicedAnalysis(x, centre, width, true), c_.rate));
    return out;
}

Reflection Builder::FrameAt(const std::vector<float>& x, int centre, const Phone& p, bool voiced) const
{
    const int width = c_.rate * l_.windowMs / 1000;
    const bool vowel = voiced && !p.codes.empty() && IsVowel(p.codes[0]);
    return voiced ? VoicedAnalysis(x, centre, width, vowel) : Analyse(x, centre, width, 0.0, l_.lagWindowHz);
}

int Builder::Store(const Reflection& k, const Phone& p, bool voiced)
{
    vectors_.push_back(ToLar(k));
    vowelVector_.push_back(voiced && !p.codes.empty() && IsVowel(p.codes[0]));
    vectorCode_.push_back(p.codes.empty() ? -1 : p.codes[0]);
    return static_cast<int>(vectors_.size()) - 1;
}

int Builder::Vector(const std::vector<float>& x, int centre, const Phone& p, bool voiced)
{
    return Store(FrameAt(x, FrameCentre(x, centre, p, l_.edgeWindowInside), p, voiced), p, voiced);
}

// The sets of a stretch of records of one voicing, fitted to the stretch's dense frames
// (SetFit.h): the first record's start set, then every record's end set, each stored
// as a vector of its own.
void Builder::FitSets(const std::vector<float>& x, const Phone& p, std::vector<Piece>& pieces, size_t first,
                      size_t last)
{
    const SetFitSettings& fit = l_.setFit;
    std::vector<GlideRecord> records;
    for (size_t i = first; i < last; ++i)
        records.push_back({static_cast<double>(pieces[i].from), static_cast<double>(pieces[i].to),
                           driver_tables::DurationClasses[static_cast<size_t>(pieces[i].cls)] * kSamplesPerClassStep});
    const int from = pieces[first].from, to = pieces[last - 1].to;
    const bool voiced = pieces[first].voiced;
    const double step = std::max(1.0, fit.frameMs * c_.rate / 1000.0);
    const int count = std::max(2, static_cast<int>(std::lround((to - from) / step)) + 1);
    std::vector<TimedSet> frames;
    for (int q = 0; q < count; ++q) {
        const int nominal = from + static_cast<int>(std::lround(static_cast<double>(to - from) * q / (count - 1)));
        const int centre = FrameCentre(x, nominal, p, fit.insideShare);
        // A window moved off the stretch tells of the stretch's nearer end.
        frames.push_back({static_cast<double>(std::clamp(centre, from, to)), FrameAt(x, centre, p, voiced)});
    }
    const std::vector<Reflection> knots = FitKnots(frames, records, fit);
    for (size_t i = first; i < last; ++i) {
        pieces[i].startVector = Store(knots[i - first], p, voiced);
        pieces[i].endVector = Store(knots[i - first + 1], p, voiced);
    }
}

// With records shorter than the default rule's, each unit's segments take as many as its
// 40 bytes hold, fewer where the driver's ring could not hold a sequence of units (with
// ringPlan); a segment shared by several units takes the fewest any of them allows.
void Builder::PlanRecords(const std::vector<std::vector<SegmentSource>>& plans)
{
    if (l_.records.recordMs <= 0)
        return;
    std::vector<std::vector<SegmentRecords>> units(plans.size());
    for (size_t code = 0; code < plans.size(); ++code) {
        std::vector<SegmentRecords>& segments = units[code];
        for (const SegmentSource& s : plans[code]) {
            const Phone& p = c_.utterances[static_cast<size_t>(s.utt)].phones[static_cast<size_t>(s.phone)];
            const auto [t0, t1] = PartSpan(s.code, s.part, p);
            SegmentRecords r;
            r.samples = std::max(1, static_cast<int>(t1 * c_.rate) - static_cast<int>(t0 * c_.rate));
            const Voicing v = VoicingOf(s.code, s.part);
            r.silent = v == Voicing::Silent;
            r.fixed = v == Voicing::BurstThenVoiced;
            r.vowel = IsVowel(s.code);
            r.count = RecordCount(r.samples, c_.rate, l_.records);
            segments.push_back(r);
        }
        FitUnit(segments, kMaxUnitBytes, l_.records.unitRecords);
    }
    if (l_.records.ringPlan) {
        const std::vector<std::array<std::int8_t, 6>> targets = PlannedTargets();
        RingVoice ring = PlanningRing(targets);
        FitRing(units, ring);
    }
    for (size_t code = 0; code < plans.size(); ++code)
        for (size_t i = 0; i < plans[code].size(); ++i) {
            const SegmentRecords& r = units[code][i];
            if (r.silent || r.fixed)
                continue;
            auto [it, added] = recordCount_.emplace(plans[code][i], r.count);
            if (!added)
                it->second = std::min(it->second, r.count);
        }
}

// Which segments will have targets, before any is measured: a measured target is never
// 127, so the rows the sound tables fix and the glides of the consonants' ends decide.
std::vector<std::array<std::int8_t, 6>> Builder::PlannedTargets() const
{
    std::vector<std::array<std::int8_t, 6>> targets(static_cast<size_t>(2 * (n_ + 1)), std::array<std::int8_t, 6>{});
    for (const TargetRow& row : t_.fixedTargets)
        for (int code = 1; code <= n_; ++code)
            if (l_.names[code] == row.name) {
                targets[static_cast<size_t>(code * 2)] = row.beforeVowel;
                targets[static_cast<size_t>(code * 2 + 1)] = row.otherwise;
            }
    if (l_.consonantEndGlides)
        GlideConsonantEnds(targets, t_, l_.names, l_.silence);
    return targets;
}

RingVoice Builder::PlanningRing(std::span<const std::array<std::int8_t, 6>> targets) const
{
    RingVoice ring;
    ring.unitFactor = n_;
    ring.gap = l_.gap;
    ring.parts = t_.parts;
    ring.targets = targets;
    for (int code = 0; code <= n_; ++code) {
        const bool vowel = code > 0 && IsVowel(code);
        const std::string_view name = code > 0 ? l_.names[code] : std::string_view{};
        ring.vowel.push_back(vowel);
        ring.vowelLike.push_back(GlidesAsVowel(vowel, name, l_.german));
    }
    return ring;
}

SegmentResult Builder::Cut(const std::vector<float>& x, const SegmentSource& s)
{
    const Phone& p = c_.utterances[static_cast<size_t>(s.utt)].phones[static_cast<size_t>(s.phone)];
    const auto [t0, t1] = PartSpan(s.code, s.part, p);
    const int from = static_cast<int>(t0 * c_.rate), to = std::max(from + 1, static_cast<int>(t1 * c_.rate));
    Voicing v = VoicingOf(s.code, s.part);
    const auto& around = c_.utterances[static_cast<size_t>(s.utt)].phones;
    const bool afterPause = s.phone > 0 && !around[static_cast<size_t>(s.phone - 1)].codes.empty() &&
                            around[static_cast<size_t>(s.phone - 1)].codes[0] == l_.silence;
    if (l_.silentInitialClosures && afterPause && s.part == 0 && (F(s.code) & kStop) && v == Voicing::Voiced)
        v = Voicing::Silent;
    SegmentResult r;
    // Durations are whole classes; each piece takes the rounding left by the one before.
    double carry = 0;
    auto classOf = [&](double samples) {
        const double want = samples / kSamplesPerClassStep + carry;
        int best = 1;
        for (int cls = 1; cls < 16; ++cls)
            if (std::abs(driver_tables::DurationClasses[static_cast<size_t>(cls)] - want) <
                std::abs(driver_tables::DurationClasses[static_cast<size_t>(best)] - want))
                best = cls;
        carry = want - driver_tables::DurationClasses[static_cast<size_t>(best)];
        return best;
    };
    // The samples each piece is stored with: as cut, or the phone's typical share.
    const double share = (t1 - t0) / std::max(1e-6, Duration(p));
    const Playback playback = PlaybackOf(s, v);
    auto stored = [&](const std::vector<double>& pieces) {
        if (!l_.durations || s.code == l_.silence)
            return pieces;
        return l_.durations->Stored(s.code, s.part, share, pieces, playback);
    };
    if (v == Voicing::Silent) {
        Piece piece;
        piece.silent = true;
        piece.voiced = false;
        // A pause unit lasts one short pause; prosody repeats it for longer ones.
        const bool closure = IsVoicelessStop(s.code);
        const double scale = closure ? l_.voicelessClosureScale : 1.0;
        piece.cls = s.code == l_.silence ? 8 : classOf(scale * stored({static_cast<double>(to - from)})[0]);
        piece.from = from;
        piece.to = to;
        r.pieces.push_back(piece);
        return r;
    }
    std::vector<std::pair<int, int>> spans;
    std::vector<bool> voiced;
    const int length = to - from;
    const int onset = VoicedFrom(x, s, from, to, v);
    if (onset >= 0) {
        spans = {{from, onset}, {onset, to}};
        voiced = {false, true};
    } else if (v == Voicing::BurstThenVoiced && length > c_.rate / 50) {
        const int burst = std::min(length / 3, c_.rate / 125);
        spans = {{from, from + burst}, {from + burst, to}};
        voiced = {false, true};
    } else {
        const bool isVoiced = v != Voicing::Unvoiced;
        const auto planned = recordCount_.find(s);
        const int count = planned != recordCount_.end() ? planned->second : DefaultRecordCount(length, c_.rate);
        spans = RecordSpans(from, to, count);
        voiced.assign(spans.size(), isVoiced);
    }
    std::vector<double> cutLengths;
    for (const auto& [start, end] : spans)
        cutLengths.push_back(static_cast<double>(end - start));
    const int defaultCount = v == Voicing::BurstThenVoiced ? 2 : DefaultRecordCount(length, c_.rate);
    const double rounding = l_.records.roundVoicedOnly && v == Voicing::Unvoiced ? 0.0 : l_.records.roundingSamples;
    std::vector<double> lengths = CompensatedLengths(stored(cutLengths), defaultCount, rounding);
    const PartLayout& layout = Layout(s.code);
    // A voiceless stop's release analysed over a short window of its own.
    const bool burst = l_.burstWindowMs > 0 && IsVoicelessStop(s.code) && s.part == PartCount(layout) - 1 && s.part > 0;
    if (IsVowel(s.code) && s.part == PartCount(layout) - 1 &&
        BeforePause(around, s.phone, l_.silence))
        for (double& length : lengths)
            length *= l_.vowelPauseTailScale;
    for (size_t i = 0; i < spans.size(); ++i) {
        Piece piece;
        piece.voiced = voiced[i];
        piece.cls = classOf(lengths[i]);
        if (burst && !piece.voiced) {
            // The burst's own spectrum: a short window inside it, not reaching the vowel.
            const int width = std::max(kOrder + 2, c_.rate * l_.burstWindowMs / 1000);
            const int centre = std::clamp((spans[i].first + spans[i].second) / 2, spans[i].first + width / 2,
                                          std::max(spans[i].first + width / 2, spans[i].second - width / 2));
            piece.startVector = piece.endVector = Store(Analyse(x, centre, width, 0.0, l_.lagWindowHz), p, false);
        } else if (!l_.setFit.enabled) {
            piece.startVector = Vector(x, spans[i].first, p, piece.voiced);
            piece.endVector = Vector(x, spans[i].second, p, piece.voiced);
        }
        piece.from = spans[i].first;
        piece.to = spans[i].second;
        r.pieces.push_back(piece);
    }
    // Each stretch of records of one voicing shares its sets as the driver plays them.
    if (l_.setFit.enabled)
        for (size_t first = 0, last = 0; first < r.pieces.size(); first = last) {
            for (last = first + 1; last < r.pieces.size() && r.pieces[last].voiced == r.pieces[first].voiced;)
                ++last;
            FitSets(x, p, r.pieces, first, last);
        }
    // The level of the segment, by the row of the phone that follows it.
    const auto& phones = c_.utterances[static_cast<size_t>(s.utt)].phones;
    const Phone* next = static_cast<size_t>(s.phone) + 1 < phones.size() ? &phones[static_cast<size_t>(s.phone) + 1]
                                                                          : nullptr;
    const int row = next && !next->codes.empty() && IsVowel(next->codes[0]) ? 0 : 1;
    auto& vectors = levelVectors_[{s.code, row, s.part}];
    for (const Piece& piece : r.pieces)
        if (!piece.silent)
            for (int v : {piece.startVector, piece.endVector})
                vectors.emplace_back(v, piece.voiced);
    auto& acc = levels_[{s.code, row, s.part}];
    acc.first += LevelDb(x, from, to);
    acc.second += 1;
    levelVoiced_[{s.code, row, s.part}] = v != Voicing::Unvoiced || onset >= 0;
    return r;
}

// Where a voiceless stop's release before a vowel turns voiced (the burst keeps at least
// 5 ms, the voiced rest as much); -1: the release is noise throughout.
int Builder::VoicedFrom(const std::vector<float>& x, const SegmentSource& s, int from, int to, Voicing v) const
{
    if (!l_.voicedReleaseOnsets || v != Voicing::Unvoiced || !IsVoicelessStop(s.code) ||
        s.part != PartCount(Layout(s.code)) - 1)
        return -1;
    const auto& phones = c_.utterances[static_cast<size_t>(s.utt)].phones;
    const size_t next = static_cast<size_t>(s.phone) + 1;
    if (next >= phones.size() || phones[next].codes.empty() || !IsVowel(phones[next].codes[0]))
        return -1;
    const int least = c_.rate / 200;
    const int onset = VoicingOnset(x, from, to, c_.rate);
    if (onset < 0 || to - onset < least)
        return -1;
    return std::max(onset, from + least);
}

std::vector<SegmentSource> Builder::Plan(int a, int b, BuiltVoice& out)
{
    std::vector<SegmentSource> segs;
    const bool realA = a != l_.gap, realB = b != l_.gap;
    auto tailOf = [&](int code, const Instance& in, int phone) {
        const PartLayout& lay = Layout(code);
        for (int part = lay.firstTail; part < lay.firstTail + lay.tail; ++part)
            segs.push_back({in.utt, phone, code, part});
    };
    auto headOf = [&](int code, const Instance& in, int phone) {
        for (int part = 0; part < Layout(code).head; ++part)
            segs.push_back({in.utt, phone, code, part});
    };
    const int wantSegments = (realA ? Layout(a).tail : 0) + (realB ? Layout(b).head : 0);
    if (wantSegments == 0) {
        ++out.empty;
        return segs;
    }
    if (realA && realB) {
        // The pair itself, else the nearest twin pair with the same segment layout.
        auto it = pairs_.find({a, b});
        if (it != pairs_.end()) {
            ++out.fromPairs;
            tailOf(a, it->second, it->second.phone);
            headOf(b, it->second, it->second.phone + 1);
            return segs;
        }
        std::vector<int> as{a}, bs{b};
        for (int t : Twins(a))
            as.push_back(t);
        for (int t : Twins(b))
            bs.push_back(t);
        for (size_t rank = 1; rank < as.size() + bs.size(); ++rank)
            for (size_t i = 0; i <= rank && i < as.size(); ++i) {
                const size_t j = rank - i;
                if (j >= bs.size())
                    continue;
                auto t = pairs_.find({as[i], bs[j]});
                if (t == pairs_.end())
                    continue;
                ++out.fromTwins;
                tailOf(as[i], t->second, t->second.phone);
                headOf(bs[j], t->second, t->second.phone + 1);
                return segs;
            }
    }
    // Half units: the tail of one instance and the head of another.
    ++out.fromHalves;
    if (realA) {
        Instance in = anyBefore_[static_cast<size_t>(a)];
        const auto pause = pairs_.find({a, l_.silence});
        if (!realB && pause != pairs_.end())
            in = pause->second;
        if (!in)
            throw std::runtime_error("the corpus has no instance of " + std::string(l_.names[a]));
        tailOf(a, in, in.phone);
    }
    if (realB) {
        Instance in = anyAfter_[static_cast<size_t>(b)];
        const auto pause = pairs_.find({l_.silence, b});
        if (!realA && pause != pairs_.end())
            in = pause->second;
        if (!in)
            throw std::runtime_error("the corpus has no instance of " + std::string(l_.names[b]));
        headOf(b, in, in.phone + 1);
    }
    return segs;
}

void Builder::Codebook(BuiltVoice& out)
{
    const size_t n = vectors_.size();
    // Line spectral frequencies in hundreds of mel: their distances then are about as
    // large as those of log-area ratios, against which the vowels' formants are weighed.
    constexpr double kMelUnit = 100;
    const bool stressed = l_.codebookLineSpectra && (l_.codebookPairStress != 0 || l_.codebookPeakStress != 0);
    const double melTop = ToMel(LineSpectrum{std::numbers::pi}, c_.rate)[0] / kMelUnit;
    std::vector<CodebookVector> data(n), stress;
    if (stressed)
        stress.resize(n);
    for (size_t i = 0; i < n; ++i) {
        std::array<double, kOrder> x = vectors_[i];
        if (l_.codebookLineSpectra) {
            const Reflection k = FromLar(vectors_[i]);
            const LineSpectrum w = ToLineSpectrum(k);
            x = ToMel(w, c_.rate);
            for (double& m : x)
                m /= kMelUnit;
            if (stressed) // its close pairs and its peaks weigh most
                stress[i] = LineSpectrumStress(x, melTop, EnvelopeAt(k, w), l_.codebookPairStress,
                                               l_.codebookPeakStress);
        }
        for (int d = 0; d < kOrder; ++d)
            data[i][static_cast<size_t>(d)] = static_cast<float>(x[static_cast<size_t>(d)]);
    }
    CodebookSettings settings;
    settings.start = l_.splitCodebook ? CodebookStart::Split
                     : l_.spreadCodebook ? CodebookStart::Spread
                                         : CodebookStart::Random;
    // From spread seeds the mean squared error no longer falls after about 30 iterations.
    settings.iterations = l_.codebookIterations > 0 ? l_.codebookIterations
                          : l_.splitCodebook       ? 0
                          : l_.spreadCodebook      ? 40
                                                   : 14;
    settings.seed = l_.codebookSeed;
    settings.starts = l_.codebookStarts;
    std::vector<double> weights;
    if (l_.codebookDurationWeight > 0) {
        // Each frame counts by the duration of the records it plays in.
        weights.assign(n, 0.0);
        for (const auto& [source, result] : cut_)
            for (const Piece& piece : result.pieces)
                if (!piece.silent)
                    for (int v : {piece.startVector, piece.endVector})
                        weights[static_cast<size_t>(v)] += std::pow(
                            driver_tables::DurationClasses[static_cast<size_t>(piece.cls)], l_.codebookDurationWeight);
    }
    if (l_.codebookVowelWeight != 1) {
        weights.resize(n, 1.0);
        for (size_t i = 0; i < n; ++i)
            if (vowelVector_[i])
                weights[i] *= l_.codebookVowelWeight;
    }
    if (l_.codebookPerturbation != 0) {
        // For measuring how the voice depends on its frames: another seed, and 1 % of the
        // frames left out of the centres (they still take the nearest).
        settings.seed = l_.codebookPerturbation;
        std::mt19937 drop(l_.codebookPerturbation);
        weights.resize(n, 1.0);
        for (double& w : weights)
            if (drop() % 100 == 0)
                w = 0;
    }
    const size_t entries = kCodebookSize - static_cast<size_t>(l_.loudEntries);
    auto quantise = [&](const CodebookSettings& how) {
        if (l_.codebookVowelsApart) {
            // Group 0: the frames of no vowel; then one group by vowel.
            std::map<int, int> groupOf;
            std::vector<int> group(n, 0);
            for (size_t i = 0; i < n; ++i)
                if (vowelVector_[i])
                    group[i] = groupOf.emplace(vectorCode_[i], static_cast<int>(groupOf.size()) + 1).first->second;
            std::vector<double> groupWeights(groupOf.size() + 1, 0.0);
            for (size_t i = 0; i < n; ++i)
                groupWeights[static_cast<size_t>(group[i])] += weights.empty() ? 1.0 : weights[i];
            return QuantiseCodebookInGroups(data, weights, group, ShareEntries(groupWeights, entries), how,
                                            stress);
        }
        if (l_.codebookVowelShare > 0)
            return QuantiseCodebookInTwo(
                data, weights, vowelVector_,
                static_cast<size_t>(std::lround(l_.codebookVowelShare * static_cast<double>(entries))), entries,
                how, stress);
        return QuantiseCodebook(data, weights, entries, how, stress);
    };
    // The centres as the voice stores them: reflection coefficients in 8 bits.
    auto encode = [&](const std::vector<CodebookVector>& centres) {
        std::vector<std::array<std::int8_t, 10>> codebook(kCodebookSize);
        for (size_t c = 0; c < centres.size(); ++c) {
            std::array<double, kOrder> x{};
            for (int d = 0; d < kOrder; ++d)
                x[static_cast<size_t>(d)] = centres[c][static_cast<size_t>(d)];
            if (l_.codebookLineSpectra)
                for (double& m : x)
                    m *= kMelUnit;
            const Reflection refl = l_.codebookLineSpectra ? FromLineSpectrum(FromMel(x, c_.rate)) : FromLar(x);
            for (int d = 0; d < kOrder; ++d)
                codebook[c][static_cast<size_t>(d)] = static_cast<std::int8_t>(
                    std::clamp(std::lround(refl[static_cast<size_t>(d)] * 128.0), -127L, 127L));
        }
        return codebook;
    };
    // Each vowel's typical formants, the median over its frames' own filters.
    std::vector<FormantPair> own(n);
    std::map<int, FormantPair> typical;
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    if (l_.vowelChoice > 0 || l_.vowelAnchors.share > 0) {
        std::map<int, std::pair<std::vector<double>, std::vector<double>>> lists;
        for (size_t i = 0; i < n; ++i) {
            if (!vowelVector_[i])
                continue;
            own[i] = Formants(PulseThrough(FromLar(vectors_[i])), 2000, c_.rate);
            lists[vectorCode_[i]].first.push_back(own[i].f1);
            lists[vectorCode_[i]].second.push_back(own[i].f2);
        }
        for (auto& [code, l] : lists)
            typical[code] = {median(l.first), median(l.second)};
    }
    // A vowel's frame takes, of the entries nearest to it, the one that keeps its first two
    // formants best: the nearest in the coefficients' domain can merge close ones. Returns
    // how far the vowels' entries lie from the vowels' typical formants: the largest, over
    // the vowels, of the factor by which the median first or second formant of the
    // entries a vowel's frames take is off (in the logarithm; 0 without vowelChoice).
    auto chooseVowelEntries = [&](const std::vector<CodebookVector>& centres,
                                  const std::vector<std::array<std::int8_t, 10>>& codebook, std::vector<int>& assign) {
        if (l_.vowelChoice <= 0)
            return 0.0;
        const size_t k = centres.size();
        std::vector<FormantPair> entry(k);
        for (size_t c = 0; c < k; ++c) {
            Reflection q{};
            for (int d = 0; d < kOrder; ++d)
                q[static_cast<size_t>(d)] = codebook[c][static_cast<size_t>(d)] / 128.0;
            entry[c] = Formants(PulseThrough(q), 2000, c_.rate);
        }
        constexpr size_t kCandidates = 8;
        std::map<int, std::pair<std::vector<double>, std::vector<double>>> taken;
        for (size_t i = 0; i < n; ++i) {
            if (!vowelVector_[i])
                continue;
            const VowelTarget target =
                TargetOfVowelFrame(own[i], typical[vectorCode_[i]], kCandidates, l_.codebookMergedVowelCandidates,
                                   l_.codebookMergedVowelRatio);
            const size_t count = std::min(target.candidates, k);
            std::vector<std::pair<float, size_t>> near;
            for (size_t c = 0; c < k; ++c)
                near.emplace_back(stressed ? CodebookDistance(data[i], centres[c], stress[i])
                                           : CodebookDistance(data[i], centres[c]),
                                  c);
            std::partial_sort(near.begin(), near.begin() + static_cast<long>(count), near.end());
            near.resize(count);
            assign[i] = static_cast<int>(EntryKeepingFormants(near, entry, target.formants));
            const FormantPair& f = entry[static_cast<size_t>(assign[i])];
            taken[vectorCode_[i]].first.push_back(f.f1);
            taken[vectorCode_[i]].second.push_back(f.f2);
        }
        double worst = 0;
        for (auto& [code, l] : taken) {
            const FormantPair& t = typical[code];
            if (t.f1 <= 0 || t.f2 <= 0)
                continue;
            worst = std::max({worst, std::abs(std::log(median(l.first) / t.f1)),
                              std::abs(std::log(median(l.second) / t.f2))});
        }
        return worst;
    };
    CodebookCells cells;
    std::vector<std::array<std::int8_t, 10>> codebook;
    if (l_.codebookStartsByVowels && l_.codebookStarts > 1 && l_.vowelChoice > 0) {
        // Of several starts, the one whose entries keep the vowels' formants best (the
        // lower error of equal ones): the weighted error tells the starts apart by less
        // than the few cells that the vowels' frames take.
        double best = 0;
        for (int start = 0; start < l_.codebookStarts; ++start) {
            CodebookSettings one = settings;
            one.seed = settings.seed + static_cast<std::uint32_t>(start);
            CodebookCells candidate = quantise(one);
            std::vector<std::array<std::int8_t, 10>> candidateBook = encode(candidate.centres);
            const double off = chooseVowelEntries(candidate.centres, candidateBook, candidate.cell);
            if (start == 0 || off < best || (off == best && candidate.error < cells.error)) {
                best = off;
                cells = std::move(candidate);
                codebook = std::move(candidateBook);
            }
        }
    } else {
        settings.starts = l_.codebookStarts;
        cells = quantise(settings);
        codebook = encode(cells.centres);
        chooseVowelEntries(cells.centres, codebook, cells.cell);
    }
    if (l_.vowelAnchors.share > 0) {
        // The vowels' frames whose entries move their formants take entries of their own.
        VowelFrames vowels;
        vowels.vowel.assign(n, -1);
        vowels.wanted.resize(n);
        vowels.representative.assign(n, true);
        vowels.typical = typical;
        for (size_t i = 0; i < n; ++i) {
            if (!vowelVector_[i])
                continue;
            vowels.vowel[i] = vectorCode_[i];
            const FormantPair& t = typical[vectorCode_[i]];
            vowels.representative[i] = !(t.f2 > 0 && own[i].f2 > l_.codebookMergedVowelRatio * t.f2);
            vowels.wanted[i] = vowels.representative[i] ? own[i] : t;
        }
        auto played = [&](const CodebookVector& centre) {
            const auto stored = encode({centre});
            return PlayedFormants(EntryReflection(stored[0]), c_.rate);
        };
        AnchorVowelEntries(data, weights, stress, vowels, played, l_.vowelAnchors, cells.centres, cells.cell);
        codebook = encode(cells.centres);
    }
    out.codebook = std::move(codebook);
    std::vector<int>& assign = cells.cell;
    codebookIndex_ = std::move(assign);
}

void Builder::Targets(BuiltVoice& out)
{
    out.targets.assign(static_cast<size_t>(2 * (n_ + 1)), {});
    const auto& pulse = ExcitationWaveforms[0];
    double pulsePower = 0;
    for (int i = 0; i < 10; ++i)
        pulsePower += std::pow(pulse[static_cast<size_t>(16 * i)], 2.0);
    pulsePower /= 104;
    double noisePower = 0;
    for (SHORT v : NoiseTable)
        noisePower += static_cast<double>(v) * v;
    noisePower /= NoiseTable.size();
    // One target step is two gain steps of 1/16 octave each.
    const double dbPerStep = 2 * 20 * std::log10(2.0) / 16;
    const double noiseOverPulse = 10 * std::log10(noisePower / pulsePower);

    double reference = -20;
    int referenceTarget = 78;
    for (const TargetRow& row : t_.fixedTargets)
        if (row.name == l_.names[l_.referenceVowel])
            referenceTarget = row.otherwise[1];
    double referenceFilter = 0;
    for (int row = 0; row < 2; ++row) {
        auto it = levels_.find({l_.referenceVowel, row, 1});
        if (it != levels_.end() && it->second.second > 0) {
            reference = it->second.first / it->second.second;
            referenceFilter = SegmentFilterLevelDb(it->first, out);
            break;
        }
    }
    for (int code = 1; code <= n_; ++code)
        for (int row = 0; row < 2; ++row) {
            auto& out6 = out.targets[static_cast<size_t>(code * 2 + row)];
            for (int part = 0; part < 3; ++part) {
                auto it = levels_.find({code, row, part});
                if (it == levels_.end())
                    it = levels_.find({code, 1 - row, part});
                int target = 0;
                if (it != levels_.end() && it->second.second > 0) {
                    const double level = it->second.first / it->second.second;
                    const bool voiced = levelVoiced_[it->first];
                    double steps = (level - reference) / dbPerStep;
                    if (l_.levelsBySynthesis)
                        steps -= std::max(0.0, SegmentFilterLevelDb(it->first, out) - referenceFilter) / dbPerStep;
                    if (!voiced)
                        steps += 18 - noiseOverPulse / dbPerStep;
                    target = static_cast<int>(std::lround(referenceTarget + steps));
                }
                target = std::clamp(target, 0, 110);
                out6[static_cast<size_t>(part)] = static_cast<std::int8_t>(target);
                out6[static_cast<size_t>(part + 3)] = static_cast<std::int8_t>(target);
            }
        }
    for (const TargetRow& row : t_.fixedTargets)
        for (int code = 1; code <= n_; ++code)
            if (l_.names[code] == row.name) {
                out.targets[static_cast<size_t>(code * 2)] = row.beforeVowel;
                out.targets[static_cast<size_t>(code * 2 + 1)] = row.otherwise;
            }
}

// The synthesiser's lattice in double precision, one pitch period at a time, with the
// driver's gain: the target's gain index less the filter's gain correction.
struct PeakLattice {
    int period;
    std::array<double, 10> state{};
    double Period(const std::array<double, 10>& k, int target)
    {
        int correction = 0;
        std::array<double, 10> c{};
        for (size_t i = 0; i < 10; ++i) {
            const long q = std::lround(k[i]);
            correction += driver_tables::GainCorrection(static_cast<BYTE>(q));
            c[i] = static_cast<double>(q) / 128.0;
        }
        const int gain = std::clamp(2 * (16 + target) - ((correction + 16) >> 5), 0, 255);
        const double g = GainTable[static_cast<size_t>(gain)] / 256.0;
        double peak = 0;
        for (int n = 0; n < period; ++n) {
            double b = n < kWaveformLength / 16 ? ExcitationWaveforms[0][static_cast<size_t>(16 * n)] * g : 0.0;
            b -= c[9] * state[9];
            for (size_t i = 9; i >= 1; --i) {
                b -= state[i - 1] * c[i - 1];
                state[i] = state[i - 1] + c[i - 1] * b;
            }
            state[0] = b;
            peak = std::max(peak, std::abs(b) / 32);
        }
        return peak;
    }
};

// The highest amplitude segment i of a unit plays at: between two vowels the amplitude
// glides on towards the second vowel's target.
int Builder::GlideTarget(const BuiltVoice& out, const std::vector<SegmentSource>& plan, size_t i) const
{
    int target = HighestTarget(out, plan[i].code, plan[i].part);
    for (size_t later = i + 1; later < plan.size() && IsVowel(plan[i].code) && IsVowel(plan[later].code); ++later)
        target = std::max(target, HighestTarget(out, plan[later].code, plan[later].part));
    return target;
}

int Builder::HighestTarget(const BuiltVoice& out, int code, int part) const
{
    int t = 0;
    for (int row = 0; row < 2; ++row)
        for (int j : {part, part + 3}) {
            const int v = out.targets[static_cast<size_t>(code * 2 + row)][static_cast<size_t>(j)];
            if (v != 127)
                t = std::max(t, v);
        }
    return t;
}

// The peak of each segment of a unit played after a unit that ended in a voiced set at a
// target (none: after silence), with the driver's glides of the coefficients.
std::vector<double> Builder::UnitPeaks(const BuiltVoice& out, int first, const std::vector<SegmentSource>& plan,
                                       const UnitEnding& before, double scale, int period, std::pair<int, int> instead) const
{
    auto setOf = [&](int vector) {
        std::array<double, 10> k{};
        const int entry = vector == instead.first ? instead.second : codebookIndex_[static_cast<size_t>(vector)];
        const auto& e = out.codebook[static_cast<size_t>(entry)];
        for (size_t i = 0; i < 10; ++i)
            k[i] = e[i];
        return k;
    };
    PeakLattice lattice{period};
    std::array<double, 10> current{};
    bool voicedBefore = before.vector >= 0;
    if (voicedBefore) {
        current = setOf(before.vector);
        for (int i = 0; i < 6; ++i)
            lattice.Period(current, before.target);
    }
    const bool glides = GlidesIn(first, plan);
    bool first_ = true;
    std::vector<double> peaks;
    for (size_t si = 0; si < plan.size(); ++si) {
        const SegmentSource& s = plan[si];
        const int target = GlideTarget(out, plan, si) + margin_;
        double peak = 0;
        for (const Piece& p : cut_.at(s).pieces) {
            if (p.silent || !p.voiced) {
                lattice.state = {};
                voicedBefore = false;
                first_ = false;
                continue;
            }
            // A record glides on from the set before it (kind 4) within a unit after a
            // voiced record, and at the unit's start where it glides in; else it starts
            // from its own set.
            if (!voicedBefore || (first_ && !glides))
                current = setOf(p.startVector);
            const auto to = setOf(p.endVector);
            double left = driver_tables::DurationClasses[static_cast<size_t>(p.cls)] * kSamplesPerClassStep * scale;
            const int kP = period;
            for (bool fresh = true; left > 0; fresh = false, left -= kP) {
                if (!fresh) {
                    if (kP >= left)
                        current = to;
                    else
                        for (size_t i = 0; i < 10; ++i)
                            current[i] += (to[i] - current[i]) * kP / (kP + 0.75 * left);
                }
                peak = std::max(peak, lattice.Period(current, target));
            }
            current = to;
            voicedBefore = true;
            first_ = false;
        }
        peaks.push_back(peak);
    }
    return peaks;
}

// Every unit played after every unit that can come before it, at a high pitch and each
// segment's highest target: where a segment reaches beyond the limit (a join or a glide
// into a filter of a much higher gain lets the lattice ring), its sets take the entries,
// of those near them, that keep the unit within; a measured target that still reaches
// beyond comes down.
void Builder::LimitUnitPeaks(const std::vector<std::vector<SegmentSource>>& plans, BuiltVoice& out)
{
    if (l_.unitPeakLimit <= 0)
        return;
    const double limit = l_.unitPeakLimit;
    const size_t entries = std::min(out.codebook.size(), vectors_.size());
    std::vector<std::array<double, kOrder>> lar(entries);
    for (size_t e = 0; e < entries; ++e)
        lar[e] = ToLar(EntryReflection(out.codebook[e]));
    // What the entries play, where a vowel's swaps must keep its formants: those of the
    // entry each set took from the codebook (chosen to keep them; the frame's own filter
    // can read a u's merged first two as one and its third as the second).
    const bool keepVowelFormants = l_.unitPeakVowelFormantShare > 0;
    std::vector<FormantPair> entryFormants;
    if (keepVowelFormants)
        for (size_t e = 0; e < entries; ++e)
            entryFormants.push_back(PlayedFormants(EntryReflection(out.codebook[e]), c_.rate));
    const std::vector<int> quantised = codebookIndex_;
    // Each vowel's typical formants, the medians over what its frames' own filters play; a
    // set whose entry plays a second formant far above them (a u's first two merged in
    // the codebook, the third read as the second) keeps those instead.
    std::vector<FormantPair> keptFormants(keepVowelFormants ? vectors_.size() : 0);
    if (keepVowelFormants) {
        std::map<int, std::pair<std::vector<double>, std::vector<double>>> lists;
        for (size_t i = 0; i < vectors_.size(); ++i) {
            if (!vowelVector_[i])
                continue;
            const FormantPair f = PlayedFormants(FromLar(vectors_[i]), c_.rate);
            if (f.f1 > 0 && f.f2 > 0) {
                lists[vectorCode_[i]].first.push_back(f.f1);
                lists[vectorCode_[i]].second.push_back(f.f2);
            }
        }
        auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        std::map<int, FormantPair> typical;
        for (auto& [code, l] : lists)
            typical[code] = {median(l.first), median(l.second)};
        for (size_t i = 0; i < vectors_.size(); ++i)
            if (vowelVector_[i])
                keptFormants[i] = TargetOfVowelFrame(entryFormants[static_cast<size_t>(quantised[i])],
                                                     typical[vectorCode_[i]], 4, 1, l_.codebookMergedVowelRatio)
                                      .formants;
    }
    // The voiced sets the units end with, and their targets, by the units' second phoneme.
    auto endings = [&]() {
        std::vector<std::vector<UnitEnding>> byPhoneme(static_cast<size_t>(n_ + 1));
        for (int a = 1; a <= n_; ++a)
            for (int b = 1; b <= n_; ++b) {
                const auto& plan = plans[static_cast<size_t>(a * n_ + b)];
                if (plan.empty())
                    continue;
                const SegmentResult& r = cut_.at(plan.back());
                if (r.pieces.empty() || r.pieces.back().silent || !r.pieces.back().voiced)
                    continue;
                const UnitEnding e{r.pieces.back().endVector, HighestTarget(out, plan.back().code, plan.back().part)};
                // One ending per entry, at the highest target it ends with.
                auto& list = byPhoneme[static_cast<size_t>(b)];
                const auto same = std::find_if(list.begin(), list.end(), [&](const UnitEnding& o) {
                    return codebookIndex_[static_cast<size_t>(o.vector)] == codebookIndex_[static_cast<size_t>(e.vector)];
                });
                if (same == list.end())
                    list.push_back(e);
                else
                    same->target = std::max(same->target, e.target);
            }
        for (auto& list : byPhoneme)
            list.push_back({-1, 0});
        return byPhoneme;
    };
    auto worst = [&](const std::vector<std::vector<UnitEnding>>& ends, int a, const std::vector<SegmentSource>& plan,
                     std::pair<int, int> instead = {-1, 0}) {
        std::vector<double> w(plan.size(), 0.0);
        // At the records' own durations and shortened as an unstressed vowel's are, at the
        // high pitches of the voice.
        for (double scale : {1.0, 0.3})
            for (int period : {74, 80, 86, 92})
            for (const UnitEnding& e : ends[static_cast<size_t>(a)]) {
                const std::vector<double> p = UnitPeaks(out, a, plan, e, scale, period, instead);
                for (size_t i = 0; i < w.size(); ++i)
                    w[i] = std::max(w[i], p[i]);
            }
        return w;
    };
    // Every unit after each of its possible predecessors, in parallel (the tables are only
    // read).
    auto simulateAll = [&](const std::vector<std::vector<UnitEnding>>& ends) {
        std::vector<std::vector<double>> peaks(plans.size());
        std::vector<std::thread> workers;
        constexpr int kWorkers = 4;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([&, w] {
                for (int a = 1 + w; a <= n_; a += kWorkers)
                    for (int b = 1; b <= n_; ++b) {
                        const auto code = static_cast<size_t>(a * n_ + b);
                        if (!plans[code].empty())
                            peaks[code] = worst(ends, a, plans[code]);
                    }
            });
        for (std::thread& t : workers)
            t.join();
        return peaks;
    };
    // The filters' gain in gain steps, as the driver's correction takes it off.
    std::vector<int> filterGain(entries);
    for (size_t e = 0; e < entries; ++e) {
        int correction = 0;
        for (std::int8_t b : out.codebook[e])
            correction += driver_tables::GainCorrection(static_cast<BYTE>(b));
        filterGain[e] = (correction + 16) >> 5;
    }
    auto isFixed = [&](int code) {
        return std::any_of(t_.fixedTargets.begin(), t_.fixedTargets.end(),
                           [&](const TargetRow& row) { return row.name == l_.names[code]; });
    };
    // First the units beyond the limit, one after another, take near entries where these
    // keep them lower; then measured targets whose segments still reach beyond come down,
    // until all stay within (or only fixed targets are left beyond). With a margin for the
    // amplitude's overshoot, a second round played that much louder only brings targets
    // down: the entries, and so the spectra, stay as the first round left them.
    for (int round = 0; round < (l_.peakTargetMargin > 0 ? 2 : 1); ++round)
    for (int pass = 0; pass < 6; ++pass) {
        margin_ = round == 0 ? 0 : l_.peakTargetMargin;
        const auto ends = endings();
        const std::vector<std::vector<double>> initial = simulateAll(ends);
        std::map<std::pair<int, int>, double> beyond;
        for (int a = 1; a <= n_; ++a)
            for (int b = 1; b <= n_; ++b) {
                const auto& plan = plans[static_cast<size_t>(a * n_ + b)];
                if (plan.empty())
                    continue;
                std::vector<double> peaks = initial[static_cast<size_t>(a * n_ + b)];
                if (round == 0 && pass == 0 && *std::max_element(peaks.begin(), peaks.end()) > limit) {
                    peaks = worst(ends, a, plan); // an earlier unit may have changed a shared set
                    for (size_t i = 0; i < plan.size(); ++i) {
                        if (peaks[i] <= limit)
                            continue;
                        // Each set of the segment in turn takes the near entry that lowers
                        // the unit's worst peak most.
                        for (const Piece& piece : cut_.at(plan[i]).pieces) {
                            if (piece.silent || !piece.voiced)
                                continue;
                            for (int vector : {piece.startVector, piece.endVector}) {
                                const auto v = static_cast<size_t>(vector);
                                // In order of preference: the four nearest entries, then
                                // the four nearest of those whose filters' gain is lower by
                                // a quarter, a half and three quarters of an octave. A
                                // vowel's set, where its formants are kept, takes the four
                                // first of a wider search that play its own formants.
                                const int own = filterGain[static_cast<size_t>(codebookIndex_[v])];
                                const bool vowel = keepVowelFormants && vowelVector_[v];
                                const size_t search =
                                    vowel ? static_cast<size_t>(std::max(4, l_.unitPeakVowelSearch)) : 4;
                                const FormantPair wanted = vowel ? keptFormants[v] : FormantPair{};
                                std::vector<std::pair<double, size_t>> near;
                                // A vowel's set takes an entry within the wider share only
                                // where none within the share keeps the unit within.
                                std::vector<double> shares = {l_.unitPeakVowelFormantShare};
                                if (vowel && l_.unitPeakVowelWiderShare > l_.unitPeakVowelFormantShare)
                                    shares.push_back(l_.unitPeakVowelWiderShare);
                                for (double share : shares)
                                for (int softer : {0, 4, 8, 12}) {
                                    std::vector<std::pair<double, size_t>> group;
                                    for (size_t e = 0; e < entries; ++e)
                                        if (softer == 0 || filterGain[e] <= own - softer)
                                            group.emplace_back(LarDistance(vectors_[v], lar[e]), e);
                                    const auto count = static_cast<long>(std::min(search, group.size()));
                                    std::partial_sort(group.begin(), group.begin() + count, group.end());
                                    group.resize(static_cast<size_t>(count));
                                    if (vowel)
                                        group = EntriesKeepingFormants(group, entryFormants, wanted, share, 4);
                                    for (const auto& candidate : group)
                                        if (std::none_of(near.begin(), near.end(), [&](const auto& o) {
                                                return o.second == candidate.second;
                                            }))
                                            near.push_back(candidate);
                                }
                                const size_t kCandidates = near.size();
                                std::vector<double> candidatePeak(kCandidates);
                                std::vector<std::thread> workers;
                                for (size_t j = 0; j < kCandidates; ++j)
                                    workers.emplace_back([&, j] {
                                        const std::vector<double> p =
                                            worst(ends, a, plan, {vector, static_cast<int>(near[j].second)});
                                        candidatePeak[j] = *std::max_element(p.begin(), p.end());
                                    });
                                for (std::thread& t : workers)
                                    t.join();
                                // The first that keeps the unit within, else the lowest.
                                double best = *std::max_element(peaks.begin(), peaks.end());
                                for (size_t j = 0; j < kCandidates; ++j)
                                    if (candidatePeak[j] <= limit) {
                                        codebookIndex_[v] = static_cast<int>(near[j].second);
                                        best = -1;
                                        break;
                                    }
                                for (size_t j = 0; j < kCandidates && best >= 0; ++j)
                                    if (candidatePeak[j] < best - 1) {
                                        best = candidatePeak[j];
                                        codebookIndex_[v] = static_cast<int>(near[j].second);
                                    }
                            }
                        }
                        peaks = worst(ends, a, plan);
                    }
                }
                // Only a segment that plays at its own target comes down.
                for (size_t i = 0; i < plan.size(); ++i)
                    if (peaks[i] > limit && !isFixed(plan[i].code) &&
                        GlideTarget(out, plan, i) == HighestTarget(out, plan[i].code, plan[i].part)) {
                        double& r = beyond[{plan[i].code, plan[i].part}];
                        r = std::max(r, peaks[i] / limit);
                    }
            }
        if (beyond.empty())
            break;
        // One target step is two gain steps of 1/16 octave; a segment lit by the ringing of
        // the one before it comes down a step at a time.
        for (const auto& [codePart, ratio] : beyond) {
            const auto [code, part] = codePart;
            const int steps = std::max(1, std::min(4, static_cast<int>(std::ceil(8 * std::log2(ratio)))));
            for (int row = 0; row < 2; ++row)
                for (int j : {part, part + 3}) {
                    auto& t = out.targets[static_cast<size_t>(code * 2 + row)][static_cast<size_t>(j)];
                    if (t != 127)
                        t = static_cast<std::int8_t>(std::max(0, t - steps));
                }
        }
    }
}

// The level in dB that a codebook filter gives unit-power excitation (the glottal pulse at
// a period of 100 samples, or white noise) beyond the synthesiser's gain correction.
double Builder::FilterLevelDb(const std::array<std::int8_t, 10>& k, bool voiced) const
{
    int correction = 0;
    for (std::int8_t b : k)
        correction += driver_tables::GainCorrection(static_cast<BYTE>(b));
    const double correctionDb = ((correction + 16) >> 5) * 20 * std::log10(2.0) / 16;
    constexpr int kPeriod = 100, kSamples = 3000, kSettle = 1000;
    std::vector<double> e(kSamples, 0.0);
    if (voiced) {
        double power = 0;
        for (int i = 0; i < kWaveformLength; i += 16)
            power += std::pow(ExcitationWaveforms[0][static_cast<size_t>(i)], 2.0);
        const double scale = std::sqrt(kPeriod / power);
        for (int n = 0; n < kSamples; ++n)
            if (n % kPeriod < kWaveformLength / 16)
                e[static_cast<size_t>(n)] = ExcitationWaveforms[0][static_cast<size_t>(16 * (n % kPeriod))] * scale;
    } else {
        std::mt19937 random(7);
        std::normal_distribution<double> gauss(0, 1);
        for (double& v : e)
            v = gauss(random);
    }
    // The synthesiser's lattice in double precision.
    std::array<double, 10> c{}, state{};
    for (int i = 0; i < 10; ++i)
        c[static_cast<size_t>(i)] = k[static_cast<size_t>(i)] / 128.0;
    double power = 0;
    for (int n = 0; n < kSamples; ++n) {
        double b = e[static_cast<size_t>(n)] - c[9] * state[9];
        for (int i = 9; i >= 1; --i) {
            b -= state[static_cast<size_t>(i - 1)] * c[static_cast<size_t>(i - 1)];
            state[static_cast<size_t>(i)] = state[static_cast<size_t>(i - 1)] + c[static_cast<size_t>(i - 1)] * b;
        }
        state[0] = b;
        if (n >= kSettle)
            power += b * b;
    }
    return 10 * std::log10(power / (kSamples - kSettle) + 1e-30) - correctionDb;
}

// The mean filter level (in power) over the vectors of the segments behind a level.
double Builder::SegmentFilterLevelDb(const std::tuple<int, int, int>& key, const BuiltVoice& out) const
{
    const auto it = levelVectors_.find(key);
    if (it == levelVectors_.end() || it->second.empty())
        return 0;
    double sum = 0;
    for (const auto& [vector, voiced] : it->second) {
        const auto entry = static_cast<size_t>(codebookIndex_[static_cast<size_t>(vector)]);
        auto& cached = entryLevel_[{entry, voiced}];
        if (!cached)
            cached = FilterLevelDb(out.codebook[entry], voiced);
        sum += std::pow(10.0, *cached / 10);
    }
    return 10 * std::log10(sum / static_cast<double>(it->second.size()));
}

// The highest sample the synthesiser gives pulse frames of a codebook entry at the gain
// of amplitude `target` (the default gain offset, the driver's filter-gain correction),
// over the pitch periods of the voice's range.
int PeakOf(const std::array<std::int8_t, 10>& k, int target)
{
    int correction = 0;
    for (std::int8_t b : k)
        correction += driver_tables::GainCorrection(static_cast<BYTE>(b));
    const int gain = std::clamp(2 * (16 + target) - ((correction + 16) >> 5), 0, 255);
    std::vector<SHORT> samples(4096);
    int peak = 0;
    for (int period = 60; period <= 134; period += 2) {
        LpcSynthesiser synth;
        OutputDescriptor output;
        output.samples = samples.data();
        output.capacity = static_cast<DWORD>(samples.size());
        synth.Reset(output);
        SynthFrame frame{};
        frame[0] = 0xDF; // 15 pulse periods
        frame[2] = static_cast<BYTE>(gain);
        frame[3] = static_cast<BYTE>(period);
        // The driver packs the doubled entry: coefficients 1 and 2 halved away from zero.
        for (int i = 0; i < 10; ++i)
            frame[static_cast<size_t>(4 + i)] =
                static_cast<BYTE>(k[static_cast<size_t>(i)] - ((i == 1 || i == 2) && k[static_cast<size_t>(i)] < 0 ? 1 : 0));
        for (int repeat = 0; repeat < 2; ++repeat)
            synth.RenderFrame(frame, output);
        for (DWORD i = 0; i < output.sampleCount; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

// The entry refitted to its own spectrum tilted by (1 - tilt z^-1): the filter's low
// frequencies, where the glottal pulse has most of its energy, lose weight against the
// rest, while the formants stay where they are.
std::array<std::int8_t, 10> Tilted(const std::array<std::int8_t, 10>& k, double tilt)
{
    // Reflection coefficients to the predictor polynomial (step-up).
    std::array<double, kOrder + 1> a{};
    a[0] = 1;
    for (int m = 1; m <= kOrder; ++m) {
        const double km = k[static_cast<size_t>(m - 1)] / 128.0;
        std::array<double, kOrder + 1> next = a;
        next[static_cast<size_t>(m)] = km;
        for (int i = 1; i < m; ++i)
            next[static_cast<size_t>(i)] = a[static_cast<size_t>(i)] + km * a[static_cast<size_t>(m - i)];
        a = next;
    }
    // The autocorrelation of the tilted power spectrum |1 - tilt e^-jw|^2 / |A(e^jw)|^2.
    constexpr int kBins = 512;
    std::array<double, kOrder + 1> r{};
    for (int n = 0; n < kBins; ++n) {
        const double w = M_PI * (n + 0.5) / kBins;
        double re = 0, im = 0;
        for (int i = 0; i <= kOrder; ++i) {
            re += a[static_cast<size_t>(i)] * std::cos(w * i);
            im -= a[static_cast<size_t>(i)] * std::sin(w * i);
        }
        const double power = (1 + tilt * tilt - 2 * tilt * std::cos(w)) / (re * re + im * im);
        for (int lag = 0; lag <= kOrder; ++lag)
            r[static_cast<size_t>(lag)] += power * std::cos(w * lag);
    }
    const Reflection refitted = FromAutocorrelation(r, 0.99);
    std::array<std::int8_t, 10> out{};
    for (int i = 0; i < kOrder; ++i)
        out[static_cast<size_t>(i)] =
            static_cast<std::int8_t>(std::clamp(std::lround(refitted[static_cast<size_t>(i)] * 128.0), -127L, 127L));
    return out;
}

// Refits every voiced entry whose pulse frames would exceed the peak limit at the
// highest amplitude target of the segments that play it to its spectrum tilted just as
// far as it takes.
void Builder::LimitEntryPeaks(BuiltVoice& out, const std::vector<std::vector<SegmentSource>>& plans)
{
    // The highest target of a phoneme's part; a part without targets of its own (127)
    // glides between its neighbours' and takes the phoneme's highest.
    auto highest = [&](int code, int part) {
        int any = 0, own = -1;
        for (int row = 0; row < 2; ++row) {
            const auto& t = out.targets[static_cast<size_t>(code * 2 + row)];
            for (int i = 0; i < 6; ++i)
                if (t[static_cast<size_t>(i)] != 127) {
                    any = std::max<int>(any, t[static_cast<size_t>(i)]);
                    if (i % 3 == part)
                        own = std::max<int>(own, t[static_cast<size_t>(i)]);
                }
        }
        return own >= 0 ? own : any;
    };
    // Segments of vowels, j, r and R take no start target after a vowel (and none at the
    // end before one): the amplitude glides across them from the neighbour's level. A
    // vowel's segments may so take the level of the other phoneme of its unit; j, r and
    // R, which mostly follow a vowel, that of the loudest vowel.
    auto glides = [&](int code) { return IsVowel(code) || Is(code, "j") || Is(code, "r") || Is(code, "R"); };
    int loudestGlide = 0;
    for (int code = 1; code <= n_; ++code)
        if (glides(code))
            for (int part = 0; part < 3; ++part)
                loudestGlide = std::max(loudestGlide, highest(code, part));
    std::vector<int> loudest(out.codebook.size(), -1);
    // The highest target each analysed vector is played at.
    std::vector<int> vectorLoudest(vectors_.size(), -1);
    for (int a = 1; a <= n_; ++a)
        for (int b = 1; b <= n_; ++b) {
            const auto& plan = plans[static_cast<size_t>(a * n_ + b)];
            const size_t ofA = a != l_.gap ? Layout(a).tail : 0;
            for (size_t i = 0; i < plan.size(); ++i) {
                const int code = i < ofA ? a : b, other = i < ofA ? b : a;
                int target = highest(code, plan[i].part);
                if (glides(code) && !IsVowel(code))
                    target = std::max(target, loudestGlide);
                else if (glides(code) && other != l_.gap && glides(other))
                    for (int part = 0; part < 3; ++part)
                        target = std::max(target, highest(other, part));
                for (const Piece& piece : cut_.at(plan[i]).pieces)
                    if (!piece.silent && piece.voiced)
                        for (int v : {piece.startVector, piece.endVector}) {
                            auto& l = loudest[static_cast<size_t>(codebookIndex_[static_cast<size_t>(v)])];
                            l = std::max(l, target);
                            auto& lv = vectorLoudest[static_cast<size_t>(v)];
                            lv = std::max(lv, target);
                        }
            }
        }
    // Entries beyond the limit, and the highest target at which each stays within it.
    struct Loud {
        size_t entry;
        int within; // the highest target the unchanged entry keeps the limit at
        int keep;   // the vectors that are never played louder than that
    };
    std::vector<Loud> loud;
    for (size_t e = 0; e < out.codebook.size(); ++e) {
        if (loudest[e] < 0 || PeakOf(out.codebook[e], loudest[e]) <= l_.entryPeakLimit)
            continue;
        Loud l{e, loudest[e] - 1, 0};
        while (l.within > 0 && PeakOf(out.codebook[e], l.within) > l_.entryPeakLimit)
            --l.within;
        for (size_t v = 0; v < vectors_.size(); ++v)
            if (codebookIndex_[v] == static_cast<int>(e) && vectorLoudest[v] >= 0 && vectorLoudest[v] <= l.within)
                ++l.keep;
        loud.push_back(l);
    }
    // Entries the k-means left free take the refitted copies of the entries most played
    // within the limit: those frames keep the unchanged spectrum, only the loud ones play
    // the tilted copy.
    std::sort(loud.begin(), loud.end(), [](const Loud& x, const Loud& y) { return x.keep > y.keep; });
    size_t spare = kCodebookSize - static_cast<size_t>(l_.loudEntries);
    auto refit = [&](std::array<std::int8_t, 10>& entry, int target) {
        const auto original = entry;
        for (double tilt = 0.02; tilt < 1; tilt += 0.02) {
            entry = Tilted(original, tilt);
            if (PeakOf(entry, target) <= l_.entryPeakLimit)
                break;
        }
        ++out.refitted;
    };
    for (const Loud& l : loud) {
        if (l.keep > 0 && spare < out.codebook.size()) {
            out.codebook[spare] = out.codebook[l.entry];
            refit(out.codebook[spare], loudest[l.entry]);
            for (size_t v = 0; v < vectors_.size(); ++v)
                if (codebookIndex_[v] == static_cast<int>(l.entry) && vectorLoudest[v] > l.within)
                    codebookIndex_[v] = static_cast<int>(spare);
            ++spare;
        } else {
            refit(out.codebook[l.entry], loudest[l.entry]);
        }
    }
}

// Whether the first record of the unit of phonemes (first, ...) glides on from the set the
// unit before it ended with: that unit ended with the head of the same phoneme, whose
// last part is not silent and has the voicing of the tail this unit starts with.
bool Builder::GlidesIn(int first, const std::vector<SegmentSource>& segs) const
{
    if (!l_.glideJoins || segs.empty() || first == l_.silence || first == l_.gap)
        return false;
    const PartLayout& lay = Layout(first);
    const SegmentResult& r = cut_.at(segs.front());
    if (lay.head == 0 || segs.front().part < lay.firstTail || r.pieces.empty() || r.pieces.front().silent)
        return false;
    const Voicing before = VoicingOf(first, lay.head - 1);
    if (before == Voicing::Silent || before == Voicing::BurstThenVoiced)
        return false;
    return (before == Voicing::Voiced) == r.pieces.front().voiced;
}

std::vector<BYTE> Builder::Encode(int first, const std::vector<SegmentSource>& segs, std::vector<int>* vectors) const
{
    std::vector<BYTE> bytes;
    bool started = false, lastVoiced = false, afterSilence = true;
    if (GlidesIn(first, segs)) {
        started = true;
        afterSilence = false;
        lastVoiced = cut_.at(segs.front()).pieces.front().voiced;
    }
    for (const SegmentSource& s : segs) {
        const SegmentResult& r = cut_.at(s);
        for (size_t i = 0; i < r.pieces.size(); ++i) {
            const Piece& p = r.pieces[i];
            const BYTE last = i + 1 == r.pieces.size() ? 0x80 : 0;
            if (p.silent) {
                bytes.push_back(static_cast<BYTE>(last | p.cls));
                afterSilence = true;
                continue;
            }
            auto word = [&](int vector) {
                if (vectors)
                    vectors->push_back(vector);
                const int index = codebookIndex_[static_cast<size_t>(vector)];
                return static_cast<WORD>(index | (p.voiced ? 0 : 1) << 13);
            };
            // A record that starts the unit, follows a silence or changes the voicing
            // brings its own start set (kind 5); the others glide on from the set before.
            if (!started || afterSilence || p.voiced != lastVoiced) {
                const WORD a = word(p.startVector), b = word(p.endVector);
                bytes.insert(bytes.end(), {static_cast<BYTE>(last | 0x50 | p.cls), static_cast<BYTE>(a & 0xFF),
                                           static_cast<BYTE>(a >> 8), static_cast<BYTE>(b & 0xFF),
                                           static_cast<BYTE>(b >> 8)});
            } else {
                const WORD b = word(p.endVector);
                bytes.insert(bytes.end(),
                             {static_cast<BYTE>(last | 0x40 | p.cls), static_cast<BYTE>(b & 0xFF), static_cast<BYTE>(b >> 8)});
            }
            started = true;
            afterSilence = false;
            lastVoiced = p.voiced;
        }
    }
    if (bytes.size() > kMaxUnitBytes)
        throw std::runtime_error("a unit needs more than 40 bytes");
    return bytes;
}

std::string Builder::DescribeSources(int a, int b, const std::vector<SegmentSource>& plan) const
{
    std::ostringstream line;
    line << l_.names[a] << '>' << l_.names[b];
    for (const SegmentSource& s : plan) {
        const Phone& p = c_.utterances[static_cast<size_t>(s.utt)].phones[static_cast<size_t>(s.phone)];
        line << ' ' << l_.names[s.code] << '.' << s.part << '@' << s.utt << ':' << s.phone << '['
             << std::lround(p.start * 1000) << '-' << std::lround(p.end * 1000) << ']';
    }
    return line.str();
}

BuiltVoice Builder::Run()
{
    BuiltVoice out;
    ScoreVowels();
    IndexInstances();
    const int codes = n_; // unit codes a * n + b for a, b in 1..n
    std::vector<std::vector<SegmentSource>> plans(static_cast<size_t>(codes * n_ + codes + 1));
    for (int a = 1; a <= n_; ++a)
        for (int b = 1; b <= n_; ++b)
            plans[static_cast<size_t>(a * n_ + b)] = Plan(a, b, out);
    PlanRecords(plans);
    // Cut every segment once, utterance by utterance, loading each recording once.
    std::map<int, std::vector<SegmentSource>> byUtterance;
    for (const auto& plan : plans)
        for (const SegmentSource& s : plan)
            if (!cut_.count(s)) {
                cut_[s] = {};
                byUtterance[s.utt].push_back(s);
            }
    for (auto& [utt, list] : byUtterance) {
        const std::vector<float> x = c_.audio(static_cast<size_t>(utt));
        for (const SegmentSource& s : list)
            cut_[s] = Cut(x, s);
    }
    Codebook(out);
    Targets(out);
    if (l_.consonantEndGlides)
        GlideConsonantEnds(out.targets, t_, l_.names, l_.silence);
    for (const auto& quiet : l_.quietReleases)
        QuietenRelease(out.targets, t_, l_.names, quiet.first, quiet.second);
    if (l_.vowelEndFade > 0)
        FadeVowelEnds(out.targets, t_, l_.names, l_.silence, l_.vowelEndFade);
    if (l_.entryPeakLimit > 0)
        LimitEntryPeaks(out, plans);
    LimitUnitPeaks(plans, out);

    for (int a = 1; a <= n_; ++a)
        for (int b = 1; b <= n_; ++b)
            if (!plans[static_cast<size_t>(a * n_ + b)].empty())
                out.unitSources.push_back(DescribeSources(a, b, plans[static_cast<size_t>(a * n_ + b)]));
    out.unitIndex.assign(plans.size(), 0);
    out.unitVectors.assign(plans.size(), {});
    out.unitSpans.assign(plans.size(), {});
    for (size_t code = 0; code < plans.size(); ++code)
        for (const SegmentSource& s : plans[code]) {
            const Phone& p = c_.utterances[static_cast<size_t>(s.utt)].phones[static_cast<size_t>(s.phone)];
            const auto [start, end] = PartSpan(s.code, s.part, p);
            BuiltVoice::SegmentSpan span{s.utt, s.phone, s.code, s.part, start, end, {}};
            for (const Piece& piece : cut_[s].pieces)
                span.records.push_back({piece.from / static_cast<double>(c_.rate),
                                        piece.to / static_cast<double>(c_.rate), piece.silent, piece.voiced,
                                        piece.startVector, piece.endVector});
            out.unitSpans[code].push_back(std::move(span));
        }
    for (const auto& v : vectors_) {
        const Reflection k = FromLar(v);
        std::array<std::int8_t, 10> q{};
        for (size_t d = 0; d < kOrder; ++d)
            q[d] = static_cast<std::int8_t>(std::clamp(std::lround(k[d] * 128.0), -127L, 127L));
        out.vectors.push_back(q);
    }
    out.unitData = {0};
    // The unit of no segments: never fetched, but every pair still has an entry.
    const auto emptyOffset = static_cast<std::uint16_t>(out.unitData.size());
    out.unitData.push_back(0x81);
    std::map<std::vector<BYTE>, std::uint16_t> shared;
    for (int a = 1; a <= n_; ++a)
        for (int b = 1; b <= n_; ++b) {
            const auto code = static_cast<size_t>(a * n_ + b);
            if (plans[code].empty()) {
                out.unitIndex[code] = emptyOffset;
                continue;
            }
            const std::vector<BYTE> bytes = Encode(a, plans[code], &out.unitVectors[code]);
            auto it = shared.find(bytes);
            if (it == shared.end()) {
                if (out.unitData.size() + bytes.size() > 0xFFFF)
                    throw std::runtime_error("the units do not fit 16-bit offsets");
                it = shared.emplace(bytes, static_cast<std::uint16_t>(out.unitData.size())).first;
                out.unitData.insert(out.unitData.end(), bytes.begin(), bytes.end());
            }
            out.unitIndex[code] = it->second;
        }
    return out;
}

} // namespace

BuiltVoice BuildVoice(const Corpus& labelled, const Language& language)
{
    // The boundaries moved to the recordings' changes, on a copy of the labels.
    Corpus refined;
    if (language.boundaryReach > 0) {
        refined = labelled;
        BoundarySearch search;
        search.reach = language.boundaryReach;
        const BoundaryDirection direction = VowelBoundaryDirection(language.tables, language.names, language.german);
        for (size_t i = 0; i < refined.utterances.size(); ++i)
            RefineBoundaries(refined.utterances[i], refined.audio(i), refined.rate, direction, search);
    }
    const Corpus& corpus = language.boundaryReach > 0 ? refined : labelled;
    BuiltVoice voice = Builder(corpus, language).Run();
    if (language.fixedEntryPeakLimit > 0) {
        FixedEntryLimitSettings settings;
        settings.limit = language.fixedEntryPeakLimit;
        settings.rate = corpus.rate;
        const FixedEntryLimitResult r = LimitFixedTargetEntries(language.tables, language.names, settings, voice);
        voice.fixedEntriesSwapped = r.wordsChanged;
        voice.fixedEntriesBeyond = r.wordsBeyond;
    }
    if (language.chainPeakLimit > 0) {
        ChainLimitSettings settings;
        settings.limit = language.chainPeakLimit;
        settings.pitches = language.chainPitches;
        voice.chainsBeyond =
            static_cast<int>(LimitChainPeaks(language.tables, language.names, language.german, settings, voice).size());
    }
    return voice;
}

std::string WriteVoiceSource(const BuiltVoice& v, const Corpus& corpus, const std::string& function)
{
    std::ostringstream s;
    s << "// Written by qx-voicebuild at build time; do not edit.\n";
    s << "// Source: " << corpus.description << ".\n";
    s << "// The units are derived from that source, whose licence notice follows.\n//\n";
    std::istringstream notice(corpus.notice);
    for (std::string line; std::getline(notice, line);)
        s << "// " << line << "\n";
    s << "// Units: " << v.fromPairs << " from their own pair, " << v.fromTwins << " from a twin pair, " << v.fromHalves
      << " from two half units, " << v.empty << " without segments.\n\n";
    s << "#include \"speech/VoiceData.h\"\n\nnamespace {\n\n";
    s << "const WORD kUnitIndex[] = {";
    for (size_t i = 0; i < v.unitIndex.size(); ++i)
        s << (i % 16 ? " " : "\n    ") << v.unitIndex[i] << ",";
    s << "\n};\n\nconst BYTE kUnitData[] = {";
    for (size_t i = 0; i < v.unitData.size(); ++i)
        s << (i % 20 ? " " : "\n    ") << static_cast<int>(v.unitData[i]) << ",";
    s << "\n};\n\nconst CodebookEntry kCodebook[] = {\n";
    for (const auto& e : v.codebook) {
        s << "    {";
        for (std::int8_t k : e)
            s << static_cast<unsigned>(static_cast<std::uint8_t>(k)) << "u, ";
        s << "},\n";
    }
    s << "};\n\nconst std::array<std::int8_t, 6> kTargets[] = {\n";
    for (const auto& row : v.targets) {
        s << "    {";
        for (std::int8_t t : row)
            s << static_cast<int>(t) << ", ";
        s << "},\n";
    }
    s << "};\n\nconst VoiceData kVoice{kUnitIndex, kUnitData, kCodebook, kTargets};\n\n} // namespace\n\n";
    s << "const VoiceData& " << function << "()\n{\n    return kVoice;\n}\n";
    return s.str();
}

} // namespace voicebuild
