// The engine on every keystroke: opening the shipped German-Russian set, SearchWord for
// typed prefixes of random headwords with and without endings, the retrieval of an entry,
// similar words for a misspelt word; the same on a synthetic 300,000-headword set. The
// counters give the index memory per headword (positions and entry pools).
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/WideString.h"
#include "tools/dictbuild/DataSetBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr LanguageId German = 7;
constexpr LanguageId Russian = 25;

struct SetFiles {
    std::u16string prefix;     // handheld path prefix of the data set
    std::u16string endings2;   // Russian endings, empty for none
    bool transcriptions = true;
};

int OpenSet(CDictEngine& engine, const SetFiles& f)
{
    auto p = [&](const char16_t* s) { return f.prefix + s; };
    const std::u16string tk = p(u"_tr_key1.bin"), tr = p(u"_tr1_rc.bin");
    const int ok = engine.Open(p(u"_l1_key.bin").c_str(), p(u"_l2_key.bin").c_str(), p(u"_l1l2_rc.bin").c_str(),
                               p(u"_l2l1_rc.bin").c_str(), f.transcriptions ? tk.c_str() : nullptr, nullptr,
                               f.transcriptions ? tr.c_str() : nullptr, nullptr, p(u"_sex.bin").c_str(),
                               p(u"_pofs.bin").c_str(), German, Russian, nullptr,
                               f.endings2.empty() ? nullptr : f.endings2.c_str(), 2, 2);
    engine.SelectSource(0);
    return ok;
}

// The shipped set in the application folder's Data folder.
const SetFiles& Shipped()
{
    static const SetFiles files = [] {
        setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        const std::u16string data = ApplicationFolderDevicePath() + u"\\Data\\";
        return SetFiles{data + u"GERRUS", data + u"rus_ends.bin", true};
    }();
    return files;
}

// 300,000 German-like headwords a side, built once into a temporary device root.
const SetFiles& Synthetic()
{
    static const SetFiles files = [] {
        char name[] = "/tmp/qx-bench-engineXXXXXX";
        const std::string dir = mkdtemp(name);
        static const struct Remove {
            std::string dir;
            ~Remove() { std::filesystem::remove_all(dir); }
        } remove{dir};
        setenv("QX_DEVICE_ROOT", dir.c_str(), 1);
        static const char* const syllables[] = {"ab", "be", "chen", "de", "ei", "fa", "ge", "hau", "in", "ka",
                                                "lo", "me", "nu", "or", "pa", "que", "ri", "sch", "ta", "ung",
                                                "ver", "wo"};
        std::mt19937 random(11);
        DataSetDescription d;
        d.posNames = {"N", "V", "A"};
        d.genderNames = {"M", "F", "N"};
        for (int i = 0; i < 300000; ++i) {
            HeadwordDescription h;
            const int n = 2 + static_cast<int>(random() % 4);
            for (int k = 0; k < n; ++k)
                h.text += syllables[random() % 22];
            h.text += std::to_string(i % 97);
            h.transcription = h.text.substr(0, 6);
            for (unsigned k = 0; k < 1 + random() % 3; ++k)
                h.translations.push_back({"\xF1\xEB\xEE\xE2\xEE" + std::to_string(random() % 300000),
                                          BYTE(1 + k), BYTE(random() % 4), 0});
            d.sides[0].push_back(std::move(h));
        }
        DataSetBuildOptions options;
        options.compare[0] = LanguageCompare(German);
        options.compare[1] = LanguageCompare(Russian);
        WriteDataSet(BuildDataSet(d, options), dir + "/Synth");
        return SetFiles{u"\\Synth", Shipped().endings2, true};
    }();
    return files;
}

const SetFiles& Files(int which) { return which == 0 ? Shipped() : Synthetic(); }

CDictEngine& Opened(int which)
{
    static std::unique_ptr<CDictEngine> engines[2];
    if (!engines[which]) {
        engines[which] = std::make_unique<CDictEngine>();
        OpenSet(*engines[which], Files(which));
    }
    return *engines[which];
}

// Random headwords of a side, as their UTF-16 display text.
std::vector<std::u16string> RandomHeadwords(CDictEngine& engine, int side, int count)
{
    std::mt19937 random(5);
    std::vector<std::u16string> out;
    WCHAR text[256];
    const LONG n = engine.GetEntryCount(side);
    for (int i = 0; i < count && n > 0; ++i) {
        const LONG e = static_cast<LONG>(random() % static_cast<unsigned>(n));
        if (side == 1 ? engine.GetHeadwordText1(e, text, FALSE) : engine.GetHeadwordText2(e, text, FALSE))
            out.emplace_back(text);
    }
    return out;
}

void IndexCounters(benchmark::State& state, CDictEngine& engine)
{
    const double entries = engine.GetEntryCount(1) + engine.GetEntryCount(2);
    const double bytes = DictEngineTestAccess::IndexCapacity(engine);
    state.counters["headwords"] = entries;
    state.counters["index_bytes_per_headword"] = entries > 0 ? bytes / entries : 0;
}

void Open(benchmark::State& state)
{
    const SetFiles& files = Files(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CDictEngine engine;
        if (OpenSet(engine, files) != 1) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(engine.GetEntryCount(2));
    }
    IndexCounters(state, Opened(static_cast<int>(state.range(0))));
}
BENCHMARK(Open)->Arg(0)->Arg(1)->ArgNames({"synthetic"})->Unit(benchmark::kMillisecond);

// Every prefix of each headword, typed one key at a time.
void SearchTypedPrefixes(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    const BOOL endings = state.range(2) != 0;
    CDictEngine& engine = Opened(which);
    if (engine.IsDirection1() != (side == 1))
        engine.SwapDirection();
    const std::vector<std::u16string> words = RandomHeadwords(engine, side, 200);
    std::vector<std::u16string> typed;
    for (const std::u16string& w : words)
        for (size_t k = 1; k <= w.size(); ++k)
            typed.push_back(w.substr(0, k));
    if (typed.empty()) {
        state.SkipWithError("no headwords");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.SearchWord(typed[i].c_str(), endings));
        i = (i + 1) % typed.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SearchTypedPrefixes)
    ->Args({0, 1, 0})->Args({0, 2, 0})->Args({0, 2, 1})->Args({1, 1, 0})->Args({1, 2, 0})->Args({1, 2, 1})
    ->ArgNames({"synthetic", "side", "endings"});

void RetrieveEntry(benchmark::State& state)
{
    CDictEngine& engine = Opened(static_cast<int>(state.range(0)));
    if (!engine.IsDirection1())
        engine.SwapDirection();
    std::mt19937 random(9);
    const LONG n = engine.GetHeadwordCount();
    WCHAR text[256];
    WCHAR transcription[256];
    for (auto _ : state) {
        engine.SelectHeadword(static_cast<LONG>(random() % static_cast<unsigned>(n)));
        engine.SelectEntrySource(0);
        WordDetails details;
        details.text = text;
        details.transcription = transcription;
        engine.GetHeadwordDetails(&details);
        for (LONG t = 0; t < engine.GetTranslationCount(); ++t) {
            TranslationItem item;
            item.text = text;
            engine.GetTranslation(t, &item);
            TranslationAttrs attrs;
            engine.GetTranslationAttrs(t, &attrs);
        }
        benchmark::DoNotOptimize(text[0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RetrieveEntry)->Arg(0)->Arg(1)->ArgNames({"synthetic"});

void SimilarWords(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    CDictEngine& engine = Opened(which);
    if (!engine.IsDirection1())
        engine.SwapDirection();
    const char16_t* misspelt = which == 0 ? u"Schulle" : u"verkahaung";
    WCHAR words[20][256];
    LONG positions[20];
    LONG found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = engine.FindSimilarWords(misspelt, words, positions, TRUE));
    state.counters["similar"] = static_cast<double>(found);
}
BENCHMARK(SimilarWords)->Arg(0)->Arg(1)->ArgNames({"synthetic"});

} // namespace
