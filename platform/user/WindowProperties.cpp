// Text, styles, window data, enabling and the window region.

#include "platform/user/DeviceBus.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <cstring>

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsLocalWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageInternal(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : u"")) != 0
               ? TRUE
               : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int count)
{
    if (text == nullptr || count <= 0)
        return 0;
    text[0] = 0;
    if (IsLocalWindow(hwnd))
        return static_cast<int>(SendMessageInternal(hwnd, WM_GETTEXT, static_cast<WPARAM>(count),
                                                    reinterpret_cast<LPARAM>(text)));
    for (const RemoteWindow& r : FindRemoteWindows(nullptr, nullptr, false))
        if (r.id == IdOf(hwnd))
            return static_cast<int>(WideCopy(text, static_cast<size_t>(count), r.title.c_str()));
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
}

int GetWindowTextLengthW(HWND hwnd)
{
    if (IsLocalWindow(hwnd))
        return static_cast<int>(SendMessageInternal(hwnd, WM_GETTEXTLENGTH, 0, 0));
    for (const RemoteWindow& r : FindRemoteWindows(nullptr, nullptr, false))
        if (r.id == IdOf(hwnd))
            return static_cast<int>(r.title.size());
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
}

namespace {

bool ExtraSlot(Window* w, int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) + size <= w->extra.size();
}

LONG_PTR GetLong(HWND hwnd, int index, size_t size)
{
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_ID:
        return static_cast<LONG_PTR>(w->controlId);
    case GWL_USERDATA:
        return w->userData;
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(HandleOf((w->style & WS_CHILD) != 0 ? w->parent : w->owner));
    default:
        if (!ExtraSlot(w, index, size)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        if (size == sizeof(LONG)) {
            LONG v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        LONG_PTR v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
}

// Sets a style word with WM_STYLECHANGING and WM_STYLECHANGED around the change.
LONG_PTR SetStyle(HWND hwnd, int index, DWORD value)
{
    DWORD old = static_cast<DWORD>(GetLong(hwnd, index, sizeof(LONG)));
    STYLESTRUCT ss{old, value};
    SendMessageInternal(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return 0;
        DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
        field = ss.styleNew;
    }
    SendMessageInternal(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    return static_cast<LONG>(old);
}

LONG_PTR SetLong(HWND hwnd, int index, LONG_PTR value, size_t size)
{
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        if (!IsLocalWindow(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        return SetStyle(hwnd, index, static_cast<DWORD>(value));
    }
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWL_ID:
        old = static_cast<LONG_PTR>(w->controlId);
        w->controlId = static_cast<UINT_PTR>(value);
        return old;
    case GWL_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWL_WNDPROC:
        if (value == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    default:
        if (!ExtraSlot(w, index, size)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        if (size == sizeof(LONG)) {
            LONG o, v = static_cast<LONG>(value);
            std::memcpy(&o, w->extra.data() + index, sizeof o);
            std::memcpy(w->extra.data() + index, &v, sizeof v);
            return o;
        }
        std::memcpy(&old, w->extra.data() + index, sizeof old);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
}

} // namespace

LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetLong(hwnd, index, sizeof(LONG))); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value)
{
    return static_cast<LONG>(SetLong(hwnd, index, value, sizeof(LONG)));
}
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return GetLong(hwnd, index, sizeof(LONG_PTR)); }
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return SetLong(hwnd, index, value, sizeof(LONG_PTR)); }

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    bool wasDisabled = false;
    {
        UserLock lock(User().lock);
        Window* w = CheckedWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (wasDisabled == !enable)
            return wasDisabled ? TRUE : FALSE;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    if (!enable) {
        SendMessageInternal(hwnd, WM_CANCELMODE, 0, 0);
        ForgetWindowInputState(hwnd);
    }
    SendMessageInternal(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    return IsShownLocked(w) ? TRUE : FALSE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    HRGN old = nullptr;
    {
        UserLock lock(User().lock);
        Window* w = CheckedWindowLocked(hwnd);
        if (w == nullptr)
            return 0;
        old = w->windowRegion;
        w->windowRegion = region;
        if (redraw && IsShownLocked(w))
            InvalidateLocked(w, nullptr, true, true);
    }
    if (old != nullptr && old != region)
        DeleteObject(old);
    return 1;
}
