#pragma once
// The application and its threads.
//
// A program has exactly one application object (a CWinApp-derived global), constructed
// during static initialisation, before the framework's entry (AfxWinMain, called by the
// program's main) runs. The entry then: applies the single-instance guard (below), calls
// InitInstance; FALSE ends the program with ExitInstance's code, TRUE runs the message
// loop (Run) until WM_QUIT and then ends with ExitInstance's code (by default the quit
// code). The application object is destroyed at process exit.
//
// The single-instance guard: a mutex named after the program's handheld path with every
// "\" turned into "/". When it already exists, up to 40 times 250 ms apart (the thread at
// idle priority while it waits) the top-level windows are searched for one of another
// process running the same program file (paths compared without regard to case); the first
// found is brought to the foreground and the program ends before InitInstance. When none is
// found in that time, the program starts as usual.
//
// The resource handle (AfxGetResourceHandle) is the module the framework loads dialog
// templates, strings, menus, tool bars and bitmaps from; it starts as the program itself
// and is switched apart from the instance handle.
//
// Worker threads (AfxBeginThread) run a function; their CWinThread object is freed when
// the thread ends unless m_bAutoDelete is cleared first.
#include "platform/afx/AfxWnd.h"
#include "platform/kernel/Thread.h"


class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The thread's message loop: messages through PreTranslateMessage and dispatch, OnIdle
    // while the queue is empty, until WM_QUIT; ExitInstance's code.
    virtual int Run();
    // Called with 0, 1, 2, ... while the queue stays empty; TRUE asks for another call. The
    // default frees the thread's temporary window objects at 0 and asks no more.
    virtual BOOL OnIdle(LONG count);
    // Offers msg to its window and that window's parents up to the top-level window.
    virtual BOOL PreTranslateMessage(MSG* msg);

    CWnd* m_pMainWnd = nullptr;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    int m_quitCode = 0;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // appName null: the string resource 0xE000 of the program, else its file name.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    // The command line (GetCommandLineW), the program's name not included.
    LPCWSTR m_lpCmdLine = nullptr;

private:
    CString appName_;
    friend int AfxWinMain();
};

CWinApp* AfxGetApp();
// The application's main window, or that of the calling worker thread's CWinThread.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);

// The framework's entry: the guard, InitInstance, Run; the process's exit code.
int AfxWinMain();

// The guard alone: TRUE when the program should go on starting (no other instance, or
// none of its windows found in time); FALSE after bringing the running one to the front.
BOOL AfxCheckRunningInstance();

using AFX_THREADPROC = UINT (*)(LPVOID);
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, SECURITY_ATTRIBUTES* security = nullptr);

// A message box with the application's name as its caption, owned by the main window.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = 0);

// Runs the framework's loop on the calling thread until ended() is true or WM_QUIT comes
// (posted again for the outer loop; FALSE then). owner gets WM_ENTERIDLE(MSGF_DIALOGBOX,
// window) whenever the queue becomes empty.
BOOL AfxRunModalLoopFn(bool (*ended)(void*), void* context, HWND owner, HWND window);
template <typename Ended>
BOOL AfxRunModalLoop(Ended ended, HWND owner, HWND window)
{
    return AfxRunModalLoopFn([](void* c) { return (*static_cast<Ended*>(c))(); }, &ended, owner, window);
}

// The string resource id of the application's title.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
