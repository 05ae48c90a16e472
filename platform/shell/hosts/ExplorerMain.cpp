// qx-explorer: the file-explorer stand-in as a program of the device. Its argument is the
// handheld folder to list (default "\My Documents"); it prints "ready" when its window is
// up and "menu" each time a context menu comes up, and runs until its window is closed.

#include "platform/kernel/WideString.h"
#include "platform/shell/ContextMenuExtensions.h"
#include "platform/shell/ExplorerHost.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::u16string folder = argc > 1 ? Utf8ToUtf16(argv[1]) : std::u16string(u"\\My Documents");
    HWND explorer = CreateExplorerHost(folder);
    if (explorer == nullptr)
        return 1;
    SetContextMenuIdleObserver([](HWND, int idles) {
        if (idles != 1)
            return;
        std::printf("menu\n");
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (IsWindow(explorer) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
