// A user dictionary of 10,000 German-Russian pairs: loading it from its file (the sorted
// indexes rebuilt), saving it (written next to the old file, flushed, renamed over it),
// and adding one pair; in the engine beside the shipped German-Russian set: attaching and
// enabling it (its words merged into the merged index), adding one pair through the
// engine (unmerge, add, merge again) and saving it.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"
#include "dictengine/userdict/UserDict.h"
#include "dictengine/userdict/tests/GermanRussian.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Files.h"

#include <benchmark/benchmark.h>

#include <memory>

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
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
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

// Pairs of random words; with an engine, every other German word is one of its headwords.
void Fill(CUserDict& d, int pairs, CDictEngine* engine = nullptr)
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
    WCHAR headword[256];
    const LONG entries = engine != nullptr ? engine->GetEntryCount(1) : 0;
    while (d.GetWordCount(1) < pairs) {
        std::u16string w1 = MakeWord(random, german, 18);
        if (entries > 0 && random() % 2 == 0
            && engine->GetHeadwordText1(static_cast<LONG>(random() % static_cast<unsigned>(entries)), headword, FALSE)
            && engine->IsLanguageWord(headword, 1))
            w1 = headword;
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

// The pair the adding benchmarks add and take away again.
struct NewPair {
    std::u16string word = u"Neuwort", translation = u"новое";
    WordDetails a, b;
    NewPair()
    {
        a.text = word.data();
        a.transcription = const_cast<WCHAR*>(u"");
        b.text = translation.data();
        b.transcription = const_cast<WCHAR*>(u"");
    }
};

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
    NewPair pair;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.AddPair(pair.a, pair.b, 1, 255, 255, 0));
        state.PauseTiming();
        d.DeleteWordCascade(1, d.FindWord(1, pair.a.text, nullptr));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddPairToUserDict)->Unit(benchmark::kMicrosecond);

// The shipped set, opened once, with the merged view selected.
CDictEngine* ShippedEngine()
{
    static std::unique_ptr<CDictEngine> engine = [] {
        TheDevice();
        auto e = std::make_unique<CDictEngine>();
        const std::u16string p = ApplicationFolderDevicePath() + u"\\Data\\GERRUS";
        auto f = [&](const char16_t* s) { return p + s; };
        const int ok = e->Open(f(u"_l1_key.bin").c_str(), f(u"_l2_key.bin").c_str(), f(u"_l1l2_rc.bin").c_str(),
                               f(u"_l2l1_rc.bin").c_str(), f(u"_tr_key1.bin").c_str(), nullptr, f(u"_tr1_rc.bin").c_str(),
                               nullptr, f(u"_sex.bin").c_str(), f(u"_pofs.bin").c_str(), German, Russian, nullptr, nullptr,
                               2, 2);
        if (ok != 1)
            e.reset();
        else
            e->SelectSource(0);
        return e;
    }();
    return engine.get();
}

constexpr const WCHAR* EnginePath = u"\\My Documents\\engine.dic";

// The engine with the 10,000-pair dictionary written to its file; null without the set.
CDictEngine* EngineWithDictFile(benchmark::State& state)
{
    CDictEngine* engine = ShippedEngine();
    if (engine == nullptr) {
        state.SkipWithError("the shipped data set is missing");
        return nullptr;
    }
    static const bool written = [&] {
        CUserDict d;
        Fill(d, PairCount, engine);
        return d.Save(EnginePath) == 1;
    }();
    if (!written)
        state.SkipWithError("save failed");
    return written ? engine : nullptr;
}

void BM_AttachAndEnableUserDict(benchmark::State& state)
{
    CDictEngine* engine = EngineWithDictFile(state);
    if (engine == nullptr)
        return;
    DictEngineTestAccess::SetPlainPath(*engine, state.range(0) != 0);
    const LONG before = engine->GetEntryCount(1) + engine->GetEntryCount(2);
    LONG merged = 0;
    for (auto _ : state) {
        const LONG source = engine->GetSourceCount();
        const int attached = engine->AttachUserDict(EnginePath);
        if (attached != 0 || engine->EnableUserDict(source) != 1) {
            state.SkipWithError(attached != 0 ? "attach failed" : "enable failed");
            break;
        }
        state.PauseTiming();
        merged = engine->GetEntryCount(1) + engine->GetEntryCount(2);
        engine->DisableUserDict(source);
        engine->RemoveUserDict(source);
        state.ResumeTiming();
    }
    state.counters["main_headwords"] = before;
    state.counters["new_headwords"] = merged - before;
    DictEngineTestAccess::SetPlainPath(*engine, false);
}
// Argument 1: the engine's plain path.
BENCHMARK(BM_AttachAndEnableUserDict)->Arg(0)->Arg(1)->ArgName("plain")->Unit(benchmark::kMillisecond);

// The dictionary file attached and enabled while it lives.
struct EnabledDict {
    CDictEngine* engine;
    LONG source;
    explicit EnabledDict(CDictEngine* e) : engine(e), source(e->GetSourceCount())
    {
        engine->AttachUserDict(EnginePath);
        engine->EnableUserDict(source);
    }
    ~EnabledDict()
    {
        engine->SelectSource(0);
        engine->DisableUserDict(source);
        engine->RemoveUserDict(source);
    }
};

// One pair through the engine, and its deletion again (not timed).
void BM_AddWordPairInEngine(benchmark::State& state)
{
    CDictEngine* engine = EngineWithDictFile(state);
    if (engine == nullptr)
        return;
    DictEngineTestAccess::SetPlainPath(*engine, state.range(0) != 0);
    const EnabledDict dict(engine);
    engine->SelectSource(dict.source);
    NewPair pair;
    for (auto _ : state) {
        if (engine->AddWordPair(&pair.a, &pair.b, 255, 255, 0) != 1) {
            state.SkipWithError("add failed");
            break;
        }
        state.PauseTiming();
        LONG index = -1;
        engine->FindWord(pair.a.text, &index);
        engine->SelectHeadword(index);
        engine->DeleteHeadword();
        state.ResumeTiming();
    }
    DictEngineTestAccess::SetPlainPath(*engine, false);
}
BENCHMARK(BM_AddWordPairInEngine)->Arg(0)->Arg(1)->ArgName("plain")->Unit(benchmark::kMillisecond);

void BM_SaveUserDictInEngine(benchmark::State& state)
{
    CDictEngine* engine = EngineWithDictFile(state);
    if (engine == nullptr)
        return;
    const EnabledDict dict(engine);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->SaveUserDict(dict.source));
}
BENCHMARK(BM_SaveUserDictInEngine)->Unit(benchmark::kMillisecond);

} // namespace
