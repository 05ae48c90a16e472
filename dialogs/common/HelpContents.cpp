#include "dialogs/common/HelpContents.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"

std::u16string HelpContentsCommandLine(const CAppSettings& settings)
{
    std::u16string line = u"file:kz" + settings.GetPairCode() + u".htm#Main_Contents";
    for (char16_t bracket : {u'(', u')'}) {
        const size_t p = line.find(bracket);
        if (p != std::u16string::npos)
            line.erase(p, 1);
    }
    return line;
}

void OpenHelpContents(const CAppSettings& settings)
{
    std::u16string line = HelpContentsCommandLine(settings);
    PROCESS_INFORMATION info{};
    if (CreateProcessW(u"peghelp.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info)) {
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}
