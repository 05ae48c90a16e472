// A program that stands in the place of a program the menus start (the dictionary, a
// trainer): it appends its own file name and its command line, as one line of UTF-8, to
// "started.txt" in the device root and ends.

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/WideString.h"

#include <cstdio>
#include <string>

int main()
{
    WCHAR self[260] = {};
    GetModuleFileNameW(nullptr, self, 260);
    std::u16string name = self;
    name = name.substr(name.rfind(u'\\') + 1);
    if (name.size() > 4 && name.substr(name.size() - 4) == u".exe")
        name.resize(name.size() - 4);
    const std::string line = Utf16ToUtf8(name) + "|" + Utf16ToUtf8(GetCommandLineW()) + "\n";
    FILE* out = std::fopen((DeviceRootPath() + "/started.txt").c_str(), "ab");
    if (out == nullptr)
        return 1;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
    return 0;
}
