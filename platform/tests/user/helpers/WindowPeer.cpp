// A second process for the window-system tests. It makes a top-level window titled
// "PeerSide" and says "ready" on its standard output, then runs its message loop:
// - WM_COPYDATA: posts WM_USER+5 with the text's length to the window "TestSide", sends
//   the text back reversed with WM_COPYDATA, and answers with the length plus 100;
// - WM_USER+6: answers with wParam times 2;
// - WM_CHAR: posts WM_USER+8 with the character to "TestSide";
// - WM_CLOSE: ends.
// With the argument "post" it only posts WM_USER+7 to "TestSide" and says whether that
// was delivered; with "titled <title>" its window takes that title instead.

#include "platform/user/WinUser.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::u16string text;
        const auto* p = static_cast<const char16_t*>(cds->lpData);
        for (DWORD i = 0; p != nullptr && i < cds->cbData / 2 && p[i] != 0; ++i)
            text.push_back(p[i]);
        HWND test = FindWindowW(nullptr, u"TestSide");
        PostMessageW(test, WM_USER + 5, text.size(), static_cast<LPARAM>(cds->dwData));
        std::u16string back(text.rbegin(), text.rend());
        COPYDATASTRUCT reply{2, static_cast<DWORD>((back.size() + 1) * 2), const_cast<char16_t*>(back.c_str())};
        SendMessageW(test, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&reply));
        return static_cast<LRESULT>(text.size() + 100);
    }
    case WM_USER + 6:
        return static_cast<LRESULT>(wParam * 2);
    case WM_CHAR:
        PostMessageW(FindWindowW(nullptr, u"TestSide"), WM_USER + 8, wParam, 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "post") == 0) {
        HWND test = FindWindowW(nullptr, u"TestSide");
        BOOL posted = test != nullptr && PostMessageW(test, WM_USER + 7, 1, 2);
        std::printf("%s\n", posted ? "delivered" : "refused");
        return 0;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = u"PeerClass";
    RegisterClassW(&wc);
    std::u16string title = u"PeerSide";
    if (argc > 2 && std::strcmp(argv[1], "titled") == 0)
        title.assign(argv[2], argv[2] + std::strlen(argv[2])); // ASCII titles only
    HWND w = CreateWindowExW(0, u"PeerClass", title.c_str(), WS_POPUP | WS_VISIBLE, 0, 26, 240, 294, nullptr, nullptr,
                             nullptr, nullptr);
    if (w == nullptr)
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
