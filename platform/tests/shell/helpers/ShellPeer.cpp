// A program of the device that uses the input panel another process hosts. It makes a
// full-screen window titled "PeerSide" with a menu bar and an edit that has the focus,
// shows the panel and says on its standard output what it then sees:
//   "shown <result> <flags> <panel left top right bottom> <window bottom>"
// Each change of the edit's text is said as "typed <text>". A sent WM_USER+2 paints the
// window at once (answered 1). A posted WM_USER+1 sends the input-method data "Unload"
// (14 bytes) and then 12 bytes of it, says "current <class id>", makes the standard
// keyboard current and says "standard <result> <class id now current>", hides the panel
// and says "hidden <result> <flags> <window bottom>". WM_CLOSE ends it.

#include "platform/com/Guid.h"
#include "platform/kernel/WideString.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/shell/InputPanel.h"
#include "platform/user/Controls.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kEditId = 10;
HWND g_edit = nullptr;

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

SIPINFO Info()
{
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    if (!SipGetInfo(&info))
        info.fdwFlags = 0xFFFF;
    return info;
}

std::string WindowBottom(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return std::to_string(r.bottom);
}

void AfterTyping(HWND hwnd)
{
    SIPINFO unload{};
    unload.cbSize = kSipInfoSize;
    unload.dwImDataSize = 14;
    unload.pvImData = const_cast<char16_t*>(u"Unload");
    BOOL sent = SHSipInfo(SPI_SETSIPINFO, 0, &unload, 0);
    unload.dwImDataSize = 12;
    sent = sent && SHSipInfo(SPI_SETSIPINFO, 0, &unload, 0);
    CLSID current = GUID_NULL;
    const BOOL known = SipGetCurrentIM(&current);
    Say("current " + std::string(sent && known ? Narrow(GuidToText(current)) : "failed"));
    CLSID standard = CLSID_StandardKeyboard;
    const BOOL switched = SipSetCurrentIM(&standard);
    current = GUID_NULL;
    SipGetCurrentIM(&current);
    Say("standard " + std::to_string(switched) + " " + Narrow(GuidToText(current)));
    const BOOL hidden = SipShowIM(SIPF_OFF);
    Say("hidden " + std::to_string(hidden) + " " + std::to_string(Info().fdwFlags) + " " + WindowBottom(hwnd));
}

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) {
            WCHAR text[64] = {};
            GetWindowTextW(g_edit, text, 64);
            const std::u16string typed(text);
            Say("typed " + Narrow(typed));
        }
        return 0;
    case WM_USER + 1:
        AfterTyping(hwnd);
        return 0;
    case WM_USER + 2:
        UpdateWindow(hwnd);
        UpdateWindow(g_edit);
        return 1;
    case WM_SETTINGCHANGE:
        SHHandleWMSettingChange(hwnd, wParam, lParam, nullptr);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int main()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = u"ShellPeerClass";
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"ShellPeerClass", u"PeerSide", WS_POPUP | WS_VISIBLE, 0, 26, 240, 294, nullptr,
                             nullptr, nullptr, nullptr);
    if (w == nullptr)
        return 2;
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    bar.hwndParent = w;
    bar.dwFlags = SHCMBF_EMPTYBAR;
    SHCreateMenuBar(&bar);
    SHINITDLGINFO init{SHIDIM_FLAGS, w, SHIDIF_SIZEDLGFULLSCREEN};
    SHInitDialog(&init);
    g_edit = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, w,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    SetActiveWindow(w);
    SetFocus(g_edit);
    const BOOL shown = SipShowIM(SIPF_ON);
    const SIPINFO info = Info();
    Say("shown " + std::to_string(shown) + " " + std::to_string(info.fdwFlags) + " " +
        std::to_string(info.rcSipRect.left) + " " + std::to_string(info.rcSipRect.top) + " " +
        std::to_string(info.rcSipRect.right) + " " + std::to_string(info.rcSipRect.bottom) + " " + WindowBottom(w));
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
