// A small input method: its panel is one key window filling the input panel; a tap on it
// types "q" through the host's callback (a down event with the character, then the up
// event without one). It records the host's calls for the tests. Input-method data
// "Unload" starts a thread that sleeps a second and then frees the library, whether or
// not the host still uses it, as a careless keyboard would.

#include "../TestInputMethodIds.h"
#include "../TestServerSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/shell/InputMethod.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Time.h"

#include <atomic>
#include <cstring>
#include <string>

namespace {

std::string g_calls;
IIMCallback2* g_callback = nullptr;
std::atomic<bool> g_freeing{false};

// Frees the library a second after "Unload", as a keyboard does, whether or not the host
// still uses it; says so first.
DWORD UnloadThread(LPVOID)
{
    Sleep(1000);
    g_freeing = true;
    FreeLibraryAndExitThread(GetModuleHandleW(u"qx_test_input_method.dll"), 0);
}

LRESULT KeyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN && g_callback != nullptr) {
        UINT shift = 0;
        UINT ch = u'q';
        g_callback->SendCharEvents('Q', KeyStateDownFlag, 1, &shift, &ch);
        g_callback->SendCharEvents('Q', KeyShiftNoCharacterFlag | KeyStatePrevDownFlag, 1, &shift, &ch);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TestInputMethod final : public TestObject<IInputMethod2, IID_IInputMethod2> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object != nullptr && iid == IID_IInputMethod) {
            *object = static_cast<IInputMethod*>(this);
            AddRef();
            return S_OK;
        }
        return TestObject::QueryInterface(iid, object);
    }

    HRESULT Select(HWND panel) override
    {
        g_calls += 'S';
        WNDCLASSW wc{};
        wc.lpfnWndProc = KeyProc;
        wc.lpszClassName = u"QxTestImKeys";
        brush_ = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
        wc.hbrBackground = brush_;
        RegisterClassW(&wc);
        RECT r{};
        GetClientRect(panel, &r);
        keys_ = CreateWindowExW(0, u"QxTestImKeys", u"", WS_CHILD | WS_VISIBLE, 0, 0, r.right, r.bottom, panel,
                                nullptr, nullptr, nullptr);
        return S_OK;
    }
    HRESULT Deselect() override
    {
        g_calls += 'D';
        DestroyWindow(keys_);
        keys_ = nullptr;
        UnregisterClassW(u"QxTestImKeys", nullptr);
        DeleteObject(brush_);
        brush_ = nullptr;
        g_callback = nullptr;
        return S_OK;
    }
    HRESULT Showing() override
    {
        g_calls += '+';
        return S_OK;
    }
    HRESULT Hiding() override
    {
        g_calls += '-';
        return S_OK;
    }
    HRESULT GetInfo(IMINFO* info) override
    {
        g_calls += 'I';
        if (info == nullptr || info->cbSize != kImInfoSize)
            return E_INVALIDARG;
        const int sw = GetSystemMetrics(SM_CXSCREEN);
        const int sh = GetSystemMetrics(SM_CYSCREEN);
        info->fdwFlags = SIPF_DOCKED;
        info->rcSipRect.left = (sw - kTestImWidth) / 2;
        info->rcSipRect.right = info->rcSipRect.left + kTestImWidth;
        info->rcSipRect.bottom = sh - GetSystemMetrics(SM_CYMENU);
        info->rcSipRect.top = info->rcSipRect.bottom - kTestImHeight;
        return S_OK;
    }
    HRESULT ReceiveSipInfo(SIPINFO*) override { return S_OK; }
    HRESULT RegisterCallback(IIMCallback*) override { return E_NOTIMPL; }
    HRESULT GetImData(DWORD, void*) override { return E_NOTIMPL; }
    HRESULT SetImData(DWORD size, void* data) override
    {
        const bool unload = size == 14 && data != nullptr && std::memcmp(data, u"Unload", 14) == 0;
        g_calls += unload ? 'U' : 'X';
        if (unload)
            CloseHandle(CreateThread(nullptr, 0, UnloadThread, nullptr, 0, nullptr));
        return S_OK;
    }
    HRESULT UserOptionsDlg(HWND) override { return S_OK; }
    HRESULT SetIMMActiveContext(HWND, BOOL, DWORD, DWORD, DWORD) override { return S_OK; }
    HRESULT RegisterCallback2(IIMCallback2* callback) override
    {
        g_calls += 'C';
        g_callback = callback;
        return S_OK;
    }

private:
    HWND keys_ = nullptr;
    HBRUSH brush_ = nullptr;
};

TestClassFactory<TestInputMethod> g_factory;

} // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (!(clsid == CLSID_TestInputMethod))
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return g_serverLocks == 0 ? S_OK : S_FALSE; }

__attribute__((visibility("default"))) const char* QxTestImCalls() { return g_calls.c_str(); }

// Whether its unload thread has come to free the library.
__attribute__((visibility("default"))) bool QxTestImFreeing() { return g_freeing; }

} // extern "C"
