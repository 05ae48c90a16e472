// A user dictionary of 10,000 German-Russian pairs: loading it from its file (the sorted
// indexes rebuilt), saving it (written next to the old file, flushed, renamed over it),
// and adding one pair.
#include "dictengine/UserDict.h"
#include "dictengine/tests/GermanRussian.h"
#include "platform/kernel/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int PairCount = 10000;
constexpr const WCHAR* Path = u"\\My Documents\\bench.dic";

struct Device {
    Device()
    {
        char pattern[] = "/tmp/qx-bench-device-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        std::filesystem::create_directories(root + "/My Documents");
    }
    ~Device() { std::filesystem::remove_all(root); }
    std::string root;
};

Device& TheDevice()
{
    static Device device;
    return device;
}

// Word-like texts from syllables of each side.
std::u16string MakeWord(std::mt19937& random, const char16_t* const* syllables, int count)
{
    std::u16string w;
    const int parts = 2 + static_cast<int>(random() % 4);
    for (int p = 0; p < parts; ++p)
        w += syllables[random() % static_cast<unsigned>(count)];
    return w;
}

void Fill(CUserDict& d, int pairs)
{
    static const char16_t* const german[] = {u"an", u"be", u"ch", u"de", u"er", u"ge", u"haus", u"in", u"ka",
                                             u"le", u"mo", u"nu", u"är", u"pf", u"ri", u"sch", u"te", u"ü"};
    static const char16_t* const russian[] = {u"ба", u"ве", u"го", u"да", u"ем", u"жи", u"за", u"ик", u"ло",
                                              u"му", u"но", u"пр", u"ст", u"ть", u"ую", u"фа", u"ще", u"я"};
    d.InitEmpty();
    SetGermanRussian(d);
    d.Header().language1 = German;
    d.Header().language2 = Russian;
    std::mt19937 random(7);
    while (d.GetWordCount(1) < pairs) {
        std::u16string w1 = MakeWord(random, german, 18);
        std::u16string w2 = MakeWord(random, russian, 18);
        std::u16string comment = random() % 4 == 0 ? u"umgangssprachlich" : u"";
        WordDetails a, b;
        a.text = w1.data();
        a.comment = comment.c_str();
        a.commentLength = static_cast<DWORD>(comment.size());
        a.transcription = const_cast<WCHAR*>(u"");
        b.text = w2.data();
        b.transcription = const_cast<WCHAR*>(u"");
        d.AddPair(a, b, 1, 255, 255, 0);
    }
}

void BM_LoadUserDict(benchmark::State& state)
{
    TheDevice();
    CUserDict source;
    Fill(source, PairCount);
    if (source.Save(Path) != 1)
        state.SkipWithError("save failed");
    for (auto _ : state) {
        CUserDict d;
        SetGermanRussian(d);
        benchmark::DoNotOptimize(d.Load(Path));
    }
    state.counters["words"] = static_cast<double>(source.GetWordCount(1) + source.GetWordCount(2));
}
BENCHMARK(BM_LoadUserDict)->Unit(benchmark::kMillisecond);

void BM_SaveUserDict(benchmark::State& state)
{
    TheDevice();
    CUserDict d;
    Fill(d, PairCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Save(Path));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(TheDevice().root + "/My Documents/bench.dic"));
}
BENCHMARK(BM_SaveUserDict)->Unit(benchmark::kMillisecond);

// One new pair and its removal again, so that every round meets the same dictionary.
void BM_AddPairToUserDict(benchmark::State& state)
{
    TheDevice();
    CUserDict d;
    Fill(d, PairCount);
    std::u16string w1 = u"Neuwort", w2 = u"новое";
    WordDetails a, b;
    a.text = w1.data();
    a.transcription = const_cast<WCHAR*>(u"");
    b.text = w2.data();
    b.transcription = const_cast<WCHAR*>(u"");
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.AddPair(a, b, 1, 255, 255, 0));
        state.PauseTiming();
        d.DeleteWordCascade(1, d.FindWord(1, a.text, nullptr));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddPairToUserDict)->Unit(benchmark::kMicrosecond);

} // namespace
