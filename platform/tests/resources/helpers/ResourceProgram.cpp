// A program with resources of its own: prints what the resource calls find in it, with
// the null module and with the program's handle, one line each. Given a module, it then
// loads it into the global scope and prints what is found in the module and, once more,
// in the program: the program's resources and the module's stay apart.

#include "platform/resources/ResourceLoader.h"
#include "platform/kernel/WideString.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

void PrintFound(const char* label, HMODULE module)
{
    WCHAR text[64];
    INT_PTR length = LoadStringW(module, 7, text, 64);
    HRSRC picture = FindResourceW(module, u"picture", RT_RCDATA);
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, picture)));
    DWORD size = SizeofResource(module, picture);
    std::printf("%s: %d \"%s\" %u \"%s\"\n", label, static_cast<int>(length),
                Utf16ToUtf8(std::u16string(text, static_cast<size_t>(length))).c_str(), size,
                data != nullptr ? std::string(data, size).c_str() : "");
}

} // namespace

int main(int argc, char** argv)
{
    PrintFound("null", nullptr);
    void* program = dlopen(nullptr, RTLD_LAZY);
    PrintFound("handle", reinterpret_cast<HMODULE>(program));
    dlclose(program);
    if (argc < 2)
        return 0;
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    if (module == nullptr)
        return 1;
    PrintFound("module", reinterpret_cast<HMODULE>(module));
    PrintFound("null", nullptr);
    dlclose(module);
    return 0;
}
