#pragma once
// Between the input panel's calls (InputPanel.cpp), which go to the host wherever it is,
// and the host in this process (InputPanelHost.cpp): the host's operations, and the
// requests the other processes of the device send to its panel window.

#include "platform/shell/InputMethod.h"

#include <cstdint>
#include <cstring>

inline constexpr WCHAR kInputPanelClass[] = u"SipWndClass";
// Bytes of input-method data passed at most.
constexpr DWORD kMaxInputMethodData = 4096;

// This process hosts the device's panel: it has the panel already, or with make it takes
// the device's host lock and makes the panel; false when another process holds the lock.
bool PanelHostHere(bool make);
// The host's side of SipShowIM, SipGetInfo and SipGetCurrentIM, SipSetCurrentIM and the
// input-method data of SHSipInfo. requester: the process that asked (0: this one), which
// tells itself of the change.
BOOL PanelHostShow(DWORD flags, std::uint32_t requester);
void PanelHostState(bool* shown, RECT* rect, CLSID* current);
BOOL PanelHostSetCurrent(REFCLSID clsid, std::uint32_t requester);
BOOL PanelHostSetImData(DWORD size, void* data);
// Lets go of the input method, the panel and the host lock.
void PanelHostReset();
// Fits this process's full-screen dialogs to the changed panel, then tells every
// top-level window of the process.
void TellProcessOfPanelChange();

// Requests to the host's panel window from the processes of the device: WM_COPYDATA with
// the request's kind as its tag and its fields as bytes, little-endian, from a peer the
// device bus has checked (a process of this user) or from this process itself.
enum PanelRequest : ULONG_PTR {
    kPanelShowRequest = 0x51500001,       // DWORD flags, DWORD requester → TRUE or FALSE
    kPanelStateRequest = 0x51500002,      // → the packed state (PackPanelState)
    kPanelCurrentLowRequest = 0x51500003, // → the first 8 bytes of the current class id
    kPanelCurrentHighRequest = 0x51500004,// → its last 8 bytes
    kPanelSetCurrentRequest = 0x51500005, // CLSID, DWORD requester → TRUE or FALSE
    kPanelImDataRequest = 0x51500006,     // the input-method data as it stands → TRUE
};

// The panel's state in one answer: shown in the top bit, then the rectangle's sides in
// 15 bits each, offset so that sides from -16384 to 16383 fit.
constexpr LONG kPanelSideOffset = 1 << 14;

inline LRESULT PackPanelState(bool shown, const RECT& r)
{
    auto side = [](LONG v) {
        const LONG clamped = v < -kPanelSideOffset ? -kPanelSideOffset : (v >= kPanelSideOffset ? kPanelSideOffset - 1 : v);
        return static_cast<std::uint64_t>(clamped + kPanelSideOffset);
    };
    const std::uint64_t packed = (shown ? 1ull << 63 : 0) | side(r.left) << 45 | side(r.top) << 30 |
                                 side(r.right) << 15 | side(r.bottom);
    return static_cast<LRESULT>(packed);
}

inline void UnpackPanelState(LRESULT value, bool* shown, RECT* r)
{
    const auto packed = static_cast<std::uint64_t>(value);
    auto side = [&](int shift) { return static_cast<LONG>((packed >> shift) & 0x7FFF) - kPanelSideOffset; };
    *shown = (packed >> 63) != 0;
    *r = RECT{side(45), side(30), side(15), side(0)};
}

// Half of a class id (the first 8 bytes, or with high the last 8) as an answer.
inline LRESULT ClassIdHalf(const CLSID& clsid, bool high)
{
    std::uint64_t half = 0;
    std::memcpy(&half, reinterpret_cast<const std::uint8_t*>(&clsid) + (high ? 8 : 0), 8);
    return static_cast<LRESULT>(half);
}
