#pragma once
// The merging of the attached user dictionaries into the engine's search, following the
// records' enabled flags (record i is engine source i + 2). The main dialog re-merges after
// the manager and its own add/edit-words command, so that the merged index follows the
// flags again whatever the dialogs enabled on the way.
//
// Threads: user-interface thread, while no search worker runs.

#include "dialogs/userdict/UserDictEntryPaths.h"

class CDictEngine;

// DisableUserDict(i + 2) for every record i, in order.
void UnmergeAllUserDictionaries(const std::vector<UserDictEntry>& records, CDictEngine* engine);
// EnableUserDict(i + 2) for every record whose flag is 1, in order.
void MergeEnabledUserDictionaries(const std::vector<UserDictEntry>& records, CDictEngine* engine);
void RemergeUserDictionaries(const std::vector<UserDictEntry>& records, CDictEngine* engine);
