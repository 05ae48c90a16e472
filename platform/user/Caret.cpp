// The caret: its owner, place, size and hide count. Creating it leaves it hidden; ShowCaret
// and HideCaret count, as the platform's calls do; a change repaints the caret's place so
// that the owner's paint draws or removes it.

#include "platform/user/Caret.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/LastError.h"

namespace {

struct CaretState {
    HWND owner = nullptr;
    RECT rect{};
    int hidden = 1;
};

CaretState& TheCaret()
{
    static auto* c = new CaretState;
    return *c;
}

void RepaintCaretLocked(const CaretState& c)
{
    AssertUserLockHeld();
    Window* w = FindWindowLocked(c.owner);
    if (w != nullptr)
        InvalidateLocked(w, &c.rect, false, false);
}

} // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    UserLock lock(User().lock);
    if (CheckedWindowLocked(hwnd) == nullptr)
        return FALSE;
    CaretState& c = TheCaret();
    if (c.owner != nullptr && c.hidden == 0)
        RepaintCaretLocked(c);
    c.owner = hwnd;
    c.rect = RECT{0, 0, width > 0 ? width : 1, height > 0 ? height : 1};
    c.hidden = 1;
    return TRUE;
}

BOOL DestroyCaret()
{
    UserLock lock(User().lock);
    CaretState& c = TheCaret();
    if (c.owner == nullptr)
        return FALSE;
    if (c.hidden == 0)
        RepaintCaretLocked(c);
    c = CaretState{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    UserLock lock(User().lock);
    CaretState& c = TheCaret();
    if (c.owner == nullptr || (hwnd != nullptr && hwnd != c.owner) || c.hidden == 0)
        return FALSE;
    if (--c.hidden == 0)
        RepaintCaretLocked(c);
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    UserLock lock(User().lock);
    CaretState& c = TheCaret();
    if (c.owner == nullptr || (hwnd != nullptr && hwnd != c.owner))
        return FALSE;
    if (c.hidden++ == 0)
        RepaintCaretLocked(c);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    UserLock lock(User().lock);
    CaretState& c = TheCaret();
    if (c.owner == nullptr)
        return FALSE;
    if (c.hidden == 0)
        RepaintCaretLocked(c);
    c.rect = RECT{x, y, x + (c.rect.right - c.rect.left), y + (c.rect.bottom - c.rect.top)};
    if (c.hidden == 0)
        RepaintCaretLocked(c);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    UserLock lock(User().lock);
    CaretState& c = TheCaret();
    if (point == nullptr || c.owner == nullptr)
        return FALSE;
    *point = POINT{c.rect.left, c.rect.top};
    return TRUE;
}

UINT GetCaretBlinkTime() { return 500; }

BOOL GetCaretRectIfShown(HWND hwnd, LPRECT rect)
{
    UserLock lock(User().lock);
    CaretState& c = TheCaret();
    if (hwnd == nullptr || c.owner != hwnd || c.hidden != 0)
        return FALSE;
    if (rect != nullptr)
        *rect = c.rect;
    return TRUE;
}

void ForgetCaretOfLocked(HWND hwnd)
{
    AssertUserLockHeld();
    CaretState& c = TheCaret();
    if (c.owner == hwnd)
        c = CaretState{};
}
