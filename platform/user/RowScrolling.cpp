// The first row in view of a control's list of rows, and its vertical scroll bar.

#include "platform/user/RowScrolling.h"

#include <algorithm>

int ClampTopRow(int top, int count, int rows) { return std::clamp(top, 0, std::max(0, count - rows)); }

std::optional<int> ScrolledTop(WPARAM wParam, int top, int rows)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - rows;
    case SB_PAGEDOWN: return top + rows;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return static_cast<short>(HIWORD(wParam));
    default: return std::nullopt;
    }
}

int TopShowingRow(int index, int top, int rows)
{
    if (index < top)
        return index;
    if (index >= top + rows)
        return index - rows + 1;
    return top;
}

void ShowRowsOnScrollBar(HWND hwnd, int count, int rows, int top)
{
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) == 0)
        return;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1), static_cast<UINT>(rows), top, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}
