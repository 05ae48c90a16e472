// CDialog: making the dialog from its template, the framework's modal loop, and data exchange.

#include "platform/afx/AfxDialog.h"

#include "platform/afx/AfxApp.h"
#include "platform/resources/ResourceTypes.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

namespace {

// The dialog object whose window the window system is making on this thread.
thread_local CDialog* gCreatingDialog = nullptr;

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

INT_PTR CDialog::FrameworkDialogProc(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // The dialog's first message ties it to its object; from then on its messages reach the
    // object through the framework's window procedure, whose default handling brings them
    // back here, where the window system's dialog handling takes them.
    if (CDialog* d = gCreatingDialog; d != nullptr && CWnd::FromHandlePermanent(hwnd) == nullptr) {
        gCreatingDialog = nullptr;
        d->SubclassWindow(hwnd);
    }
    return FALSE;
}

HWND CDialog::MakeWindow(HWND parent)
{
    CDialog* outer = gCreatingDialog;
    gCreatingDialog = this;
    HWND h = m_lpDialogTemplate != nullptr
                 ? CreateDialogIndirectParamW(AfxGetInstanceHandle(), m_lpDialogTemplate, parent, &FrameworkDialogProc, 0)
                 : CreateDialogParamW(AfxGetResourceHandle(), m_lpszTemplateName, parent, &FrameworkDialogProc, 0);
    if (gCreatingDialog == this)
        gCreatingDialog = outer;
    if (h == nullptr && m_hWnd != nullptr)
        Detach();
    return h;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (templateId != 0)
        m_lpszTemplateName = MAKEINTRESOURCEW(templateId);
    if (parent != nullptr)
        m_pParentWnd = parent;
    modalEnded_ = false;
    return MakeWindow(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr) != nullptr;
}

INT_PTR CDialog::DoModal()
{
    HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (parent == nullptr) {
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main != this && main->m_hWnd != nullptr)
            parent = main->m_hWnd;
    }
    // The owner is the top-level window of the parent.
    HWND owner = parent;
    while (owner != nullptr && (GetWindowLongW(owner, GWL_STYLE) & WS_CHILD) != 0)
        owner = ::GetParent(owner);
    modalEnded_ = false;
    modalResult_ = -1;
    inModalLoop_ = true;
    HWND h = MakeWindow(owner);
    if (h == nullptr) {
        inModalLoop_ = false;
        return -1;
    }
    const bool reenable = owner != nullptr && ::IsWindowEnabled(owner);
    if (!modalEnded_) {
        if (reenable)
            ::EnableWindow(owner, FALSE);
        ::ShowWindow(h, SW_SHOW);
        SetActiveWindow(h);
        AfxRunModalLoop([this, h] { return modalEnded_ || !::IsWindow(h); }, owner, h);
    }
    if (reenable)
        ::EnableWindow(owner, TRUE);
    if (::IsWindow(h)) {
        ::ShowWindow(h, SW_HIDE);
        ::DestroyWindow(h);
    }
    if (owner != nullptr && ::IsWindow(owner) && GetActiveWindow() == nullptr)
        SetActiveWindow(owner);
    inModalLoop_ = false;
    return modalResult_;
}

void CDialog::EndDialog(int result)
{
    modalResult_ = result;
    modalEnded_ = true;
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (m_hWnd == nullptr || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
        return FALSE;
    return IsDialogMessageW(m_hWnd, msg);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_INITDIALOG) {
        // The map may take WM_INITDIALOG itself; otherwise the virtual runs.
        if (CWnd::OnWndMsg(message, wParam, lParam, result))
            return TRUE;
        const BOOL r = OnInitDialog();
        *result = r == -1 ? TRUE : r;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code != 0 || (id != IDOK && id != IDCANCEL))
        return FALSE;
    // The OK and Cancel buttons (and Enter and Escape) end the dialog when nothing else did.
    if (id == IDOK)
        OnOK();
    else
        OnCancel();
    return TRUE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd != nullptr)
        return;
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (item == nullptr)
        return;
    if (dx->m_bSaveAndValidate)
        CWnd::FromHandle(item)->GetWindowText(value);
    else
        SetWindowTextW(item, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    HWND dialog = dx->m_pDlgWnd->m_hWnd;
    if (dx->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        const int v = static_cast<int>(GetDlgItemInt(dialog, id, &ok, TRUE));
        if (ok)
            value = v;
    } else {
        SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
    }
}
