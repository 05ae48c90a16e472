// The input panel's calls, wherever the device's panel is hosted: in this process, which
// becomes the host when no other process is, or in another, asked over the device bus.

#include "platform/shell/InputPanel.h"

#include "platform/shell/FullScreenDialogs.h"
#include "platform/shell/InputPanelInternal.h"
#include "platform/user/DeviceBus.h"
#include "platform/user/Screen.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The panel of the host in another process, as last found.
struct Remote {
    std::mutex lock;
    HWND panel = nullptr;
};

Remote& TheRemote()
{
    static Remote* remote = new Remote;  // lives through static destruction
    return *remote;
}

// The panel window of the host in another process; null when no other process hosts it.
// A host that is starting has taken its lock before it makes its window: it is waited for
// a little.
HWND RemoteHost(bool wait)
{
    Remote& r = TheRemote();
    {
        std::lock_guard guard(r.lock);
        if (r.panel != nullptr)
            return r.panel;
    }
    for (int attempt = 0; attempt < (wait ? 50 : 1); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<RemoteWindow> found = FindRemoteWindows(kInputPanelClass, nullptr, true);
        if (!found.empty()) {
            HWND w = reinterpret_cast<HWND>(static_cast<UINT_PTR>(found.front().id));
            std::lock_guard guard(r.lock);
            r.panel = w;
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
    if (PanelHostHere(false))
        return Host{true, nullptr};
    if (HWND w = RemoteHost(false))
        return Host{false, w};
    if (PanelHostHere(true))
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
        Remote& r = TheRemote();
        std::lock_guard guard(r.lock);
        r.panel = nullptr;
    }
    return result;
}

std::uint32_t ThisProcess() { return static_cast<std::uint32_t>(::getpid()); }

// The panel's state from wherever it is hosted; false when no host answers.
bool PanelStateNow(bool* shown, RECT* rect, CLSID* current)
{
    const Host host = FindHost();
    if (host.here) {
        PanelHostState(shown, rect, current);
        return true;
    }
    if (host.remote == nullptr)
        return false;
    bool delivered = false;
    const LRESULT packed = AskRemote(host.remote, kPanelStateRequest, nullptr, 0, &delivered);
    if (!delivered)
        return false;
    UnpackPanelState(packed, shown, rect);
    if (current != nullptr) {
        const LRESULT low = AskRemote(host.remote, kPanelCurrentLowRequest, nullptr, 0, &delivered);
        const LRESULT high = delivered ? AskRemote(host.remote, kPanelCurrentHighRequest, nullptr, 0, &delivered) : 0;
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
        return PanelHostShow(flags, 0);
    if (host.remote == nullptr)
        return FALSE;
    const DWORD request[2] = {flags, ThisProcess()};
    bool delivered = false;
    const BOOL done = AskRemote(host.remote, kPanelShowRequest, request, sizeof request, &delivered) != 0;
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
        return PanelHostSetCurrent(*clsid, 0);
    if (host.remote == nullptr)
        return FALSE;
    std::uint8_t request[sizeof(CLSID) + 4];
    const std::uint32_t requester = ThisProcess();
    std::memcpy(request, clsid, sizeof(CLSID));
    std::memcpy(request + sizeof(CLSID), &requester, 4);
    bool delivered = false;
    const BOOL done = AskRemote(host.remote, kPanelSetCurrentRequest, request, sizeof request, &delivered) != 0;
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
        if (info->dwImDataSize > kMaxInputMethodData)
            return FALSE;
        const Host host = FindHost();
        if (host.here)
            return PanelHostSetImData(info->dwImDataSize, info->pvImData);
        if (host.remote == nullptr)
            return FALSE;
        bool delivered = false;
        return AskRemote(host.remote, kPanelImDataRequest, info->pvImData, info->dwImDataSize, &delivered) != 0;
    }
    default:
        return FALSE;
    }
}

void ResetInputPanel()
{
    PanelHostReset();
    Remote& r = TheRemote();
    std::lock_guard guard(r.lock);
    r.panel = nullptr;
}
