// qx-levelreport [<headword step>]: speaks the Russian headwords of the shipped data set
// through the engine and, for each headword whose samples reach beyond a quarter of the
// range (playback multiplies by four), lists the loudest frame: the phoneme segment it
// belongs to, the segment's stored targets, the driver's amplitude and gain index, the
// pitch period, the codebook entries of its record, and how far the amplitude and the
// period lie from those the builder's unit limit plays the units at (the segment's
// highest stored target plus the margin, periods of 74-92 samples). A diagnostic of the
// voice's level limit; not part of the shipped program.

#include "speech/DriverTables.h"
#include "speech/LpcSynthesiser.h"
#include "speech/PhonemeNames.h"
#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/VoicePack.h"
#include "speech/WorkText.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/ShippedSet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kQuarter = 8191;

struct Frame {
    int firstSample = 0;
    int segment = -1;
    int amplitude = 0;
    int gain = 0;
    int period = 0;
    bool voiced = false;
    std::array<int, 2> entries{-1, -1};
    std::array<BYTE, 10> k{}; // the frame's coefficient bytes
    bool k0Odd = false;
    int peak = 0;
};

struct Collector {
    const SynthContext* c = nullptr;
    std::vector<Frame> frames;
};

// The record's codebook entries as the driver loads them: its own words (kinds 3 and 5
// start from a word, 4 and 5 end at one), or the next record's word (kinds 2 and 3).
std::array<int, 2> RecordEntries(const DriverState& d)
{
    auto word = [](const BYTE* b) { return (b[0] | b[1] << 8) & 0x1FF; };
    const BYTE* r = d.record.bytes.data();
    const int kind = (r[0] >> 4) & 7;
    std::array<int, 2> entries{-1, -1};
    if (kind == 1 || kind == 3 || kind == 5)
        entries[0] = word(r + 1);
    if (kind == 4)
        entries[1] = word(r + 1);
    else if (kind == 5)
        entries[1] = word(r + 3);
    else if (kind == 2 || kind == 3)
        entries[1] = word(d.successor.bytes.data() + 1);
    return entries;
}

// The highest sample the engine's synthesiser reaches with a steady filter, pulsed at the
// given period and gain index (the last eight of sixteen periods: the filter's ringing has
// settled into the repeating pulse).
int SteadyPeak(const std::array<BYTE, 10>& k, bool k0Odd, int gain, int period)
{
    SynthFrame f{};
    f[0] = 0x10 | 8;
    f[1] = static_cast<BYTE>(k0Odd ? 0x80 : 0);
    f[2] = static_cast<BYTE>(std::clamp(gain, 0, 255));
    f[3] = static_cast<BYTE>(period);
    std::copy(k.begin(), k.end(), f.begin() + 4);
    std::vector<SHORT> out(static_cast<size_t>(16 * period + 64));
    OutputDescriptor o;
    o.samples = out.data();
    o.capacity = static_cast<DWORD>(out.size());
    LpcSynthesiser s;
    s.Reset(o);
    s.RenderFrame(f, o);
    const DWORD settled = o.sampleCount;
    s.RenderFrame(f, o);
    int peak = 0;
    for (DWORD i = settled; i < o.sampleCount; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    return peak;
}

// The gain index the driver gives a frame of these coefficients at amplitude `a`: the
// target's index less the filter's gain correction.
int GainAt(const std::array<BYTE, 10>& k, int a)
{
    int total = 0;
    for (BYTE b : k)
        total += driver_tables::GainCorrection(b);
    return std::clamp(2 * (16 + a) - ((static_cast<std::int16_t>(total) + 16) >> 5), 0, 255);
}

std::array<BYTE, 10> EntryBytes(const VoicePack& v, int entry)
{
    std::array<BYTE, 10> k{};
    for (size_t i = 0; i < 10; ++i)
        k[i] = static_cast<BYTE>(v.codebook[static_cast<size_t>(entry)][i] & 0xFF);
    return k;
}

// The highest of a phoneme part's stored targets over both rows (127: none).
int HighestStored(const VoicePack& v, int code, int part)
{
    int t = 0;
    for (bool nextVowel : {false, true}) {
        const auto& row = v.Targets(static_cast<BYTE>(code), nextVowel);
        for (int j : {part, part + 3})
            if (row[static_cast<size_t>(j)] != 127)
                t = std::max(t, static_cast<int>(row[static_cast<size_t>(j)]));
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t step = argc > 1 ? static_cast<size_t>(std::max(1, std::atoi(argv[1]))) : 1;
    const LanguagePack& pack = RussianPack();
    const std::string_view* names = RussianPhonemeNames();

    auto context = std::make_unique<SynthContext>();
    context->text = &pack.text();
    context->voice = &pack.voice();
    Collector col;
    col.c = context.get();
    context->frameTapData = &col;
    context->frameTap = [](const SynthFrame& f, void* data) {
        auto& col = *static_cast<Collector*>(data);
        const SynthContext& c = *col.c;
        Frame fr;
        fr.firstSample = static_cast<int>(c.output.sampleCount);
        fr.segment = c.prosody.segmentConsumed - 1;
        fr.amplitude = (c.driver.amplitudeQ8 + 128) >> 8;
        fr.gain = f[2];
        fr.period = f[3];
        fr.voiced = (f[0] & 0x30) == 0x10 && f[0] != kControlFrame && f[2] != 0;
        fr.entries = RecordEntries(c.driver);
        std::copy(f.begin() + 4, f.begin() + 14, fr.k.begin());
        fr.k0Odd = (f[1] & 0x80) != 0;
        col.frames.push_back(fr);
    };
    std::vector<SHORT> buffer(kSampleBufferCapacity);

    const std::vector<std::string> words = text_test::ShippedHeadwords(1);
    size_t spoken = 0, loud = 0;
    // Loud headwords by the phoneme part their loudest frame belongs to.
    std::map<std::string, int> byPart;
    std::map<int, int> byExcess; // amplitude less the highest stored target
    std::map<int, int> byPeriod;
    std::map<int, int> byEntry; // the entries of the loudest frames' records
    for (size_t w = 0; w < words.size(); w += step, ++spoken) {
        col.frames.clear();
        WorkText work;
        pack.mapText(reinterpret_cast<const BYTE*>(words[w].c_str()), work);
        VoiceInstance instance;
        instance.output.samples = buffer.data();
        instance.output.capacity = kSampleBufferCapacity;
        RunUtterance(*context, work.Data(), instance);
        const int count = static_cast<int>(instance.output.sampleCount);
        int wordPeak = 0;
        size_t loudest = 0;
        for (size_t i = 0; i < col.frames.size(); ++i) {
            Frame& f = col.frames[i];
            const int end = i + 1 < col.frames.size() ? col.frames[i + 1].firstSample : count;
            for (int s = f.firstSample; s < end && s < count; ++s)
                f.peak = std::max(f.peak, std::abs(static_cast<int>(buffer[static_cast<size_t>(s)])));
            if (f.peak > wordPeak) {
                wordPeak = f.peak;
                loudest = i;
            }
        }
        if (wordPeak <= kQuarter)
            continue;
        ++loud;
        const Frame& f = col.frames[loudest];
        const ProsodyState& p = context->prosody;
        std::string phonemes;
        for (int s = 0; s < p.segmentCount; ++s) {
            const int code = (p.segments[static_cast<size_t>(s)].segmentCode + 3) / 3;
            const int part = (p.segments[static_cast<size_t>(s)].segmentCode + 3) % 3;
            if (part == 0 || s == 0)
                phonemes += std::string(names[code]) + " ";
        }
        std::string where = "?";
        int code = 0, part = 0, start = 127, endT = 127, highest = 0;
        if (f.segment >= 0 && f.segment < p.segmentCount) {
            const ProsodySegment& s = p.segments[static_cast<size_t>(f.segment)];
            code = (s.segmentCode + 3) / 3;
            part = (s.segmentCode + 3) % 3;
            start = s.startTarget;
            endT = s.endTarget;
            highest = HighestStored(pack.voice(), code, part);
            where = std::string(names[code]) + "." + std::to_string(part);
        }
        ++byPart[where];
        ++byExcess[f.amplitude - highest];
        ++byPeriod[f.period / 4 * 4];
        // The frames before the loudest one: how the amplitude and the entries led up to it.
        std::string lead;
        for (size_t i = loudest >= 3 ? loudest - 3 : 0; i <= loudest; ++i) {
            const Frame& g = col.frames[i];
            lead += " [" + std::to_string(g.peak) + " a" + std::to_string(g.amplitude) + " g" + std::to_string(g.gain) +
                    " p" + std::to_string(g.period) + " e" + std::to_string(g.entries[0]) + "/" +
                    std::to_string(g.entries[1]) + "]";
        }
        // What a steady filter gives: the frame's own coefficients at its gain and period,
        // and each entry of its record at the gain the amplitude gives it, at this period
        // and at the unit limit's shortest period of 74 samples.
        const int own = f.voiced ? SteadyPeak(f.k, f.k0Odd, f.gain, f.period) : 0;
        std::string steady;
        for (int e : f.entries)
            if (e >= 0) {
                const auto k = EntryBytes(pack.voice(), e);
                const int g = GainAt(k, f.amplitude);
                steady += " entry " + std::to_string(e) + ": " + std::to_string(SteadyPeak(k, false, g, f.period)) +
                          " (at 74: " + std::to_string(SteadyPeak(k, false, g, 74)) + ")";
                ++byEntry[e];
            }
        std::printf("%s| peak %d (%.1f %%) at %s targets %d/%d stored-highest %d amplitude %d gain %d period %d "
                    "entries %d/%d; steady own %d%s;%s\n",
                    phonemes.c_str(), wordPeak, 100.0 * (wordPeak - kQuarter) / kQuarter, where.c_str(), start, endT,
                    highest, f.amplitude, f.gain, f.period, f.entries[0], f.entries[1], own, steady.c_str(),
                    lead.c_str());
    }
    std::printf("%zu of %zu headwords reach beyond a quarter of the range\n", loud, spoken);
    std::printf("by the loudest frame's segment:");
    for (const auto& [k, n] : byPart)
        std::printf(" %s %d", k.c_str(), n);
    std::printf("\nby its amplitude less the segment's highest stored target:");
    for (const auto& [k, n] : byExcess)
        std::printf(" %+d: %d", k, n);
    std::printf("\nby its pitch period (samples, in fours):");
    for (const auto& [k, n] : byPeriod)
        std::printf(" %d: %d", k, n);
    std::printf("\nby the entries of its record:");
    for (const auto& [k, n] : byEntry)
        std::printf(" %d: %d", k, n);
    std::printf("\n");
    return 0;
}
