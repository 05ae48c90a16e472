#include "dialogs/common/HelpContents.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"

std::u16string WithoutFirstBrackets(std::u16string text)
{
    for (char16_t bracket : {u'(', u')'}) {
        const size_t p = text.find(bracket);
        if (p != std::u16string::npos && p > 0)
            text.erase(p, 1);
    }
    return text;
}

void StartHelpViewer(std::u16string commandLine)
{
    PROCESS_INFORMATION info{};
    if (CreateProcessW(u"peghelp.exe", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &info)) {
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}

std::u16string HelpContentsCommandLine(const CAppSettings& settings)
{
    return WithoutFirstBrackets(u"file:kz" + settings.GetPairCode() + u".htm#Main_Contents");
}

void OpenHelpContents(const CAppSettings& settings) { StartHelpViewer(HelpContentsCommandLine(settings)); }
