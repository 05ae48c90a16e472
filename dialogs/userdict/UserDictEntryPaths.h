#pragma once
// The records of the attached user dictionaries (UserDictEntry, of the controls' check
// list) as the dialogs make and read them: a record holds a whole path or none.

#include "controls/checklist/UserDictEntry.h"

#include <string>
#include <vector>

// The record of a path; FALSE, and nothing written, when the path does not fit with its
// terminating zero (a path is never cut: a cut path would name another file).
BOOL MakeUserDictEntry(const std::u16string& path, DWORD enabled, UserDictEntry* out);
// The record's path up to its zero unit.
std::u16string UserDictEntryPath(const UserDictEntry& entry);
