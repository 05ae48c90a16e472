// A program of the device-screen tests, started as another process of the device. It makes
// one top-level window and paints it in one colour, then runs its message loop and says
// on its standard output what reaches it:
//   screen_test_peer TITLE LEFT TOP RIGHT BOTTOM RRGGBB [ok] [barchild L T R B RRGGBB]
//                    [childof HOST L T R B RRGGBB] [stall] [watch]
// - "ready" once the window is made and painted;
// - "tap X Y" for a pen-down (client co-ordinates), on the window or on the bar child;
// - "ok" for WM_COMMAND IDOK (the task bar's OK button, with "ok" the window shows one);
// - "char C" for WM_CHAR.
// With "barchild" a child window of that colour sits on the process's task bar; with
// "childof" a window of that colour sits inside the window HOST (a handle in decimal) of
// another process, at L T R B of it; with "stall" the program stops taking messages once
// it is ready, as a hung program does. With "watch" it also says, once ready, what its
// window hears of activation, focus and the screen's size:
// - "activate STATE OTHER" for WM_ACTIVATE (OTHER the handle in lParam, in decimal);
// - "killfocus" and "setfocus" for WM_KILLFOCUS and WM_SETFOCUS;
// - "size W H" for WM_SIZE, and "settingchange W H" for WM_SETTINGCHANGE with the
//   screen's size then.

#include "platform/tests/display/SolidColourWindow.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/LastError.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool g_watching = false;

COLORREF ColourOf(const char* hex)
{
    unsigned long v = std::strtoul(hex, nullptr, 16);
    return RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
}

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = AnswerSolidColourPaint(hwnd, message))
        return *r;
    switch (message) {
    case WM_LBUTTONDOWN:
        Say("tap " + std::to_string(GET_X_LPARAM(lParam)) + " " + std::to_string(GET_Y_LPARAM(lParam)));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            Say("ok");
        return 0;
    case WM_CHAR:
        Say("char " + std::to_string(wParam));
        return 0;
    case WM_ACTIVATE:
        if (g_watching && GetParent(hwnd) == nullptr)
            Say("activate " + std::to_string(LOWORD(wParam)) + " " +
                std::to_string(static_cast<unsigned long>(static_cast<UINT_PTR>(lParam))));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_KILLFOCUS:
    case WM_SETFOCUS:
        if (g_watching)
            Say(message == WM_KILLFOCUS ? "killfocus" : "setfocus");
        return 0;
    case WM_SIZE:
        if (g_watching && GetParent(hwnd) == nullptr)
            Say("size " + std::to_string(LOWORD(lParam)) + " " + std::to_string(HIWORD(lParam)));
        return 0;
    case WM_SETTINGCHANGE:
        if (g_watching && GetParent(hwnd) == nullptr)
            Say("settingchange " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
                std::to_string(GetSystemMetrics(SM_CYSCREEN)));
        return 0;
    case WM_DESTROY:
        if (GetParent(hwnd) == nullptr)
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

std::u16string Wide(const char* s)
{
    std::u16string out;
    for (; *s != 0; ++s)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7)
        return 2;
    WNDCLASSW wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = u"ScreenPeer";
    RegisterClassW(&wc);
    bool ok = false, stall = false, watch = false;
    int bar[4] = {0, 0, 0, 0};
    const char* barColour = nullptr;
    int guest[4] = {0, 0, 0, 0};
    const char* guestColour = nullptr;
    HWND host = nullptr;
    for (int i = 7; i < argc; ++i) {
        if (std::strcmp(argv[i], "ok") == 0)
            ok = true;
        else if (std::strcmp(argv[i], "stall") == 0)
            stall = true;
        else if (std::strcmp(argv[i], "watch") == 0)
            watch = true;
        else if (std::strcmp(argv[i], "barchild") == 0 && i + 5 < argc) {
            for (int k = 0; k < 4; ++k)
                bar[k] = std::atoi(argv[i + 1 + k]);
            barColour = argv[i + 5];
            i += 5;
        } else if (std::strcmp(argv[i], "childof") == 0 && i + 6 < argc) {
            host = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(argv[i + 1], nullptr, 10)));
            for (int k = 0; k < 4; ++k)
                guest[k] = std::atoi(argv[i + 2 + k]);
            guestColour = argv[i + 6];
            i += 6;
        }
    }
    std::u16string title = Wide(argv[1]);
    int l = std::atoi(argv[2]), t = std::atoi(argv[3]), r = std::atoi(argv[4]), b = std::atoi(argv[5]);
    HWND w = CreateWindowExW(ok ? WS_EX_CAPTIONOKBTN : 0, u"ScreenPeer", title.c_str(), WS_POPUP, l, t, r - l, b - t,
                             nullptr, nullptr, nullptr, nullptr);
    if (w == nullptr)
        return 3;
    SetWindowLongPtrW(w, GWL_USERDATA, static_cast<LONG_PTR>(ColourOf(argv[6])));
    ShowWindow(w, SW_SHOW);
    if (barColour != nullptr) {
        HWND child = CreateWindowExW(0, u"ScreenPeer", u"", WS_CHILD | WS_VISIBLE, bar[0], bar[1], bar[2] - bar[0],
                                     bar[3] - bar[1], GetTaskBarWindow(), nullptr, nullptr, nullptr);
        SetWindowLongPtrW(child, GWL_USERDATA, static_cast<LONG_PTR>(ColourOf(barColour)));
        InvalidateRect(child, nullptr, TRUE);
    }
    if (guestColour != nullptr) {
        HWND child = CreateWindowExW(0, u"ScreenPeer", u"", WS_POPUP, guest[0], guest[1], guest[2] - guest[0],
                                     guest[3] - guest[1], nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(child, GWL_USERDATA, static_cast<LONG_PTR>(ColourOf(guestColour)));
        if (SetParent(child, host) == nullptr && GetLastError() != 0)
            return 4;
        ShowWindow(child, SW_SHOWNA);
        UpdateWindow(child);
    }
    UpdateWindow(w);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    Say("ready");
    g_watching = watch;
    if (stall)
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    while (GetMessageW(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
