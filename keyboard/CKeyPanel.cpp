// The panel engine: pen input, strokes, sticky modifiers, dead keys, key repeat and key
// output. The drawing is in KeyPanelDrawing.cpp.

#include "keyboard/CKeyPanel.h"

#include "keyboard/CKbdModule.h"

#include "platform/kernel/Time.h"

#include <cassert>
#include <climits>
#include <cstdlib>

namespace {

constexpr UINT kKeyUpFlags = KeyShiftNoCharacterFlag | KeyStatePrevDownFlag;  // 0x00010040

void BroadcastEndComposition() { SendMessageW(HWND_BROADCAST, WM_IME_ENDCOMPOSITION, 0, 0); }

void SendVirtual(BYTE vk, bool up)
{
    if (IIMCallback* cb = KbdModule().callback)
        cb->SendVirtualKey(vk, up ? KEYEVENTF_KEYUP : 0);
}

void SendEvents(UINT vk, UINT flags, UINT count, UINT ch)
{
    IIMCallback* cb = KbdModule().callback;
    if (cb == nullptr)
        return;
    UINT shiftState = flags;
    UINT character = ch;
    cb->SendCharEvents(vk, flags, count, &shiftState, count > 0 ? &character : nullptr);
}

bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

} // namespace

CKeyPanel::~CKeyPanel()
{
    for (HBITMAP& b : cache_) {
        if (b != nullptr)
            DeleteObject(b);
        b = nullptr;
    }
    if (keyFont_ != nullptr)
        DeleteObject(keyFont_);
}

bool CKeyPanel::HighResolution() const { return KbdModule().highResolution; }

int CKeyPanel::GetWidth() { return HighResolution() ? 480 : 240; }
int CKeyPanel::GetHeight() { return HighResolution() ? 162 : 81; }

void CKeyPanel::InvalidatePanel()
{
    if (HWND panel = KbdModule().panelWindow)
        InvalidateRect(panel, nullptr, FALSE);
}

void CKeyPanel::InvalidateCache()
{
    for (HBITMAP& b : cache_) {
        if (b != nullptr)
            DeleteObject(b);
        b = nullptr;
    }
    InvalidatePanel();
}

bool CKeyPanel::IsSameKey(int a, int b) { return a == b; }

int CKeyPanel::HitTest(int x, int y)
{
    for (int k = 0; k < GetKeyCount(); ++k)
        if (Contains(GetKeyRect(k), x, y))
            return k;
    return -1;
}

int CKeyPanel::KeyUnderPen()
{
    const int p = HitTest(downX_, downY_);
    if (p < 0)
        return -1;
    const int q = HitTest(curX_, curY_);
    if (IsSameKey(p, q))
        return p;
    // The pen may wander sideways or down by the tolerance, and any distance up.
    RECT r = GetKeyRect(p);
    r.left -= kKeyTolerance;
    r.right += kKeyTolerance;
    r.bottom += kKeyTolerance;
    r.top = INT_MIN;
    return Contains(r, curX_, curY_) ? p : -1;
}

void CKeyPanel::PenDown(int x, int y)
{
    CKbdModule& m = KbdModule();
    if (m.panelWindow != nullptr)
        SetCapture(m.panelWindow);
    downX_ = curX_ = tapX_ = x;
    downY_ = curY_ = tapY_ = y;
    InvalidatePanel();
    CKbdSettings& s = m.GetSettings();
    if (s.KbdRepeat.Value() && m.panelWindow != nullptr)
        SetTimer(m.panelWindow, kFirstRepeatTimer, 2000 / (s.KbdRepeatDelay.Value() + 1), nullptr);
}

void CKeyPanel::PenMove(int x, int y)
{
    curX_ = x;
    curY_ = y;
    InvalidatePanel();
}

void CKeyPanel::StopRepeat()
{
    if (HWND panel = KbdModule().panelWindow) {
        KillTimer(panel, kFirstRepeatTimer);
        KillTimer(panel, kRepeatTimer);
    }
}

void CKeyPanel::PenUp(int x, int y)
{
    if (ignoreNextPenUp_) {
        ignoreNextPenUp_ = false;
        return;
    }
    ReleaseCapture();
    const int k = KeyUnderPen();
    curX_ = curY_ = -1;
    const int x0 = downX_, y0 = downY_;
    if (k < 0) {
        const int dx = std::abs(x0 - x);
        const int dy = std::abs(y0 - y);
        if (dx > dy && dx > kStrokeMinimum) {
            if (x > x0)
                StrokeRight();
            else
                StrokeLeft();
        } else if (dy > dx && y - y0 > kStrokeMinimum) {
            StrokeDown();
        }
    } else {
        if (!repeatHappened_)
            PressKey(k, y0 - y > kStrokeMinimum);
        ReleaseKey();
        repeatHappened_ = false;
    }
    StopRepeat();
    downX_ = downY_ = -1;
    InvalidatePanel();
}

void CKeyPanel::DoubleTap(int x, int y)
{
    ignoreNextPenUp_ = true;
    const int k = HitTest(x, y);
    const int previous = HitTest(tapX_, tapY_);
    if (k >= 0 && IsSameKey(k, previous)) {
        if (shift_ && IsShiftKey(k)) {
            shiftLock_ = true;
            return;
        }
        if (ctrl_ && IsCtrlKey(k)) {
            ctrlLock_ = true;
            return;
        }
        if (alt_ && IsAltKey(k)) {
            altLock_ = true;
            return;
        }
    }
    ignoreNextPenUp_ = false;
    tapX_ = x;
    tapY_ = y;
    PenDown(x, y);
}

void CKeyPanel::OnTimer(UINT_PTR id)
{
    CKbdModule& m = KbdModule();
    if (id == kFirstRepeatTimer) {
        const int k = KeyUnderPen();
        if (k >= 0) {
            PressKey(k, false);
            repeatHappened_ = true;
            if (m.panelWindow != nullptr)
                SetTimer(m.panelWindow, kRepeatTimer, 700 / (m.GetSettings().KbdRepeatRate.Value() + 1), nullptr);
        }
        if (m.panelWindow != nullptr)
            KillTimer(m.panelWindow, kFirstRepeatTimer);
    } else if (id == kRepeatTimer) {
        const int k = KeyUnderPen();
        if (k < 0) {
            if (m.panelWindow != nullptr)
                KillTimer(m.panelWindow, kRepeatTimer);
            return;
        }
        PressKey(k, false);
        repeatHappened_ = true;
    }
}

UINT CKeyPanel::ModifierBits(bool shift, bool alt, bool caps, bool ctrl) const
{
    return (shift ? KeyShiftAnyShiftFlag : 0) | (alt ? KeyShiftAnyAltFlag : 0) | (caps ? KeyShiftCapitalFlag : 0) |
           (ctrl ? KeyShiftAnyCtrlFlag : 0);
}

void CKeyPanel::SendKeyPair(UINT code, UINT modifierBits, bool withCharacter)
{
    const UINT count = withCharacter ? 1 : 0;
    SendEvents(code, KeyStateDownFlag | modifierBits, count, code);
    SendEvents(code, kKeyUpFlags | modifierBits, count, code);
}

void CKeyPanel::ForgetDeadKey()
{
    deadChar_ = 0;
    deadBases_ = u"";
    deadResults_ = u"";
}

void CKeyPanel::CtrlShortcut(int index)
{
    const BYTE c = static_cast<BYTE>(GetQwertyChar(index));
    if (shift_)
        SendVirtual(VK_SHIFT, true);
    SendVirtual(c, false);
    SendVirtual(c, true);
    if (shift_)
        SendVirtual(VK_SHIFT, false);
}

void CKeyPanel::PressKey(int index, bool upStroke)
{
    const bool shift = upStroke ? true : shift_;
    const bool caps = upStroke ? false : caps_;
    const KeyEntry e = GetKeyEntry(index, shift, alt_, caps);
    lastKey_ = index;
    lastEntry_ = e;
    switch (e.kind) {
    case KeyKindVirtual: {
        if (IsCapsKey(index) || IsShiftKey(index) || IsAltKey(index) || IsCtrlKey(index))
            break;  // a modifier toggles on release
        const UINT bits = ModifierBits(shift_, alt_, caps_, ctrl_);
        switch (e.virtualKey) {
        case VK_SPACE:
            if (deadChar_ != 0) {
                SendChar(deadChar_, false, false, false, false);
                break;
            }
            SendKeyPair(e.virtualKey, bits, true);
            break;
        case VK_DELETE:
            SendKeyPair(VK_DELETE, 0, false);
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            SendKeyPair(e.virtualKey, bits, false);
            break;
        default:
            SendKeyPair(e.virtualKey, bits, true);
            break;
        }
        break;
    }
    case KeyKindDead:
        if (ctrl_) {
            CtrlShortcut(index);
        } else if (deadChar_ != 0 && e.text != nullptr && deadChar_ == e.text[0]) {
            ForgetDeadKey();  // the same dead key twice cancels it
        } else {
            deadChar_ = e.text != nullptr ? e.text[0] : 0;
            deadBases_ = e.deadBases != nullptr ? e.deadBases : u"";
            deadResults_ = e.deadResults != nullptr ? e.deadResults : u"";
        }
        break;
    case KeyKindCharacter:
        if (ctrl_) {
            CtrlShortcut(index);
        } else {
            WCHAR buffer[10] = {};
            const bool composed = ComposeChars(index, shift, alt_, caps, buffer);
            if (!composed && deadChar_ != 0) {
                SendChar(deadChar_, false, false, false, false);
                ForgetDeadKey();
            }
            SendText(buffer, shift, false, caps, ctrl_);
        }
        break;
    default:
        break;  // the layout switch acts on release
    }
    BroadcastEndComposition();
}

bool CKeyPanel::ComposeChars(int index, bool shift, bool alt, bool caps, WCHAR* buffer)
{
    const KeyEntry& e = GetKeyEntry(index, shift, alt, caps);
    int n = 0;
    if (e.text != nullptr)
        for (; n < 9 && e.text[n] != 0; ++n)
            buffer[n] = e.text[n];
    buffer[n] = 0;
    if (deadChar_ == 0 || n == 0)
        return false;
    for (int i = 0; deadBases_[i] != 0; ++i)
        if (deadBases_[i] == buffer[0]) {
            buffer[0] = deadResults_[i];
            return true;
        }
    return false;
}

void CKeyPanel::ReleaseKey()
{
    const int index = lastKey_;
    switch (lastEntry_.kind) {
    case KeyKindCharacter:
        ForgetDeadKey();
        ReleaseModifiers(false);
        break;
    case KeyKindVirtual:
        if (IsCapsKey(index)) {
            caps_ = !caps_;
            SendVirtual(static_cast<BYTE>(lastEntry_.virtualKey), false);
            SendVirtual(static_cast<BYTE>(lastEntry_.virtualKey), true);
        } else if (IsShiftKey(index)) {
            SendVirtual(VK_SHIFT, shift_);
            shift_ = !shift_;
            if (!shift_)
                shiftLock_ = false;
        } else if (IsAltKey(index)) {
            SendVirtual(VK_MENU, alt_);
            alt_ = !alt_;
            if (!alt_)
                altLock_ = false;
        } else if (IsCtrlKey(index)) {
            SendVirtual(VK_CONTROL, ctrl_);
            ctrl_ = !ctrl_;
            if (!ctrl_)
                ctrlLock_ = false;
        } else if (lastEntry_.virtualKey == VK_SPACE) {
            ForgetDeadKey();
            ReleaseModifiers(false);
        } else {
            ReleaseModifiers(false);  // a dead key survives Backspace, Tab, Return, Delete, arrows
        }
        break;
    case KeyKindDead:
        ReleaseModifiers(false);
        break;
    case KeyKindLayoutSwitch:
        KbdModule().SwitchLayout();
        break;
    default:
        break;
    }
    BroadcastEndComposition();
    InvalidatePanel();
}

void CKeyPanel::ReleaseModifiers(bool force)
{
    if (force)
        shiftLock_ = altLock_ = ctrlLock_ = false;
    if (shift_ && !shiftLock_) {
        shift_ = false;
        SendVirtual(VK_SHIFT, true);
    }
    if (ctrl_ && !ctrlLock_) {
        ctrl_ = false;
        SendVirtual(VK_CONTROL, true);
    }
    if (alt_ && !altLock_) {
        alt_ = false;
        SendVirtual(VK_MENU, true);
    }
    assert(!shiftLock_ || shift_);
    assert(!ctrlLock_ || ctrl_);
    assert(!altLock_ || alt_);
    BroadcastEndComposition();
}

void CKeyPanel::StrokeRight()
{
    SendKeyPair(VK_SPACE, 0, true);
    BroadcastEndComposition();
}

void CKeyPanel::StrokeLeft()
{
    SendKeyPair(VK_BACK, 0, true);
    BroadcastEndComposition();
}

void CKeyPanel::StrokeDown()
{
    SendKeyPair(VK_RETURN, 0, true);
    BroadcastEndComposition();
}

void CKeyPanel::SendChar(WCHAR c, bool shift, bool alt, bool caps, bool ctrl)
{
    if (c == 0)
        return;
    const UINT bits = ModifierBits(shift, alt, caps, ctrl);
    SendEvents(0, KeyStateDownFlag | bits, 1, c);
    Sleep(0);
    SendEvents(0, kKeyUpFlags | bits, 1, c);
}

void CKeyPanel::SendText(const WCHAR* text, bool shift, bool alt, bool caps, bool ctrl)
{
    for (size_t i = 0; text[i] != 0;) {
        if (text[i] == u'\r' && text[i + 1] == u'\n') {
            SendKeyPair(VK_RETURN, 0, true);
            i += 2;
        } else if (text[i] == u'\n') {
            SendKeyPair(VK_RETURN, 0, true);
            ++i;
        } else if (text[i] == u'\t') {
            SendKeyPair(VK_TAB, 0, true);
            ++i;
        } else {
            SendChar(text[i], shift, alt, caps, ctrl);
            ++i;
        }
    }
}

void CKeyPanel::Activate() {}

void CKeyPanel::Deactivate()
{
    ForgetDeadKey();
    ReleaseModifiers(true);
}

void CKeyPanel::Showing()
{
    // The system gets back the modifiers the panel still shows.
    if (shift_)
        SendVirtual(VK_SHIFT, false);
    if (ctrl_)
        SendVirtual(VK_CONTROL, false);
    if (alt_)
        SendVirtual(VK_MENU, false);
    BroadcastEndComposition();
}

void CKeyPanel::Hiding()
{
    ReleaseModifiers(false);
    // Locked modifiers stay on in the panel but go up for the system while it is hidden.
    if (shift_)
        SendVirtual(VK_SHIFT, true);
    if (ctrl_)
        SendVirtual(VK_CONTROL, true);
    if (alt_)
        SendVirtual(VK_MENU, true);
    BroadcastEndComposition();
}
