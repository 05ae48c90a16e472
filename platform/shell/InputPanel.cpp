#include "platform/shell/InputPanel.h"

#include "platform/com/ComActivation.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/shell/StandardKeyboard.h"
#include "platform/kernel/Thread.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"

#include <mutex>

namespace {

constexpr WCHAR kPanelClass[] = u"SipWndClass";

struct PanelState {
    std::mutex lock;
    CLSID current = CLSID_StandardKeyboard;
    IInputMethod* method = nullptr;  // null: the standard keyboard
    bool second = false;             // method is an IInputMethod2
    HWND panel = nullptr;
    bool shown = false;
    RECT rect{};
};

PanelState& State()
{
    static PanelState* state = new PanelState;  // lives through static destruction
    return *state;
}

bool StandardKeyboardCurrent()
{
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    return s.method == nullptr;
}

// The panel draws and serves the standard keyboard itself; a loaded input method covers
// it with windows of its own.
LRESULT PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && StandardKeyboardCurrent()) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client{};
        GetClientRect(hwnd, &client);
        PaintStandardKeyboard(dc, client);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_LBUTTONDOWN && StandardKeyboardCurrent()) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        StandardKey key;
        if (StandardKeyAt(client, at, key)) {
            if (key.character != 0)
                InjectChar(key.character);
            else
                InjectKey(key.virtualKey);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND PanelWindow()
{
    PanelState& s = State();
    {
        std::lock_guard guard(s.lock);
        if (s.panel != nullptr)
            return s.panel;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = kPanelClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassW(&wc);  // fails harmlessly when registered already
    // Until an input method places it, the panel takes the screen's panel area.
    const RECT r = GetScreenLayout().inputPanel;
    HWND panel = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOPMOST, kPanelClass, u"", WS_POPUP, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    std::lock_guard guard(s.lock);
    s.panel = panel;
    s.rect = r;
    return panel;
}

void PlacePanel(const RECT& r)
{
    PanelState& s = State();
    HWND panel;
    {
        std::lock_guard guard(s.lock);
        s.rect = r;
        panel = s.panel;
    }
    if (panel != nullptr)
        SetWindowPos(panel, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL TellTopLevelWindows(HWND hwnd, LPARAM)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == GetCurrentProcessId() && hwnd != State().panel)
        SendMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    return TRUE;
}

// Fits the full-screen dialogs to the changed panel, then tells every top-level window.
void TellPanelChange()
{
    FitFullScreenDialogs();
    EnumWindows(TellTopLevelWindows, 0);
}

class HostCallback final : public IIMCallback2 {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IUnknown))
            return E_NOINTERFACE;
        *object = static_cast<IUnknown*>(this);
        return S_OK;
    }
    // The host's one callback lives as long as the process.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT SetImInfo(IMINFO* info) override
    {
        if (info == nullptr || info->cbSize != kImInfoSize)
            return E_INVALIDARG;
        PlacePanel(info->rcSipRect);
        TellPanelChange();
        return S_OK;
    }
    HRESULT SendVirtualKey(BYTE vk, DWORD flags) override
    {
        keybd_event(vk, 0, flags & KEYEVENTF_KEYUP, 0);
        return S_OK;
    }
    HRESULT SendCharEvents(UINT, UINT keyFlags, UINT count, UINT*, UINT* chars) override
    {
        if ((keyFlags & KeyStateDownFlag) == 0 || (keyFlags & KeyShiftNoCharacterFlag) != 0)
            return S_OK;
        if (count > 0 && chars == nullptr)
            return E_POINTER;
        for (UINT i = 0; i < count; ++i)
            InjectChar(static_cast<WCHAR>(chars[i]));
        return S_OK;
    }
    HRESULT SendString(BSTR text, DWORD count) override
    {
        if (count > 0 && text == nullptr)
            return E_POINTER;
        for (DWORD i = 0; i < count; ++i)
            InjectChar(text[i]);
        return S_OK;
    }
    HRESULT SendAlternatives2(IMENUMINFO*) override { return E_NOTIMPL; }
};

HostCallback g_callback;

// Ends the current input method: Hiding, Deselect, Release, then unloads unused servers.
void DropCurrent()
{
    PanelState& s = State();
    IInputMethod* method;
    bool shown;
    {
        std::lock_guard guard(s.lock);
        method = s.method;
        shown = s.shown;
        s.method = nullptr;
        s.current = CLSID_StandardKeyboard;
    }
    if (method != nullptr) {
        if (shown)
            method->Hiding();
        method->Deselect();
        method->Release();
        if (HWND panel = InputPanelWindow())
            InvalidateRect(panel, nullptr, TRUE);
    }
    CoFreeUnusedLibraries();
}

BOOL SetCurrent(REFCLSID clsid)
{
    HWND panel = PanelWindow();
    if (clsid == CLSID_StandardKeyboard) {
        DropCurrent();
        return TRUE;
    }
    IClassFactory* factory = nullptr;
    if (FAILED(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory))))
        return FALSE;
    IInputMethod* method = nullptr;
    bool second = SUCCEEDED(factory->CreateInstance(nullptr, IID_IInputMethod2, reinterpret_cast<void**>(&method)));
    if (!second && FAILED(factory->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method))))
        method = nullptr;
    factory->Release();
    if (method == nullptr) {
        CoFreeUnusedLibraries();
        return FALSE;
    }
    DropCurrent();
    method->Select(panel);
    if (second)
        static_cast<IInputMethod2*>(method)->RegisterCallback2(&g_callback);
    else
        method->RegisterCallback(&g_callback);
    IMINFO info{};
    info.cbSize = kImInfoSize;
    if (SUCCEEDED(method->GetInfo(&info)) && info.rcSipRect.right > info.rcSipRect.left)
        PlacePanel(info.rcSipRect);
    PanelState& s = State();
    bool shown;
    {
        std::lock_guard guard(s.lock);
        s.method = method;
        s.second = second;
        s.current = clsid;
        shown = s.shown;
    }
    if (shown)
        method->Showing();
    return TRUE;
}

} // namespace

BOOL SipShowIM(DWORD flags)
{
    if (flags != SIPF_ON && flags != SIPF_OFF)
        return FALSE;
    HWND panel = PanelWindow();
    PanelState& s = State();
    IInputMethod* method;
    {
        std::lock_guard guard(s.lock);
        const bool show = flags == SIPF_ON;
        if (s.shown == show)
            return TRUE;
        s.shown = show;
        method = s.method;
    }
    if (flags == SIPF_ON) {
        if (method != nullptr)
            method->Showing();
        ShowWindow(panel, SW_SHOWNOACTIVATE);
    } else {
        ShowWindow(panel, SW_HIDE);
        if (method != nullptr)
            method->Hiding();
    }
    TellPanelChange();
    return TRUE;
}

BOOL SipGetInfo(SIPINFO* info)
{
    if (info == nullptr || info->cbSize != kSipInfoSize)
        return FALSE;
    PanelWindow();
    PanelState& s = State();
    const RECT work = GetScreenLayout().workArea;
    std::lock_guard guard(s.lock);
    info->fdwFlags = SIPF_DOCKED | (s.shown ? SIPF_ON : 0);
    info->rcSipRect = s.rect;
    info->rcVisibleDesktop = work;
    if (s.shown && s.rect.top < work.bottom)
        info->rcVisibleDesktop.bottom = s.rect.top;
    info->dwImDataSize = 0;
    info->pvImData = nullptr;
    return TRUE;
}

BOOL SipGetCurrentIM(CLSID* clsid)
{
    if (clsid == nullptr)
        return FALSE;
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    *clsid = s.current;
    return TRUE;
}

BOOL SipSetCurrentIM(CLSID* clsid) { return clsid != nullptr && SetCurrent(*clsid); }

BOOL SHSipInfo(UINT action, UINT, PVOID data, UINT)
{
    switch (action) {
    case SPI_GETSIPINFO:
        return SipGetInfo(static_cast<SIPINFO*>(data));
    case SPI_GETCURRENTIM:
        return SipGetCurrentIM(static_cast<CLSID*>(data));
    case SPI_SETCURRENTIM:
        return SipSetCurrentIM(static_cast<CLSID*>(data));
    case SPI_SETSIPINFO: {
        auto* info = static_cast<SIPINFO*>(data);
        if (info == nullptr || info->cbSize != kSipInfoSize)
            return FALSE;
        PanelState& s = State();
        IInputMethod* method;
        {
            std::lock_guard guard(s.lock);
            method = s.method;
        }
        if (method != nullptr && info->pvImData != nullptr && info->dwImDataSize > 0)
            method->SetImData(info->dwImDataSize, info->pvImData);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

HWND InputPanelWindow()
{
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    return s.panel;
}

void ResetInputPanel()
{
    DropCurrent();
    PanelState& s = State();
    HWND panel;
    {
        std::lock_guard guard(s.lock);
        panel = s.panel;
        s.panel = nullptr;
        s.shown = false;
    }
    if (panel != nullptr)
        DestroyWindow(panel);
}
