// The core tests' skin module: its SkinBase gives the module's handle, found through the
// module's own address, so that copies under other names work alike.

#include "appcore/modules/SkinBase.h"

#include <dlfcn.h>

HMODULE SkinBase::GetModule() { return module; }

namespace {

struct TestSkinBase : SkinBase {
    TestSkinBase()
    {
        Dl_info info;
        if (dladdr(reinterpret_cast<void*>(&Self), &info) != 0) {
            void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
            module = reinterpret_cast<HMODULE>(self);
            if (self != nullptr)
                dlclose(self);
        }
    }
    static void Self() {}
};

TestSkinBase gSkinBase;

} // namespace

extern "C" __attribute__((visibility("default"))) SkinBase* GetSkinBase() { return &gSkinBase; }
