// The engine on every keystroke: opening the shipped German-Russian set, SearchWord for
// typed prefixes of random headwords with and without endings, the retrieval of an entry,
// similar words for a misspelt word, the search mode's walk over the whole index; the same
// on a synthetic 300,000-headword set. Each look-up benchmark also times, in the same run,
// a std::lower_bound over the same headwords as sorted, uncompressed UTF-8 strings in
// memory (baseline_ns) and reports the engine's time as a multiple of it (ratio); the
// plain argument runs the engine's plain path instead of its fast paths. The counters give
// the index memory and the fast paths' memory per headword.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/WideString.h"
#include "dictengine/engine/tests/SyntheticSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
        WriteSyntheticSet(dir + "/Synth", 300000, German, Russian);
        return SetFiles{u"\\Synth", Shipped().endings2, true};
    }();
    return files;
}

const SetFiles& Files(int which) { return which == 0 ? Shipped() : Synthetic(); }

std::unique_ptr<CDictEngine> engines[2];

// Closes the engines at exit before the platform's memory state they free into is
// destroyed: registered after the first open, the handler runs before the destructors of
// the statics that the open created.
void CloseEngines()
{
    for (std::unique_ptr<CDictEngine>& engine : engines)
        engine.reset();
}

CDictEngine& Opened(int which)
{
    if (!engines[which]) {
        engines[which] = std::make_unique<CDictEngine>();
        OpenSet(*engines[which], Files(which));
        static const bool registered = std::atexit(CloseEngines) == 0;
        (void)registered;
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
    const double cache = static_cast<double>(DictEngineTestAccess::CacheBytes(engine));
    state.counters["headwords"] = entries;
    state.counters["index_bytes_per_headword"] = entries > 0 ? bytes / entries : 0;
    state.counters["cache_bytes_per_headword"] = entries > 0 ? cache / entries : 0;
}

// The engine on its plain path or its fast paths.
CDictEngine& Prepared(int which, bool plain, int side)
{
    CDictEngine& engine = Opened(which);
    DictEngineTestAccess::SetPlainPath(engine, plain);
    engine.SelectSource(0);
    if (engine.IsDirection1() != (side == 1))
        engine.SwapDirection();
    return engine;
}

// The side's headwords as sorted UTF-8 strings in memory: the baseline's list.
const std::vector<std::string>& SortedUtf8(int which, int side)
{
    static std::vector<std::string> lists[2][2];
    std::vector<std::string>& list = lists[which][side - 1];
    if (list.empty()) {
        CDictEngine& engine = Opened(which);
        WCHAR text[256];
        for (LONG e = 0; e < engine.GetEntryCount(side); ++e)
            if (side == 1 ? engine.GetHeadwordText1(e, text, FALSE) : engine.GetHeadwordText2(e, text, FALSE))
                list.push_back(Utf16ToUtf8(text));
        std::sort(list.begin(), list.end());
    }
    return list;
}

using Clock = std::chrono::steady_clock;

// Nanoseconds per call of f(i) for i = 0, 1, ..., timed for about 50 ms.
template <typename F>
double NanosecondsPerCall(F f)
{
    size_t calls = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point now = start;
    while (now - start < std::chrono::milliseconds(50)) {
        for (int k = 0; k < 64; ++k)
            f(calls++);
        now = Clock::now();
    }
    return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(calls);
}

// The baseline's and the engine's time per call in the counters, and their ratio.
void RatioCounters(benchmark::State& state, double baselineNs, Clock::time_point start, size_t calls)
{
    const double engineNs =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(calls);
    state.counters["baseline_ns"] = baselineNs;
    state.counters["engine_ns"] = engineNs;
    state.counters["ratio"] = baselineNs > 0 ? engineNs / baselineNs : 0;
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
    CDictEngine& engine = Prepared(which, state.range(3) != 0, side);
    const std::vector<std::u16string> words = RandomHeadwords(engine, side, 200);
    std::vector<std::u16string> typed;
    std::vector<std::string> typed8;
    for (const std::u16string& w : words)
        for (size_t k = 1; k <= w.size(); ++k) {
            typed.push_back(w.substr(0, k));
            typed8.push_back(Utf16ToUtf8(typed.back()));
        }
    if (typed.empty()) {
        state.SkipWithError("no headwords");
        return;
    }
    const std::vector<std::string>& sorted = SortedUtf8(which, side);
    size_t sink = 0;
    const double baseline = NanosecondsPerCall([&](size_t i) {
        sink += static_cast<size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), typed8[i % typed8.size()]) - sorted.begin());
    });
    benchmark::DoNotOptimize(sink);
    size_t i = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.SearchWord(typed[i].c_str(), endings));
        i = (i + 1) % typed.size();
    }
    RatioCounters(state, baseline, start, static_cast<size_t>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    DictEngineTestAccess::SetPlainPath(engine, false);
}
BENCHMARK(SearchTypedPrefixes)
    ->Args({0, 1, 0, 0})->Args({0, 2, 0, 0})->Args({0, 2, 1, 0})->Args({1, 1, 0, 0})->Args({1, 2, 0, 0})
    ->Args({1, 2, 1, 0})->Args({0, 1, 0, 1})->Args({0, 2, 1, 1})
    ->ArgNames({"synthetic", "side", "endings", "plain"});

// The search mode's walk over the whole index of a side for a two-letter text: each
// headword's display text upper-cased and searched for the text, without the worker's
// limit of 100 results. The baseline searches the sorted UTF-8 strings for the text.
void SearchModeWalk(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    CDictEngine& engine = Prepared(which, state.range(2) != 0, side);
    std::u16string text = side == 1 ? u"ei" : u"ов";
    engine.MakeUpper(text.data(), side);
    const std::vector<std::string>& sorted = SortedUtf8(which, side);
    const std::string text8 = side == 1 ? "ei" : "\xD0\xBE\xD0\xB2";
    size_t sink = 0;
    const double baseline = NanosecondsPerCall([&](size_t) {
        for (const std::string& h : sorted)
            sink += h.find(text8) != std::string::npos;
    });
    benchmark::DoNotOptimize(sink);
    LONG matches = 0;
    WCHAR buffer[512];
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        matches = 0;
        const LONG n = engine.GetHeadwordCount();
        for (LONG i = 0; i < n; ++i) {
            if (!engine.GetHeadword(i, buffer))
                continue;
            engine.MakeUpper(buffer, side);
            matches += engine.ContainsText(buffer, text.c_str(), FALSE);
        }
    }
    RatioCounters(state, baseline, start, static_cast<size_t>(state.iterations()));
    state.counters["matches"] = matches;
    DictEngineTestAccess::SetPlainPath(engine, false);
}
BENCHMARK(SearchModeWalk)
    ->Args({0, 1, 0})->Args({0, 2, 0})->Args({1, 1, 0})->Args({0, 1, 1})
    ->ArgNames({"synthetic", "side", "plain"})->Unit(benchmark::kMillisecond);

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
    CDictEngine& engine = Prepared(which, state.range(1) != 0, 1);
    const char16_t* misspelt = which == 0 ? u"Schulle" : u"verkahaung";
    const std::vector<std::string>& sorted = SortedUtf8(which, 1);
    const std::string misspelt8 = Utf16ToUtf8(misspelt);
    size_t sink = 0;
    const double baseline = NanosecondsPerCall([&](size_t) {
        sink += static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), misspelt8) - sorted.begin());
    });
    benchmark::DoNotOptimize(sink);
    WCHAR words[20][256];
    LONG positions[20];
    LONG found = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(found = engine.FindSimilarWords(misspelt, words, positions, TRUE));
    RatioCounters(state, baseline, start, static_cast<size_t>(state.iterations()));
    state.counters["similar"] = static_cast<double>(found);
    DictEngineTestAccess::SetPlainPath(engine, false);
}
BENCHMARK(SimilarWords)->Args({0, 0})->Args({1, 0})->Args({0, 1})->ArgNames({"synthetic", "plain"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
