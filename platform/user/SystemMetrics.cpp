// System metrics from the device profile's screen and scale, and the system colours.

#include "platform/user/Screen.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/Gdi.h"

int GetSystemMetrics(int index)
{
    EnsureScreen();
    ScreenLayout layout = GetScreenLayout();
    int s = layout.scale;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return layout.screen.right;
    case SM_CYSCREEN:
        return layout.screen.bottom;
    case SM_CYFULLSCREEN:
        return layout.workArea.bottom - layout.workArea.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return kScrollBarWidth * s;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return kTaskBarHeight * s;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
        return 32 * s;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16 * s;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return kDoubleTapDistance * s;
    default:
        return 0;
    }
}

namespace {

constexpr COLORREF kSysColors[COLOR_COUNT] = {
    RGB(0xC0, 0xC0, 0xC0), // scroll bar
    RGB(0x00, 0x80, 0x80), // background
    RGB(0x00, 0x00, 0x80), // active caption
    RGB(0x80, 0x80, 0x80), // inactive caption
    RGB(0xFF, 0xFF, 0xFF), // menu
    RGB(0xFF, 0xFF, 0xFF), // window
    RGB(0x00, 0x00, 0x00), // window frame
    RGB(0x00, 0x00, 0x00), // menu text
    RGB(0x00, 0x00, 0x00), // window text
    RGB(0xFF, 0xFF, 0xFF), // caption text
    RGB(0xC0, 0xC0, 0xC0), // active border
    RGB(0xC0, 0xC0, 0xC0), // inactive border
    RGB(0x80, 0x80, 0x80), // application workspace
    RGB(0x00, 0x00, 0x80), // highlight
    RGB(0xFF, 0xFF, 0xFF), // highlight text
    RGB(0xC0, 0xC0, 0xC0), // button face
    RGB(0x80, 0x80, 0x80), // button shadow
    RGB(0x80, 0x80, 0x80), // grey text
    RGB(0x00, 0x00, 0x00), // button text
    RGB(0xC0, 0xC0, 0xC0), // inactive caption text
    RGB(0xFF, 0xFF, 0xFF), // button highlight
    RGB(0x00, 0x00, 0x00), // 3-D dark shadow
    RGB(0xE0, 0xE0, 0xE0), // 3-D light
    RGB(0x00, 0x00, 0x00), // tooltip text
    RGB(0xFF, 0xFF, 0xE1), // tooltip background
    RGB(0xFF, 0xFF, 0xFF), // static background
    RGB(0x00, 0x00, 0x00), // static text
};

} // namespace

DWORD GetSysColor(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return 0;
    return kSysColors[index];
}

HBRUSH GetSysColorBrush(int index)
{
    static HBRUSH* brushes = [] {
        auto* b = new HBRUSH[COLOR_COUNT];
        for (int i = 0; i < COLOR_COUNT; ++i)
            b[i] = CreateSolidBrush(kSysColors[i]);
        return b;
    }();
    if (index < 0 || index >= COLOR_COUNT)
        return nullptr;
    return brushes[index];
}

BOOL MessageBeep(UINT) { return TRUE; }

UINT GetDoubleClickTime() { return kDoubleTapTime; }
