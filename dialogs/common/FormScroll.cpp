#include "dialogs/common/FormScroll.h"

#include <algorithm>

void FormScroll::Resize(CScrollBar& bar, const RECT& client, int formHeight, UINT factor, int page,
                        bool showWhenEqual)
{
    const int s = static_cast<int>(factor);
    const int h = client.bottom - client.top;
    const bool show = showWhenEqual ? h <= formHeight : h < formHeight;
    position_ = 0;
    maximum_ = show ? formHeight - h : 0;
    if (bar.m_hWnd == nullptr)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = maximum_;
    info.nPage = show ? static_cast<UINT>(page) : 0;
    info.nPos = 0;
    bar.SetScrollInfo(&info, TRUE);
    if (show) {
        bar.MoveWindow(client.right - 14 * s, client.top + s, 13 * s, h - 27 * s, TRUE);
        bar.ShowWindow(SW_SHOW);
    } else {
        bar.ShowWindow(SW_HIDE);
    }
}

BOOL FormScroll::Scroll(CScrollBar& bar, UINT code, int thumb, UINT factor)
{
    const int s = static_cast<int>(factor);
    int p = position_;
    switch (code) {
    case SB_LINEUP: p -= 5 * s; break;
    case SB_LINEDOWN: p += 5 * s; break;
    case SB_PAGEUP: p -= pageHeight_; break;
    case SB_PAGEDOWN: p += pageHeight_; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = thumb; break;
    case SB_TOP: p = 0; break;
    case SB_BOTTOM: p = maximum_; break;
    default: return FALSE;
    }
    p = std::clamp(p, 0, maximum_);
    if (p == position_)
        return FALSE;
    position_ = p;
    if (bar.m_hWnd != nullptr)
        bar.SetScrollPos(p, TRUE);
    return TRUE;
}
