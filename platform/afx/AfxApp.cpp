// The application object, the framework's entry and message loops, worker threads, the
// resource handle and the single-instance guard.

#include "platform/afx/AfxApp.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/NamedObjects.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Time.h"
#include "platform/resources/ResourceLoader.h"

#include <atomic>
#include <cassert>
#include <string>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

CWinApp* gApp = nullptr;
std::atomic<HINSTANCE> gResources{nullptr};
// The CWinThread of the calling worker thread (the application on the interface thread).
thread_local CWinThread* gThread = nullptr;

} // namespace

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        CloseHandle(m_hThread);
}

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return m_quitCode; }

BOOL CWinThread::OnIdle(LONG count)
{
    if (count == 0)
        AfxDeleteTempObjects();
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) { return AfxPreTranslateAlongParents(msg); }

namespace {

// One pass of a framework loop: TRUE while it should go on, FALSE at WM_QUIT (m holds it).
bool PumpOne(MSG& m)
{
    if (!GetMessageW(&m, nullptr, 0, 0))
        return false;
    CWinThread* t = gThread;
    const BOOL taken = t != nullptr ? t->PreTranslateMessage(&m) : AfxPreTranslateAlongParents(&m);
    if (!taken) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return true;
}

void RunIdle()
{
    CWinThread* t = gThread;
    MSG m;
    for (LONG count = 0; !PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE); ++count) {
        const BOOL more = t != nullptr ? t->OnIdle(count) : (AfxDeleteTempObjects(), FALSE);
        if (!more)
            break;
    }
}

} // namespace

int CWinThread::Run()
{
    MSG m{};
    for (;;) {
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE))
            RunIdle();
        if (!PumpOne(m))
            break;
    }
    m_quitCode = static_cast<int>(m.wParam);
    return ExitInstance();
}

BOOL AfxRunModalLoopFn(bool (*ended)(void*), void* context, HWND owner, HWND window)
{
    bool idleDone = false;
    while (!ended(context)) {
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE) && !idleDone) {
            idleDone = true;
            if (owner != nullptr)
                SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(window));
            RunIdle();
            continue;
        }
        if (!PumpOne(m)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return FALSE;
        }
        idleDone = false;
    }
    return TRUE;
}

CWinApp::CWinApp(LPCWSTR appName)
{
    assert(gApp == nullptr && "one application object per program");
    gApp = this;
    gThread = this;
    m_hInstance = GetModuleHandleW(nullptr);
    HINSTANCE expected = nullptr;
    gResources.compare_exchange_strong(expected, m_hInstance);
    m_lpCmdLine = GetCommandLineW();
    if (appName != nullptr) {
        appName_ = appName;
    } else if (!appName_.LoadString(AFX_IDS_APP_TITLE)) {
        WCHAR path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        appName_ = DeviceBaseName(path).c_str();
        if (const int dot = appName_.ReverseFind(u'.'); dot > 0)
            appName_ = appName_.Left(dot);
    }
    m_pszAppName = appName_;
    m_nThreadID = GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    if (gApp == this)
        gApp = nullptr;
    if (gThread == this)
        gThread = nullptr;
}

CWinApp* AfxGetApp() { return gApp; }

CWnd* AfxGetMainWnd()
{
    if (gThread != nullptr && gThread->m_pMainWnd != nullptr)
        return gThread->m_pMainWnd;
    return gApp != nullptr ? gApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return gApp != nullptr ? gApp->m_hInstance : GetModuleHandleW(nullptr); }

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE h = gResources.load();
    return h != nullptr ? h : GetModuleHandleW(nullptr);
}

void AfxSetResourceHandle(HINSTANCE resources) { gResources.store(resources); }

namespace {

struct GuardSearch {
    std::u16string program;
    DWORD self;
    HWND found = nullptr;
};

BOOL FindOtherInstance(HWND hwnd, LPARAM lParam)
{
    auto* s = reinterpret_cast<GuardSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == 0 || pid == s->self)
        return TRUE;
    WCHAR path[MAX_PATH] = {};
    if (GetProcessImagePathW(pid, path, MAX_PATH) == 0)
        return TRUE;
    if (DeviceNamesEqual(path, s->program)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL AfxCheckRunningInstance()
{
    WCHAR path[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0)
        return TRUE;
    std::u16string name(path);
    for (char16_t& c : name)
        if (c == u'\\')
            c = u'/';
    // The handle stays open for the life of the process: its existence is the guard.
    static HANDLE guard = nullptr;
    guard = CreateMutexW(nullptr, FALSE, name.c_str());
    if (guard == nullptr || GetLastError() != ERROR_ALREADY_EXISTS)
        return TRUE;
    GuardSearch search{path, GetCurrentProcessId()};
    for (int attempt = 0; attempt < 40; ++attempt) {
        EnumWindows(&FindOtherInstance, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            SetForegroundWindow(search.found);
            return FALSE;
        }
        const int priority = GetThreadPriority(GetCurrentThread());
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
        Sleep(250);
        SetThreadPriority(GetCurrentThread(), priority);
    }
    return TRUE;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 1;
    gThread = app;
    app->m_nThreadID = GetCurrentThreadId();
    if (!AfxCheckRunningInstance())
        return 0;
    if (!app->InitInstance()) {
        if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

namespace {

struct ThreadStart {
    CWinThread* thread;
    AFX_THREADPROC proc;
    LPVOID param;
};

DWORD WorkerEntry(LPVOID p)
{
    ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    gThread = start.thread;
    const UINT code = start.proc(start.param);
    AfxDeleteTempObjects();
    gThread = nullptr;
    if (start.thread->m_bAutoDelete)
        delete start.thread;
    return code;
}

} // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           SECURITY_ATTRIBUTES* security)
{
    auto* thread = new CWinThread;
    auto* start = new ThreadStart{thread, proc, param};
    DWORD id = 0;
    // Started suspended so that the object is complete before the thread can free it.
    HANDLE h = CreateThread(security, stackSize, &WorkerEntry, start, CREATE_SUSPENDED, &id);
    if (h == nullptr) {
        delete start;
        delete thread;
        return nullptr;
    }
    thread->m_hThread = h;
    thread->m_nThreadID = id;
    SetThreadPriority(h, priority);
    if ((createFlags & CREATE_SUSPENDED) == 0)
        ResumeThread(h);
    return thread;
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    CWnd* main = AfxGetMainWnd();
    HWND owner = main != nullptr && main->m_hWnd != nullptr && ::IsWindowVisible(main->m_hWnd) ? main->m_hWnd : nullptr;
    CWinApp* app = AfxGetApp();
    return MessageBoxW(owner, text, app != nullptr ? app->m_pszAppName : u"", type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(textId);
    return AfxMessageBox(text, type, helpId);
}
