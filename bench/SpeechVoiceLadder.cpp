// Where the Russian voice loses its words: the 1,000 vocabulary words of the
// intelligibility measure, spoken by the module's own text side, prosody, driver and
// synthesiser, each time with less ideal voice data, and scored by the recogniser the
// intelligibility benchmark trained (run bench_SpeechIntelligibility --benchmark_filter=
// Russian once first; its model in bench/intelligibility/ru is only read):
//
//   a-unquantised  the voice built without its level limit, every record playing the
//                  analysed coefficients of its instance (each word's own records get
//                  codebook entries of their own, in the codebook's 8-bit precision)
//   b-codebook     the same voice with its records quantised to its 500 entries
//   d-built        the module as built (the shipped voice, level limits included)
//
// Beside a-unquantised, variants of the voice, each built and played the same way
// (unquantised, no level limit), isolate what the units are made of:
//
//   e-records5     records of at most 15 ms, as many as a unit's 40 bytes and 5 records
//                  hold (the driver's ring holds 9 records and fetches a unit ahead, so
//                  6 already cut some words short and the analysis frame rate is out of
//                  reach), each extra record stored half a pitch period shorter for the
//                  rounding the driver adds: what the two records a segment lose
//   f-join15 .. f-join50  three-part phonemes' heads end at 15-50 % of the phone: units
//                  join earlier or nearer the phone's steady middle
//   f-tail50 .. f-tail90  the two tail parts split at 50-90 % of the phone
//   g-hardjoins    no unit glides on from the set the unit before it ended with
//   h-ascut        the segments stored as cut, without the bounds on their durations
//   i-emphasis5 .. i-emphasis9, i-window20  the voiced frames analysed with pre-emphasis
//                  0.5-0.9, or with a 20 ms window and a 60 Hz lag window
//   j-vowels9, j-consonants9  pre-emphasis 0.9 for the vowels' frames only, or for the
//                  other voiced frames only
//   k-emphasis9records5  pre-emphasis 0.9 with the records of e-records5
//   l-pulse2, l-pulse4, l-pulse2emphasis5  the voiced frames pass the inverse of a
//                  2- or 4-pole fit to the synthesiser's pulse (then 1 - 0.5 z^-1)
//   m-shelf700r1 .. m-shelf900r2l5  the voiced frames pass a high shelf instead of a
//                  pre-emphasis: flat below 500-900 Hz, rising above as 0.9 does, 1, 1.5
//                  or 2 times as steeply in dB, over 7 taps (l5: 11)
//   n-shelf400r15 .. n-shelf600r15  shelves near the corner of 500 Hz and the rise of
//                  1.5 (r125: 1.25; l2: over 5 taps)
//   o-bounds10, o-bounds20  the labelled boundaries between vowels and consonants
//                  moved within 10 or 20 ms to the recordings' changes
//   p-fit          the records' sets fitted by least squares to each segment's frames
//                  every 5 ms, so that the driver's glides through them follow the frames
//                  (SetFit.h), instead of analysed at the records' edges inside the phone
//   p-fitrecords5  the same with the records of e-records5
//   p-fitreach, p-fitreachrecords5  the same with frames whose windows' centres reach
//                  the phone's ends (half of the window inside)
//   p-fitwithin, p-fitlsfwithin, p-fitlsfwithinrecords5  the fit with every knot kept
//                  within the range its frames take, among the reflection coefficients
//                  or among the line spectral frequencies
//   q-reach, q-reach75, q-reach75records5  the sets analysed at the records' edges, as
//                  built, with the windows' centres reaching the phone's ends (half of
//                  the window inside) or three quarters of the window inside
//
// Measured: p-fit 56.6, p-fitrecords5 61.0, p-fitreach 61.3, p-fitreachrecords5 64.5,
// p-fitwithin 61.8, p-fitlsfwithin 62.9, p-fitlsfwithinrecords5 64.6; q-reach 62.4,
// q-reach75 63.6, q-reach75records5 66.1 (a-unquantised 62.6, e-records5 64.6).
//
// Beside them, rungs made of the recordings themselves ("w"), which tell the losses of the
// units' choice and cuts from those of their coding and excitation, and the vocoder's
// variants between the two, each taking one more thing of the voice's coding on:
//
//   w-waveform     every word made of the stretches of the festvox recordings that the
//                  segments of the units the module plays for it were cut from, in the
//                  driver's order and as long as cut (no prosody), cross-faded over 5 ms
//                  where two stretches do not continue each other, at the voice's rate:
//                  the ceiling of the units themselves with natural excitation
//   w-vocoded      the same words through the intelligibility measure's pulse/noise LPC
//                  vocoder (bench/LpcVocoder.h): 10 coefficients every 10 ms from 25 ms
//                  windows, pre-emphasis 0.9, the detected pitch and voicing
//   w-vocoded-emphasis0  the vocoder without its pre-emphasis (as the voice is analysed)
//   w-vocoded-monotone   every voiced frame at 90 Hz
//   w-vocoded-records    envelopes and levels only where the voice's records of the
//                  segments start and end, interpolated between them as reflection
//                  coefficients and log levels
//   w-vocoded-records-emphasis0, w-vocoded-records-emphasis0-monotone  those together
//   w-vocoded-pulse, w-vocoded-emphasis0-pulse, w-vocoded-records-emphasis0-pulse  each
//                  period excited by the synthesiser's glottal pulse instead of an impulse
//   w-vocoded-voicing, w-vocoded-records-emphasis0-pulse-voicing  each record excited
//                  as the voice excites it (silent, noise, or pulses at the detected
//                  period, 90 Hz where none is detected) instead of by the detected voicing
//   w-vocoded-analysed, w-vocoded-analysed-pulse-voicing  as w-vocoded-records-emphasis0
//                  (-pulse-voicing), with the voice's own analysed coefficients at the
//                  records' ends (its window, lag window, pre-filters and 8-bit precision)
//   w-vocoded-records-emphasis0-8bit, -window30  its own coefficients rounded to 8 bits,
//                  or analysed over 30 ms windows
//   w-vocoded-records-emphasis0-fit  with the builder's noise floor (1e-4 of the power),
//                  20 Hz lag window and bound of 0.985 on the reflection coefficients
//
// Measured with the module at 56.4 % (d-built) and 62.6 % unquantised: w-waveform 94.8,
// w-vocoded 92.4; the vocoder without pre-emphasis 90.2, monotone 92.0, with the
// synthesiser's pulse 89.6, with the voice's voicing 88.3; at the records only 83.1, with
// no pre-emphasis 80.7 (8-bit 80.9, 30 ms windows 83.1, the builder's fit 74.7), with
// pulse and voicing too 76.6; the voice's own analysed coefficients there 71.2 (with
// pulse and voicing 70.5). The units' choice and cuts lose little; the analysis of the
// records' ends and what the engine plays of them lose most.
//
// The counters are word accuracies in per cent; the WAV files stay in
// bench/intelligibility/ru-ladder. QX_LADDER_RUNGS=<letters> (e.g. "ef") builds only
// the variants named by those letters.

#include "bench/IntelligibilityWords.h"
#include "bench/LpcVocoder.h"
#include "bench/RecogniserScores.h"
#include "bench/WavFile.h"
#include "speech/DriverTables.h"
#include "speech/LpcSynthesiser.h"
#include "speech/SynthContext.h"
#include "speech/SynthTables.h"
#include "speech/Utterance.h"
#include "speech/VoiceData.h"
#include "speech/WaveOutput.h"
#include "speech/rus/RussianPack.h"
#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/VoiceBuilder.h"
#include "tools/voicebuild/VoiceSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(QX_GERMAN_RUSSIAN_SOURCE)
namespace {

namespace fs = std::filesystem;

// A voice's tables held in memory in the form the module reads.
struct OwnedVoice {
    std::vector<WORD> unitIndex;
    std::vector<BYTE> unitData;
    std::vector<CodebookEntry> codebook;
    std::vector<std::array<std::int8_t, 6>> targets;

    explicit OwnedVoice(const voicebuild::BuiltVoice& v)
        : unitIndex(v.unitIndex), unitData(v.unitData), targets(v.targets)
    {
        for (const auto& e : v.codebook)
            codebook.push_back(Entry(e));
    }
    static CodebookEntry Entry(const std::array<std::int8_t, 10>& k)
    {
        CodebookEntry e{};
        for (size_t i = 0; i < 10; ++i)
            e[i] = static_cast<std::uint8_t>(k[i]);
        return e;
    }
    VoicePack Pack() const
    {
        const VoiceData data{unitIndex, unitData, codebook, targets};
        return MakeVoicePack(RussianSoundTables(), data);
    }
};

// The unit codes of every phrase the driver speaks (commands left out), and the codes
// of the units it fetched, in their order.
struct UnitTap {
    const SynthContext* context = nullptr;
    std::set<WORD> codes;
    std::vector<WORD> order;
    int fetched = 0; // units of the current list already in `order`
    void Clear()
    {
        codes.clear();
        order.clear();
        fetched = 0;
    }
    static void OnFrame(const SynthFrame&, void* data)
    {
        auto& tap = *static_cast<UnitTap*>(data);
        const ProsodyState& p = tap.context->prosody;
        for (int i = 0; i < p.unitCount; ++i)
            if (p.units[static_cast<size_t>(i)].segmentCount > 0)
                tap.codes.insert(p.units[static_cast<size_t>(i)].unitCode);
        if (p.unitRead < tap.fetched) // a new phrase's list
            tap.fetched = 0;
        for (; tap.fetched < p.unitRead; ++tap.fetched) {
            const UnitRef& u = p.units[static_cast<size_t>(tap.fetched)];
            if (u.segmentCount > 0 && (u.unitCode & kCommandUnit) == 0)
                tap.order.push_back(u.unitCode);
        }
    }
};

// The samples scaled to a peak of half the 16-bit range (the vocoder's words would
// otherwise clip: its pulses through filters of high gain at low frequencies).
std::vector<float> ToPeak(std::vector<float> x)
{
    float peak = 0;
    for (float v : x)
        peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : x)
            v *= 16384.0f / peak;
    return x;
}

// A word made of the recordings themselves: the stretches that the segments of the
// units the driver played were cut from, in their order and as long as cut (no
// prosody), with natural excitation. Where a stretch does not continue the one before
// in the same recording, it starts `fadeMs` earlier and cross-fades over the end of
// what is there; the pause's segments become `pauseMs` of silence. The word is scaled
// to a peak of half the 16-bit range. Its knots are where the voice's records of the
// segments start and end, its excitation how the voice excites each record.
struct SourceWord {
    std::vector<float> samples;
    std::vector<long> knots;
    std::vector<std::array<double, 11>> reflection; // the voice's coefficients at the knots
    std::vector<std::pair<long, int>> excitation;   // as bench_audio::VocoderSettings
};

SourceWord SourceWaveform(const voicebuild::BuiltVoice& built, const std::vector<WORD>& order, int silence,
                          const std::function<const std::vector<float>&(int)>& recording, int rate,
                          double fadeMs = 5, double pauseMs = 80)
{
    SourceWord word;
    std::vector<float>& out = word.samples;
    const auto fade = static_cast<long>(fadeMs * rate / 1000);
    int lastUtterance = -1;
    long lastEnd = -1;
    // A knot, with the reflection coefficients the voice analysed there (flat: none).
    auto knot = [&](long at, int vector = -1) {
        if (!word.knots.empty() && word.knots.back() >= at)
            return;
        word.knots.push_back(at);
        std::array<double, 11> k{};
        if (vector >= 0 && static_cast<size_t>(vector) < built.vectors.size())
            for (size_t d = 0; d < 10; ++d)
                k[d + 1] = -built.vectors[static_cast<size_t>(vector)][d] / 128.0; // the builder's sign
        word.reflection.push_back(k);
    };
    for (WORD code : order) {
        if (code >= built.unitSpans.size())
            continue;
        for (const voicebuild::BuiltVoice::SegmentSpan& s : built.unitSpans[code]) {
            if (s.code == silence) {
                knot(static_cast<long>(out.size()));
                out.insert(out.end(), static_cast<size_t>(pauseMs * rate / 1000), 0.0f);
                word.excitation.emplace_back(static_cast<long>(out.size()), 0);
                lastUtterance = -1;
                continue;
            }
            const std::vector<float>& x = recording(s.utterance);
            const long from = std::lround(s.start * rate), to = std::min<long>(std::lround(s.end * rate),
                                                                              static_cast<long>(x.size()));
            if (to <= from)
                continue;
            const bool continues = s.utterance == lastUtterance && from == lastEnd;
            // The cross-fade's length: at most what the output and the recording hold.
            const long overlap = continues ? 0 : std::min({fade, from, static_cast<long>(out.size())});
            const size_t at = out.size() - static_cast<size_t>(overlap);
            for (long i = 0; i < overlap; ++i) {
                const float w = static_cast<float>(i + 1) / static_cast<float>(overlap + 1);
                float& y = out[at + static_cast<size_t>(i)];
                y = (1 - w) * y + w * x[static_cast<size_t>(from - overlap + i)];
            }
            const auto begin = static_cast<long>(out.size());
            for (const auto& r : s.records) {
                const long first = begin + std::lround(r.start * rate) - from;
                const long last = begin + std::lround(r.end * rate) - from;
                knot(first, r.startVector);
                knot(last, r.endVector);
                word.excitation.emplace_back(last, r.silent ? 0 : r.voiced ? 2 : 1);
            }
            out.insert(out.end(), x.begin() + from, x.begin() + to);
            lastUtterance = s.utterance;
            lastEnd = to;
        }
    }
    knot(static_cast<long>(out.size()));
    word.samples = ToPeak(std::move(out));
    return word;
}

// The vocoder variants of the waveform rung: what each takes away of the speech.
struct VocodedRung {
    const char* name;
    bool records;  // envelopes at the records' ends only
    bool emphasis; // pre-emphasis 0.9 (else none)
    bool monotone; // the voiced frames at 90 Hz
    bool pulse;    // excited by the synthesiser's glottal pulse
    bool voicing = false; // excited as the voice's records are (silence, noise, pulses)
    bool analysed = false; // the voice's own analysed coefficients at the records' ends
    bool eightBit = false; // its own coefficients rounded to 8 bits
    int windowMs = 25;
    bool builderFit = false; // the builder's noise floor, lag window and bound on the fit
};
const VocodedRung kVocodedRungs[] = {
    {"w-vocoded", false, true, false, false},
    {"w-vocoded-emphasis0", false, false, false, false},
    {"w-vocoded-monotone", false, true, true, false},
    {"w-vocoded-records", true, true, false, false},
    {"w-vocoded-records-emphasis0", true, false, false, false},
    {"w-vocoded-records-emphasis0-monotone", true, false, true, false},
    {"w-vocoded-pulse", false, true, false, true},
    {"w-vocoded-emphasis0-pulse", false, false, false, true},
    {"w-vocoded-records-emphasis0-pulse", true, false, false, true},
    {"w-vocoded-voicing", false, true, false, false, true},
    {"w-vocoded-records-emphasis0-pulse-voicing", true, false, false, true, true},
    {"w-vocoded-analysed-pulse-voicing", true, false, false, true, true, true},
    {"w-vocoded-analysed", true, false, false, false, false, true},
    {"w-vocoded-records-emphasis0-8bit", true, false, false, false, false, false, true},
    {"w-vocoded-records-emphasis0-window30", true, false, false, false, false, false, false, 30},
    {"w-vocoded-records-emphasis0-fit", true, false, false, false, false, false, false, 25, true},
};

// The synthesiser's glottal pulse at the output rate (every sixteenth entry).
std::vector<double> GlottalPulse()
{
    std::vector<double> pulse;
    const auto& shape = ExcitationWaveforms[static_cast<size_t>(LpcSynthesiser::kDefaultWaveform - kFirstWaveform)];
    for (size_t i = 0; i < shape.size(); i += 16)
        pulse.push_back(shape[i]);
    return pulse;
}

// The voice with the records of the word's units pointing at entries that hold their
// instances' analysed coefficients; counts the coefficient words left quantised when a
// word needs more entries than the codebook has.
OwnedVoice Unquantised(const OwnedVoice& free, const voicebuild::BuiltVoice& built, const std::set<WORD>& codes,
                       int& leftQuantised)
{
    OwnedVoice v = free;
    std::map<int, size_t> slotOf; // analysed vector -> entry
    std::set<WORD> rewritten;     // unit offsets already given this word's entries
    for (WORD code : codes) {
        const std::vector<int>& vectors = built.unitVectors[code];
        if (code >= free.unitIndex.size() || vectors.empty())
            continue;
        const WORD offset = free.unitIndex[code];
        std::vector<BYTE> bytes;
        size_t at = offset, word = 0;
        while (word < vectors.size() && at < free.unitData.size()) {
            const BYTE b0 = free.unitData[at];
            const int kind = (b0 >> 4) & 7;
            const size_t size = driver_tables::RecordSize[static_cast<size_t>(kind)];
            const size_t words = kind == 5 ? 2 : kind == 4 ? 1 : 0;
            for (size_t i = 0; i < size; ++i)
                bytes.push_back(free.unitData[at + i]);
            for (size_t w = 0; w < words; ++w, ++word) {
                const int vector = vectors[word];
                auto it = slotOf.find(vector);
                if (it == slotOf.end() && slotOf.size() < v.codebook.size()) {
                    it = slotOf.emplace(vector, slotOf.size()).first;
                    v.codebook[it->second] = OwnedVoice::Entry(built.vectors[static_cast<size_t>(vector)]);
                }
                if (it == slotOf.end()) {
                    ++leftQuantised;
                    continue;
                }
                BYTE* p = &bytes[bytes.size() - size + 1 + 2 * w];
                const WORD old = static_cast<WORD>(p[0] | p[1] << 8);
                const auto now = static_cast<WORD>((old & ~0x1FF) | it->second);
                p[0] = static_cast<BYTE>(now & 0xFF);
                p[1] = static_cast<BYTE>(now >> 8);
            }
            at += size;
        }
        if (rewritten.insert(offset).second) {
            std::copy(bytes.begin(), bytes.end(), v.unitData.begin() + offset);
        } else if (v.unitData.size() + bytes.size() <= 0xFFFF) {
            v.unitIndex[code] = static_cast<WORD>(v.unitData.size());
            v.unitData.insert(v.unitData.end(), bytes.begin(), bytes.end());
        }
    }
    return v;
}

// A variant of the voice's settings.
struct VariantRecipe {
    const char* name;
    void (*change)(voicebuild::Language&);
};

// Records of at most 15 ms, at most 5 a unit, each extra one stored half a typical pitch
// period shorter.
void FiveShortRecords(voicebuild::Language& l)
{
    l.records.recordMs = 15;
    l.records.roundingSamples = 44;
    l.records.unitRecords = 5;
}

// A high shelf of the given corner, rise and half length instead of the pre-emphasis.
void Shelf(voicebuild::Language& l, double cornerHz, double rise, int halfLength)
{
    l.voicedPreEmphasis = 0;
    l.vowelPreEmphasis = -1;
    l.shelfCornerHz = cornerHz;
    l.shelfRise = rise;
    l.shelfHalfLength = halfLength;
}

const VariantRecipe kVariants[] = {
    {"e-records5", FiveShortRecords},
    {"f-join15", [](voicebuild::Language& l) { l.threePartCuts.headEnd = 0.15; }},
    {"f-join40", [](voicebuild::Language& l) { l.threePartCuts.headEnd = 0.4; }},
    {"f-join50", [](voicebuild::Language& l) { l.threePartCuts.headEnd = 0.5; }},
    {"f-tail50", [](voicebuild::Language& l) { l.threePartCuts.tailSplit = 0.5; }},
    {"f-tail65", [](voicebuild::Language& l) { l.threePartCuts.tailSplit = 0.65; }},
    {"f-tail75", [](voicebuild::Language& l) { l.threePartCuts.tailSplit = 0.75; }},
    {"f-tail90", [](voicebuild::Language& l) { l.threePartCuts.tailSplit = 0.9; }},
    {"g-hardjoins", [](voicebuild::Language& l) { l.glideJoins = false; }},
    {"h-ascut", [](voicebuild::Language& l) { l.durations = nullptr; }},
    {"i-emphasis5", [](voicebuild::Language& l) { l.voicedPreEmphasis = 0.5; }},
    {"i-emphasis7", [](voicebuild::Language& l) { l.voicedPreEmphasis = 0.7; }},
    {"i-emphasis9", [](voicebuild::Language& l) { l.voicedPreEmphasis = 0.9; }},
    {"i-window20",
     [](voicebuild::Language& l) {
         l.windowMs = 20;
         l.lagWindowHz = 60;
     }},
    {"j-vowels9",
     [](voicebuild::Language& l) {
         l.voicedPreEmphasis = 0;
         l.vowelPreEmphasis = 0.9;
     }},
    {"j-consonants9",
     [](voicebuild::Language& l) {
         l.voicedPreEmphasis = 0.9;
         l.vowelPreEmphasis = 0;
     }},
    {"k-emphasis9records5",
     [](voicebuild::Language& l) {
         l.voicedPreEmphasis = 0.9;
         FiveShortRecords(l);
     }},
    {"l-pulse2", [](voicebuild::Language& l) { l.pulseInverseOrder = 2; }},
    {"l-pulse2emphasis5",
     [](voicebuild::Language& l) {
         l.pulseInverseOrder = 2;
         l.voicedPreEmphasis = 0.5;
     }},
    {"l-pulse4", [](voicebuild::Language& l) { l.pulseInverseOrder = 4; }},
    {"m-shelf700r1", [](voicebuild::Language& l) { Shelf(l, 700, 1, 3); }},
    {"m-shelf700r15", [](voicebuild::Language& l) { Shelf(l, 700, 1.5, 3); }},
    {"m-shelf500r15", [](voicebuild::Language& l) { Shelf(l, 500, 1.5, 3); }},
    {"m-shelf700r2", [](voicebuild::Language& l) { Shelf(l, 700, 2, 3); }},
    {"m-shelf900r2", [](voicebuild::Language& l) { Shelf(l, 900, 2, 3); }},
    {"m-shelf900r2l5", [](voicebuild::Language& l) { Shelf(l, 900, 2, 5); }},
    {"n-shelf400r15", [](voicebuild::Language& l) { Shelf(l, 400, 1.5, 3); }},
    {"n-shelf500r125", [](voicebuild::Language& l) { Shelf(l, 500, 1.25, 3); }},
    {"n-shelf500r15l2", [](voicebuild::Language& l) { Shelf(l, 500, 1.5, 2); }},
    {"n-shelf600r15", [](voicebuild::Language& l) { Shelf(l, 600, 1.5, 3); }},
    {"o-bounds10", [](voicebuild::Language& l) { l.boundaryReach = 0.01; }},
    {"o-bounds20", [](voicebuild::Language& l) { l.boundaryReach = 0.02; }},
    {"p-fit", [](voicebuild::Language& l) { l.setFit.enabled = true; }},
    {"p-fitrecords5",
     [](voicebuild::Language& l) {
         l.setFit.enabled = true;
         FiveShortRecords(l);
     }},
    {"p-fitreach",
     [](voicebuild::Language& l) {
         l.setFit.enabled = true;
         l.setFit.insideShare = 0.5;
     }},
    {"p-fitreachrecords5",
     [](voicebuild::Language& l) {
         l.setFit.enabled = true;
         l.setFit.insideShare = 0.5;
         FiveShortRecords(l);
     }},
    {"p-fitwithin",
     [](voicebuild::Language& l) {
         l.setFit.enabled = true;
         l.setFit.withinFrames = true;
     }},
    {"p-fitlsfwithin",
     [](voicebuild::Language& l) {
         l.setFit.enabled = true;
         l.setFit.lineSpectra = true;
         l.setFit.withinFrames = true;
     }},
    {"p-fitlsfwithinrecords5",
     [](voicebuild::Language& l) {
         l.setFit.enabled = true;
         l.setFit.lineSpectra = true;
         l.setFit.withinFrames = true;
         FiveShortRecords(l);
     }},
    {"q-reach", [](voicebuild::Language& l) { l.edgeWindowInside = 0.5; }},
    {"q-reach75", [](voicebuild::Language& l) { l.edgeWindowInside = 0.75; }},
    {"q-reach75records5",
     [](voicebuild::Language& l) {
         l.edgeWindowInside = 0.75;
         FiveShortRecords(l);
     }},
};

struct Variant {
    std::string name;
    std::unique_ptr<voicebuild::BuiltVoice> built;
    std::unique_ptr<OwnedVoice> owned;
};

void BM_RussianVoiceLadder(benchmark::State& state)
{
    const fs::path trained = fs::path(QX_BINARY_DIR) / "bench" / "intelligibility" / "ru";
    const fs::path work = fs::path(QX_BINARY_DIR) / "bench" / "intelligibility" / "ru-ladder";
    if (!fs::exists(trained / "model" / "means") || !fs::exists(trained / "dict.txt")) {
        state.SkipWithError("no trained recogniser: run bench_SpeechIntelligibility --benchmark_filter=Russian first");
        return;
    }
    fs::remove_all(work);
    fs::create_directories(work / "tr");
    fs::create_directory_symlink(trained / "model", work / "model");
    for (const char* file : {"dict.txt", "vocab.txt"})
        fs::copy_file(trained / file, work / file);

    // The voice as the build makes it, without its level limits.
    const auto started = std::chrono::steady_clock::now();
    const voicebuild::Corpus corpus = voicebuild::LoadFestvoxRussian(
        "/usr/share/festival/voices/russian/msu_ru_nsh_clunits", "/usr/share/doc/festvox-ru/copyright", 10800);
    const std::unique_ptr<voicebuild::VoiceSettings> settings = voicebuild::SettingsFor(corpus, false);
    voicebuild::Language& lang = settings->language;
    lang.unitPeakLimit = 0;
    lang.peakTargetMargin = 0;
    const voicebuild::BuiltVoice built = voicebuild::BuildVoice(corpus, lang);
    state.counters["build_s"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const OwnedVoice free(built);
    const VoicePack freePack = free.Pack();

    // The variants, each from the shipped settings without the level limits.
    const char* only = std::getenv("QX_LADDER_RUNGS");
    std::vector<Variant> variants;
    for (const VariantRecipe& recipe : kVariants) {
        if (only && std::string(only).find(recipe.name[0]) == std::string::npos)
            continue;
        voicebuild::Language variant = lang;
        recipe.change(variant);
        Variant v;
        v.name = recipe.name;
        v.built = std::make_unique<voicebuild::BuiltVoice>(voicebuild::BuildVoice(corpus, variant));
        v.owned = std::make_unique<OwnedVoice>(*v.built);
        variants.push_back(std::move(v));
    }

    const LanguagePack& pack = RussianPack();
    std::unique_ptr<SynthContext> context = std::make_unique<SynthContext>();
    context->text = &pack.text();
    std::vector<SHORT> buffer(kSampleBufferCapacity);
    VoiceInstance instance;
    instance.output.samples = buffer.data();
    instance.output.capacity = kSampleBufferCapacity;
    WaveOutput output(pack.sampleRate, [](DWORD) {});
    UnitTap tap;
    tap.context = context.get();
    auto speak = [&](const VoicePack& voice, const std::string& headword, const fs::path& wav) {
        context->voice = &voice;
        setenv("QX_WAVE_OUT", wav.c_str(), 1);
        std::vector<BYTE> text(headword.begin(), headword.end());
        text.push_back(0);
        SpeakText(*context, instance, text.data(), pack, output);
    };
    const char* rungs[] = {"a-unquantised", "b-codebook", "d-built"};
    for (const char* rung : rungs)
        fs::create_directories(work / "test" / rung);
    const bool waveforms = !only || std::string(only).find('w') != std::string::npos;
    if (waveforms) {
        fs::create_directories(work / "test" / "w-waveform");
        for (const VocodedRung& rung : kVocodedRungs)
            fs::create_directories(work / "test" / rung.name);
    }
    std::map<int, std::vector<float>> recordings;
    auto recording = [&](int utterance) -> const std::vector<float>& {
        auto it = recordings.find(utterance);
        if (it == recordings.end())
            it = recordings.emplace(utterance, corpus.audio(static_cast<size_t>(utterance))).first;
        return it->second;
    };
    for (const Variant& v : variants)
        fs::create_directories(work / "test" / v.name);
    int leftQuantised = 0;
    for (const intelligibility::Word& w : intelligibility::SelectWords(1).vocabulary) {
        const std::string file = w.id + ".wav";
        tap.Clear();
        context->frameTap = &UnitTap::OnFrame;
        context->frameTapData = &tap;
        speak(pack.voice(), w.headword, work / "test" / "d-built" / file);
        context->frameTap = nullptr;
        speak(freePack, w.headword, work / "test" / "b-codebook" / file);
        const OwnedVoice exact = Unquantised(free, built, tap.codes, leftQuantised);
        const VoicePack exactPack = exact.Pack();
        speak(exactPack, w.headword, work / "test" / "a-unquantised" / file);
        if (waveforms) {
            const SourceWord source = SourceWaveform(built, tap.order, lang.silence, recording, corpus.rate);
            bench_audio::WriteWav(work / "test" / "w-waveform" / file, source.samples, corpus.rate);
            for (const VocodedRung& rung : kVocodedRungs) {
                bench_audio::VocoderSettings vocoder;
                vocoder.emphasis = rung.emphasis ? 0.9 : 0.0;
                vocoder.fixedPeriod = rung.monotone ? corpus.rate / 90 : 0;
                if (rung.records)
                    vocoder.knots = source.knots;
                if (rung.pulse)
                    vocoder.pulse = GlottalPulse();
                if (rung.voicing)
                    vocoder.excitation = source.excitation;
                if (rung.analysed)
                    vocoder.knotReflection = source.reflection;
                vocoder.eightBit = rung.eightBit;
                vocoder.windowMs = rung.windowMs;
                if (rung.builderFit) {
                    vocoder.noiseFloor = 1e-4;
                    vocoder.lagWindowHz = 20;
                    vocoder.reflectionLimit = 0.985;
                }
                bench_audio::WriteWav(work / "test" / rung.name / file,
                                      ToPeak(bench_audio::Vocode(source.samples, corpus.rate, vocoder)),
                                      corpus.rate);
            }
        }
        for (const Variant& v : variants) {
            int left = 0;
            const OwnedVoice own = Unquantised(*v.owned, *v.built, tap.codes, left);
            const VoicePack ownPack = own.Pack();
            speak(ownPack, w.headword, work / "test" / v.name / file);
        }
    }
    unsetenv("QX_WAVE_OUT");
    state.counters["left_quantised"] = leftQuantised;

    for (auto _ : state)
        if (!intelligibility::ScoreConditions(state, work, "ru", true, "decode.log"))
            return;
}
BENCHMARK(BM_RussianVoiceLadder)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
#endif
