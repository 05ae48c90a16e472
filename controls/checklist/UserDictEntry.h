#pragma once
// One attached user dictionary as the main dialog lists them, the pair state file stores
// them and the user-dictionary check list shows them: the file's path (256 UTF-16 units
// ended by a zero unit; the units after it are not significant) and the enabled flag (1:
// merged into the search, 0: only attached). Record k of the main dialog's vector is
// engine source k + 2.

#include "platform/kernel/BaseTypes.h"

struct UserDictEntry {
    static constexpr int kPathUnits = 256;
    WCHAR path[kPathUnits] = {};
    DWORD enabled = 0;
};
