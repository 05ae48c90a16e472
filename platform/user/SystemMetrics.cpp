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


DWORD GetSysColor(int index) { return SystemColour(index); }

HBRUSH GetSysColorBrush(int index)
{
    static HBRUSH* brushes = [] {
        auto* b = new HBRUSH[COLOR_COUNT];
        for (int i = 0; i < COLOR_COUNT; ++i)
            b[i] = CreateSolidBrush(SystemColour(i));
        return b;
    }();
    if (index < 0 || index >= COLOR_COUNT)
        return nullptr;
    return brushes[index];
}

BOOL MessageBeep(UINT) { return TRUE; }

UINT GetDoubleClickTime() { return kDoubleTapTime; }
