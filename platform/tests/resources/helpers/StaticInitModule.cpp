// A module that reads its own resources during its static initialisation, through the
// handle of the loaded module with its own file name, as the interface-language and skin
// modules take theirs.

#include "platform/resources/ResourceLoader.h"

#include <dlfcn.h>

namespace {

struct ReadAtLoad {
    WCHAR text[64] = {};
    INT_PTR length = -1;
    DWORD dataSize = 0;

    ReadAtLoad()
    {
        Dl_info info;
        if (dladdr(reinterpret_cast<void*>(&Self), &info) == 0)
            return;
        void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        if (self == nullptr)
            return;
        HMODULE module = reinterpret_cast<HMODULE>(self);
        length = LoadStringW(module, 1, text, 64);
        dataSize = SizeofResource(module, FindResourceW(module, MAKEINTRESOURCEW(1), RT_RCDATA));
        dlclose(self);
    }

    static void Self() {}
};

ReadAtLoad gReadAtLoad;

} // namespace

extern "C" const WCHAR* StaticInitText()
{
    return gReadAtLoad.text;
}

extern "C" INT_PTR StaticInitLength()
{
    return gReadAtLoad.length;
}

extern "C" DWORD StaticInitDataSize()
{
    return gReadAtLoad.dataSize;
}
