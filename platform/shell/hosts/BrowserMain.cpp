// qx-browser: the browser stand-in as a program of the device. Its arguments are the
// page's text (default: a short German sentence); it prints "ready" when its window is up
// and "menu" each time a context menu comes up, for whoever drives it from outside,
// and runs until its window is closed.

#include "platform/kernel/WideString.h"
#include "platform/shell/BrowserHost.h"
#include "platform/shell/ContextMenuExtensions.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i)
        text += (i > 1 ? " " : "") + std::string(argv[i]);
    if (text.empty())
        text = "Die Stra\xC3\x9F" "e ist lang.";
    HWND browser = CreateBrowserHost(Utf8ToUtf16(text));
    if (browser == nullptr)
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
    while (IsWindow(browser) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
