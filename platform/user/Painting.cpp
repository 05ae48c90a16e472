// Painting: update regions, WM_PAINT for windows that need it (the lowest priority of
// the queue), device contexts of windows over their top-level window's surface, clipped
// to the window's own rectangle minus clipped children and siblings.

#include "platform/user/Screen.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <map>

namespace {

// What an open device context draws into: the surface, kept alive until the context is
// released even if the window goes first, and the part of it the context can reach, which
// counts as drawn when the context opens and again when it is released.
struct OpenContext {
    std::shared_ptr<Surface> surface;
    HWND top = nullptr;
    RECT reach{};
};

std::map<HDC, OpenContext>& OpenContexts()
{
    static auto* contexts = new std::map<HDC, OpenContext>;
    return *contexts;
}

void AddRect(std::vector<RECT>& region, const RECT& r)
{
    if (IsRectEmpty(&r))
        return;
    std::vector<RECT> pieces{r};
    for (const RECT& have : region)
        pieces = SubtractRects(pieces, have);
    region.insert(region.end(), pieces.begin(), pieces.end());
}

RECT BoundingBox(const std::vector<RECT>& rects)
{
    RECT box{0, 0, 0, 0};
    for (const RECT& r : rects)
        UnionRect(&box, &box, &r);
    return box;
}

// A context over the window's top-level surface (lock held); null when the window has none.
HDC OpenContextLocked(Window* w, bool clientOnly, const std::vector<RECT>* limit)
{
    AssertUserLockHeld();
    Window* top = TopLevelOf(w);
    if (top == nullptr || !top->surface)
        return nullptr;
    std::vector<RECT> visible = VisibleRectsLocked(w, clientOnly);
    if (limit != nullptr)
        visible = IntersectRects(visible, *limit);
    POINT origin = clientOnly ? ClientOriginInTop(w) : WindowOriginInTop(w);
    static const RECT none{0, 0, 0, 0};
    HDC dc = CreateSurfaceDC(top->surface.get(), origin, visible.empty() ? &none : visible.data(),
                             static_cast<int>(visible.size()));
    if (dc != nullptr) {
        RECT reach = BoundingBox(visible);
        OpenContexts()[dc] = OpenContext{top->surface, HandleOf(top), reach};
        NoteSurfaceDamageLocked(top, reach);
    }
    return dc;
}

void PaintDescendantsFirstFound(Window* w, ThreadQueue& q, HWND filter, Window** found)
{
    if (*found != nullptr || (w->style & WS_VISIBLE) == 0)
        return;
    bool mine = w->queue.get() == &q;
    bool matches = filter == nullptr || HandleOf(w) == filter || IsDescendant(FindWindowLocked(filter), w);
    if (mine && matches && NeedsPaintLocked(w)) {
        *found = w;
        return;
    }
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        PaintDescendantsFirstFound(*it, q, filter, found);
}

} // namespace

void InvalidateLocked(Window* w, const RECT* clientRect, bool erase, bool children)
{
    AssertUserLockHeld();
    if (w == nullptr || w == User().desktop.get() || !IsShownLocked(w))
        return;
    RECT client = ClientRectLocal(w);
    RECT r = client;
    if (clientRect != nullptr && !IntersectRect(&r, clientRect, &client))
        return;
    AddRect(w->update, r);
    w->erasePending = w->erasePending || erase;
    if (w->queue)
        WakeQueue(*w->queue);
    if (!children && (w->style & WS_CLIPCHILDREN) != 0)
        return;
    for (Window* c : w->children) {
        if ((c->style & WS_VISIBLE) == 0)
            continue;
        RECT inChild = r;
        RECT cr = c->rect;
        RECT overlap;
        if (!IntersectRect(&overlap, &inChild, &cr))
            continue;
        RECT insets = ClientInsets(c);
        OffsetRect(&overlap, -(c->rect.left + insets.left), -(c->rect.top + insets.top));
        c->framePending = true;
        InvalidateLocked(c, &overlap, erase, children);
    }
}

void InvalidateParentAreaLocked(Window* w, const RECT& rectInParent)
{
    AssertUserLockHeld();
    Window* parent = w->parent;
    if (parent == nullptr || parent == User().desktop.get())
        return;
    InvalidateLocked(parent, &rectInParent, true, true);
}

bool NeedsPaintLocked(const Window* w)
{
    AssertUserLockHeld();
    return !w->update.empty() || w->internalPaint;
}

Window* FindPaintWindowLocked(ThreadQueue& q, HWND filter)
{
    AssertUserLockHeld();
    Window* found = nullptr;
    auto& tops = DesktopLocked()->children;
    for (auto it = tops.rbegin(); it != tops.rend() && found == nullptr; ++it)
        PaintDescendantsFirstFound(*it, q, filter, &found);
    return found;
}

void ResizeSurfaceLocked(Window* w)
{
    AssertUserLockHeld();
    int width = std::max(0, static_cast<int>(w->rect.right - w->rect.left));
    int height = std::max(0, static_cast<int>(w->rect.bottom - w->rect.top));
    GdiGuard drawing(GdiMutex());
    if (!w->surface)
        w->surface = std::make_shared<Surface>(width, height);
    else if (w->surface->width != width || w->surface->height != height)
        w->surface->Resize(width, height);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (paint == nullptr)
        return nullptr;
    *paint = PAINTSTRUCT{};
    bool frame = false;
    {
        UserLock lock(User().lock);
        Window* w = CheckedWindowLocked(hwnd);
        if (w == nullptr)
            return nullptr;
        frame = w->framePending;
        w->framePending = false;
    }
    if (frame)
        SendMessageInternal(hwnd, WM_NCPAINT, 1, 0);
    bool erase = false;
    HDC dc = nullptr;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return nullptr;
        std::vector<RECT> update = w->update;
        w->update.clear();
        w->internalPaint = false;
        erase = w->erasePending;
        w->erasePending = false;
        paint->rcPaint = BoundingBox(update);
        POINT origin = ClientOriginInTop(w);
        for (RECT& r : update)
            OffsetRect(&r, origin.x, origin.y);
        dc = OpenContextLocked(w, true, &update);
    }
    paint->hdc = dc;
    // fErase: erasing was asked for and WM_ERASEBKGND left it to the paint.
    paint->fErase = erase ? TRUE : FALSE;
    if (erase && dc != nullptr)
        paint->fErase = SendMessageInternal(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0 ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (paint == nullptr || paint->hdc == nullptr)
        return FALSE;
    ReleaseDC(nullptr, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    UserLock lock(User().lock);
    if (hwnd == nullptr) {
        lock.unlock();
        return GetScreenDC();
    }
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return nullptr;
    if (w == User().desktop.get()) {
        lock.unlock();
        return GetScreenDC();
    }
    return OpenContextLocked(w, true, nullptr);
}

HDC GetWindowDC(HWND hwnd)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || w == User().desktop.get()) {
        lock.unlock();
        return GetDC(hwnd);
    }
    return OpenContextLocked(w, false, nullptr);
}

int ReleaseDC(HWND, HDC dc)
{
    if (dc == nullptr)
        return 0;
    std::shared_ptr<Surface> keep;
    {
        UserLock lock(User().lock);
        auto it = OpenContexts().find(dc);
        if (it != OpenContexts().end()) {
            keep = it->second.surface;
            Window* top = FindWindowLocked(it->second.top);
            if (top != nullptr && top->surface == keep)
                NoteSurfaceDamageLocked(top, it->second.reach);
            OpenContexts().erase(it);
        }
    }
    if (!keep && !IsScreenDC(dc))
        return 0;
    ReleaseScreenDC(dc);
    DeleteDC(dc);
    return 1;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    UserLock lock(User().lock);
    Window* w = hwnd == nullptr ? DesktopLocked() : FindWindowLocked(hwnd);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w == User().desktop.get()) {
        for (Window* t : w->children)
            InvalidateLocked(t, nullptr, erase != FALSE, true);
        return TRUE;
    }
    InvalidateLocked(w, rect, erase != FALSE, false);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (region == nullptr)
        return InvalidateRect(hwnd, nullptr, erase);
    std::vector<RECT> rects;
    {
        GdiGuard guard(GdiMutex());
        QxRgn* r = FindObjectOf<QxRgn>(region, GdiKind::Region);
        if (r == nullptr)
            return FALSE;
        rects = r->rects;
    }
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return FALSE;
    for (const RECT& r : rects)
        InvalidateLocked(w, &r, erase != FALSE, false);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return FALSE;
    if (rect == nullptr) {
        w->update.clear();
        w->internalPaint = false;
        w->erasePending = false;
    } else {
        w->update = SubtractRects(w->update, *rect);
    }
    return TRUE;
}

namespace {

// The window and its descendants that need painting, parents first (lock held).
void CollectNeedingPaint(Window* w, std::vector<HWND>& out)
{
    if ((w->style & WS_VISIBLE) == 0)
        return;
    if (NeedsPaintLocked(w))
        out.push_back(HandleOf(w));
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        CollectNeedingPaint(*it, out);
}

} // namespace

BOOL UpdateWindow(HWND hwnd)
{
    std::vector<HWND> windows;
    {
        UserLock lock(User().lock);
        Window* w = CheckedWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        CollectNeedingPaint(w, windows);
    }
    for (HWND h : windows) {
        bool needs = false;
        {
            UserLock lock(User().lock);
            Window* w = FindWindowLocked(h);
            needs = w != nullptr && NeedsPaintLocked(w);
        }
        if (needs)
            SendMessageInternal(h, WM_PAINT, 0, 0);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    if (!IsLocalWindow(hwnd))
        return FALSE;
    if ((flags & RDW_INVALIDATE) != 0) {
        if (region != nullptr) {
            InvalidateRgn(hwnd, region, (flags & RDW_ERASE) != 0);
        } else {
            UserLock lock(User().lock);
            Window* w = FindWindowLocked(hwnd);
            InvalidateLocked(w, rect, (flags & RDW_ERASE) != 0, (flags & RDW_ALLCHILDREN) != 0);
        }
    }
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w != nullptr && (flags & RDW_FRAME) != 0)
            w->framePending = true;
        if (w != nullptr && (flags & RDW_INTERNALPAINT) != 0) {
            w->internalPaint = true;
            if (w->queue)
                WakeQueue(*w->queue);
        }
    }
    if ((flags & RDW_VALIDATE) != 0)
        ValidateRect(hwnd, rect);
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0)
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr)
        return FALSE;
    RECT box = BoundingBox(w->update);
    if (rect != nullptr)
        *rect = box;
    return IsRectEmpty(&box) ? FALSE : TRUE;
}
