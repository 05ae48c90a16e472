#pragma once
// CCmdTarget and CWnd: a window of the window system seen as an object of the framework.
//
// The handle map: each thread keeps which window handle belongs to which object. A
// permanent object is one that owns its window's messages (it made the window, or
// subclassed it): its window's procedure is the framework's, which hands every message to
// the object's WindowProc. FromHandle gives the permanent object of a handle, or else a
// temporary object made for it, which the thread frees at its next idle time (so a
// temporary pointer is good only while the current message is handled). A window of
// another thread is given a temporary object of the calling thread.
//
// A message reaches WindowProc, which offers it to OnWndMsg (the message map, see
// AfxMessageMap.h) and passes it on to DefWindowProc when no entry takes it; DefWindowProc
// calls the procedure the window had before it was subclassed ("the default handling").
// At WM_NCDESTROY the object lets go of its window and PostNcDestroy runs.
//
// Threading: an object is used on its window's thread; the handle map of a thread is that
// thread's alone.
#include "platform/afx/AfxMessageMap.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/user/Dialogs.h"

class CDataExchange;
class CFont;
class CMenu;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // The message map's root, for BEGIN_MESSAGE_MAP of the direct derivations.
    static const AfxMessageMap* GetThisMessageMap();
    virtual const AfxMessageMap* GetMessageMap() const;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
    DECLARE_MESSAGE_MAP()
public:
    CWnd() = default;
    // Destroys the window when the object still owns one.
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // ---- The handle map ----
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Ties the object to a window without subclassing it; Detach unties it.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Makes the window's messages the object's: its procedure becomes the framework's and the
    // one it had becomes the default handling. PreSubclassWindow runs first.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // ---- Creation ----
    // A window of a class (null: the framework's plain window class) as a child of parent;
    // the object gets the window's messages from the first one on when the class is the
    // framework's, and from the return of CreateWindowEx on for any other class.
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        void* createParam = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* createParam = nullptr);
    virtual BOOL DestroyWindow();

    // ---- Messages ----
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when the message was taken before dispatch; the framework's loops call it for the
    // window the message is for and its parents up to the top-level window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification of this control reflected from its parent; TRUE when taken.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Default handling of the message being handled now.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // ---- Data exchange ----
    virtual void DoDataExchange(CDataExchange* dx);
    // FALSE: the members to the controls; TRUE: the controls to the members.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // ---- The window ----
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetWindowText(LPCWSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCWSTR text);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    BOOL SetForegroundWindow();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    void SetCapture();

    // The window-procedure entry of every framework window.
    static LRESULT FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Before the object takes over a window's messages (subclassing or creation).
    virtual void PreSubclassWindow();
    // After WM_NCDESTROY, once the object has let go of its window.
    virtual void PostNcDestroy();
    // For CREATESTRUCT adjustments before the window is made.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    WNDPROC* GetSuperWndProcAddr() { return &super_; }

    WNDPROC super_ = nullptr; // the default handling: the procedure before subclassing

private:
    friend class CDialog;
    const MSG* current_ = nullptr; // the message being handled, for Default()
    bool permanent_ = false;
    BOOL Dispatch(const AfxMessageEntry& e, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    const AfxMessageEntry* FindEntry(UINT message, UINT code, UINT id) const;
    void TakeOver(HWND hwnd, WNDPROC previous);
};

// Walks the window of msg and its parents up to its top-level window, offering msg to
// each one's permanent object; TRUE when one took it.
BOOL AfxPreTranslateAlongParents(MSG* msg);

// The thread's temporary objects are freed (at idle time).
void AfxDeleteTempObjects();

// The framework's plain window class (with CS_DBLCLKS), registered on first use.
LPCWSTR AfxPlainWindowClass();
