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
//
// The counters are word accuracies in per cent; the WAV files stay in
// bench/intelligibility/ru-ladder. QX_LADDER_RUNGS=<letters> (e.g. "ef") builds only
// the variants named by those letters.

#include "bench/IntelligibilityWords.h"
#include "bench/RecogniserScores.h"
#include "speech/DriverTables.h"
#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/VoiceData.h"
#include "speech/WaveOutput.h"
#include "speech/rus/RussianPack.h"
#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/VoiceBuilder.h"
#include "tools/voicebuild/VoiceSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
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

// The unit codes of every phrase the driver speaks (commands left out).
struct UnitTap {
    const SynthContext* context = nullptr;
    std::set<WORD> codes;
    static void OnFrame(const SynthFrame&, void* data)
    {
        auto& tap = *static_cast<UnitTap*>(data);
        const ProsodyState& p = tap.context->prosody;
        for (int i = 0; i < p.unitCount; ++i)
            if (p.units[static_cast<size_t>(i)].segmentCount > 0)
                tap.codes.insert(p.units[static_cast<size_t>(i)].unitCode);
    }
};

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
    for (const Variant& v : variants)
        fs::create_directories(work / "test" / v.name);
    int leftQuantised = 0;
    for (const intelligibility::Word& w : intelligibility::SelectWords(1).vocabulary) {
        const std::string file = w.id + ".wav";
        tap.codes.clear();
        context->frameTap = &UnitTap::OnFrame;
        context->frameTapData = &tap;
        speak(pack.voice(), w.headword, work / "test" / "d-built" / file);
        context->frameTap = nullptr;
        speak(freePack, w.headword, work / "test" / "b-codebook" / file);
        const OwnedVoice exact = Unquantised(free, built, tap.codes, leftQuantised);
        const VoicePack exactPack = exact.Pack();
        speak(exactPack, w.headword, work / "test" / "a-unquantised" / file);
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
