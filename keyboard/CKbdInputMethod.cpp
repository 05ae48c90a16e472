#include "keyboard/CKbdInputMethod.h"

#include "keyboard/KbdServer.h"

#include "platform/kernel/Module.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Time.h"

#include <cassert>
#include <cstring>

namespace {

constexpr WCHAR kUnload[] = u"Unload";
constexpr DWORD kUnloadDelay = 1000;

DWORD UnloadThread(LPVOID)
{
    Sleep(kUnloadDelay);
    FreeLibraryAndExitThread(KbdModule().instance, 0);
}

} // namespace

bool IsUnloadRequest(DWORD size, const void* data)
{
    if (size <= 13 || data == nullptr)
        return false;
    return std::memcmp(data, kUnload, sizeof(kUnload)) == 0;
}

void ScheduleUnload()
{
    CKbdModule& m = KbdModule();
    WCHAR path[260] = {};
    if (GetModuleFileNameW(m.instance, path, 260) == 0 || LoadLibraryW(path) != m.instance)
        return;
    HANDLE thread = CreateThread(nullptr, 0, UnloadThread, nullptr, 0, nullptr);
    if (thread == nullptr) {
        FreeLibrary(m.instance);
        return;
    }
    CloseHandle(thread);
}

CKbdInputMethod::CKbdInputMethod()
{
    InterlockedIncrement(&KbdModule().objectCount);
    NoteInputMethodLife(this, true);
}

CKbdInputMethod::~CKbdInputMethod()
{
    NoteInputMethodLife(this, false);
    const LONG left = InterlockedDecrement(&KbdModule().objectCount);
    assert(left >= 0);
    (void)left;
}

HRESULT CKbdInputMethod::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IInputMethod2 || iid == IID_IInputMethod || iid == IID_IUnknown) {
        *object = static_cast<IInputMethod2*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CKbdInputMethod::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG CKbdInputMethod::Release()
{
    const LONG n = InterlockedDecrement(&references_);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT CKbdInputMethod::Select(HWND sipWindow)
{
    CKbdModule& m = KbdModule();
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = CKbdModule::PanelWindowThunk;
    wc.hInstance = m.instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = m.GetName();
    m.windowClass = RegisterClassW(&wc);
    CKbdLayout* layout = m.CurrentLayout();
    m.panelWindow = CreateWindowExW(WS_EX_TOPMOST, m.GetName(), u"", WS_CHILD, 0, 0, layout->GetWidth(),
                                    layout->GetHeight(), sipWindow, nullptr, m.instance, &m);
    m.ActivateLayout();
    m.UpdateSipInfo();
    return S_OK;
}

HRESULT CKbdInputMethod::Deselect()
{
    CKbdModule& m = KbdModule();
    m.DeactivateLayout();
    if (m.panelWindow != nullptr)
        DestroyWindow(m.panelWindow);
    m.panelWindow = nullptr;
    UnregisterClassW(m.GetName(), m.instance);
    m.windowClass = 0;
    return S_OK;
}

HRESULT CKbdInputMethod::Showing()
{
    CKbdModule& m = KbdModule();
    if (m.PanelVisible())
        return S_OK;
    if (m.GetSettings().Reload())
        m.InvalidateAllLayouts();
    if (m.panelWindow != nullptr)
        ShowWindow(m.panelWindow, SW_SHOW);
    m.ShowingLayout();
    return S_OK;
}

HRESULT CKbdInputMethod::Hiding()
{
    CKbdModule& m = KbdModule();
    m.HidingLayout();
    if (m.panelWindow != nullptr)
        ShowWindow(m.panelWindow, SW_HIDE);
    return S_OK;
}

HRESULT CKbdInputMethod::GetInfo(IMINFO* info)
{
    if (info == nullptr)
        return E_POINTER;
    KbdModule().FillImInfo(info);
    return S_OK;
}

HRESULT CKbdInputMethod::ReceiveSipInfo(SIPINFO*) { return S_OK; }

HRESULT CKbdInputMethod::RegisterCallback(IIMCallback* callback)
{
    CKbdModule& m = KbdModule();
    m.callback = callback;
    m.UpdateSipInfo();
    return S_OK;
}

HRESULT CKbdInputMethod::RegisterCallback2(IIMCallback2* callback) { return RegisterCallback(callback); }

HRESULT CKbdInputMethod::GetImData(DWORD, void*) { return S_OK; }

HRESULT CKbdInputMethod::SetImData(DWORD size, void* data)
{
    CKbdModule& m = KbdModule();
    if (!IsUnloadRequest(size, data))
        return S_OK;
    // Only the host that selected the keyboard calls it on the panel window's thread.
    if (m.panelWindow == nullptr || GetWindowThreadProcessId(m.panelWindow, nullptr) != GetCurrentThreadId())
        return S_OK;
    ScheduleUnload();
    return S_OK;
}

HRESULT CKbdInputMethod::UserOptionsDlg(HWND parent)
{
    CKbdModule& m = KbdModule();
    if (m.GetSettings().Reload())
        m.InvalidateAllLayouts();
    if (m.RunOptionsDialog(parent))
        m.InvalidateAllLayouts();
    return S_OK;
}

HRESULT CKbdInputMethod::SetIMMActiveContext(HWND, BOOL, DWORD, DWORD, DWORD) { return S_OK; }
