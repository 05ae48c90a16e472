// The core tests' skin module: its SkinBase gives the module's handle, found through the
// module's own address, so that copies under other names work alike.

#include "resources/skin/SkinBase.h"

#include "appcore/tests/modules/OwnModuleHandle.h"

namespace {

struct TestSkinBase : SkinBase {
    HMODULE GetModule() override { return module; }

    HMODULE module = nullptr;

    TestSkinBase()
    {
        module = ModuleHoldingAddress(reinterpret_cast<void*>(&Self));
    }
    static void Self() {}
};

TestSkinBase gSkinBase;

} // namespace

extern "C" __attribute__((visibility("default"))) SkinBase* GetSkinBase() { return &gSkinBase; }
