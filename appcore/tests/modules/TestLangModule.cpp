// The core tests' interface-language module: its LangBase serves the module's own string
// table. The module finds its handle through its own address, so that copies under other
// names work alike.

#include "appcore/modules/LangBase.h"
#include "platform/resources/ResourceLoader.h"

#include <dlfcn.h>

const WCHAR* LangBase::GetString(UINT id)
{
    text[0] = 0;
    LoadStringW(module, id, text, 256);
    return text;
}

int LangBase::GetLanguageNumber() { return 7; }

HMODULE LangBase::GetModule() { return module; }

namespace {

struct TestLangBase : LangBase {
    TestLangBase()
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

TestLangBase gLangBase;

} // namespace

extern "C" __attribute__((visibility("default"))) LangBase* GetLangBase() { return &gLangBase; }
