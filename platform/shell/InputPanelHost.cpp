// The host of the device's input panel, in the process that hosts it: the panel window,
// the current input method and its callback, and the requests of the other processes.

#include "platform/shell/InputPanelInternal.h"

#include "platform/com/ComActivation.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/shell/InputPanel.h"
#include "platform/shell/StandardKeyboard.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/user/BusFolder.h"
#include "platform/user/DeviceBus.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"

#include <cassert>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

// An input method given input-method data may have started a thread of its own that frees
// its library ("Unload": after a second). The host holds a use of that library from the
// data on, and gives it back this long after the input method has gone, so that neither
// the thread nor the host runs code of a library already unloaded; shorter than the 3 s
// an installer waits after the switch before it replaces the library.
constexpr UINT_PTR kReleaseTimer = 1;
// Asks the panel's own thread to start the release timer: a timer belongs to the thread
// of its window, and the input method may be dropped on another thread of the host.
constexpr UINT kStartReleaseTimer = WM_APP + 0x51;
constexpr UINT kReleaseDelay = 2000;

// A use of an input method's library, of the loading it was taken from.
struct HeldLibrary {
    HMODULE module = nullptr;
    std::uint64_t generation = 0;
};

struct PanelState {
    std::mutex lock;
    CLSID current = CLSID_StandardKeyboard;
    IInputMethod* method = nullptr;  // null: the standard keyboard
    bool second = false;             // method is an IInputMethod2
    HWND panel = nullptr;
    bool shown = false;
    RECT rect{};
    int hostLock = -1;        // held while this process hosts the device's panel
    HeldLibrary held;                 // of the current input method, taken with its data
    std::vector<HeldLibrary> releasing; // of input methods gone, given back by the timer
};

PanelState& State()
{
    static PanelState* state = new PanelState;  // lives through static destruction
    return *state;
}

// What holds of the host's state between calls (lock held; checked in Debug builds): the
// standard keyboard is current exactly when no input method is loaded; a library is held
// only for a loaded input method; this process hosts the panel only with its panel made.
void CheckState(const PanelState& s)
{
    assert((s.method == nullptr) == (s.current == CLSID_StandardKeyboard));
    assert(s.held.module == nullptr || s.method != nullptr);
    assert(s.hostLock < 0 || s.panel != nullptr);
    (void)s;
}

bool StandardKeyboardCurrent()
{
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    return s.method == nullptr;
}

// The panel draws and serves the standard keyboard itself; a loaded input method covers
// it with windows of its own.
LRESULT ServeRequest(const COPYDATASTRUCT& request);
void FollowTurnedScreen();
void GiveBackHeldLibraries();

LRESULT PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA && lParam != 0)
        return ServeRequest(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    if (message == WM_SETTINGCHANGE && wParam == SETTINGCHANGE_RESET) {
        FollowTurnedScreen();
        return 0;
    }
    if (message == kStartReleaseTimer) {
        SetTimer(hwnd, kReleaseTimer, kReleaseDelay, nullptr);
        return 0;
    }
    if (message == WM_TIMER && wParam == kReleaseTimer) {
        KillTimer(hwnd, kReleaseTimer);
        GiveBackHeldLibraries();
        return 0;
    }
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
    wc.lpszClassName = kInputPanelClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassW(&wc);  // fails harmlessly when registered already
    // Until an input method places it, the panel takes the screen's panel area.
    const RECT r = GetScreenLayout().inputPanel;
    HWND panel = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOPMOST, kInputPanelClass, u"", WS_POPUP, r.left, r.top,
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

} // namespace

// Fits this process's full-screen dialogs to the changed panel, then tells every
// top-level window of the process.
void TellProcessOfPanelChange()
{
    FitFullScreenDialogs();
    EnumWindows(TellTopLevelWindows, 0);
}

namespace {

// The host after a change of the panel: this process at once, the other processes of the
// device by a posted WM_SETTINGCHANGE, all but the one that asked for the change, which
// tells itself before its call returns.
void TellPanelChange(std::uint32_t requester = 0)
{
    TellProcessOfPanelChange();
    RemoteBroadcast(WM_SETTINGCHANGE, SPI_SETSIPINFO, 0, requester);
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
    HRESULT SendCharEvents(UINT virtualKey, UINT keyFlags, UINT count, UINT*, UINT* chars) override
    {
        const bool down = (keyFlags & KeyStateDownFlag) != 0;
        if (count == 0) {
            // A key without a character (Delete, the arrows) goes to the program in front
            // as a key stroke; the modifiers came before it through SendVirtualKey.
            if (virtualKey != 0 && virtualKey < 256)
                keybd_event(static_cast<BYTE>(virtualKey), 0, down ? 0 : KEYEVENTF_KEYUP, 0);
            return S_OK;
        }
        if (!down || (keyFlags & KeyShiftNoCharacterFlag) != 0)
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
    bool held;
    HWND panel;
    {
        std::lock_guard guard(s.lock);
        method = s.method;
        shown = s.shown;
        held = s.held.module != nullptr;
        panel = s.panel;
        s.method = nullptr;
        s.current = CLSID_StandardKeyboard;
        if (held)
            s.releasing.push_back(s.held);
        s.held = HeldLibrary{};
        CheckState(s);
    }
    if (method != nullptr) {
        if (shown)
            method->Hiding();
        method->Deselect();
        method->Release();
        if (panel != nullptr)
            InvalidateRect(panel, nullptr, TRUE);
    }
    if (held && panel != nullptr) {
        if (GetWindowThreadProcessId(panel, nullptr) == GetCurrentThreadId())
            SetTimer(panel, kReleaseTimer, kReleaseDelay, nullptr);
        else
            PostMessageW(panel, kStartReleaseTimer, 0, 0);
    }
    CoFreeUnusedLibraries();
}

// Gives back the uses held of input methods gone, and unloads what is unused now. A use
// whose library was freed meanwhile (the loading it belongs to has ended) is not given
// back: its handle may name a new loading of the library by now.
void GiveBackHeldLibraries()
{
    std::vector<HeldLibrary> uses;
    {
        PanelState& s = State();
        std::lock_guard guard(s.lock);
        uses.swap(s.releasing);
    }
    for (const HeldLibrary& h : uses)
        if (ModuleLoadGeneration(h.module) == h.generation)
            FreeLibrary(h.module);
    CoFreeUnusedLibraries();
}

bool PanelShown()
{
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    return s.shown;
}

// Where the panel stands for the current input method: where it asks, or the screen's
// panel area for the standard keyboard.
RECT PlaceFor(IInputMethod* method)
{
    if (method != nullptr) {
        IMINFO info{};
        info.cbSize = kImInfoSize;
        if (SUCCEEDED(method->GetInfo(&info)) && info.rcSipRect.right > info.rcSipRect.left)
            return info.rcSipRect;
    }
    return GetScreenLayout().inputPanel;
}

} // namespace

namespace {

// A call made on another thread of the host runs on the panel's thread, as a request from
// another process does: the input methods and their windows belong to that thread.
bool OnOtherThread(HWND panel)
{
    return panel != nullptr && GetWindowThreadProcessId(panel, nullptr) != GetCurrentThreadId();
}

LRESULT AskPanelThread(HWND panel, ULONG_PTR kind, const void* data, DWORD size)
{
    COPYDATASTRUCT cds{kind, size, const_cast<void*>(data)};
    return SendMessageW(panel, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

} // namespace

BOOL PanelHostSetCurrent(REFCLSID clsid, std::uint32_t requester)
{
    HWND panel = PanelWindow();
    if (OnOtherThread(panel)) {
        std::uint8_t request[sizeof(CLSID) + 4];
        std::memcpy(request, &clsid, sizeof(CLSID));
        std::memcpy(request + sizeof(CLSID), &requester, 4);
        return AskPanelThread(panel, kPanelSetCurrentRequest, request, sizeof request) != 0;
    }
    if (clsid == CLSID_StandardKeyboard) {
        DropCurrent();
        PlacePanel(PlaceFor(nullptr));
        if (PanelShown())
            TellPanelChange(requester);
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
    PlacePanel(PlaceFor(method));
    PanelState& s = State();
    bool shown;
    {
        std::lock_guard guard(s.lock);
        s.method = method;
        s.second = second;
        s.current = clsid;
        shown = s.shown;
        CheckState(s);
    }
    if (shown) {
        method->Showing();
        TellPanelChange(requester);
    }
    return TRUE;
}

namespace {

// The screen turned: the panel goes where the input method (or the standard keyboard)
// puts it on the turned screen.
void FollowTurnedScreen()
{
    PanelState& s = State();
    IInputMethod* method;
    {
        std::lock_guard guard(s.lock);
        method = s.method;
    }
    PlacePanel(PlaceFor(method));
    TellPanelChange();
}

} // namespace

BOOL PanelHostShow(DWORD flags, std::uint32_t requester)
{
    HWND panel = PanelWindow();
    if (OnOtherThread(panel)) {
        const DWORD request[2] = {flags, requester};
        return AskPanelThread(panel, kPanelShowRequest, request, sizeof request) != 0;
    }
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
    TellPanelChange(requester);
    return TRUE;
}

void PanelHostState(bool* shown, RECT* rect, CLSID* current)
{
    PanelWindow();
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    *shown = s.shown;
    *rect = s.rect;
    if (current != nullptr)
        *current = s.current;
}

BOOL PanelHostSetImData(DWORD size, void* data)
{
    if (HWND panel = PanelWindow(); OnOtherThread(panel))
        return AskPanelThread(panel, kPanelImDataRequest, data, size) != 0;
    PanelState& s = State();
    IInputMethod* method;
    CLSID current;
    bool hold;
    {
        std::lock_guard guard(s.lock);
        method = s.method;
        current = s.current;
        hold = method != nullptr && s.held.module == nullptr;
    }
    if (hold) {
        HeldLibrary held;
        held.module = CoHoldServerLibrary(current);
        held.generation = held.module != nullptr ? ModuleLoadGeneration(held.module) : 0;
        std::lock_guard guard(s.lock);
        s.held = held;
        CheckState(s);
    }
    if (method != nullptr && data != nullptr && size > 0)
        method->SetImData(size, data);
    return TRUE;
}

namespace {


LRESULT ServeRequest(const COPYDATASTRUCT& request)
{
    const auto* bytes = static_cast<const std::uint8_t*>(request.lpData);
    const DWORD size = bytes != nullptr ? request.cbData : 0;
    auto word = [&](DWORD at) {
        DWORD v = 0;
        std::memcpy(&v, bytes + at, sizeof v);
        return v;
    };
    switch (request.dwData) {
    case kPanelShowRequest:
        if (size != 8 || (word(0) != SIPF_ON && word(0) != SIPF_OFF))
            return FALSE;
        return PanelHostShow(word(0), word(4));
    case kPanelStateRequest:
    case kPanelCurrentLowRequest:
    case kPanelCurrentHighRequest: {
        bool shown = false;
        RECT rect{};
        CLSID current{};
        PanelHostState(&shown, &rect, &current);
        if (request.dwData == kPanelStateRequest)
            return PackPanelState(shown, rect);
        return ClassIdHalf(current, request.dwData == kPanelCurrentHighRequest);
    }
    case kPanelSetCurrentRequest: {
        if (size != sizeof(CLSID) + 4)
            return FALSE;
        CLSID clsid{};
        std::memcpy(&clsid, bytes, sizeof clsid);
        return PanelHostSetCurrent(clsid, word(sizeof(CLSID)));
    }
    case kPanelImDataRequest: {
        if (size == 0 || size > kMaxInputMethodData)
            return FALSE;
        // The input method gets bytes of its own, whatever the sender's buffer was.
        std::vector<std::uint8_t> data(bytes, bytes + size);
        return PanelHostSetImData(size, data.data());
    }
    default:
        return 0;
    }
}

} // namespace

// This process hosts the device's panel: it already has it, or it takes the host lock of
// the device and makes the panel.
bool PanelHostHere(bool make)
{
    PanelState& s = State();
    {
        std::lock_guard guard(s.lock);
        if (s.panel != nullptr)
            return true;
    }
    if (!make)
        return false;
    const std::string folder = BusFolderPath();
    int fd = -1;
    if (!folder.empty()) {
        fd = ::open((folder + "/inputpanel.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;  // another process of the device hosts the panel
        }
    }
    {
        std::lock_guard guard(s.lock);
        s.hostLock = fd;
    }
    if (PanelWindow() != nullptr)
        return true;
    {
        std::lock_guard guard(s.lock);
        s.hostLock = -1;
    }
    if (fd >= 0)
        ::close(fd);
    return false;
}

HWND InputPanelWindow()
{
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    return s.panel;
}

void PanelHostReset()
{
    DropCurrent();
    GiveBackHeldLibraries();
    PanelState& s = State();
    HWND panel;
    int hostLock;
    {
        std::lock_guard guard(s.lock);
        panel = s.panel;
        s.panel = nullptr;
        s.shown = false;
        hostLock = s.hostLock;
        s.hostLock = -1;
    }
    if (panel != nullptr)
        DestroyWindow(panel);
    // The lock goes after the window, so that a process that takes it finds no panel left.
    if (hostLock >= 0)
        ::close(hostLock);
    ForgetFullScreenDialogs();
}
