// The core tests' skin module: its SkinBase gives the module's handle, found through the
// module's own address, so that copies under other names work alike.

#include "resources/skin/SkinBase.h"

#include <dlfcn.h>

namespace {

struct TestSkinBase : SkinBase {
    HMODULE GetModule() override { return module; }

    HMODULE module = nullptr;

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
