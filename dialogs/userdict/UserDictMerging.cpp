#include "dialogs/userdict/UserDictMerging.h"

#include "dictengine/engine/DictEngine.h"

void UnmergeAllUserDictionaries(const std::vector<UserDictEntry>& records, CDictEngine* engine)
{
    for (size_t i = 0; i < records.size(); ++i)
        engine->DisableUserDict(static_cast<LONG>(i) + 2);
}

void MergeEnabledUserDictionaries(const std::vector<UserDictEntry>& records, CDictEngine* engine)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].enabled == 1)
            engine->EnableUserDict(static_cast<LONG>(i) + 2);
}

void RemergeUserDictionaries(const std::vector<UserDictEntry>& records, CDictEngine* engine)
{
    UnmergeAllUserDictionaries(records, engine);
    MergeEnabledUserDictionaries(records, engine);
}
