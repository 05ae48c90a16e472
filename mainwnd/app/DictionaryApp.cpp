// The application object's construction, single-instance test and instance start.

#include "mainwnd/app/DictionaryApp.h"

#include "mainwnd/dialog/DictionaryDlg.h"
#include "mainwnd/dialog/MainWindowIds.h"
#include "platform/kernel/Process.h"
#include "platform/user/WinUser.h"

#include <vector>

CDictionaryApp::CDictionaryApp() : CWinApp(nullptr)
{
    settings.Load();
    related.Load();
    firstInstance = CheckSingleInstance() ? 1 : 0;
}

CDictionaryApp::~CDictionaryApp() = default;

std::u16string CDictionaryApp::RequestWindowTitle(const CAppSettings& s)
{
    return u"QX" + s.GetLanguageCode(TRUE) + s.GetLanguageCode(FALSE);
}

void CDictionaryApp::SendRequest(HWND requestWindow, const std::u16string& text)
{
    // A zero-filled copy with room for the terminator: the receiver reads up to the first
    // zero unit within cbData.
    std::vector<WCHAR> buffer(text.size() + 1, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    COPYDATASTRUCT request{};
    request.dwData = COPYDATA_REQUEST;
    request.cbData = static_cast<DWORD>(buffer.size() * sizeof(WCHAR));
    request.lpData = buffer.data();
    SendMessageW(requestWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&request));
}

BOOL CDictionaryApp::CheckSingleInstance()
{
    const WCHAR* commandLine = GetCommandLineW();
    const std::u16string text = commandLine != nullptr ? commandLine : u"";
    const std::u16string title = RequestWindowTitle(settings);
    HWND running = FindWindowW(nullptr, title.c_str());
    if (running == nullptr)
        return TRUE;
    SendRequest(running, text);
    return FALSE;
}

BOOL CDictionaryApp::InitInstance()
{
    if (!firstInstance)
        return FALSE;
    // Without a language pair there is nothing to open: the product file's problem is
    // shown as it stands.
    if (!settings.GetProductFileProblem().empty()) {
        MessageBoxW(nullptr, settings.GetProductFileProblem().c_str(), CAppSettings::GetProductTitle().c_str(),
                    MB_OK | MB_ICONSTOP);
        dialogResult = CDictionaryDlg::kDataSetMissing;
        return FALSE;
    }
    CDictionaryDlg dialog(&settings, &related, nullptr);
    m_pMainWnd = &dialog;
    dialog.SetCommandLine(CString(m_lpCmdLine != nullptr ? m_lpCmdLine : u""));
    dialogResult = dialog.DoModal();
    m_pMainWnd = nullptr;
    // No template: the skin module was not found; the search tells what it looked for.
    if (dialogResult == -1 && !dialog.modules.Problem().empty()) {
        if (dialog.splashWindow != nullptr)
            ShowWindow(dialog.splashWindow, SW_HIDE);
        MessageBoxW(nullptr, dialog.modules.Problem().c_str(), CAppSettings::GetProductTitle().c_str(),
                    MB_OK | MB_ICONSTOP);
        dialogResult = CDictionaryDlg::kDataSetMissing;
    }
    return FALSE;
}

int CDictionaryApp::ExitInstance()
{
    return dialogResult == CDictionaryDlg::kDataSetMissing ? CDictionaryDlg::kDataSetMissing : 0;
}
