#pragma once
// The shipped German-Russian data set, converted by the build into the application
// folder's Data folder, opened as the application opens it. The caller keeps the device
// root and application folder variables set while the engine is open.

#include "dictengine/engine/DictEngine.h"
#include "platform/kernel/DevicePath.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline bool ShippedSetPresent(const std::string& appFolder)
{
    return std::filesystem::exists(appFolder + "/Data/GERRUS_l1_key.bin");
}

// Opens the set with source 0 current; 1 on success as CDictEngine::Open.
inline int OpenShippedSet(CDictEngine& engine, const std::string& appFolder)
{
    ::setenv("QX_APP_FOLDER", appFolder.c_str(), 1);
    const std::u16string d = ApplicationFolderDevicePath() + u"\\Data\\GERRUS";
    auto f = [&](const char16_t* suffix) { return d + suffix; };
    const std::u16string endings = ApplicationFolderDevicePath() + u"\\Data\\rus_ends.bin";
    const int opened = engine.Open(f(u"_l1_key.bin").c_str(), f(u"_l2_key.bin").c_str(), f(u"_l1l2_rc.bin").c_str(),
                                   f(u"_l2l1_rc.bin").c_str(), f(u"_tr_key1.bin").c_str(), nullptr,
                                   f(u"_tr1_rc.bin").c_str(), nullptr, f(u"_sex.bin").c_str(),
                                   f(u"_pofs.bin").c_str(), 7, 25, nullptr, endings.c_str(), 2, 2);
    if (opened == 1)
        engine.SelectSource(0);
    return opened;
}

// The headword of the current direction with the most translations over all its sources.
inline LONG LongestArticle(CDictEngine& engine)
{
    LONG best = 0;
    LONG bestCount = -1;
    for (LONG i = 0; i < engine.GetHeadwordCount(); ++i) {
        if (!engine.SelectHeadword(i))
            continue;
        LONG count = 0;
        const LONG sources = engine.GetEntrySourceCount();
        for (LONG p = 0; p < sources; ++p) {
            engine.SelectEntrySource(p);
            count += engine.GetTranslationCount();
        }
        if (count > bestCount) {
            best = i;
            bestCount = count;
        }
    }
    return best;
}
