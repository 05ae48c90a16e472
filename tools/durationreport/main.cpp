// qx-durationreport [<headword step>] [<festvox voice folder>] | --words <word>...: speaks Russian headwords of
// the shipped data set through the engine and reports, per phoneme (vowels also per
// stress mark), the median durations the module gives them beside the medians of the
// recorded speaker's phones, the biggest differences first; or the phonemes of the words
// given (Windows-1251) with their durations. A tuning aid for the voice's
// stored durations; not part of the shipped program.

#include "speech/PhraseScan.h"
#include "speech/PhonemeNames.h"
#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/VoicePack.h"
#include "speech/WorkText.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/ShippedSet.h"
#include "tools/voicebuild/Corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kRate = 10800;

// Where a phoneme stands in its word: 0 first, 1 inside, 2 last.
int Place(bool first, bool last)
{
    return first ? 0 : last ? 2 : 1;
}

struct Spoken {
    int code;
    int mark;  // vowels: the number of their stress mark (0: none)
    int place;
    double ms;             // heard: the samples of the frames rendered while its segments were current
    double storedMs;       // the sum of its records' durations as the driver fetched them
    double partMs[3];      // heard, by part
    double factor[3];      // per cent of the stored durations, by part (-1: no such part)
    int firstSegment;
    int segments;
};

struct Collector {
    SynthContext* c = nullptr;
    bool captured = false;
    std::vector<Spoken> phrase;          // the phrase's phonemes, once every unit is fetched
    std::vector<double> heard;           // samples by segment index
    int lastSegment = -1;
    DWORD lastCount = 0;
    std::vector<Spoken> spoken;
    std::vector<double> periods; // of the voiced frames
    int skipped = 0;
};

// Pairs the phrase's phonemes with their prosody segments once every unit is fetched.
void Capture(Collector& col)
{
    SynthContext& c = *col.c;
    const ProsodyState& p = c.prosody;
    PhraseScan s(c);
    const VoicePack& v = *c.voice;
    const BYTE gap = s.Code("-");
    const Found closing = s.PrevBoundary(s.End());
    const int stop = closing ? closing.at : s.End() - 1;
    col.phrase.clear();
    col.captured = true;
    int seg = 0;
    for (int pos = 0; pos <= stop && pos < s.End(); pos = s.Step(pos)) {
        if (s.IsCommand(pos) || !s.IsPhoneme(pos))
            continue;
        const BYTE x = s.At(pos);
        if (x < 1 || x > gap)
            continue;
        const PartLayout lay = v.parts[x];
        Spoken sp{x, 0, Place(s.FirstOfGroup(pos), s.LastOfGroup(pos)), 0, 0, {0, 0, 0}, {-1, -1, -1}, seg, 0};
        if (v.Features(x) & feature::kVowel) {
            const Found m = s.NextMark(pos);
            sp.mark = m ? m.code : 0;
        }
        std::vector<int> parts;
        for (int part = 0; part < lay.head; ++part)
            parts.push_back(part);
        for (int part = lay.firstTail; part < lay.firstTail + lay.tail; ++part)
            parts.push_back(part);
        for (int part : parts) {
            if (seg >= p.segmentCount) {
                ++col.skipped;
                col.phrase.clear();
                return;
            }
            const ProsodySegment& g = p.segments[static_cast<size_t>(seg++)];
            if (g.segmentCode != x * 3 + part - 3 || g.duration < 0) {
                ++col.skipped;
                col.phrase.clear();
                return;
            }
            sp.storedMs += g.duration * 1000.0 / kRate;
            sp.factor[part] = g.durationFactor * 2.0;
        }
        sp.segments = static_cast<int>(parts.size());
        if (x < s.Code("sl") && !parts.empty())
            col.phrase.push_back(sp);
    }
}

// The phrase is over: its phonemes take the samples heard while their segments played.
void Finish(Collector& col)
{
    const DWORD now = col.c->output.sampleCount;
    if (col.lastSegment >= 0 && now > col.lastCount)
        col.heard[static_cast<size_t>(col.lastSegment)] += now - col.lastCount;
    if (col.captured)
        for (Spoken sp : col.phrase) {
            const auto& lay = col.c->voice->parts[static_cast<size_t>(sp.code)];
            std::vector<int> parts;
            for (int part = 0; part < lay.head; ++part)
                parts.push_back(part);
            for (int part = lay.firstTail; part < lay.firstTail + lay.tail; ++part)
                parts.push_back(part);
            for (size_t k = 0; k < parts.size(); ++k) {
                const double ms = col.heard[static_cast<size_t>(sp.firstSegment) + k] * 1000.0 / kRate;
                sp.partMs[parts[k]] = ms;
                sp.ms += ms;
            }
            col.spoken.push_back(sp);
        }
    col.captured = false;
    col.phrase.clear();
    col.heard.assign(ProsodyState::kSegments, 0);
    col.lastSegment = -1;
    col.lastCount = now;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Stress classes of a vowel by its mark number: stressed, unstressed, reduced.
const char* StressClass(int mark)
{
    return mark >= 6 ? "stressed" : mark >= 4 ? "unstressed" : "reduced";
}

} // namespace

int main(int argc, char** argv)
{
    const size_t step = argc > 1 ? static_cast<size_t>(std::max(1, std::atoi(argv[1]))) : 25;
    const std::string dir = argc > 2 ? argv[2] : "/usr/share/festival/voices/russian/msu_ru_nsh_clunits";
    const LanguagePack& pack = RussianPack();
    const std::string_view* names = RussianPhonemeNames();

    // The module.
    auto context = std::make_unique<SynthContext>();
    context->text = &pack.text();
    context->voice = &pack.voice();
    Collector col;
    col.c = context.get();
    col.heard.assign(ProsodyState::kSegments, 0);
    context->phraseTap = [](const SynthContext&, void* data) { Finish(*static_cast<Collector*>(data)); };
    context->phraseTapData = &col;
    context->frameTap = [](const SynthFrame& f, void* data) {
        auto& col = *static_cast<Collector*>(data);
        if ((f[0] & 0x30) == 0x10 && f[2] != 0 && f[0] != kControlFrame)
            col.periods.push_back(f[3]);
        const DWORD now = col.c->output.sampleCount;
        if (col.lastSegment >= 0 && now > col.lastCount)
            col.heard[static_cast<size_t>(col.lastSegment)] += now - col.lastCount;
        col.lastCount = now;
        col.lastSegment = col.c->prosody.segmentConsumed - 1;
        if (!col.captured && col.c->prosody.unitRead >= col.c->prosody.unitCount)
            Capture(col);
    };
    context->frameTapData = &col;
    std::vector<SHORT> buffer(kSampleBufferCapacity);
    auto speak = [&](const std::string& word) {
        WorkText work;
        pack.mapText(reinterpret_cast<const BYTE*>(word.c_str()), work);
        VoiceInstance instance;
        instance.output.samples = buffer.data();
        instance.output.capacity = kSampleBufferCapacity;
        RunUtterance(*context, work.Data(), instance);
        Finish(col);
    };
    if (argc > 1 && std::string(argv[1]) == "--words") {
        // The phonemes of each word given (Windows-1251), one line each.
        for (int a = 2; a < argc; ++a) {
            col.spoken.clear();
            speak(argv[a]);
            std::printf("word %d:", a - 1);
            for (const Spoken& sp : col.spoken)
                std::printf("  %s%s %.0f (%.0f %.0f %.0f) ms%s", std::string(names[sp.code]).c_str(),
                            sp.code >= 39 ? ("/" + std::to_string(sp.mark)).c_str() : "", sp.ms, sp.partMs[0],
                            sp.partMs[1], sp.partMs[2],
                            sp.factor[1] >= 0 && sp.code >= 39 ? (" at " + std::to_string(static_cast<int>(sp.factor[1])) + "%").c_str() : "");
            std::printf("\n");
        }
        return 0;
    }
    const std::vector<std::string> words = text_test::ShippedHeadwords(1);
    size_t count = 0;
    for (size_t i = 0; i < words.size(); i += step, ++count)
        speak(words[i]);

    // The speaker: phone durations by code, apart for phones before a pause.
    const voicebuild::Corpus corpus =
        voicebuild::LoadFestvoxRussian(dir, "/usr/share/doc/festvox-ru/copyright", static_cast<int>(kRate));
    std::map<int, std::vector<double>> medial, prepausal;
    for (const auto& u : corpus.utterances)
        for (size_t j = 0; j < u.phones.size(); ++j) {
            const auto& ph = u.phones[j];
            if (ph.codes.empty() || ph.codes[0] >= 51)
                continue;
            const bool beforePause = j + 1 >= u.phones.size() || u.phones[j + 1].codes.empty() ||
                                     u.phones[j + 1].codes[0] == 51;
            (beforePause ? prepausal : medial)[ph.codes[0]].push_back((ph.end - ph.start) * 1000);
        }

    // The module's phonemes by (code, stress class of a vowel, place in the word).
    struct Key {
        int code;
        std::string stress;
        int place;
        bool operator<(const Key& o) const
        {
            return std::tie(code, stress, place) < std::tie(o.code, o.stress, o.place);
        }
    };
    std::map<Key, std::vector<const Spoken*>> groups;
    for (const Spoken& sp : col.spoken) {
        const std::string stress = sp.code >= 39 ? StressClass(sp.mark) : "";
        groups[{sp.code, stress, sp.place == 2 ? 2 : 1}].push_back(&sp);
        groups[{sp.code, stress, -1}].push_back(&sp);
    }
    struct Row {
        double logRatio;
        std::string text;
    };
    std::vector<Row> rows;
    for (const auto& [key, list] : groups) {
        if (list.size() < 5)
            continue;
        std::vector<double> ms, stored, f1, p[3];
        std::map<int, int> marks;
        for (const Spoken* sp : list) {
            ms.push_back(sp->ms);
            stored.push_back(sp->storedMs);
            if (sp->factor[1] >= 0)
                f1.push_back(sp->factor[1]);
            for (int k = 0; k < 3; ++k)
                if (sp->factor[k] >= 0)
                    p[k].push_back(sp->partMs[k]);
            ++marks[sp->mark];
        }
        const double module = Median(ms);
        const double speaker = Median(key.place == 2 ? prepausal[key.code] : medial[key.code]);
        const double all = Median(medial[key.code]);
        char line[400];
        std::string markList;
        for (const auto& [m, n] : marks)
            markList += std::to_string(m) + ":" + std::to_string(n) + " ";
        std::snprintf(line, sizeof line, "%-4s %-10s %-6s n=%5zu module %6.1f ms (stored %6.1f; parts %5.1f %5.1f %5.1f, part 1 at %3.0f%%)  speaker %6.1f ms (%s; medial %5.1f)  ratio %4.2f  marks %s",
                      std::string(names[key.code]).c_str(), key.stress.c_str(),
                      key.place == -1 ? "any" : key.place == 2 ? "final" : "other", list.size(), module, Median(stored), Median(p[0]),
                      Median(p[1]), Median(p[2]), Median(f1), speaker, key.place == 2 ? "prepausal" : "medial", all,
                      speaker > 0 ? module / speaker : 0.0, markList.c_str());
        rows.push_back({speaker > 0 && module > 0 ? std::log(module / speaker) : 0.0, line});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return std::abs(a.logRatio) > std::abs(b.logRatio); });
    std::printf("%zu headwords (every %zu-th), %zu phonemes, %d phrases skipped\n", count, step, col.spoken.size(),
                col.skipped);
    std::printf("voiced frames: median period %.0f samples\n", Median(col.periods));
    // Per vowel: the median per cent of part 1 over all its uses.
    std::map<int, std::vector<double>> vowelFactor;
    for (const Spoken& sp : col.spoken)
        if (sp.code >= 39 && sp.factor[1] >= 0)
            vowelFactor[sp.code].push_back(sp.factor[1]);
    for (auto& [code, list] : vowelFactor)
        std::printf("vowel %-2s part 1: median %3.0f%% (n=%zu)\n", std::string(names[code]).c_str(), Median(list), list.size());
    for (const Row& r : rows)
        std::printf("%s\n", r.text.c_str());
    return 0;
}
