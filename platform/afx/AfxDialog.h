#pragma once
// CDialog: a dialog of a template of the framework's resource module (AfxGetResourceHandle),
// run modally (DoModal) or modeless (Create), and the data exchange that binds its items
// to members (DDX_Control subclasses an item with a member's class; DDX_Text moves text).
//
// DoModal runs the framework's modal loop on the calling thread: each message is first
// offered to PreTranslateMessage of its window and that window's parents up to the
// top-level window (a dialog's own PreTranslateMessage gives it to the dialog manager),
// then dispatched; when the queue is empty the owner gets WM_ENTERIDLE (MSGF_DIALOGBOX)
// and the application's OnIdle runs. A dialog without a parent is owned by the main
// window, unless it is the main window. The loop ends at EndDialog, which may come from
// any handler (also from OnInitDialog: the dialog is then never shown); DoModal returns its
// value, or -1 when the template is missing.
//
// WM_INITDIALOG calls OnInitDialog, whose default binds the items (UpdateData(FALSE)) and
// returns TRUE; an answer of -1 counts as TRUE. IDOK calls OnOK (UpdateData(TRUE), then
// EndDialog(IDOK)) and IDCANCEL OnCancel (EndDialog(IDCANCEL)).
#include "platform/afx/AfxWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Subclasses item id with control unless control already has a window.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    // A modeless dialog of the template (templateId 0: the constructor's).
    using CWnd::Create;
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The procedure the framework gives the window system for its dialogs.
    static INT_PTR FrameworkDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    LPCWSTR m_lpszTemplateName = nullptr;
    // A template in memory, used instead of the named one when set.
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    bool modalEnded_ = false;
    int modalResult_ = -1;
    bool inModalLoop_ = false;
    HWND MakeWindow(HWND parent);
};
