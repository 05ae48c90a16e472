// The user-dictionary dialogs' engine work beside the shipped German-Russian set with a
// user dictionary of 10,000 pairs attached and merged: a new word stored through the word
// editor's own store path (StoreEntry: one pair per translation, a save after each), an
// edited word deleted and stored again as the add/edit-words dialog does it, and the
// main dialog's re-merge of the records after the manager closes. The dialogs add no
// merge or reload of their own, so each figure is the engine calls they make.
#include "dialogs/userdict/EditWordsUserDictDlg.h"
#include "dialogs/userdict/UserDictMerging.h"
#include "dictengine/engine/DictEngine.h"
#include "dictengine/userdict/UserDict.h"
#include "dictengine/userdict/tests/GermanRussian.h"
#include "platform/kernel/DevicePath.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kPairs = 10000;
constexpr const WCHAR* kDictPath = u"\\My Documents\\KZ Dictionary\\Reise.dic";

// A temporary device with the application folder of the build.
struct Device {
    Device()
    {
        char pattern[] = "/tmp/qx-bench-dialogs-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        std::filesystem::create_directories(root + "/My Documents/KZ Dictionary");
    }
    ~Device() { std::filesystem::remove_all(root); }
    std::string root;
};

// The n-th word of a side: letters of the side's alphabet spelling n in base 20.
std::u16string NumberedWord(int n, const char16_t* letters)
{
    std::u16string w;
    for (int i = 0; i < 4; ++i, n /= 20)
        w += letters[n % 20];
    return w;
}

// The shipped set opened, and the 10,000-pair dictionary written, attached and merged as
// source 2 with its record; null without the set.
struct Fixture {
    Device device;
    CDictEngine engine;
    CAppSettings settings;
    std::vector<UserDictEntry> records;
    bool ready = false;

    Fixture()
    {
        const std::u16string p = ApplicationFolderDevicePath() + u"\\Data\\GERRUS";
        auto f = [&](const char16_t* s) { return p + s; };
        if (engine.Open(f(u"_l1_key.bin").c_str(), f(u"_l2_key.bin").c_str(), f(u"_l1l2_rc.bin").c_str(),
                        f(u"_l2l1_rc.bin").c_str(), f(u"_tr_key1.bin").c_str(), nullptr, f(u"_tr1_rc.bin").c_str(),
                        nullptr, f(u"_sex.bin").c_str(), f(u"_pofs.bin").c_str(), German, Russian, nullptr, nullptr, 2,
                        2) != 1)
            return;
        CUserDict d;
        d.InitEmpty();
        SetGermanRussian(d);
        d.Header().language1 = German;
        d.Header().language2 = Russian;
        for (int i = 0; i < kPairs; ++i) {
            std::u16string w1 = NumberedWord(i, u"abcdefghiklmnoprstuv");
            std::u16string w2 = NumberedWord(i, u"абвгдежзиклмнопрстуф");
            WordDetails a, b;
            a.text = w1.data();
            a.transcription = const_cast<WCHAR*>(u"");
            b.text = w2.data();
            b.transcription = const_cast<WCHAR*>(u"");
            d.AddPair(a, b, 1, 255, 255, 0);
        }
        UserDictEntry e;
        ready = d.Save(kDictPath) == 1 && engine.AttachUserDict(kDictPath) == 0 && engine.EnableUserDict(2) == 1 &&
                MakeUserDictEntry(kDictPath, 1, &e);
        records.push_back(e);
        settings.lang[0].id = German;
        settings.lang[1].id = Russian;
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

const std::vector<TranslationRecord> kTranslations{{u"поездка", u"N", u"F"}};
const std::vector<TranslationRecord> kEditedTranslations{
    {u"поездка", u"N", u"F"}, {u"путешествие", u"N", u"N"}, {u"рейс", u"N", u"M"}};

// Takes the benchmark's word out again, untimed.
void DeleteWord(CDictEngine& engine, const char16_t* word)
{
    LONG index = -1;
    if (engine.FindWord(word, &index) && engine.SelectHeadword(index))
        engine.DeleteHeadword();
}

void BM_StoreNewWordThroughWordEditor(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ready) {
        state.SkipWithError("the shipped data set is missing");
        return;
    }
    CEditWordsUserDictDlg editor;
    editor.SetContext(&f.engine, nullptr, &f.settings);
    editor.SetFixedDictionary(TRUE, 2);
    f.engine.SelectSource(2);
    for (auto _ : state) {
        if (editor.StoreEntry(u"Rundreise", u"", kTranslations, u"") != 1) {
            state.SkipWithError("store failed");
            break;
        }
        state.PauseTiming();
        DeleteWord(f.engine, u"Rundreise");
        state.ResumeTiming();
    }
    state.counters["user_pairs"] = kPairs;
}
BENCHMARK(BM_StoreNewWordThroughWordEditor)->Unit(benchmark::kMillisecond);

// The edit path of the add/edit-words dialog: the old entry deleted and saved, the edited
// one (three translations) stored with a save after each pair.
void BM_StoreEditedWord(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ready) {
        state.SkipWithError("the shipped data set is missing");
        return;
    }
    CEditWordsUserDictDlg editor;
    editor.SetContext(&f.engine, nullptr, &f.settings);
    editor.SetFixedDictionary(TRUE, 2);
    f.engine.SelectSource(2);
    editor.StoreEntry(u"Rundreise", u"", kTranslations, u"");
    for (auto _ : state) {
        DeleteWord(f.engine, u"Rundreise");
        f.engine.SaveUserDict(2);
        if (editor.StoreEntry(u"Rundreise", u"", kEditedTranslations, u"Urlaub") != 1) {
            state.SkipWithError("store failed");
            break;
        }
    }
    DeleteWord(f.engine, u"Rundreise");
}
BENCHMARK(BM_StoreEditedWord)->Unit(benchmark::kMillisecond);

// The re-merge after the manager closes: the dictionary taken out and merged again.
void BM_RemergeUserDictionaries(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ready) {
        state.SkipWithError("the shipped data set is missing");
        return;
    }
    f.engine.SelectSource(0);
    for (auto _ : state)
        RemergeUserDictionaries(f.records, &f.engine);
}
BENCHMARK(BM_RemergeUserDictionaries)->Unit(benchmark::kMillisecond);

} // namespace
