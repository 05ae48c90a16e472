// Window classes: registration by name (compared without regard to case) or atom.

#include "platform/user/DeviceBus.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/WindowClassTable.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

namespace {

constexpr DWORD kErrorClassAlreadyExists = 1410;
constexpr DWORD kErrorClassDoesNotExist = 1411;
constexpr DWORD kErrorClassHasWindows = 1412;

std::u16string ClassKey(LPCWSTR name)
{
    return FoldName(std::u16string_view(name, WideLength(name)));
}

} // namespace

std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR name)
{
    AssertUserLockHeld();
    UserState& u = User();
    EnsureSystemClassesLocked();
    if (name == nullptr)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& [key, cls] : u.classes)
            if (cls->atom == atom)
                return cls;
        return nullptr;
    }
    auto it = u.classes.find(ClassKey(name));
    return it == u.classes.end() ? nullptr : it->second;
}

ATOM RegisterClassLocked(const WNDCLASSW& wc, bool system)
{
    AssertUserLockHeld();
    UserState& u = User();
    if (wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) || wc.lpfnWndProc == nullptr ||
        wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbWndExtra > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string key = ClassKey(wc.lpszClassName);
    if (key.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (u.classes.count(key) != 0) {
        SetLastError(kErrorClassAlreadyExists);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name.assign(wc.lpszClassName, WideLength(wc.lpszClassName));
    cls->foldedName = key;
    cls->atom = u.nextAtom++;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->clsExtra = wc.cbClsExtra;
    cls->wndExtra = wc.cbWndExtra;
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    cls->system = system;
    u.classes[key] = cls;
    return cls->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc)
{
    if (wc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UserLock lock(User().lock);
    return RegisterClassLocked(*wc, false);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    UserState& u = User();
    UserLock lock(u.lock);
    std::shared_ptr<WindowClass> cls = FindClassLocked(className);
    if (!cls || cls->system) {
        SetLastError(kErrorClassDoesNotExist);
        return FALSE;
    }
    for (auto& [id, w] : u.windows)
        if (w->cls == cls) {
            SetLastError(kErrorClassHasWindows);
            return FALSE;
        }
    u.classes.erase(cls->foldedName);
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wc)
{
    UserLock lock(User().lock);
    std::shared_ptr<WindowClass> cls = FindClassLocked(className);
    if (!cls || wc == nullptr) {
        SetLastError(kErrorClassDoesNotExist);
        return FALSE;
    }
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->clsExtra;
    wc->cbWndExtra = cls->wndExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = cls->name.c_str();
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR name, int count)
{
    if (!IsLocalWindow(hwnd) && name != nullptr && count > 0 && hwnd != nullptr)
        for (const RemoteWindow& r : FindRemoteWindows(nullptr, nullptr, false))
            if (r.id == IdOf(hwnd))
                return static_cast<int>(WideCopy(name, static_cast<size_t>(count), r.className.c_str()));
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || name == nullptr || count <= 0) {
        SetLastError(w == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return 0;
    }
    return static_cast<int>(WideCopy(name, static_cast<size_t>(count), w->cls->name.c_str()));
}

DWORD GetClassLongW(HWND hwnd, int index)
{
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return 0;
    if (index == GCL_STYLE)
        return w->cls->style;
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

DWORD SetClassLongW(HWND hwnd, int index, LONG value)
{
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return 0;
    if (index == GCL_STYLE) {
        DWORD old = w->cls->style;
        w->cls->style = static_cast<UINT>(value);
        return old;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}
