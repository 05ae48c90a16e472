// Arbitrary bytes as a word-ending table of the Russian side: loading either refuses the
// table or keeps one whose entries all end inside it, and base-form searches with it stop
// cleanly, without a crash, a hang or a read out of bounds.
#include "dictengine/engine/DictEngine.h"
#include "fuzz/InputFile.h"
#include "platform/kernel/WideString.h"
#include "tools/dictbuild/DataSetBuilder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const FuzzInputFile& Input()
{
    static const FuzzInputFile input;   // also makes the process's device root
    return input;
}

// A small German-Russian set in the device root of the process, opened once.
CDictEngine& Engine()
{
    static CDictEngine* engine = [] {
        Input();
        const char* root = std::getenv("QX_DEVICE_ROOT");
        DataSetDescription d;
        d.posNames = {"N"};
        for (const char* w : {"\xE4\xEE\xEC", "\xF1\xF2\xEE\xEB", "\xEA\xED\xE8\xE3\xE0", "\xE8\xE4\xF2\xE8"})
            d.sides[1].push_back(HeadwordDescription{w, {}, {{"Wort", 1, 0, 0}}});
        DataSetBuildOptions options;
        options.compare[0] = LanguageCompare(7);
        options.compare[1] = LanguageCompare(25);
        WriteDataSet(BuildDataSet(d, options), std::string(root) + "/Set");
        auto* e = new CDictEngine;
        const DataSetPaths p("\\Set");
        auto w = [](const std::string& s) { return Utf8ToUtf16(s); };
        if (e->Open(w(p.lists[0]).c_str(), w(p.lists[1]).c_str(), w(p.links[0]).c_str(), w(p.links[1]).c_str(),
                    nullptr, nullptr, nullptr, nullptr, w(p.genderTable).c_str(), w(p.posTable).c_str(), 7, 25,
                    nullptr, nullptr, 2, 2) != 1)
            std::abort();
        e->SelectSource(0);
        e->SwapDirection();
        return e;
    }();
    return *engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDictEngine& engine = Engine();
    const char* path = Input().Write(data, size);
    if (path == nullptr)
        return 0;
    const std::u16string wide = Utf8ToUtf16(path);
    if (!engine.LoadEndings(wide.c_str(), 2))
        return 0;
    for (LONG i = 0; engine.GetEndingsEntry(i, 2) != nullptr; ++i) {
    }
    for (const char16_t* word : {u"домом", u"столы", u"книгу", u"идёт", u"а", u"яяяяяяяяя", u"x"}) {
        LONG index = -1;
        if (engine.FindBaseForm(word, &index) && (index < 0 || index >= engine.GetEntryCount(2)))
            std::abort();
        engine.SearchWord(word, TRUE);
    }
    return 0;
}
