// The search mode's walk over the whole headword index of the shipped set for a
// two-letter text (the worker's whole run when fewer than a hundred headwords match, cut
// at a hundred results otherwise), and the index self-test's walk.

#include "controls/tests/ShippedSet.h"
#include "mainwnd/search/SearchSelfTest.h"
#include "mainwnd/search/SearchWalk.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Setting {
    Setting()
    {
        char pattern[] = "/tmp/qx-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        ok = ShippedSetPresent(QX_APP_DIR) && OpenShippedSet(engine, QX_APP_DIR) == 1;
    }
    ~Setting()
    {
        engine.Close();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
    CDictEngine engine;
    bool ok = false;
};

Setting& Shared()
{
    static Setting s;
    return s;
}

class CountingSink : public SearchSink {
public:
    void OnResult(const CString&, int count) override { results = count; }
    void OnProgress(LONG) override { ++steps; }
    int results = 0;
    int steps = 0;
};

// Whole-word search (the option Word) for a two-letter text, the walk to the end.
void BM_SearchWalkTwoLetters(benchmark::State& state, const char16_t* text, bool wholeWord)
{
    Setting& s = Shared();
    if (!s.ok) {
        state.SkipWithError("the shipped data set was not converted");
        return;
    }
    std::atomic<BOOL> searching{TRUE};
    std::atomic<BOOL> pending{FALSE};
    SearchWalkOptions options;
    options.wholeWord = wholeWord;
    std::vector<CString> results;
    CountingSink sink;
    for (auto _ : state) {
        const int n = WalkHeadwordsContaining(s.engine, CString(text), options, {searching, pending}, results, sink);
        benchmark::DoNotOptimize(n);
    }
    state.counters["headwords"] = static_cast<double>(s.engine.GetHeadwordCount());
    state.counters["results"] = static_cast<double>(results.size());
}
BENCHMARK_CAPTURE(BM_SearchWalkTwoLetters, word_zu, u"zu", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchWalkTwoLetters, subword_qx, u"qx", false)->Unit(benchmark::kMillisecond);

void BM_SelfTestWalk(benchmark::State& state)
{
    Setting& s = Shared();
    if (!s.ok) {
        state.SkipWithError("the shipped data set was not converted");
        return;
    }
    std::atomic<BOOL> searching{TRUE};
    std::atomic<BOOL> pending{FALSE};
    std::vector<CString> results;
    CountingSink sink;
    for (auto _ : state) {
        const int n = WalkSelfTest(s.engine, SelfTestCase::AsStored, 1, false, {searching, pending}, results, sink);
        benchmark::DoNotOptimize(n);
    }
    state.counters["failures"] = static_cast<double>(results.size());
}
BENCHMARK(BM_SelfTestWalk)->Unit(benchmark::kMillisecond);

} // namespace
