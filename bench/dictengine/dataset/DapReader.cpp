// The headword-list reader on a list of 100,000 entries: decoding every entry in order,
// entry by entry and in one pass (DecodeAll, as the headword table is filled at open), and
// finding a random word.
#include "dictengine/dataset/DapReader.h"
#include "tools/dictbuild/DapWriter.h"
#include "tools/dictbuild/DataSetBuilder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Word-like texts from syllables, sorted and distinct.
std::vector<std::string> MakeWords(std::size_t n)
{
    static const char* const syllables[] = {"an", "be", "ch", "de", "er", "ge", "haus", "in", "ka", "le", "mo",
                                            "nu", "\xE4r", "pf", "qu", "ri", "sch", "te", "\xFC", "ver", "wa", "zu"};
    std::mt19937 random(1);
    std::vector<std::string> words;
    while (words.size() < n * 11 / 10) {
        std::string w;
        const std::size_t parts = 2 + random() % 4;
        for (std::size_t p = 0; p < parts; ++p)
            w += syllables[random() % 22];
        words.push_back(w);
    }
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return CompareCodeUnits(a.c_str(), b.c_str()) < 0; });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    words.resize(n);
    return words;
}

struct BuiltList {
    std::vector<std::string> words = MakeWords(100000);
    std::string root;
    std::string path = "\\list.bin";   // in the device root of the benchmark

    BuiltList()
    {
        char name[] = "/tmp/qx-bench-listXXXXXX";
        root = mkdtemp(name);
        setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        const std::vector<BYTE> bytes = BuildHeadwordList(words);
        std::FILE* f = std::fopen((root + "/list.bin").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    ~BuiltList()
    {
        unlink((root + "/list.bin").c_str());
        rmdir(root.c_str());
    }
};

const BuiltList& List()
{
    static const BuiltList list;
    return list;
}

void DecodeAllEntries(benchmark::State& state)
{
    DapReader reader;
    if (reader.Open(List().path.c_str()) != 0)
        state.SkipWithError("open failed");
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (LONG i = 0; i < static_cast<LONG>(reader.EntryCount()); ++i) {
            reader.GetEntry(i, nullptr);
            bytes += reader.EntryText()[0] != 0;
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * reader.EntryCount());
}
BENCHMARK(DecodeAllEntries)->Unit(benchmark::kMillisecond);

// Counts the texts and their bytes.
class CountingSink : public DapEntrySink {
public:
    bool Put(const char*, std::size_t length) override
    {
        bytes += length;
        return true;
    }
    std::size_t bytes = 0;
};

void DecodeAllInOnePass(benchmark::State& state)
{
    DWORD entries = 0;
    CountingSink sink;
    for (auto _ : state) {
        DapReader reader;
        if (reader.Open(List().path.c_str()) != 0) {
            state.SkipWithError("open failed");
            break;
        }
        entries = reader.DecodeAll(sink);
    }
    benchmark::DoNotOptimize(sink.bytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * entries);
}
BENCHMARK(DecodeAllInOnePass)->Unit(benchmark::kMillisecond);

void FindRandomWord(benchmark::State& state)
{
    DapReader reader;
    if (reader.Open(List().path.c_str()) != 0)
        state.SkipWithError("open failed");
    reader.SetCompare(CompareCodeUnits);
    const std::vector<std::string>& words = List().words;
    std::mt19937 random(2);
    LONG found = 0;
    for (auto _ : state)
        found += reader.Find(words[random() % words.size()].c_str(), nullptr);
    benchmark::DoNotOptimize(found);
}
BENCHMARK(FindRandomWord)->Unit(benchmark::kMicrosecond);

} // namespace
