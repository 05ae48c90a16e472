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
// Between w-vocoded-analysed-pulse-voicing and a-unquantised, rungs ("x") that each take
// on one thing the module's playback does with the same data, taken from the module's
// own playback of the word (a-unquantised: every frame the driver hands on, rendered to
// know its length, laid onto the source word segment by segment):
//
//   x-gap          62 silent samples, the filter ringing on, at every change of voicing
//   x-approach     the coefficients approach each record's end set as the driver's do
//                  (hop / (hop + 3/4 of the rest) of the distance a frame) instead of
//                  linearly
//   x-level        the level of the module's gain indices (its segments' targets as its
//                  amplitude glides between them), the filter's gain taken off by the
//                  driver's table, the excitation as strong as the synthesiser's pulse or
//                  noise; x-levelexact: taken off exactly, without the table's steps;
//                  x-level-vowels, x-level-consonants: only those segments, the others at
//                  the analysed level; x-level-offsets: less what each phoneme's part was
//                  heard louder than the source on average (QX_LADDER_LEVEL_OFFSETS=<file>
//                  of "name part dB" lines, measured on x-level: what targets of the
//                  parts' own could mend; without the file it plays as x-level)
//   x-durations    the segments as long as the module plays them (its gaps left out, a
//                  gap inside a silent record counted with it); -vowelmiddles,
//                  -vowelends, -consonants, -pauses, -consonantsnotpauses: only those
//   x-pitch        the module's pitch
//   x-noise        the synthesiser's noise generator
//   x-engine       all of them; x-engine-nogap .. x-engine-nonoise: all but one;
//                  x-engine-sourcepause: all, the pauses as long as the source word's
//
// Measured (one run each, 1,000 words) from 70.5: x-gap 69.4, x-approach 70.7, x-level
// 64.5 (exact 64.5; vowels only 67.8, consonants only 67.6; less the parts' offsets
// 67.0), x-durations 63.7 (vowels' middles 67.7, their heads and tails 71.4, consonants
// and pauses 63.9: the pause alone 65.4, the consonants 67.2; all but the vowels'
// middles 64.1), x-pitch 70.3, x-noise
// 70.7; x-engine 58.5, without the gap 58.6, the approach 56.7, the level 65.0, the
// durations 64.9, the pitch 57.3, the noise 58.5, with the source's pause 63.2. The
// level and the durations lose about 6 points each, alone or left out of the rest; the
// gap about 1; the approach, the pitch and the noise nothing beyond the spread. Of the
// durations, most is the word's final pause: the module ends a word with one pause unit
// of about 51 ms, the source word with 80 ms, and the recogniser scores words better
// the longer their trailing silence (zeros appended to a-unquantised's WAVs: +30 ms
// 67.2, +60 ms 69.0, +120 ms 74.0; d-built +60 ms 62.2; w-vocoded-analysed-pulse-voicing
// 29 ms shorter 65.8, 60 ms longer 75.5), which says more about the measurement than
// about the words. The level report of d-built (QX_LADDER_LEVEL_REPORT) finds its parts
// 3.9 dB off their recordings on average beside a's steady part, the reduced vowels and
// the voiceless consonants too soft by 3-10 dB; targets moved by those offsets were heard
// worse as built (see the Russian settings): what the level rungs lose is not won back by
// each part's mean level.
//
// The counters are word accuracies in per cent; the WAV files stay in
// bench/intelligibility/ru-ladder. QX_LADDER_RUNGS=<letters> (e.g. "ef") builds only
// the variants named by those letters; QX_LADDER_VOCODED=<name>,<name> speaks only those
// of the waveform and vocoder rungs; QX_LADDER_SEGMENTS=1 writes every word's segments
// as cut and as the module played them to segments.tsv; QX_LADDER_LEVEL_REPORT=<file>
// writes every sounding segment of d-built and b-codebook with its played and recorded
// levels.

#include "bench/IntelligibilityWords.h"
#include "bench/LpcVocoder.h"
#include "bench/RecogniserScores.h"
#include "bench/WavFile.h"
#include "speech/DriverTables.h"
#include "speech/LpcSynthesiser.h"
#include "speech/OutputDescriptor.h"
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
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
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

// What the module plays of a word: every frame the driver hands on, rendered by a
// synthesiser of its own to know how many samples it lasts, with the segment it belongs
// to (counted over the word's phrases), and the segments' amplitude targets.
struct EngineTap {
    struct Frame {
        int segment = -1;      // -1: before the first segment
        long samples = 0;
        bool gap = false;      // the silent frame at a change of voicing
        bool silent = false;   // no excitation
        bool voiced = false;   // sounding pulses
        double period = 0;     // of the pulses, in samples
        int index = 0;         // the gain index before the filter's own gain is taken off
        int gain = 0;          // the frame's gain byte
        double energy = 0;     // the sum of the squares of its samples
    };
    const SynthContext* context = nullptr;
    LpcSynthesiser synthesiser;
    std::vector<SHORT> buffer = std::vector<SHORT>(8192);
    OutputDescriptor output;
    std::vector<Frame> frames;
    std::vector<ProsodySegment> segments; // the word's, over its phrases
    int base = 0;         // segments of the word's earlier phrases
    int lastConsumed = 0; // the segment list's read position at the frame before
    int lastCount = 0;    // and its length

    void Clear()
    {
        frames.clear();
        segments.clear();
        base = lastConsumed = lastCount = 0;
        output.samples = buffer.data();
        output.capacity = static_cast<DWORD>(buffer.size());
        synthesiser.Reset(output);
    }
    // The gain index the filter's own gain takes off a frame (as the driver reckons it).
    static int Correction(const SynthFrame& f)
    {
        int sum = 0;
        for (size_t i = 5; i <= 13; ++i)
            sum += driver_tables::GainCorrection(f[i]);
        const int g0 = (f[1] & 0x80) ? (driver_tables::GainCorrection(f[4]) +
                                        driver_tables::GainCorrection(static_cast<BYTE>(f[4] + 1))) / 2
                                     : driver_tables::GainCorrection(f[4]);
        return (static_cast<std::int16_t>(sum + g0) + 16) >> 5;
    }
    static void OnFrame(const SynthFrame& f, void* data)
    {
        auto& tap = *static_cast<EngineTap*>(data);
        const ProsodyState& p = tap.context->prosody;
        if (p.segmentConsumed < tap.lastConsumed) // a new phrase's list
            tap.base += tap.lastCount;
        tap.lastConsumed = p.segmentConsumed;
        tap.lastCount = p.segmentCount;
        while (tap.segments.size() < static_cast<size_t>(tap.base + p.segmentCount))
            tap.segments.push_back(p.segments[tap.segments.size() - static_cast<size_t>(tap.base)]);
        tap.output.sampleCount = 0;
        tap.synthesiser.RenderFrame(f, tap.output);
        if (f[0] == kControlFrame || f[0] == 0x00)
            return;
        Frame frame;
        frame.segment = p.segmentConsumed > 0 ? tap.base + p.segmentConsumed - 1 : -1;
        frame.samples = tap.output.sampleCount;
        frame.gap = f[0] == kStopFrameKind && f[2] == 0 && f[3] == 62;
        frame.silent = f[2] == 0;
        frame.voiced = (f[0] & 0x30) == 0x10 && f[2] != 0;
        frame.period = ((f[1] & 0x0F) | f[3] << 4) / 16.0;
        frame.index = f[2] == 0 ? 0 : f[2] + Correction(f);
        frame.gain = f[2];
        for (DWORD i = 0; i < tap.output.sampleCount; ++i)
            frame.energy += static_cast<double>(tap.buffer[i]) * tap.buffer[i];
        tap.frames.push_back(frame);
    }
};

// Both taps on one playback: the units it fetches and what it plays of them.
struct UnitAndEngineTap {
    UnitTap* units = nullptr;
    EngineTap* engine = nullptr;
    static void OnFrame(const SynthFrame& f, void* data)
    {
        auto& both = *static_cast<UnitAndEngineTap*>(data);
        UnitTap::OnFrame(f, both.units);
        EngineTap::OnFrame(f, both.engine);
    }
};

// Each sounding segment of a word as the module played it against the recording it was
// cut from: one line of the rung, the word, the segment's phoneme and part, whether the
// sound tables fix its targets, its played and recorded levels (dB of the mean square,
// the played one over its frames without the gaps), its targets, the row of targets it
// plays (0: a vowel follows the phoneme), whether the pause follows, and the mean gain byte
// and filter gain correction (gain steps) of its frames over their samples. Nothing when the
// module played a different number of segments than the units hold.
void ReportLevels(std::ostream& out, const std::string& rung, const std::string& word, const EngineTap& engine,
                  const voicebuild::BuiltVoice& built, const std::vector<WORD>& order, const voicebuild::Language& lang,
                  const std::function<const std::vector<float>&(int)>& recording, int rate)
{
    std::vector<const voicebuild::BuiltVoice::SegmentSpan*> spans;
    for (WORD code : order)
        if (code < built.unitSpans.size())
            for (const auto& s : built.unitSpans[code])
                spans.push_back(&s);
    if (engine.frames.empty() || engine.frames.back().segment + 1 != static_cast<int>(spans.size()) ||
        engine.segments.size() < spans.size())
        return;
    std::vector<double> energy(spans.size(), 0);
    std::vector<long> samples(spans.size(), 0);
    // The gain bytes and the filters' corrections, in gain steps, over the samples.
    std::vector<double> gain(spans.size(), 0), correction(spans.size(), 0);
    for (const EngineTap::Frame& f : engine.frames)
        if (f.segment >= 0 && !f.gap) {
            const auto at = static_cast<size_t>(f.segment);
            energy[at] += f.energy;
            samples[at] += f.samples;
            gain[at] += static_cast<double>(f.gain) * static_cast<double>(f.samples);
            correction[at] += static_cast<double>(f.index - f.gain) * static_cast<double>(f.samples);
        }
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto& s = *spans[i];
        if (s.code == lang.silence || samples[i] == 0 || energy[i] <= 0)
            continue;
        const std::vector<float>& x = recording(s.utterance);
        const long from = std::lround(s.start * rate);
        const long to = std::min<long>(std::lround(s.end * rate), static_cast<long>(x.size()));
        if (to <= from)
            continue;
        double source = 0;
        for (long n = from; n < to; ++n)
            source += static_cast<double>(x[static_cast<size_t>(n)]) * x[static_cast<size_t>(n)];
        const std::string_view name = lang.names[s.code];
        const bool fixed = std::any_of(lang.tables.fixedTargets.begin(), lang.tables.fixedTargets.end(),
                                       [&](const TargetRow& row) { return row.name == name; });
        // The phoneme after this one: the next segment that starts a phoneme.
        size_t next = i + 1;
        while (next < spans.size() && spans[next]->part != 0)
            ++next;
        const int after = next < spans.size() ? spans[next]->code : lang.silence;
        const bool vowelAfter = (lang.tables.features[static_cast<size_t>(after)] & feature::kVowel) != 0;
        const ProsodySegment& p = engine.segments[i];
        out << rung << '\t' << word << '\t' << name << '\t' << s.part << '\t' << fixed << '\t'
            << 10 * std::log10(energy[i] / static_cast<double>(samples[i])) << '\t'
            << 10 * std::log10(source / static_cast<double>(to - from) + 1e-30) << '\t'
            << int(p.startTarget) << '\t' << int(p.endTarget) << '\t' << (vowelAfter ? 0 : 1) << '\t'
            << (after == lang.silence) << '\t' << gain[i] / static_cast<double>(samples[i]) << '\t'
            << correction[i] / static_cast<double>(samples[i]) << '\n';
    }
}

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
    // Where each segment of the units lies in `samples` (first, end), in the driver's order.
    std::vector<std::pair<long, long>> segments;
    std::vector<std::pair<int, int>> phones; // each segment's phoneme code and part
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
            const auto first = static_cast<long>(out.size());
            if (s.code == silence) {
                knot(static_cast<long>(out.size()));
                out.insert(out.end(), static_cast<size_t>(pauseMs * rate / 1000), 0.0f);
                word.excitation.emplace_back(static_cast<long>(out.size()), 0);
                word.segments.emplace_back(first, static_cast<long>(out.size()));
                word.phones.emplace_back(s.code, s.part);
                lastUtterance = -1;
                continue;
            }
            const std::vector<float>& x = recording(s.utterance);
            const long from = std::lround(s.start * rate), to = std::min<long>(std::lround(s.end * rate),
                                                                              static_cast<long>(x.size()));
            word.segments.emplace_back(first, first + std::max(0L, to - from));
            word.phones.emplace_back(s.code, s.part);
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

// The module's playback of a word laid onto its source word: the segments' durations as
// played (without the gap frames), and the pitch and the gain index before the filter's
// gain is taken off, each from the frame that plays a source position. Empty when the
// module played a different number of segments than the source word has.
struct EnginePlayback {
    std::vector<std::pair<long, long>> timeMap;   // as bench_audio::VocoderSettings
    std::vector<std::pair<long, double>> periods; // by source sample
    std::vector<std::pair<long, int>> indices;    // by source sample
    std::vector<long> played;                     // each segment's samples
    int gaps = 0;
};

// `played`: whether a segment (by its phoneme code and part) takes the module's duration
// in the time map (else it keeps its own).
EnginePlayback Playback(const EngineTap& tap, const SourceWord& source,
                        const std::function<bool(int code, int part)>& select = {})
{
    EnginePlayback e;
    const size_t count = source.segments.size();
    std::vector<long> played(count, 0);
    // A gap before a silent record is part of its silence (the driver takes it out of the
    // record's duration); only one before sounding frames adds to the time.
    std::vector<EngineTap::Frame> frames = tap.frames;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].gap && (i + 1 == frames.size() || frames[i + 1].silent))
            frames[i].gap = false;
    for (const EngineTap::Frame& f : frames) {
        if (f.segment >= static_cast<int>(count))
            return {};
        if (f.segment >= 0 && !f.gap)
            played[static_cast<size_t>(f.segment)] += f.samples;
        e.gaps += f.gap;
    }
    if (tap.frames.empty() || tap.frames.back().segment + 1 != static_cast<int>(count))
        return {};
    std::vector<long> startOf(count + 1, 0); // in the module's time, gaps left out
    for (size_t i = 0; i < count; ++i)
        startOf[i + 1] = startOf[i] + played[i];
    e.played = played;
    long mapped = 0;
    for (size_t i = 0; i < count; ++i) {
        e.timeMap.emplace_back(mapped, source.segments[i].first);
        const auto [code, part] = source.phones[i];
        mapped += !select || select(code, part) ? played[i] : source.segments[i].second - source.segments[i].first;
    }
    e.timeMap.emplace_back(mapped, source.segments.back().second);
    // The source sample that the module's sample `at` of segment i plays.
    auto sourceOf = [&](size_t i, long at) {
        const auto [first, end] = source.segments[i];
        return first + (played[i] > 0 ? (at - startOf[i]) * (end - first) / played[i] : 0);
    };
    long at = 0;
    for (const EngineTap::Frame& f : frames) {
        if (f.gap || f.segment < 0)
            continue;
        const long from = sourceOf(static_cast<size_t>(f.segment), at);
        if (f.voiced)
            e.periods.emplace_back(from, f.period);
        e.indices.emplace_back(from, f.index);
        at += f.samples;
    }
    return e;
}

// The vocoder variants of the waveform rung: what each takes away of the speech.
struct VocodedRung {
    const char* name;
    bool records = false;  // envelopes at the records' ends only
    bool emphasis = false; // pre-emphasis 0.9 (else none)
    bool monotone = false; // the voiced frames at 90 Hz
    bool pulse = false;    // excited by the synthesiser's glottal pulse
    bool voicing = false; // excited as the voice's records are (silence, noise, pulses)
    bool analysed = false; // the voice's own analysed coefficients at the records' ends
    bool eightBit = false; // its own coefficients rounded to 8 bits
    int windowMs = 25;
    bool builderFit = false; // the builder's noise floor, lag window and bound on the fit
    // What the module's playback does, each taken on alone:
    bool gap = false;       // 62 silent samples at every change of voicing
    bool approach = false;  // the driver's approach of the coefficients between records' ends
    int level = 0;          // 1: the module's gain indices, the filter's gain taken off by
                            // the driver's table; 2: taken off exactly, no table steps
    bool durations = false; // the segments as long as the module plays them
    bool pitch = false;     // the module's pitch
    bool noise = false;     // the synthesiser's noise generator
    // The module's gain indices less the level by which its segments of a phoneme's part
    // were heard louder than the source's on average (QX_LADDER_LEVEL_OFFSETS: a file of
    // "name part dB" lines, as measured on the level rung): what targets of their own for
    // each phoneme's parts could mend.
    bool levelOffsets = false;
    // Which segments take the module's durations or level (the others keep the source's).
    enum Segments {
        kAll,
        kVowelMiddles,
        kOtherThanVowelMiddles,
        kVowels,
        kConsonants,
        kVowelEnds,
        kPauses,
        kConsonantsNotPauses,
        kNotPauses
    } segments = kAll;
};
// The vocoder with everything the module's playback does that the rungs take on one at a
// time, less what `off` takes away again ("gap", "approach", "level", "durations",
// "pitch", "noise"; "pause": the pauses as long as the source word's).
constexpr VocodedRung EngineRung(const char* name, std::string_view off = {})
{
    VocodedRung r{.name = name, .records = true, .pulse = true, .voicing = true, .analysed = true};
    r.gap = off != "gap";
    r.approach = off != "approach";
    r.level = off == "level" ? 0 : 1;
    r.durations = off != "durations";
    r.pitch = off != "pitch";
    r.noise = off != "noise";
    if (off == "pause")
        r.segments = VocodedRung::kNotPauses;
    return r;
}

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
    {.name = "x-gap", .records = true, .pulse = true, .voicing = true, .analysed = true, .gap = true},
    {.name = "x-approach", .records = true, .pulse = true, .voicing = true, .analysed = true, .approach = true},
    {.name = "x-level", .records = true, .pulse = true, .voicing = true, .analysed = true, .level = 1},
    {.name = "x-levelexact", .records = true, .pulse = true, .voicing = true, .analysed = true, .level = 2},
    {.name = "x-durations", .records = true, .pulse = true, .voicing = true, .analysed = true, .durations = true},
    {.name = "x-pitch", .records = true, .pulse = true, .voicing = true, .analysed = true, .pitch = true},
    {.name = "x-noise", .records = true, .pulse = true, .voicing = true, .analysed = true, .noise = true},
    {.name = "x-durations-vowelmiddles",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .durations = true,
     .segments = VocodedRung::kVowelMiddles},
    {.name = "x-durations-others",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .durations = true,
     .segments = VocodedRung::kOtherThanVowelMiddles},
    {.name = "x-durations-vowelends",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .durations = true,
     .segments = VocodedRung::kVowelEnds},
    {.name = "x-durations-consonants",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .durations = true,
     .segments = VocodedRung::kConsonants},
    {.name = "x-durations-pauses",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .durations = true,
     .segments = VocodedRung::kPauses},
    {.name = "x-durations-consonantsnotpauses",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .durations = true,
     .segments = VocodedRung::kConsonantsNotPauses},
    {.name = "x-level-vowels",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .level = 1,
     .segments = VocodedRung::kVowels},
    {.name = "x-level-consonants",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .level = 1,
     .segments = VocodedRung::kConsonants},
    {.name = "x-level-offsets",
     .records = true,
     .pulse = true,
     .voicing = true,
     .analysed = true,
     .level = 1,
     .levelOffsets = true},
    EngineRung("x-engine"),
    EngineRung("x-engine-nogap", "gap"),
    EngineRung("x-engine-noapproach", "approach"),
    EngineRung("x-engine-nolevel", "level"),
    EngineRung("x-engine-nodurations", "durations"),
    EngineRung("x-engine-nopitch", "pitch"),
    EngineRung("x-engine-nonoise", "noise"),
    EngineRung("x-engine-sourcepause", "pause"),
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
    // QX_LADDER_VOCODED=<name>,<name>: only those of the waveform and vocoder rungs.
    const char* vocodedOnly = std::getenv("QX_LADDER_VOCODED");
    auto wanted = [&](const std::string& name) {
        return !vocodedOnly || ("," + std::string(vocodedOnly) + ",").find("," + name + ",") != std::string::npos;
    };
    if (waveforms) {
        if (wanted("w-waveform"))
            fs::create_directories(work / "test" / "w-waveform");
        for (const VocodedRung& rung : kVocodedRungs)
            if (wanted(rung.name))
                fs::create_directories(work / "test" / rung.name);
    }
    EngineTap engine;
    engine.context = context.get();
    // QX_LADDER_LEVEL_OFFSETS=<file>: the offsets of x-level-offsets.
    std::map<std::pair<std::string, int>, double> levelOffsets;
    if (const char* path = std::getenv("QX_LADDER_LEVEL_OFFSETS")) {
        std::ifstream in(path);
        std::string name;
        int part = 0;
        double db = 0;
        while (in >> name >> part >> db)
            levelOffsets[{name, part}] = db;
    }
    // QX_LADDER_SEGMENTS=1: every word's segments as cut and as played, in segments.tsv.
    std::ofstream segmentLog;
    if (std::getenv("QX_LADDER_SEGMENTS"))
        segmentLog.open(work / "segments.tsv");
    // QX_LADDER_LEVEL_REPORT=<file>: every sounding segment of d-built and b-codebook, as
    // played against its recording (see ReportLevels).
    std::ofstream levelLog;
    if (const char* path = std::getenv("QX_LADDER_LEVEL_REPORT"))
        levelLog.open(path);
    const bool reportLevels = levelLog.is_open();
    EngineTap levelEngine;
    levelEngine.context = context.get();
    int unmapped = 0, gaps = 0;
    const std::vector<double> pulse = GlottalPulse();
    double pulseEnergy = 0;
    for (double v : pulse)
        pulseEnergy += v * v;
    const std::vector<double> noiseTable(NoiseTable.begin(), NoiseTable.end());
    double noiseRms = 0;
    for (double v : noiseTable)
        noiseRms += v * v;
    noiseRms = std::sqrt(noiseRms / static_cast<double>(noiseTable.size()));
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
        levelEngine.Clear();
        UnitAndEngineTap both{&tap, &levelEngine};
        context->frameTap = reportLevels ? &UnitAndEngineTap::OnFrame : &UnitTap::OnFrame;
        context->frameTapData = reportLevels ? static_cast<void*>(&both) : static_cast<void*>(&tap);
        speak(pack.voice(), w.headword, work / "test" / "d-built" / file);
        context->frameTap = nullptr;
        if (reportLevels) {
            ReportLevels(levelLog, "d-built", w.id, levelEngine, built, tap.order, lang, recording, corpus.rate);
            levelEngine.Clear();
            context->frameTap = &EngineTap::OnFrame;
            context->frameTapData = &levelEngine;
        }
        speak(freePack, w.headword, work / "test" / "b-codebook" / file);
        context->frameTap = nullptr;
        if (reportLevels)
            ReportLevels(levelLog, "b-codebook", w.id, levelEngine, built, tap.order, lang, recording, corpus.rate);
        const OwnedVoice exact = Unquantised(free, built, tap.codes, leftQuantised);
        const VoicePack exactPack = exact.Pack();
        engine.Clear();
        context->frameTap = &EngineTap::OnFrame;
        context->frameTapData = &engine;
        speak(exactPack, w.headword, work / "test" / "a-unquantised" / file);
        context->frameTap = nullptr;
        if (waveforms) {
            const SourceWord source = SourceWaveform(built, tap.order, lang.silence, recording, corpus.rate);
            if (wanted("w-waveform"))
                bench_audio::WriteWav(work / "test" / "w-waveform" / file, source.samples, corpus.rate);
            const EnginePlayback played = Playback(engine, source);
            // Whether a segment of the source word is one a rung's choice takes.
            auto isVowel = [&](int code) {
                return (RussianSoundTables().features[static_cast<size_t>(code)] & feature::kVowel) != 0;
            };
            auto takes = [&](VocodedRung::Segments which, int code, int part) {
                switch (which) {
                case VocodedRung::kVowelMiddles: return isVowel(code) && part == 1;
                case VocodedRung::kOtherThanVowelMiddles: return !(isVowel(code) && part == 1);
                case VocodedRung::kVowels: return isVowel(code);
                case VocodedRung::kConsonants: return !isVowel(code);
                case VocodedRung::kVowelEnds: return isVowel(code) && part != 1;
                case VocodedRung::kPauses: return code == lang.silence;
                case VocodedRung::kConsonantsNotPauses: return !isVowel(code) && code != lang.silence;
                case VocodedRung::kNotPauses: return code != lang.silence;
                default: return true;
                }
            };
            // The phoneme code and part of the segment a source sample lies in.
            auto phoneAt = [&](long centre) {
                const auto after = std::upper_bound(source.segments.begin(), source.segments.end(),
                                                    std::make_pair(centre, std::numeric_limits<long>::max()));
                return source.phones[after == source.segments.begin()
                                         ? 0
                                         : static_cast<size_t>(after - source.segments.begin() - 1)];
            };
            auto takesAt = [&](VocodedRung::Segments which, long centre) {
                const auto [code, part] = phoneAt(centre);
                return takes(which, code, part);
            };
            unmapped += played.timeMap.empty();
            if (segmentLog && !played.played.empty()) {
                // Each segment: its phoneme and part, its samples as cut and as played,
                // the module's duration factor and amplitude targets.
                size_t i = 0;
                for (WORD code : tap.order)
                    for (const auto& span : code < built.unitSpans.size() ? built.unitSpans[code]
                                                                          : std::vector<voicebuild::BuiltVoice::SegmentSpan>{}) {
                        if (i >= source.segments.size() || i >= engine.segments.size())
                            break;
                        const ProsodySegment& p = engine.segments[i];
                        segmentLog << w.id << '\t' << i << '\t' << lang.names[span.code] << '\t' << span.part << '\t'
                                   << source.segments[i].first << '\t'
                                   << source.segments[i].second - source.segments[i].first << '\t' << played.played[i]
                                   << '\t' << int(p.durationFactor) << '\t' << int(p.startTarget) << '\t'
                                   << int(p.endTarget) << '\n';
                        ++i;
                    }
            }
            gaps += played.gaps;
            for (const VocodedRung& rung : kVocodedRungs) {
                if (!wanted(rung.name))
                    continue;
                bench_audio::VocoderSettings vocoder;
                vocoder.emphasis = rung.emphasis ? 0.9 : 0.0;
                vocoder.fixedPeriod = rung.monotone ? corpus.rate / 90 : 0;
                if (rung.records)
                    vocoder.knots = source.knots;
                if (rung.pulse)
                    vocoder.pulse = pulse;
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
                vocoder.gapSamples = rung.gap ? 62 : 0;
                vocoder.approach = rung.approach;
                if (rung.durations)
                    vocoder.timeMap =
                        rung.segments == VocodedRung::kAll
                            ? played.timeMap
                            : Playback(engine, source, [&](int code, int part) { return takes(rung.segments, code, part); })
                                  .timeMap;
                if (rung.pitch)
                    vocoder.periods = played.periods;
                if (rung.noise)
                    vocoder.noiseTable = noiseTable;
                // The module's gain of a frame (the excitation having unit power).
                auto engineGain = [&, exact = rung.level == 2](long centre, const std::array<double, 11>& k,
                                                               bool voiced, double period) {
                        const auto& indices = played.indices;
                        const auto from = std::upper_bound(indices.begin(), indices.end(),
                                                           std::make_pair(centre, std::numeric_limits<int>::max()));
                        int index = from == indices.begin() ? indices.front().second : (from - 1)->second;
                        if (rung.levelOffsets) {
                            // One gain step is 1/16 of an octave of amplitude.
                            const auto [code, part] = phoneAt(centre);
                            const auto it = levelOffsets.find({std::string(lang.names[code]), part});
                            if (it != levelOffsets.end())
                                index -= static_cast<int>(std::lround(it->second / (20 * std::log10(2.0) / 16)));
                        }
                        double amplitude;
                        if (exact) {
                            // The filter's white-noise gain in gain steps (16 an octave of
                            // amplitude), the amplitude as the table's doubling says.
                            double white = 0;
                            for (size_t d = 1; d <= 10; ++d)
                                white -= std::log2(std::max(1e-9, 1 - k[d] * k[d]));
                            amplitude = 4095.0 * std::exp2((index - 8 * white - 208) / 16);
                        } else {
                            // The coefficients as the frame's bytes carry them, corrected
                            // by the driver's table.
                            SynthFrame f{};
                            for (size_t d = 1; d <= 10; ++d)
                                f[3 + d] = static_cast<BYTE>(
                                    static_cast<std::int8_t>(std::clamp(std::lround(-k[d] * 128), -128L, 127L)));
                            amplitude = GainTable[static_cast<size_t>(
                                std::clamp(index - EngineTap::Correction(f), 0, 255))];
                        }
                        // The excitation's power per sample as the synthesiser makes it.
                        return amplitude * (voiced ? std::sqrt(pulseEnergy / std::max(1.0, period)) : noiseRms);
                    };
                if (rung.level && !played.indices.empty() && rung.segments == VocodedRung::kAll) {
                    vocoder.level = [&](long centre, const std::array<double, 11>& k, bool voiced, double period,
                                        double) { return engineGain(centre, k, voiced, period); };
                } else if (rung.level && !played.indices.empty()) {
                    // Some segments at the module's level, the others at the analysed one:
                    // the module's brought to the analysed one's scale by the median of
                    // their ratio over the word's frames.
                    std::vector<double> ratios;
                    vocoder.level = [&](long centre, const std::array<double, 11>& k, bool voiced, double period,
                                        double analysed) {
                        if (analysed > 0)
                            ratios.push_back(std::log(engineGain(centre, k, voiced, period) + 1e-9) - std::log(analysed));
                        return analysed;
                    };
                    bench_audio::Vocode(source.samples, corpus.rate, vocoder);
                    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
                    const double scale = ratios.empty() ? 1.0 : std::exp(-ratios[ratios.size() / 2]);
                    vocoder.level = [&, scale](long centre, const std::array<double, 11>& k, bool voiced, double period,
                                               double analysed) {
                        return takesAt(rung.segments, centre) ? scale * engineGain(centre, k, voiced, period) : analysed;
                    };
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
    state.counters["unmapped_words"] = unmapped;
    state.counters["gaps"] = gaps;

    for (auto _ : state)
        if (!intelligibility::ScoreConditions(state, work, "ru", true, "decode.log", trained))
            return;
}
BENCHMARK(BM_RussianVoiceLadder)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
#endif
