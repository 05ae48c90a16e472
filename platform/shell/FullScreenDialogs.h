#pragma once
// The handheld shell's full-screen dialogs and menu bars. A dialog initialised with
// SHIDIF_SIZEDLG or SHIDIF_SIZEDLGFULLSCREEN fills the visible desktop: from below the task
// bar to the top of the shown input panel, or to the bottom of the screen while the panel
// is hidden. It is fitted again, with its menu bar moved to its bottom, whenever the panel
// shows or hides (before SipShowIM returns) and when SHHandleWMSettingChange is called for
// a turned screen. SHIDIF_DONEBUTTON gives it the task bar's OK button, which sends IDOK
// with a nonzero high word.
//
// Threading: the table of full-screen dialogs is guarded by a lock; the windows themselves
// are used from their own thread, as every window is.

#include "platform/user/WinUser.h"

constexpr DWORD SHIDIM_FLAGS = 0x1;

constexpr DWORD SHIDIF_DONEBUTTON = 0x1;
constexpr DWORD SHIDIF_SIZEDLG = 0x2;
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x4;
constexpr DWORD SHIDIF_SIPDOWN = 0x8;

struct SHINITDLGINFO {
    DWORD dwMask;  // SHIDIM_FLAGS
    HWND hDlg;
    DWORD dwFlags; // SHIDIF_*
};

// FALSE for a missing record, a mask without SHIDIM_FLAGS or a window that is not one.
BOOL SHInitDialog(SHINITDLGINFO* info);

constexpr DWORD SHCMBF_EMPTYBAR = 0x1;
constexpr DWORD SHCMBF_HIDDEN = 0x2;
constexpr DWORD SHCMBF_HIDESIPBUTTON = 0x4;

struct SHMENUBARINFO {
    DWORD cbSize;        // sizeof(SHMENUBARINFO)
    HWND hwndParent;
    DWORD dwFlags;       // SHCMBF_*
    UINT nToolBarId;     // the menu bar template in hInstRes (without SHCMBF_EMPTYBAR)
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;         // out: the menu bar
    COLORREF clrBk;
};

// A menu bar at the bottom of the parent: empty, or the pop-ups of a menu template. With
// SHCMBF_HIDESIPBUTTON the task bar shows no input-panel button while the parent is active.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// Whether the window's menu bar hides the input-panel button.
bool InputPanelButtonHiddenFor(HWND window);

struct SHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
};

// For a full-screen dialog's WM_SETTINGCHANGE: fits it again after a change of the input
// panel (SPI_SETSIPINFO) or the screen (SETTINGCHANGE_RESET). TRUE when it was fitted.
BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info);

// For WM_ACTIVATE: keeps the activation state in info. Always TRUE.
BOOL SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info, DWORD flags);

// Fits every full-screen dialog of the process to the visible desktop now.
void FitFullScreenDialogs();
// Forgets the full-screen dialogs, menu bars and application keys: for tests, whose
// next device numbers its windows from the start again.
void ForgetFullScreenDialogs();

// Associates a hardware application key with the window that receives it. TRUE.
BOOL SHSetAppKeyWndAssoc(BYTE appKey, HWND window);
// The window associated with the key; null when there is none.
HWND AppKeyWindow(BYTE appKey);
