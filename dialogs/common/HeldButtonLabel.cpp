#include "dialogs/common/HeldButtonLabel.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Menus.h"

#include <vector>

std::u16string HeldButtonText(HMENU menu, const HeldButtonSpan* spans, int count, int x, UINT factor, int maxChars)
{
    const int f = static_cast<int>(factor);
    for (int i = 0; i < count; ++i) {
        if (x < spans[i].from * f || x > spans[i].to * f)
            continue;
        std::vector<WCHAR> buffer(static_cast<size_t>(maxChars), 0);
        GetMenuStringW(menu, static_cast<UINT>(spans[i].item), buffer.data(), maxChars, MF_BYPOSITION);
        return buffer.data();
    }
    return {};
}

void ShowHeldButtonLabel(HWND label, HWND toolBar, const std::u16string& text, int x, UINT factor)
{
    if (text.empty() || label == nullptr || toolBar == nullptr)
        return;
    const int f = static_cast<int>(factor);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    int width = 5 * f;
    for (char16_t c : text) {
        ABC abc{};
        GetCharABCWidthsW(dc, c, c, &abc);
        width += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
    }
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int left = x - 10 * f;
    if (left < 0)
        left = 1;
    if (left + width > screenWidth) {
        left = screenWidth - width - 1;
        if (left < 0)
            left = 1;
        if (left + width > screenWidth)
            width = screenWidth - f;
    }
    RECT bar{};
    GetWindowRect(toolBar, &bar);
    // The bar's screen top serves as the label's position in the dialog.
    SetWindowTextW(label, text.c_str());
    SetWindowPos(label, HWND_TOP, left, bar.top - 35 * f, width, 16 * f, SWP_SHOWWINDOW);
}
