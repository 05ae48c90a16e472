// The skinned scroll bar: painting from the skin's bitmaps, the pen, the repeat timers and
// the scrolling itself.

#include "controls/scrollbar/SkinScrollBar.h"

#include "controls/messages/ControlMessages.h"
#include "controls/paint/PaintBuffer.h"
#include "platform/afx/AfxApp.h"
#include "platform/resources/ResourceTypes.h"
#include "resources/skin/SkinResourceIds.h"

#include <cassert>

namespace {

// A bitmap of the framework's resource module (the skin) with its natural size.
struct SkinBitmap {
    explicit SkinBitmap(UINT id)
    {
        if (id == 0)
            return;
        bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
        BITMAP info{};
        if (bitmap != nullptr && GetObjectW(bitmap, sizeof(info), &info)) {
            width = info.bmWidth;
            height = info.bmHeight;
        }
    }
    ~SkinBitmap()
    {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;

    // Copies the bitmap stretched to the given size.
    void Draw(HDC dest, HDC scratch, int x, int y, int w, int h) const
    {
        if (bitmap == nullptr)
            return;
        HGDIOBJ old = SelectObject(scratch, bitmap);
        if (w == width && h == height)
            BitBlt(dest, x, y, width, height, scratch, 0, 0, SRCCOPY);
        else
            StretchBlt(dest, x, y, w, h, scratch, 0, 0, width, height, SRCCOPY);
        SelectObject(scratch, old);
    }
    // Copies the bitmap at its size times the screen factor.
    void DrawScaled(HDC dest, HDC scratch, int x, int y, int factor) const
    {
        Draw(dest, scratch, x, y, width * factor, height * factor);
    }

    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

BEGIN_MESSAGE_MAP(CSkinScrollBar, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP_PEN_MOVE, OnPenMove)
END_MESSAGE_MAP()

CSkinScrollBar::CSkinScrollBar()
    : upPicture(IDB_SCROLL_UP), thumbPicture(IDB_SCROLL_THUMB), downPicture(IDB_SCROLL_DOWN),
      trackPicture(IDB_SCROLL_TRACK)
{
}

CSkinScrollBar::~CSkinScrollBar() = default;

BOOL CSkinScrollBar::Create(DWORD style, CWnd* ownerWindow, CWnd*, UINT id)
{
    owner = ownerWindow;
    RECT r{};
    ownerWindow->GetWindowRect(&r);
    RECT bar{r.right - 15, r.top, r.right, r.bottom - 1};
    ownerWindow->ScreenToClient(&bar);
    return CStatic::Create(u"", style, bar, ownerWindow, id);
}

void CSkinScrollBar::SetRange(int minimum, int maximum)
{
    min = minimum;
    max = maximum < 1 ? 1 : maximum;
}

void CSkinScrollBar::GetRange(int& minimum, int& maximum) const
{
    minimum = min;
    maximum = max;
}

void CSkinScrollBar::OnPaint()
{
    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // The screen content first, so that whatever no picture covers stays as it was.
    const PaintBuffer memory(paint, w, h, PaintBuffer::Start::ScreenContent);
    if (memory == nullptr)
        return;
    HDC scratch = CreateCompatibleDC(paint);

    const SkinBitmap track(trackPicture);
    const SkinBitmap up(upPicture);
    const SkinBitmap down(downPicture);
    const SkinBitmap thumb(thumbPicture);
    track.Draw(memory, scratch, 0, 0, w, h);
    SetBkMode(memory, TRANSPARENT);
    const int f = scale;
    up.DrawScaled(memory, scratch, client.left + 1, client.top, f);
    upBottom = client.top + up.height * f;
    down.DrawScaled(memory, scratch, client.left + 1, client.bottom - down.height * f, f);
    downTop = client.bottom - down.height * f;

    const int thumbHeight = thumb.height * f;
    const int travel = (downTop - upBottom) - thumbHeight;
    const int y = upBottom + travel * pos / max;
    if (y + client.top < downTop - upBottom) {
        thumbTop = y + client.top;
        thumbBottom = thumbTop + thumbHeight;
    } else {
        thumbBottom = downTop;
        thumbTop = downTop - thumbHeight;
    }
    thumb.DrawScaled(memory, scratch, client.left + 1, thumbTop, f);
    thumbRect = RECT{client.left + 1, thumbTop, client.left + 1 + thumb.width * f, thumbBottom};

    memory.CopyToScreen();
    DeleteDC(scratch);

    if (!SameRect(thumbRect, oldThumbRect)) {
        InvalidateRect(&oldThumbRect, FALSE);
        InvalidateRect(&thumbRect, FALSE);
        oldThumbRect = thumbRect;
    }
}

BOOL CSkinScrollBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CSkinScrollBar::InvalidateStrip(int top, int bottom)
{
    RECT client{};
    GetClientRect(&client);
    RECT strip{client.left, top, client.right, bottom};
    InvalidateRect(&strip, FALSE);
}

void CSkinScrollBar::ShowNormalPictures()
{
    upPicture = IDB_SCROLL_UP;
    thumbPicture = IDB_SCROLL_THUMB;
    downPicture = IDB_SCROLL_DOWN;
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point)
{
    byPen = TRUE;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
    SetCapture();
    penDown = TRUE;
    if (NothingToScroll())
        return;
    dragging = FALSE;
    const int y = point.y;
    RECT client{};
    GetClientRect(&client);
    if (y <= upBottom) {
        holdLineUp = TRUE;
        upPicture = IDB_SCROLL_UP_PRESSED;
        SetTimer(kDelayTimer, kDelayMs);
        InvalidateStrip(client.top, upBottom);
    } else if (y > thumbTop && y < thumbBottom) {
        thumbPicture = IDB_SCROLL_THUMB_PRESSED;
        dragging = TRUE;
        SetTimer(kThumbTimer, kThumbMs);
        InvalidateRect(&thumbRect, FALSE);
    } else if (y > downTop) {
        holdLineDown = TRUE;
        downPicture = IDB_SCROLL_DOWN_PRESSED;
        SetTimer(kDelayTimer, kDelayMs);
        InvalidateStrip(downTop, client.bottom);
    } else if (y < thumbTop) {
        holdPageUp = TRUE;
        pressPoint = point;
        SetTimer(kDelayTimer, kDelayMs);
    } else if (y > thumbBottom && y < downTop) {
        holdPageDown = TRUE;
        pressPoint = point;
        SetTimer(kDelayTimer, kDelayMs);
    }
}

void CSkinScrollBar::OnTimer(UINT_PTR id)
{
    if (id == kDelayTimer) {
        KillTimer(kDelayTimer);
        if (holdLineUp || holdLineDown || holdPageUp || holdPageDown)
            SetTimer(kRepeatTimer, kRepeatMs);
    } else if (id == kRepeatTimer) {
        if (holdLineUp)
            Scroll(SB_LINEUP, 0);
        if (holdLineDown)
            Scroll(SB_LINEDOWN, 0);
        if (holdPageUp)
            Scroll(SB_PAGEUP, 0);
        if (holdPageDown)
            Scroll(SB_PAGEDOWN, 0);
    }
}

void CSkinScrollBar::KillTimers(UINT_PTR id)
{
    KillTimer(id);
    if (id == kRepeatTimer) {
        holdLineUp = holdLineDown = holdPageUp = holdPageDown = FALSE;
        thumbPicture = IDB_SCROLL_THUMB;
    }
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint point)
{
    byPen = FALSE;
    ReleaseCapture();
    ShowNormalPictures();
    KillTimers(kRepeatTimer);
    KillTimers(kThumbTimer);
    if (NothingToScroll() || !penDown || fromPenMove)
        return;
    const int y = point.y;
    RECT client{};
    GetClientRect(&client);
    const int span = downTop - upBottom;
    auto dragPosition = [&] { return span > 0 ? max * (y - upBottom) / span : pos; };
    if (y <= upBottom) {
        if (dragging)
            Scroll(SB_THUMBTRACK, 0);
        else
            Scroll(SB_LINEUP, 0);
        InvalidateStrip(client.top, upBottom);
    } else if (y >= downTop) {
        if (dragging)
            Scroll(SB_THUMBTRACK, max);
        else
            Scroll(SB_LINEDOWN, 0);
        InvalidateStrip(downTop, client.bottom);
    } else if (y < thumbTop) {
        Scroll(dragging ? SB_THUMBTRACK : SB_PAGEUP, dragging ? dragPosition() : 0);
    } else if (y > thumbBottom) {
        Scroll(dragging ? SB_THUMBTRACK : SB_PAGEDOWN, dragging ? dragPosition() : 0);
    } else {
        InvalidateRect(&thumbRect, FALSE);
    }
}

bool CSkinScrollBar::WithinWidth(CPoint clientPoint) const
{
    POINT screen = clientPoint;
    ClientToScreen(&screen);
    RECT window{};
    GetWindowRect(&window);
    return screen.x >= window.left && screen.x < window.right;
}

void CSkinScrollBar::OnMouseMove(UINT flags, CPoint point)
{
    if (flags != MK_LBUTTON)
        return;
    const bool within = WithinWidth(point);
    if (dragging) {
        if (within) {
            const int thumbH = thumbBottom - thumbTop;
            const int travel = (downTop - upBottom) - thumbH;
            if (travel > 0) {
                // The pen holds the thumb a quarter of its height below its top.
                Scroll(SB_THUMBTRACK, max * (point.y - thumbH / 4 - upBottom) / travel);
                UpdateWindow();
            }
        } else {
            penDown = FALSE;
            KillTimers(kThumbTimer);
        }
        return;
    }
    const bool leftPageDown = holdPageDown && (point.y < thumbBottom || point.y > downTop);
    const bool leftPageUp = holdPageUp && (point.y > thumbTop || point.y < upBottom);
    if (leftPageDown || leftPageUp || !within) {
        holdPageUp = holdPageDown = FALSE;
        penDown = FALSE;
        KillTimers(kRepeatTimer);
    }
}

LRESULT CSkinScrollBar::OnPenMove(WPARAM, LPARAM point)
{
    fromPenMove = TRUE;
    const POINT* p = reinterpret_cast<const POINT*>(point);
    OnLButtonUp(0, p != nullptr ? CPoint(*p) : CPoint());
    fromPenMove = FALSE;
    return 0;
}

void CSkinScrollBar::Scroll(UINT code, int newPos)
{
    const int old = pos;
    // A page hold ends once the thumb has reached the point where the pen is held.
    const bool pageUpReached = holdPageUp && !(pressPoint.y > upBottom && pressPoint.y < thumbTop);
    const bool pageDownReached = holdPageDown && !(pressPoint.y > thumbBottom && pressPoint.y < downTop);
    if (pageUpReached || pageDownReached) {
        holdPageUp = holdPageDown = FALSE;
        penDown = FALSE;
        KillTimers(kRepeatTimer);
    }
    scrolledForward = scrolledBack = FALSE;
    switch (code) {
    case SB_LINEUP:
        pos = pos - 1;
        lastDelta = -1;
        scrolledBack = TRUE;
        break;
    case SB_LINEDOWN:
        pos = pos + 1;
        lastDelta = 1;
        scrolledForward = TRUE;
        break;
    case SB_PAGEUP:
        pos = pos - page;
        lastDelta = -page;
        break;
    case SB_PAGEDOWN:
        pos = pos + page;
        lastDelta = page;
        scrolledForward = TRUE;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = newPos;
        lastDelta = newPos - old;
        break;
    case SB_TOP:
        pos = min;
        lastDelta = min - old;
        break;
    case SB_BOTTOM:
        pos = max;
        lastDelta = max - old;
        break;
    default:
        lastDelta = 0;
        return;
    }
    if (pos > max) {
        pos = max;
        lastDelta = max - old;
    }
    if (pos < 0) {
        pos = 0;
        lastDelta = min - old;
    }
    CheckInDebug();
    Invalidate(FALSE);
    UpdateWindow();
    if (pos != old) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_APP_SKINSCROLL, code, byPen);
    } else {
        lastDelta = 0;
    }
}

void CSkinScrollBar::CheckInDebug() const
{
    assert(max >= 1 && "the range's maximum is at least 1");
    assert(pos >= 0 && pos <= max && "the position lies within the range");
}
