// The tab control: a row of tabs at the top (or the bottom with TCS_BOTTOM) over a framed
// display area; each tab shows its image from the control's image list and its text.

#include "platform/user/CommonControls.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

#include <algorithm>
#include <vector>

namespace {

struct Tab {
    std::u16string text;
    int image = -1;
    LPARAM param = 0;
};

struct TabState {
    std::vector<Tab> tabs;
    int current = -1;
    HIMAGELIST images = nullptr;
    HFONT font = nullptr;
    LRESULT version = 0;
};

using State = ControlState<TabState>;

bool Bottom(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & TCS_BOTTOM) != 0; }
int Count(const TabState* s) { return static_cast<int>(s->tabs.size()); }

SIZE ImageSize(const TabState* s)
{
    int cx = 0, cy = 0;
    if (s->images != nullptr)
        ImageList_GetIconSize(s->images, &cx, &cy);
    return SIZE{cx, cy};
}

int StripHeight(const TabState* s)
{
    return std::max(FontMeasure(s->font).Height(), static_cast<int>(ImageSize(s).cy)) + 8 * ControlScale();
}

// The tabs' rectangles, left to right, in client co-ordinates.
std::vector<RECT> TabRects(HWND hwnd, const TabState* s)
{
    RECT c;
    GetClientRect(hwnd, &c);
    int h = StripHeight(s);
    int top = Bottom(hwnd) ? c.bottom - h : 0;
    int pad = 6 * ControlScale();
    std::vector<RECT> rects;
    FontMeasure m(s->font);
    int x = 0;
    for (const Tab& t : s->tabs) {
        int w = m.Width(t.text) + 2 * pad + (t.image >= 0 && s->images != nullptr ? ImageSize(s).cx + pad / 2 : 0);
        rects.push_back(RECT{x, top, x + w, top + h});
        x += w;
    }
    return rects;
}

void Display(HWND hwnd, const TabState* s, RECT& r, bool larger)
{
    int h = StripHeight(s);
    int edge = ControlScale();
    if (!larger) {
        if (Bottom(hwnd))
            r.bottom -= h;
        else
            r.top += h;
        InflateRect(&r, -edge, -edge);
    } else {
        InflateRect(&r, edge, edge);
        if (Bottom(hwnd))
            r.bottom += h;
        else
            r.top -= h;
    }
}

void Paint(HWND hwnd, TabState* s)
{
    ControlPaint p(hwnd, s->font, WM_CTLCOLORSTATIC);
    HDC dc = p.dc();
    if (dc == nullptr)
        return;
    RECT c = p.client();
    FillRect(dc, &c, p.brush());
    RECT display = c;
    Display(hwnd, s, display, false);
    InflateRect(&display, ControlScale(), ControlScale());
    DrawFlatFrame(dc, display, COLOR_BTNSHADOW);
    std::vector<RECT> rects = TabRects(hwnd, s);
    int scale = ControlScale();
    for (int i = 0; i < Count(s); ++i) {
        RECT r = rects[static_cast<size_t>(i)];
        bool current = i == s->current;
        if (!current) {
            if (Bottom(hwnd))
                r.bottom -= 2 * scale;
            else
                r.top += 2 * scale;
        }
        FillRect(dc, &r, GetSysColorBrush(current ? COLOR_WINDOW : COLOR_BTNFACE));
        DrawFlatFrame(dc, r, COLOR_BTNSHADOW);
        if (current) {
            // The current tab opens into the display area.
            RECT join = Bottom(hwnd) ? RECT{r.left + scale, r.top, r.right - scale, r.top + scale}
                                     : RECT{r.left + scale, r.bottom - scale, r.right - scale, r.bottom};
            FillRect(dc, &join, GetSysColorBrush(COLOR_WINDOW));
        }
        const Tab& t = s->tabs[static_cast<size_t>(i)];
        int x = r.left + 6 * scale;
        if (t.image >= 0 && s->images != nullptr) {
            SIZE is = ImageSize(s);
            ImageList_Draw(s->images, t.image, dc, x, r.top + (r.bottom - r.top - is.cy) / 2, ILD_TRANSPARENT);
            x += is.cx + 3 * scale;
        }
        RECT text{x, r.top, r.right, r.bottom};
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, t.text.c_str(), static_cast<int>(t.text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void Select(HWND hwnd, TabState* s, int i)
{
    if (i == s->current || i < 0 || i >= Count(s))
        return;
    if (NotifyParentCode(hwnd, TCN_SELCHANGING) != 0)
        return;
    s->current = i;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParentCode(hwnd, TCN_SELCHANGE);
}

void ApplyItem(Tab& t, const TCITEMW& item)
{
    if ((item.mask & TCIF_TEXT) != 0)
        t.text = item.pszText != nullptr ? std::u16string(item.pszText) : std::u16string();
    if ((item.mask & TCIF_IMAGE) != 0)
        t.image = item.iImage;
    if ((item.mask & TCIF_PARAM) != 0)
        t.param = item.lParam;
}

} // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = State::AnswerLifetime(hwnd, message, wParam, lParam))
        return *r;
    TabState* s = State::Of(hwnd);
    if (HandleTapAndHold(hwnd, message, wParam, lParam))
        return 0;
    auto i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        std::vector<RECT> rects = TabRects(hwnd, s);
        for (int k = 0; k < static_cast<int>(rects.size()); ++k)
            if (PtInRect(&rects[static_cast<size_t>(k)], p))
                Select(hwnd, s, k);
        if (IsWindow(hwnd))
            TapAndHoldPenDown(hwnd, lParam);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT)
            Select(hwnd, s, s->current - 1);
        else if (wParam == VK_RIGHT)
            Select(hwnd, s, s->current + 1);
        return 0;
    case CCM_SETVERSION: {
        LRESULT old = s->version;
        s->version = static_cast<LRESULT>(wParam);
        return old;
    }
    case CCM_GETVERSION:
        return s->version;
    case TCM_INSERTITEMW: {
        auto* item = reinterpret_cast<const TCITEMW*>(lParam);
        if (item == nullptr)
            return -1;
        Tab t;
        ApplyItem(t, *item);
        int at = std::clamp(i, 0, Count(s));
        s->tabs.insert(s->tabs.begin() + at, t);
        if (s->current < 0)
            s->current = 0;
        else if (s->current >= at && Count(s) > 1)
            ++s->current;
        InvalidateRect(hwnd, nullptr, TRUE);
        return at;
    }
    case TCM_SETITEMW:
    case TCM_GETITEMW: {
        auto* item = reinterpret_cast<TCITEMW*>(lParam);
        if (item == nullptr || i < 0 || i >= Count(s))
            return FALSE;
        Tab& t = s->tabs[static_cast<size_t>(i)];
        if (message == TCM_SETITEMW) {
            ApplyItem(t, *item);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
            int n = std::min(static_cast<int>(t.text.size()), item->cchTextMax - 1);
            std::copy(t.text.begin(), t.text.begin() + n, item->pszText);
            item->pszText[n] = 0;
        }
        if ((item->mask & TCIF_IMAGE) != 0)
            item->iImage = t.image;
        if ((item->mask & TCIF_PARAM) != 0)
            item->lParam = t.param;
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (i < 0 || i >= Count(s))
            return FALSE;
        s->tabs.erase(s->tabs.begin() + i);
        if (s->current >= Count(s))
            s->current = Count(s) - 1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        s->tabs.clear();
        s->current = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMCOUNT:
        return Count(s);
    case TCM_GETCURSEL:
        return s->current;
    case TCM_SETCURSEL: {
        int old = s->current;
        if (i < 0 || i >= Count(s))
            return -1;
        s->current = i;
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETITEMRECT: {
        std::vector<RECT> rects = TabRects(hwnd, s);
        if (i < 0 || i >= Count(s) || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = rects[static_cast<size_t>(i)];
        return TRUE;
    }
    case TCM_ADJUSTRECT:
        if (lParam != 0)
            Display(hwnd, s, *reinterpret_cast<RECT*>(lParam), wParam != 0);
        return 0;
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = s->images;
        s->images = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
