// A small dialog application built on the framework, started by the framework tests. It
// runs from its application object: InitInstance runs the main dialog of its template,
// whose items are subclassed with classes of their own, and plays a script on the
// framework's idle time, printing what it sees as "name=value" lines. The command line is
// the folder for the screen pictures, or "hold" to show the dialog and wait. It exits with 40 plus the main dialog's result.

#include "platform/afx/AfxApp.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxDialog.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"

#include "../resources/SampleAppIds.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_APP_ENTRY_CHANGED = 0x0401;
constexpr UINT WM_APP_LIST_TAP = 0x0403;
constexpr UINT WM_APP_WORK_DONE = 0x0410;

void Say(const std::string& name, const std::string& value)
{
    std::printf("%s=%s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}

std::string Narrow(LPCWSTR text) { return Utf16ToUtf8(text == nullptr ? u"" : text); }

void TapOn(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    InjectTap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// An edit that tells its owner of every change itself (a reflected EN_CHANGE).
class CEntryEdit : public CEdit {
    DECLARE_DYNAMIC(CEntryEdit)
    DECLARE_MESSAGE_MAP()
    void OnChange() { GetParent()->PostMessage(WM_APP_ENTRY_CHANGED); }
};
IMPLEMENT_DYNAMIC(CEntryEdit, CEdit)
BEGIN_MESSAGE_MAP(CEntryEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

// A list that reports a changed selection as its own message to its owner.
class CTapList : public CListBox {
    DECLARE_DYNAMIC(CTapList)
    DECLARE_MESSAGE_MAP()
    void OnSelChange() { GetParent()->PostMessage(WM_APP_LIST_TAP, static_cast<WPARAM>(GetCurSel())); }
};
IMPLEMENT_DYNAMIC(CTapList, CListBox)
BEGIN_MESSAGE_MAP(CTapList, CListBox)
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

class CInnerDlg : public CDialog {
public:
    CInnerDlg() : CDialog(IDD_SAMPLE_INNER) {}
};

class CSampleDlg : public CDialog {
    DECLARE_DYNAMIC(CSampleDlg)
    DECLARE_MESSAGE_MAP()
public:
    CSampleDlg() : CDialog(IDD_SAMPLE_MAIN) {}
    CEntryEdit word;
    CTapList list;
    int entryChanges = 0;
    int listTaps = 0;
    int lastTapRow = -1;
    int parentSelChanges = 0;
    UINT mode = 0;
    INT_PTR innerResult = 0;
    int workResult = 0;
    bool workOnOtherThread = false;
    HMODULE language = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_WORD, word);
        DDX_Control(dx, IDC_LIST, list);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (LPCWSTR w : {u"Apfel", u"Birne", u"Kirsche"})
            list.AddString(w);
        CheckRadioButton(m_hWnd, IDC_MODE_A, IDC_MODE_B, IDC_MODE_A);
        // Below the task bar, as a program's full-screen dialog stands.
        CRect r;
        GetWindowRect(&r);
        const RECT work = GetScreenLayout().workArea;
        SetWindowPos(nullptr, r.left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    LRESULT OnEntryChanged(WPARAM, LPARAM)
    {
        ++entryChanges;
        return 0;
    }
    LRESULT OnListTap(WPARAM row, LPARAM)
    {
        ++listTaps;
        lastTapRow = static_cast<int>(row);
        return 0;
    }
    void OnParentSelChange() { ++parentSelChanges; }
    void OnMode(UINT id) { mode = id; }
    void OnInner()
    {
        CInnerDlg inner;
        innerResult = inner.DoModal();
    }
    static UINT Work(LPVOID param)
    {
        auto* self = static_cast<CSampleDlg*>(param);
        self->PostMessage(WM_APP_WORK_DONE, 42, static_cast<LPARAM>(GetCurrentThreadId()));
        return 0;
    }
    void OnWorker() { AfxBeginThread(&Work, this); }
    LRESULT OnWorkDone(WPARAM value, LPARAM threadId)
    {
        workResult = static_cast<int>(value);
        workOnOtherThread = static_cast<DWORD>(threadId) != GetCurrentThreadId();
        return 0;
    }
    void OnLanguage()
    {
        language = LoadLibraryW(u"afx_sample_language.dll");
        if (language != nullptr)
            AfxSetResourceHandle(language);
        CString greeting;
        greeting.LoadString(IDS_GREETING);
        SetDlgItemText(IDC_STATUS, greeting);
    }
};
IMPLEMENT_DYNAMIC(CSampleDlg, CDialog)
BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
    ON_MESSAGE(WM_APP_ENTRY_CHANGED, OnEntryChanged)
    ON_MESSAGE(WM_APP_LIST_TAP, OnListTap)
    ON_MESSAGE(WM_APP_WORK_DONE, OnWorkDone)
    ON_LBN_SELCHANGE(IDC_LIST, OnParentSelChange)
    ON_COMMAND_RANGE(IDC_MODE_A, IDC_MODE_B, OnMode)
    ON_COMMAND(IDC_INNER, OnInner)
    ON_COMMAND(IDC_WORKER, OnWorker)
    ON_COMMAND(IDC_LANGUAGE, OnLanguage)
END_MESSAGE_MAP()

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        Say("init", "1");
        pictures_ = Narrow(m_lpCmdLine);
        // "hold": the dialog only stays up (for the single-instance tests).
        if (pictures_ == "hold")
            steps_ = {[] {
                Say("ready", "1");
                return true;
            }};
        else
            Script();
        CSampleDlg dlg;
        dialog_ = &dlg;
        m_pMainWnd = &dlg;
        result_ = dlg.DoModal();
        Say("main_result", std::to_string(result_));
        m_pMainWnd = nullptr;
        dialog_ = nullptr;
        return FALSE;
    }
    int ExitInstance() override { return 40 + static_cast<int>(result_); }

    // One step of the script each time the framework's loop goes idle; a step that
    // returns false is tried again at the next idle time.
    BOOL OnIdle(LONG count) override
    {
        CWinApp::OnIdle(count);
        if (count == 0 && next_ < steps_.size() && steps_[next_]())
            ++next_;
        return FALSE;
    }

private:
    CSampleDlg* dialog_ = nullptr;
    INT_PTR result_ = -1;
    std::string pictures_;
    std::vector<std::function<bool()>> steps_;
    size_t next_ = 0;

    HWND Item(int id) const { return GetDlgItem(dialog_->m_hWnd, id); }
    void Picture(const std::string& name)
    {
        if (pictures_.empty())
            return;
        const std::string path =
            pictures_ + "/" + name + "-scale" + std::to_string(GetScreenLayout().scale) + ".png";
        Say("picture", SaveSurfaceAsPng(CaptureScreen(), path) ? path : "failed");
    }

    void Script()
    {
        steps_ = {
            [this] {
                Say("app_title", Narrow(m_pszAppName));
                Say("main_class", dialog_->GetRuntimeClass()->m_lpszClassName);
                Say("main_is_dialog", dialog_->IsKindOf(RUNTIME_CLASS(CDialog)) ? "1" : "0");
                CWnd* listObject = CWnd::FromHandle(Item(IDC_LIST));
                Say("list_is_permanent", listObject == &dialog_->list ? "1" : "0");
                Say("list_class", listObject->GetRuntimeClass()->m_lpszClassName);
                Say("main_wnd", AfxGetMainWnd() == dialog_ ? "1" : "0");
                TapOn(Item(IDC_WORD));
                InjectText(u"ab");
                return true;
            },
            [this] {
                Say("entry_changes", std::to_string(dialog_->entryChanges));
                RECT r{};
                dialog_->list.GetItemRect(1, &r);
                POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                ClientToScreen(dialog_->list.m_hWnd, &p);
                InjectTap(p.x, p.y);
                return true;
            },
            [this] {
                Say("list_taps", std::to_string(dialog_->listTaps));
                Say("list_row", std::to_string(dialog_->lastTapRow));
                Say("parent_selchange", std::to_string(dialog_->parentSelChanges));
                TapOn(Item(IDC_MODE_B));
                return true;
            },
            [this] {
                Say("mode", std::to_string(dialog_->mode));
                Picture("sample-main");
                TapOn(Item(IDC_INNER));
                return true;
            },
            [this] {
                // Inside the inner dialog's loop now.
                HWND inner = GetActiveWindow();
                WCHAR caption[64] = {};
                GetWindowTextW(inner, caption, 64);
                Say("inner_caption", Narrow(caption));
                Say("main_enabled_under_inner", IsWindowEnabled(dialog_->m_hWnd) ? "1" : "0");
                Picture("sample-inner");
                InjectKey(VK_RETURN);
                return true;
            },
            [this] {
                Say("inner_result", std::to_string(dialog_->innerResult));
                TapOn(Item(IDC_WORKER));
                return true;
            },
            [this] {
                if (dialog_->workResult == 0)
                    return false;
                Say("worker", std::to_string(dialog_->workResult));
                Say("worker_other_thread", dialog_->workOnOtherThread ? "1" : "0");
                TapOn(Item(IDC_LANGUAGE));
                return true;
            },
            [this] {
                WCHAR text[64] = {};
                GetDlgItemTextW(dialog_->m_hWnd, IDC_STATUS, text, 64);
                Say("greeting", Narrow(text));
                TapOn(Item(IDC_INNER));
                return true;
            },
            [this] {
                WCHAR caption[64] = {};
                GetWindowTextW(GetActiveWindow(), caption, 64);
                Say("inner_caption", Narrow(caption));
                InjectKey(VK_ESCAPE);
                return true;
            },
            [this] {
                Say("inner_result", std::to_string(dialog_->innerResult));
                InjectKey(VK_ESCAPE);
                return true;
            },
        };
    }
};

CSampleApp theApp;

} // namespace
