#pragma once
// Dialogs: windows made from dialog templates (resources of type RT_DIALOG, or a template
// in memory), laid out in dialog units, run modally or modeless, with the dialog manager
// (tab order, the default push button, Enter and Escape) and the item helpers.
//
// Dialog units: a horizontal unit is a quarter of the template font's average character
// width, a vertical one an eighth of its height, the font taken at the screen's scale
// (8 points are 11 pixels at scale 1, 22 at scale 2). The dialog faces ("MS Shell Dlg",
// "MS Sans Serif", Tahoma) are drawn with a condensed face whose units are 6 x 13 pixels at
// 8 points, so a template 160 units wide fills a 240-pixel screen.
//
// The dialog procedure protocol: TRUE means the message was handled (the result is the
// window's DWLP_MSGRESULT, or the returned value for WM_INITDIALOG, WM_CTLCOLOR* and
// WM_QUERYDRAGICON), FALSE means the dialog's default handling runs. Messages sent before
// WM_INITDIALOG reach the procedure too; the dialog is shown after WM_INITDIALOG, even when
// the procedure returns -1. A modal loop ends at EndDialog, also from WM_INITDIALOG (the
// dialog is then never shown); modal loops nest, each disabling its owner while it runs
// and sending the owner WM_ENTERIDLE whenever its queue is empty.
//
// Threading: a dialog belongs to the thread that made it; EndDialog and the item helpers
// may be called from any thread (they send to it).

#include "platform/user/Controls.h"
#include "platform/user/Screen.h"

struct QxDialogTemplate; // the bytes of a dialog template in memory
using DLGTEMPLATE = QxDialogTemplate;
using LPCDLGTEMPLATE = const DLGTEMPLATE*;
using LPCDLGTEMPLATEW = LPCDLGTEMPLATE;

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// ---- Dialog styles ----
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;

// ---- The dialog's extra window bytes ----
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC));
constexpr int DLGWINDOWEXTRA = DWLP_USER + static_cast<int>(sizeof(LONG_PTR)) + static_cast<int>(sizeof(void*));

// ---- Dialog messages ----
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B; // high word of DM_GETDEFID's answer
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr WPARAM MSGF_DIALOGBOX = 0;
constexpr WPARAM MSGF_MESSAGEBOX = 1;
constexpr WPARAM MSGF_MENU = 2;

// ---- Making dialogs ----
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam);
inline HWND CreateDialogParam(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam)
{
    return CreateDialogParamW(instance, templateName, parent, proc, initParam);
}
inline HWND CreateDialog(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc)
{
    return CreateDialogParamW(instance, templateName, parent, proc, 0);
}
inline HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                      LPARAM initParam)
{
    return CreateDialogIndirectParamW(instance, dialogTemplate, parent, proc, initParam);
}
// Runs the dialog modally; the value given to EndDialog, or -1 when the template is missing
// or the dialog could not be made.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam);
inline INT_PTR DialogBoxParam(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam)
{
    return DialogBoxParamW(instance, templateName, parent, proc, initParam);
}
inline INT_PTR DialogBox(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc)
{
    return DialogBoxParamW(instance, templateName, parent, proc, 0);
}
inline INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                      LPARAM initParam)
{
    return DialogBoxIndirectParamW(instance, dialogTemplate, parent, proc, initParam);
}
BOOL EndDialog(HWND dialog, INT_PTR result);
// The default handling of a dialog (what DLGPROC's FALSE leads to); for a class that
// registers its own procedure over the dialog class.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProcW(dialog, message, wParam, lParam);
}

// ---- Dialog units ----
// Turns a rectangle of dialog units into pixels of the dialog.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the system's dialog font: width in the low word, height in the high.
LONG GetDialogBaseUnits();

// ---- The dialog manager ----
// Handles a message for the dialog when it is one of its keys: Tab and Shift+Tab move
// along the WS_TABSTOP items, the arrows inside a WS_GROUP group, Enter sends WM_COMMAND
// of the default push button (IDOK without one), Escape WM_COMMAND IDCANCEL, each with
// HIWORD 0 unless a control asked for the key (WM_GETDLGCODE). TRUE when it took msg.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
inline BOOL IsDialogMessage(HWND dialog, LPMSG msg) { return IsDialogMessageW(dialog, msg); }
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---- Items ----
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int count);
inline BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) { return SetDlgItemTextW(dialog, id, text); }
inline UINT GetDlgItemText(HWND dialog, int id, LPWSTR text, int count)
{
    return GetDlgItemTextW(dialog, id, text, count);
}
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks last among first .. last with check and clears the others.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// ---- Message boxes ----
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A pop-up centred on the screen with the icon, the text (wrapped) and the buttons of
// type, run modally on the calling thread (any thread, with or without an owner); the
// owner is disabled while it shows. The answer is the id of the button tapped, or of the
// key: Enter the default button, Escape IDCANCEL (IDNO for MB_YESNO, IDOK for MB_OK).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return MessageBoxW(owner, text, caption, type);
}
// The class name of a message box's window, for tests and tools that look for one.
inline constexpr WCHAR kMessageBoxClass[] = u"QxMessageBox";
