#pragma once
// The input-method interfaces between the input-panel host and a keyboard (an input
// method served by an in-process library), and the records they exchange.
//
// IMINFO and SIPINFO are records of the handheld's 32-bit layout; their size fields hold
// the handheld's sizes (kImInfoSize, kSipInfoSize), which keyboards check, whatever the
// size of a pointer here.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/WinUser.h"

constexpr DWORD kImInfoSize = 40;
constexpr DWORD kSipInfoSize = 48;

// Panel state flags of IMINFO and SIPINFO.
constexpr DWORD SIPF_OFF = 0x0;
constexpr DWORD SIPF_ON = 0x1;
constexpr DWORD SIPF_DOCKED = 0x2;
constexpr DWORD SIPF_LOCKED = 0x4;

struct IMINFO {
    DWORD cbSize;        // kImInfoSize
    HANDLE hImageNarrow; // image lists of the panel button; null: the host's own
    HANDLE hImageWide;
    int iNarrow;
    int iWide;
    DWORD fdwFlags;      // SIPF_*
    RECT rcSipRect;      // where the keyboard's panel window stands, in screen pixels
};

struct SIPINFO {
    DWORD cbSize;            // kSipInfoSize
    DWORD fdwFlags;          // SIPF_*
    RECT rcVisibleDesktop;   // the screen between the task bar and the panel (or the bottom)
    RECT rcSipRect;          // the panel's rectangle
    DWORD dwImDataSize;      // bytes at pvImData, handed to the input method's SetImData
    void* pvImData;
};

// Key-state flags of IIMCallback::SendCharEvents.
constexpr UINT KeyStateDownFlag = 0x80;
constexpr UINT KeyStatePrevDownFlag = 0x40;
constexpr UINT KeyStateToggledFlag = 0x1;
constexpr UINT KeyShiftAnyCtrlFlag = 0x40000000;
constexpr UINT KeyShiftAnyShiftFlag = 0x20000000;
constexpr UINT KeyShiftAnyAltFlag = 0x10000000;
constexpr UINT KeyShiftCapitalFlag = 0x08000000;
constexpr UINT KeyShiftNoCharacterFlag = 0x00010000;

constexpr IID IID_IInputMethod = {0x42429666, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};
constexpr IID IID_IInputMethod2 = {0x0576F2E1, 0xAA6B, 0x11D2, {0xA1, 0x46, 0x00, 0x00, 0xF8, 0x75, 0x72, 0x70}};
// The platform's standard keyboard, the input method there always is.
constexpr CLSID CLSID_StandardKeyboard = {0x42429667, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};

struct IMENUMINFO;

// What the host offers a keyboard: it places the panel and turns keys into messages to
// the focused window of the foreground program.
struct IIMCallback : IUnknown {
    virtual HRESULT SetImInfo(IMINFO* info) = 0;
    virtual HRESULT SendVirtualKey(BYTE vk, DWORD flags) = 0;
    virtual HRESULT SendCharEvents(UINT vk, UINT keyFlags, UINT count, UINT* shiftStates, UINT* chars) = 0;
    virtual HRESULT SendString(BSTR text, DWORD count) = 0;

protected:
    ~IIMCallback() = default;
};

struct IIMCallback2 : IIMCallback {
    virtual HRESULT SendAlternatives2(IMENUMINFO* alternatives) = 0;

protected:
    ~IIMCallback2() = default;
};

struct IInputMethod : IUnknown {
    virtual HRESULT Select(HWND panel) = 0;
    virtual HRESULT Deselect() = 0;
    virtual HRESULT Showing() = 0;
    virtual HRESULT Hiding() = 0;
    virtual HRESULT GetInfo(IMINFO* info) = 0;
    virtual HRESULT ReceiveSipInfo(SIPINFO* info) = 0;
    virtual HRESULT RegisterCallback(IIMCallback* callback) = 0;
    virtual HRESULT GetImData(DWORD size, void* data) = 0;
    virtual HRESULT SetImData(DWORD size, void* data) = 0;
    virtual HRESULT UserOptionsDlg(HWND parent) = 0;

protected:
    ~IInputMethod() = default;
};

struct IInputMethod2 : IInputMethod {
    virtual HRESULT SetIMMActiveContext(HWND window, BOOL open, DWORD conversion, DWORD sentence, DWORD hkl) = 0;
    virtual HRESULT RegisterCallback2(IIMCallback2* callback) = 0;

protected:
    ~IInputMethod2() = default;
};
