// Keys and characters: key strokes go to the focus window (or the active window when no
// window has the focus) with the key state kept for GetKeyState; TranslateMessage makes
// WM_CHAR from key-downs that stand for a character.

#include "platform/kernel/LastError.h"
#include "platform/user/DeviceBus.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowInternal.h"

#include <unistd.h>

namespace {

Window* KeyTargetLocked(UserState& u)
{
    AssertUserLockHeld();
    if (u.focus != nullptr)
        return u.focus;
    return u.active;
}

BOOL PostKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    UserState& u = User();
    UserLock lock(u.lock);
    Window* target = KeyTargetLocked(u);
    if (target == nullptr)
        return FALSE;
    PostInputLocked(target, message, wParam, lParam, u.penPos);
    return TRUE;
}

// The character a key-down stands for, or 0 (lock held).
WCHAR CharacterOf(const UserState& u, UINT vk)
{
    bool shift = (u.syncKeys[VK_SHIFT] & 0x80) != 0;
    bool control = (u.syncKeys[VK_CONTROL] & 0x80) != 0;
    bool caps = (u.syncKeys[VK_CAPITAL] & 0x01) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (control)
            return static_cast<WCHAR>(vk - 'A' + 1);
        return static_cast<WCHAR>((shift != caps) ? vk : vk + 0x20);
    }
    if (control)
        return 0;
    if (vk >= '0' && vk <= '9' && !shift)
        return static_cast<WCHAR>(vk);
    switch (vk) {
    case VK_SPACE:
        return u' ';
    case VK_RETURN:
        return u'\r';
    case VK_BACK:
        return 0x08;
    case VK_TAB:
        return u'\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        return 0;
    }
}

BOOL KeyDownHere(UINT virtualKey)
{
    BYTE vk = static_cast<BYTE>(virtualKey);
    bool wasDown = false;
    {
        UserLock lock(User().lock);
        BYTE& state = User().keys[vk];
        wasDown = (state & 0x80) != 0;
        state = static_cast<BYTE>((state | 0x80) ^ (wasDown ? 0 : 0x01));
    }
    LPARAM lParam = 1 | (wasDown ? (1L << 30) : 0);
    return PostKey(WM_KEYDOWN, vk, lParam);
}

BOOL KeyUpHere(UINT virtualKey)
{
    BYTE vk = static_cast<BYTE>(virtualKey);
    {
        UserLock lock(User().lock);
        User().keys[vk] &= static_cast<BYTE>(~0x80);
    }
    LPARAM lParam = static_cast<LPARAM>(1 | (1UL << 30) | (1UL << 31));
    return PostKey(WM_KEYUP, vk, lParam);
}

BOOL KeyHere(KeyAction action, std::uint32_t code)
{
    switch (action) {
    case KeyAction::Down:
        return KeyDownHere(code);
    case KeyAction::Up:
        return KeyUpHere(code);
    case KeyAction::Char:
        return PostKey(WM_CHAR, static_cast<WCHAR>(code), 1);
    }
    return FALSE;
}

// A key event for the device: the service sends it to the program in front; it is
// applied here when that is this process or when no program is in front.
BOOL RouteKey(KeyAction action, std::uint32_t code)
{
    EnsureScreen();
    if (ScreenServiceConnected()) {
        bool routed = false;
        if (RouteKeyThroughService(action, code, &routed) == RouteTarget::Other && routed)
            return TRUE;
    }
    return KeyHere(action, code);
}

} // namespace

void ApplyKeyLocally(KeyAction action, std::uint32_t code) { KeyHere(action, code); }

BOOL InjectKeyDown(UINT virtualKey) { return RouteKey(KeyAction::Down, static_cast<BYTE>(virtualKey)); }
BOOL InjectKeyUp(UINT virtualKey) { return RouteKey(KeyAction::Up, static_cast<BYTE>(virtualKey)); }

BOOL InjectKey(UINT virtualKey)
{
    BOOL down = InjectKeyDown(virtualKey);
    BOOL up = InjectKeyUp(virtualKey);
    return down && up ? TRUE : FALSE;
}

BOOL InjectChar(WCHAR ch) { return RouteKey(KeyAction::Char, ch); }

BOOL InjectText(std::u16string_view text)
{
    for (char16_t c : text)
        if (!InjectChar(c))
            return FALSE;
    return TRUE;
}

void keybd_event(BYTE virtualKey, BYTE, DWORD flags, ULONG_PTR)
{
    // Key strokes go to the foreground application, which may be another process.
    std::uint32_t pid = 0, id = 0;
    if (DeviceForeground(&pid, &id) && pid != static_cast<std::uint32_t>(::getpid())) {
        RemoteKey(pid, virtualKey, (flags & KEYEVENTF_KEYUP) != 0);
        return;
    }
    if ((flags & KEYEVENTF_KEYUP) != 0)
        InjectKeyUp(virtualKey);
    else
        InjectKeyDown(virtualKey);
}

UINT SendInput(UINT count, const INPUT* inputs, int size)
{
    if (inputs == nullptr || size != static_cast<int>(sizeof(INPUT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UINT sent = 0;
    for (; sent < count && inputs[sent].type == INPUT_KEYBOARD; ++sent) {
        const KEYBDINPUT& k = inputs[sent].ki;
        if ((k.dwFlags & KEYEVENTF_UNICODE) != 0) {
            // The character goes where the device's keys go: the program in front.
            if ((k.dwFlags & KEYEVENTF_KEYUP) == 0)
                InjectChar(static_cast<WCHAR>(k.wScan));
        } else {
            keybd_event(static_cast<BYTE>(k.wVk), static_cast<BYTE>(k.wScan), k.dwFlags, k.dwExtraInfo);
        }
    }
    return sent;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return FALSE;
    UserState& u = User();
    UserLock lock(u.lock);
    WCHAR ch = CharacterOf(u, static_cast<UINT>(msg->wParam));
    Window* w = FindWindowLocked(msg->hwnd);
    if (ch == 0 || w == nullptr || !w->queue)
        return FALSE;
    MSG m = *msg;
    m.message = WM_CHAR;
    m.wParam = ch;
    w->queue->posted.push_front(m);
    WakeQueue(*w->queue);
    return TRUE;
}
