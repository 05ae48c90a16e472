#include "platform/shell/InputPanel.h"

#include "platform/com/ComActivation.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/shell/StandardKeyboard.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/user/BusFolder.h"
#include "platform/user/DeviceBus.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"

#include <cassert>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr WCHAR kPanelClass[] = u"SipWndClass";

// An input method given input-method data may have started a thread of its own that frees
// its library ("Unload": after a second). The host holds a use of that library from the
// data on, and gives it back this long after the input method has gone, so that neither
// the thread nor the host runs code of a library already unloaded.
constexpr UINT_PTR kReleaseTimer = 1;
constexpr UINT kReleaseDelay = 3000;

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
    HWND remote = nullptr;    // the panel of the host in another process, as last found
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

// Fits this process's full-screen dialogs to the changed panel, then tells every
// top-level window of the process.
void TellProcessOfPanelChange()
{
    FitFullScreenDialogs();
    EnumWindows(TellTopLevelWindows, 0);
}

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
    if (held && panel != nullptr)
        SetTimer(panel, kReleaseTimer, kReleaseDelay, nullptr);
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

BOOL SetCurrent(REFCLSID clsid, std::uint32_t requester)
{
    HWND panel = PanelWindow();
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

BOOL HostShow(DWORD flags, std::uint32_t requester)
{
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
    TellPanelChange(requester);
    return TRUE;
}

void HostState(bool* shown, RECT* rect, CLSID* current)
{
    PanelWindow();
    PanelState& s = State();
    std::lock_guard guard(s.lock);
    *shown = s.shown;
    *rect = s.rect;
    if (current != nullptr)
        *current = s.current;
}

BOOL HostSetImData(DWORD size, void* data)
{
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

// Requests to the host's panel window from the processes of the device: WM_COPYDATA with
// the request's kind as its tag and its fields as bytes, little-endian, from a peer the
// device bus has checked (a process of this user) or from this process itself.
enum RequestKind : ULONG_PTR {
    kShowRequest = 0x51500001,       // DWORD flags, DWORD requester → TRUE or FALSE
    kStateRequest = 0x51500002,      // → the packed state (PackState)
    kCurrentLowRequest = 0x51500003, // → the first 8 bytes of the current class id
    kCurrentHighRequest = 0x51500004,// → its last 8 bytes
    kSetCurrentRequest = 0x51500005, // CLSID, DWORD requester → TRUE or FALSE
    kImDataRequest = 0x51500006,     // the input-method data as it stands → TRUE
};
constexpr DWORD kMaxImData = 4096;

// The panel's state in one answer: shown in the top bit, then the rectangle's sides in
// 15 bits each, offset so that sides from -16384 to 16383 fit.
constexpr LONG kSideOffset = 1 << 14;

LRESULT PackState(bool shown, const RECT& r)
{
    auto side = [](LONG v) {
        const LONG clamped = v < -kSideOffset ? -kSideOffset : (v >= kSideOffset ? kSideOffset - 1 : v);
        return static_cast<std::uint64_t>(clamped + kSideOffset);
    };
    const std::uint64_t packed = (shown ? 1ull << 63 : 0) | side(r.left) << 45 | side(r.top) << 30 |
                                 side(r.right) << 15 | side(r.bottom);
    return static_cast<LRESULT>(packed);
}

void UnpackState(LRESULT value, bool* shown, RECT* r)
{
    const auto packed = static_cast<std::uint64_t>(value);
    auto side = [&](int shift) { return static_cast<LONG>((packed >> shift) & 0x7FFF) - kSideOffset; };
    *shown = (packed >> 63) != 0;
    *r = RECT{side(45), side(30), side(15), side(0)};
}

LRESULT HalfOf(const CLSID& clsid, bool high)
{
    std::uint64_t half = 0;
    std::memcpy(&half, reinterpret_cast<const std::uint8_t*>(&clsid) + (high ? 8 : 0), 8);
    return static_cast<LRESULT>(half);
}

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
    case kShowRequest:
        if (size != 8 || (word(0) != SIPF_ON && word(0) != SIPF_OFF))
            return FALSE;
        return HostShow(word(0), word(4));
    case kStateRequest:
    case kCurrentLowRequest:
    case kCurrentHighRequest: {
        bool shown = false;
        RECT rect{};
        CLSID current{};
        HostState(&shown, &rect, &current);
        if (request.dwData == kStateRequest)
            return PackState(shown, rect);
        return HalfOf(current, request.dwData == kCurrentHighRequest);
    }
    case kSetCurrentRequest: {
        if (size != sizeof(CLSID) + 4)
            return FALSE;
        CLSID clsid{};
        std::memcpy(&clsid, bytes, sizeof clsid);
        return SetCurrent(clsid, word(sizeof(CLSID)));
    }
    case kImDataRequest: {
        if (size == 0 || size > kMaxImData)
            return FALSE;
        // The input method gets bytes of its own, whatever the sender's buffer was.
        std::vector<std::uint8_t> data(bytes, bytes + size);
        return HostSetImData(size, data.data());
    }
    default:
        return 0;
    }
}

// This process hosts the device's panel: it already has it, or it takes the host lock of
// the device and makes the panel.
bool HostHere(bool make)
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

// The panel window of the host in another process; null when no other process hosts it.
// A host that is starting has taken its lock before it makes its window: it is waited for
// a little.
HWND RemoteHost(bool wait)
{
    PanelState& s = State();
    {
        std::lock_guard guard(s.lock);
        if (s.remote != nullptr)
            return s.remote;
    }
    for (int attempt = 0; attempt < (wait ? 50 : 1); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<RemoteWindow> found = FindRemoteWindows(kPanelClass, nullptr, true);
        if (!found.empty()) {
            HWND w = reinterpret_cast<HWND>(static_cast<UINT_PTR>(found.front().id));
            std::lock_guard guard(s.lock);
            s.remote = w;
            return w;
        }
    }
    return nullptr;
}

// Where the calls go: this process's own panel, or the host in another process.
struct Host {
    bool here = false;
    HWND remote = nullptr;
};

// Finds the host, making this process the host when no other process of the device is.
Host FindHost()
{
    if (HostHere(false))
        return Host{true, nullptr};
    if (HWND w = RemoteHost(false))
        return Host{false, w};
    if (HostHere(true))
        return Host{true, nullptr};
    return Host{false, RemoteHost(true)};
}

// A request to the host in another process; its answer, with *delivered false when the
// host is gone (then the next call looks for a host again).
LRESULT AskRemote(HWND host, ULONG_PTR kind, const void* data, DWORD size, bool* delivered)
{
    COPYDATASTRUCT cds{kind, size, const_cast<void*>(data)};
    const LRESULT result = RemoteSendMessage(static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(host)), WM_COPYDATA,
                                             0, reinterpret_cast<LPARAM>(&cds), delivered);
    if (!*delivered) {
        PanelState& s = State();
        std::lock_guard guard(s.lock);
        s.remote = nullptr;
    }
    return result;
}

std::uint32_t ThisProcess() { return static_cast<std::uint32_t>(::getpid()); }

// The panel's state from wherever it is hosted; false when no host answers.
bool PanelStateNow(bool* shown, RECT* rect, CLSID* current)
{
    const Host host = FindHost();
    if (host.here) {
        HostState(shown, rect, current);
        return true;
    }
    if (host.remote == nullptr)
        return false;
    bool delivered = false;
    const LRESULT packed = AskRemote(host.remote, kStateRequest, nullptr, 0, &delivered);
    if (!delivered)
        return false;
    UnpackState(packed, shown, rect);
    if (current != nullptr) {
        const LRESULT low = AskRemote(host.remote, kCurrentLowRequest, nullptr, 0, &delivered);
        const LRESULT high = delivered ? AskRemote(host.remote, kCurrentHighRequest, nullptr, 0, &delivered) : 0;
        if (!delivered)
            return false;
        std::memcpy(reinterpret_cast<std::uint8_t*>(current), &low, 8);
        std::memcpy(reinterpret_cast<std::uint8_t*>(current) + 8, &high, 8);
    }
    return true;
}

// The task bar's button shows the hidden panel and hides the shown one.
void ToggleFromTaskBar()
{
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    if (SipGetInfo(&info))
        SipShowIM((info.fdwFlags & SIPF_ON) != 0 ? SIPF_OFF : SIPF_ON);
}

// Every program has the shell, so every task bar has the button from the start; a
// window whose menu bar hides it (SHCMBF_HIDESIPBUTTON) shows none while it is active.
[[maybe_unused]] const bool g_taskBarButton =
    (SetInputPanelButtonActions(ToggleFromTaskBar, InputPanelButtonHiddenFor), true);

} // namespace

BOOL SipShowIM(DWORD flags)
{
    if (flags != SIPF_ON && flags != SIPF_OFF)
        return FALSE;
    const Host host = FindHost();
    if (host.here)
        return HostShow(flags, 0);
    if (host.remote == nullptr)
        return FALSE;
    const DWORD request[2] = {flags, ThisProcess()};
    bool delivered = false;
    const BOOL done = AskRemote(host.remote, kShowRequest, request, sizeof request, &delivered) != 0;
    if (done)
        TellProcessOfPanelChange();
    return done;
}

BOOL SipGetInfo(SIPINFO* info)
{
    if (info == nullptr || info->cbSize != kSipInfoSize)
        return FALSE;
    bool shown = false;
    RECT rect{};
    if (!PanelStateNow(&shown, &rect, nullptr))
        return FALSE;
    const RECT work = GetScreenLayout().workArea;
    info->fdwFlags = SIPF_DOCKED | (shown ? SIPF_ON : 0);
    info->rcSipRect = rect;
    info->rcVisibleDesktop = work;
    if (shown && rect.top < work.bottom)
        info->rcVisibleDesktop.bottom = rect.top;
    info->dwImDataSize = 0;
    info->pvImData = nullptr;
    return TRUE;
}

BOOL SipGetCurrentIM(CLSID* clsid)
{
    if (clsid == nullptr)
        return FALSE;
    bool shown = false;
    RECT rect{};
    return PanelStateNow(&shown, &rect, clsid) ? TRUE : FALSE;
}

BOOL SipSetCurrentIM(CLSID* clsid)
{
    if (clsid == nullptr)
        return FALSE;
    const Host host = FindHost();
    if (host.here)
        return SetCurrent(*clsid, 0);
    if (host.remote == nullptr)
        return FALSE;
    std::uint8_t request[sizeof(CLSID) + 4];
    const std::uint32_t requester = ThisProcess();
    std::memcpy(request, clsid, sizeof(CLSID));
    std::memcpy(request + sizeof(CLSID), &requester, 4);
    bool delivered = false;
    const BOOL done = AskRemote(host.remote, kSetCurrentRequest, request, sizeof request, &delivered) != 0;
    if (done)
        TellProcessOfPanelChange();
    return done;
}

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
        if (info->pvImData == nullptr || info->dwImDataSize == 0)
            return TRUE;
        if (info->dwImDataSize > kMaxImData)
            return FALSE;
        const Host host = FindHost();
        if (host.here)
            return HostSetImData(info->dwImDataSize, info->pvImData);
        if (host.remote == nullptr)
            return FALSE;
        bool delivered = false;
        return AskRemote(host.remote, kImDataRequest, info->pvImData, info->dwImDataSize, &delivered) != 0;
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
    GiveBackHeldLibraries();
    PanelState& s = State();
    HWND panel;
    int hostLock;
    {
        std::lock_guard guard(s.lock);
        panel = s.panel;
        s.panel = nullptr;
        s.shown = false;
        s.remote = nullptr;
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
