// Opening a data set with 100,000 headwords a side, transcriptions and both name tables.
#include "dictengine/dataset/DictDataSet.h"
#include "tools/dictbuild/DataSetBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

struct BuiltSet {
    std::string dir;
    std::string prefix;

    BuiltSet()
    {
        char name[] = "/tmp/qx-bench-setXXXXXX";
        dir = mkdtemp(name);
        setenv("QX_DEVICE_ROOT", dir.c_str(), 1);   // the set is opened by its handheld path
        prefix = dir + "/Pair";
        DataSetDescription d;
        d.posNames = {"noun", "verb", "adjective"};
        d.genderNames = {"m", "f", "n"};
        std::mt19937 random(3);
        for (int i = 0; i < 100000; ++i) {
            HeadwordDescription h;
            h.text = "wort" + std::to_string(random() % 10000000);
            h.transcription = i % 2 == 0 ? "vort" + std::to_string(i % 5000) : "";
            for (unsigned k = 0; k < 1 + random() % 3; ++k)
                h.translations.push_back({"slovo" + std::to_string(random() % 100000), BYTE(1 + k), BYTE(random() % 4)});
            d.sides[0].push_back(std::move(h));
        }
        WriteDataSet(BuildDataSet(d), prefix);
    }
    ~BuiltSet() { std::filesystem::remove_all(dir); }
};

void OpenDataSet(benchmark::State& state)
{
    static const BuiltSet built;
    const DataSetPaths p("\\Pair");
    for (auto _ : state) {
        CDictDataSet set;
        const int ok = set.Open(p.lists[0].c_str(), CompareCodeUnits, p.lists[1].c_str(), CompareCodeUnits,
                                p.links[0].c_str(), p.links[1].c_str(), p.genderTable.c_str(), p.posTable.c_str(),
                                p.transcriptionLists[0].c_str(), nullptr, p.transcriptionLinks[0].c_str(), nullptr);
        if (ok != 1)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(set.HeadwordCount(2));
    }
}
BENCHMARK(OpenDataSet)->Unit(benchmark::kMicrosecond);

} // namespace
