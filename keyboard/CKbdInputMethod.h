#pragma once
// The input-method object that the input-panel host creates from the keyboard's class
// factory and drives through IInputMethod2. It has no state besides its reference count;
// everything lives in the module object. Its life adds one to the module's
// object-and-lock count.
//
// Threading: every method runs on the host's thread; only the reference count and the
// module's object-and-lock count are changed atomically.

#include "keyboard/CKbdModule.h"

class CKbdInputMethod final : public IInputMethod2 {
public:
    CKbdInputMethod();
    ~CKbdInputMethod();
    CKbdInputMethod(const CKbdInputMethod&) = delete;
    CKbdInputMethod& operator=(const CKbdInputMethod&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Select(HWND sipWindow) override;
    HRESULT Deselect() override;
    HRESULT Showing() override;
    HRESULT Hiding() override;
    HRESULT GetInfo(IMINFO* info) override;
    HRESULT ReceiveSipInfo(SIPINFO* info) override;
    HRESULT RegisterCallback(IIMCallback* callback) override;
    HRESULT GetImData(DWORD size, void* data) override;
    HRESULT SetImData(DWORD size, void* data) override;
    HRESULT UserOptionsDlg(HWND parent) override;
    HRESULT SetIMMActiveContext(HWND window, BOOL open, DWORD conversion, DWORD sentence, DWORD hkl) override;
    HRESULT RegisterCallback2(IIMCallback2* callback) override;

private:
    LONG references_ = 0;
};

// The "Unload" request of the input-method data: 14 bytes or more holding "Unload" and its
// terminating zero. It is acted on only when it arrives on the thread of the selected
// keyboard's panel window, where the input-panel host calls the keyboard; a thread is
// then started that waits 1000 ms and frees the library. The thread keeps the library
// loaded until then by a reference of its own, so that it never runs in freed code
// however soon the host releases the keyboard.
bool IsUnloadRequest(DWORD size, const void* data);
void ScheduleUnload();
