#pragma once
// One attached user dictionary as the main dialog lists them and the pair state file stores
// them: the file's path (256 UTF-16 units ended by a zero unit; the units after it are not
// significant) and the enabled flag (1: merged into the search, 0: only attached). Record k
// of the main dialog's vector is engine source k + 2; every command that changes the
// vector changes the engine's user-dictionary slots in the same way.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

struct UserDictEntry {
    static constexpr int kPathUnits = 256;
    WCHAR path[kPathUnits] = {};
    DWORD enabled = 0;
};

// The record of a path; FALSE, and nothing written, when the path does not fit with its
// terminating zero (a path is never cut: a cut path would name another file).
BOOL MakeUserDictEntry(const std::u16string& path, DWORD enabled, UserDictEntry* out);
// The record's path up to its zero unit.
std::u16string UserDictEntryPath(const UserDictEntry& entry);
