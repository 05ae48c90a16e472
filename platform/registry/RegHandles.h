#pragma once
// The process's table of open key handles. A handle names a key of one database by its
// id; ids are never reused, so a handle whose key was deleted (by this or another
// process) keeps failing cleanly instead of reaching a newer key. Handle values are not
// reused either, so a closed handle is reported as invalid.

#include "platform/registry/RegDatabase.h"
#include "platform/registry/Registry.h"

#include <memory>

struct RegKeyRef {
    std::shared_ptr<RegDatabase> db;
    RegKeyId key = 0;
};

// The key a handle stands for: the hives' handles in the current device's database,
// other handles as they were opened. Throws ERROR_INVALID_HANDLE for an unknown handle.
RegKeyRef RegResolveHandle(HKEY handle);
HKEY RegAddHandle(RegKeyRef ref);
// Returns false for an unknown handle; closing a hive's handle does nothing.
bool RegRemoveHandle(HKEY handle);
