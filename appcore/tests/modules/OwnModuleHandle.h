#pragma once
// The handle of the loaded module that holds `address` (one of the module's own
// functions), found through the address rather than a file name, so that copies of a test
// module under other names each find their own. Null when no loaded module holds it.

#include "platform/kernel/BaseTypes.h"

#include <dlfcn.h>

inline HMODULE ModuleHoldingAddress(void* address)
{
    Dl_info info;
    if (dladdr(address, &info) == 0)
        return nullptr;
    // A handle without a reference of its own: the module stays loaded while it runs.
    void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (self != nullptr)
        dlclose(self);
    return reinterpret_cast<HMODULE>(self);
}
