// The core tests' interface-language module: its LangBase serves the module's own string
// table. The module finds its handle through its own address, so that copies under other
// names work alike.

#include "resources/lang/LangBase.h"
#include "platform/resources/ResourceLoader.h"

#include "appcore/tests/modules/OwnModuleHandle.h"

namespace {

struct TestLangBase : LangBase {
    const WCHAR* GetString(UINT id) override
    {
        text[0] = 0;
        LoadStringW(module, id, text, kTextCapacity);
        return text;
    }
    int GetLanguageNumber() override { return 7; }
    HMODULE GetModule() override { return module; }

    WCHAR text[kTextCapacity] = {};
    HMODULE module = nullptr;

    TestLangBase()
    {
        module = ModuleHoldingAddress(reinterpret_cast<void*>(&Self));
    }
    static void Self() {}
};

TestLangBase gLangBase;

} // namespace

extern "C" __attribute__((visibility("default"))) LangBase* GetLangBase() { return &gLangBase; }
