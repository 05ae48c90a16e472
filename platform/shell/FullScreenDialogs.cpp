#include "platform/shell/FullScreenDialogs.h"

#include "platform/shell/InputPanel.h"
#include "platform/user/CommandBar.h"
#include "platform/user/Screen.h"

#include <map>
#include <set>
#include <mutex>

namespace {

struct ShellTables {
    std::mutex lock;
    std::map<HWND, HWND> fullScreen;  // dialog → its menu bar (null: none)
    std::map<HWND, HWND> menuBars;    // parent → its menu bar
    std::map<BYTE, HWND> appKeys;
    std::set<HWND> noPanelButton;     // parents whose menu bar hides the input-panel button
};

ShellTables& Tables()
{
    static ShellTables* tables = new ShellTables;  // lives through static destruction
    return *tables;
}

RECT VisibleDesktop()
{
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    if (SipGetInfo(&info))
        return info.rcVisibleDesktop;
    return GetScreenLayout().workArea;
}

void PlaceMenuBar(HWND parent, HWND bar)
{
    if (bar == nullptr || !IsWindow(bar))
        return;
    RECT c{};
    GetClientRect(parent, &c);
    const int h = CommandBar_Height(bar);
    SetWindowPos(bar, nullptr, 0, c.bottom - h, c.right, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Fit(HWND dialog, HWND bar)
{
    const RECT r = VisibleDesktop();
    SetWindowPos(dialog, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceMenuBar(dialog, bar);
}

// The dialog's menu bar when it is a full-screen dialog; false when it is not.
bool FullScreenBar(HWND dialog, HWND* bar)
{
    ShellTables& t = Tables();
    std::lock_guard guard(t.lock);
    auto it = t.fullScreen.find(dialog);
    if (it == t.fullScreen.end())
        return false;
    auto mb = t.menuBars.find(dialog);
    *bar = mb != t.menuBars.end() ? mb->second : nullptr;
    return true;
}

} // namespace

BOOL SHInitDialog(SHINITDLGINFO* info)
{
    if (info == nullptr || (info->dwMask & SHIDIM_FLAGS) == 0 || !IsWindow(info->hDlg))
        return FALSE;
    HWND dialog = info->hDlg;
    if (info->dwFlags & SHIDIF_DONEBUTTON)
        SetWindowLongW(dialog, GWL_EXSTYLE, static_cast<LONG>(GetWindowLongW(dialog, GWL_EXSTYLE) | WS_EX_CAPTIONOKBTN));
    if (info->dwFlags & SHIDIF_SIPDOWN)
        SipShowIM(SIPF_OFF);
    if (info->dwFlags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN)) {
        // The task bar shows the title: the dialog keeps no caption or frame of its own.
        const LONG style = GetWindowLongW(dialog, GWL_STYLE);
        SetWindowLongW(dialog, GWL_STYLE, static_cast<LONG>(style & ~(WS_CAPTION | WS_DLGFRAME | WS_BORDER)));
        HWND bar = nullptr;
        {
            ShellTables& t = Tables();
            std::lock_guard guard(t.lock);
            t.fullScreen[dialog] = dialog;
            auto mb = t.menuBars.find(dialog);
            bar = mb != t.menuBars.end() ? mb->second : nullptr;
        }
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        Fit(dialog, bar);
    }
    return TRUE;
}

BOOL SHCreateMenuBar(SHMENUBARINFO* info)
{
    if (info == nullptr || info->cbSize != sizeof(SHMENUBARINFO) || !IsWindow(info->hwndParent))
        return FALSE;
    info->hwndMB = nullptr;
    HWND bar = CommandBar_Create(info->hInstRes, info->hwndParent, 0);
    if (bar == nullptr)
        return FALSE;
    if ((info->dwFlags & SHCMBF_EMPTYBAR) == 0 && info->nToolBarId != 0 &&
        !CommandBar_InsertMenubar(bar, info->hInstRes, static_cast<WORD>(info->nToolBarId), 0)) {
        DestroyWindow(bar);
        return FALSE;
    }
    if (info->dwFlags & SHCMBF_HIDDEN)
        ShowWindow(bar, SW_HIDE);
    {
        ShellTables& t = Tables();
        std::lock_guard guard(t.lock);
        t.menuBars[info->hwndParent] = bar;
        if (info->dwFlags & SHCMBF_HIDESIPBUTTON)
            t.noPanelButton.insert(info->hwndParent);
        else
            t.noPanelButton.erase(info->hwndParent);
    }
    InvalidateRect(GetTaskBarWindow(), nullptr, FALSE);
    info->hwndMB = bar;
    return TRUE;
}

bool InputPanelButtonHiddenFor(HWND window)
{
    ShellTables& t = Tables();
    std::lock_guard guard(t.lock);
    return window != nullptr && t.noPanelButton.count(window) != 0;
}

BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM, SHACTIVATEINFO*)
{
    if (wParam != SPI_SETSIPINFO && wParam != SETTINGCHANGE_RESET)
        return FALSE;
    HWND bar = nullptr;
    if (!IsWindow(hwnd) || !FullScreenBar(hwnd, &bar))
        return FALSE;
    Fit(hwnd, bar);
    return TRUE;
}

BOOL SHHandleWMActivate(HWND, WPARAM wParam, LPARAM, SHACTIVATEINFO* info, DWORD)
{
    if (info != nullptr)
        info->fActive = LOWORD(wParam) != WA_INACTIVE ? 1 : 0;
    return TRUE;
}

void FitFullScreenDialogs()
{
    std::map<HWND, HWND> dialogs;
    {
        ShellTables& t = Tables();
        std::lock_guard guard(t.lock);
        for (auto it = t.fullScreen.begin(); it != t.fullScreen.end();) {
            if (!IsWindow(it->first)) {
                t.menuBars.erase(it->first);
                it = t.fullScreen.erase(it);
                continue;
            }
            auto mb = t.menuBars.find(it->first);
            dialogs[it->first] = mb != t.menuBars.end() ? mb->second : nullptr;
            ++it;
        }
    }
    for (const auto& [dialog, bar] : dialogs)
        Fit(dialog, bar);
}

void ForgetFullScreenDialogs()
{
    ShellTables& t = Tables();
    std::lock_guard guard(t.lock);
    t.fullScreen.clear();
    t.menuBars.clear();
    t.appKeys.clear();
    t.noPanelButton.clear();
}

BOOL SHSetAppKeyWndAssoc(BYTE appKey, HWND window)
{
    ShellTables& t = Tables();
    std::lock_guard guard(t.lock);
    t.appKeys[appKey] = window;
    return TRUE;
}

HWND AppKeyWindow(BYTE appKey)
{
    ShellTables& t = Tables();
    std::lock_guard guard(t.lock);
    auto it = t.appKeys.find(appKey);
    return it != t.appKeys.end() ? it->second : nullptr;
}
