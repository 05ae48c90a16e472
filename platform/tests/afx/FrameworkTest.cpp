// The framework inside one process: the handle map, subclassing and default handling,
// message maps with reflected notifications, the dialogs' modal loop with
// PreTranslateMessage along the parents, data exchange, run-time classes and worker threads.

#include "platform/afx/AfxApp.h"
#include "platform/afx/AfxCollections.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxDialog.h"

#include "../user/ControlTestSupport.h"

#include <atomic>

namespace {

constexpr UINT WM_APP_PING = 0x0420;

// A control that answers the long-press question itself, as the skinned controls do.
class CHoldButton : public CButton {
    DECLARE_DYNAMIC(CHoldButton)
    DECLARE_MESSAGE_MAP()
public:
    int holds = 0;
    int clicks = 0;
    void OnHold(NMHDR*, LRESULT* result)
    {
        ++holds;
        *result = 1;
    }
    void OnClicked() { ++clicks; }
};
IMPLEMENT_DYNAMIC(CHoldButton, CButton)
BEGIN_MESSAGE_MAP(CHoldButton, CButton)
    ON_NOTIFY_REFLECT(NM_TAPANDHOLD, OnHold)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// An edit that drops '.' and passes every other character to the edit's own handling.
class CNoDotEdit : public CEdit {
    DECLARE_MESSAGE_MAP()
public:
    bool presubclassed = false;
    void PreSubclassWindow() override { presubclassed = true; }
    void OnChar(UINT ch, UINT, UINT)
    {
        if (ch != u'.')
            Default();
    }
};
BEGIN_MESSAGE_MAP(CNoDotEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

// An owner-drawn list whose rows its own class draws.
class CDrawnList : public CListBox {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(item->itemID); }
};

class CSampleDialog : public CDialog {
    DECLARE_DYNAMIC(CSampleDialog)
    DECLARE_MESSAGE_MAP()
public:
    explicit CSampleDialog(CWnd* parent) : CDialog(IDD_SAMPLE, parent) {}
    CNoDotEdit name;
    CListBox words;
    CString nameText = u"Haus";
    int parentNotifies = 0;
    std::vector<UINT> commands;
    std::vector<UINT> ranged;
    std::vector<std::pair<HWND, UINT>> preTranslated;
    bool swallowEscape = false;
    int endInInit = 0;
    int pings = 0;
    std::function<void(CSampleDialog&)> onInit;
    std::function<void()> onPing;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_NAME, name);
        DDX_Control(dx, IDC_WORDS, words);
        DDX_Text(dx, IDC_NAME, nameText);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        if (endInInit != 0)
            EndDialog(endInInit);
        return -1;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_LBUTTONDOWN || msg->message == WM_KEYDOWN)
            preTranslated.emplace_back(msg->hwnd, msg->message);
        if (swallowEscape && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
            return TRUE;
        return CDialog::PreTranslateMessage(msg);
    }
    void OnNotifyHold(NMHDR*, LRESULT* result)
    {
        ++parentNotifies;
        *result = 0;
    }
    void OnOpen() { commands.push_back(ID_POPUP_OPEN); }
    void OnRange(UINT id) { ranged.push_back(id); }
    LRESULT OnPing(WPARAM w, LPARAM)
    {
        pings += static_cast<int>(w);
        if (onPing)
            onPing();
        return 7;
    }
};
IMPLEMENT_DYNAMIC(CSampleDialog, CDialog)
BEGIN_MESSAGE_MAP(CSampleDialog, CDialog)
    ON_NOTIFY(NM_TAPANDHOLD, IDC_RADIO_A, OnNotifyHold)
    ON_COMMAND(ID_POPUP_OPEN, OnOpen)
    ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_THIRD, OnRange)
    ON_MESSAGE(WM_APP_PING, OnPing)
END_MESSAGE_MAP()

// A window of the framework's own class that notes the thread a message reached it on.
class CPingTarget : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    DWORD seenOn = 0;
    LRESULT OnPing(WPARAM, LPARAM)
    {
        seenOn = GetCurrentThreadId();
        return 0;
    }
};
BEGIN_MESSAGE_MAP(CPingTarget, CWnd)
    ON_MESSAGE(WM_APP_PING, OnPing)
END_MESSAGE_MAP()

LRESULT SendHold(HWND parent, HWND control)
{
    NMHDR h{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), NM_TAPANDHOLD};
    return SendMessageW(parent, WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
}

class FrameworkTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        AfxSetResourceHandle(Module());
        MakeOwner();
    }
    void TearDown() override
    {
        AfxDeleteTempObjects();
        AfxSetResourceHandle(nullptr);
        ControlTest::TearDown();
    }
};

TEST_F(FrameworkTest, FromHandleGivesTemporaryObjectsUntilAWindowIsSubclassed)
{
    HWND plain = MakeChild(owner_, 5, RECT{0, 0, 20, 20});
    CWnd* first = CWnd::FromHandle(plain);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CWnd::FromHandle(plain), first);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    CWnd permanent;
    ASSERT_TRUE(permanent.SubclassWindow(plain));
    EXPECT_EQ(CWnd::FromHandle(plain), &permanent);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), &permanent);
    // A second object cannot take the same window.
    CWnd other;
    EXPECT_FALSE(other.SubclassWindow(plain));

    // Messages still reach the window's own procedure through the default handling.
    MessageLog::Get().Clear();
    SendMessageW(plain, WM_APP_PING, 3, 0);
    EXPECT_EQ(MessageLog::Get().Of(plain, {WM_APP_PING}).size(), 1u);

    // The window's end lets the object go.
    DestroyWindow(plain);
    EXPECT_EQ(permanent.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
}

TEST_F(FrameworkTest, RunTimeClassesKnowTheirNamesAndBases)
{
    CHoldButton button;
    EXPECT_STREQ(button.GetRuntimeClass()->m_lpszClassName, "CHoldButton");
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(button.IsKindOf(RUNTIME_CLASS(CEdit)));
    // A class without a record of its own reports its base's.
    CDrawnList list;
    EXPECT_STREQ(list.GetRuntimeClass()->m_lpszClassName, "CListBox");
    CToolBar bar;
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CToolBarCtrl)));
}

TEST_F(FrameworkTest, ADialogFromItsTemplateBindsItsItemsAndMapsItsMessages)
{
    CSampleDialog d(CWnd::FromHandle(owner_));
    CHoldButton check;
    INT_PTR pingAnswer = 0;
    LRESULT checkHold = -1, radioHold = -1, otherRadioHold = -1;
    d.onInit = [&](CSampleDialog& self) { check.SubclassDlgItem(IDC_CHECK, &self); };
    Then([&] {
        // Data exchange subclassed the items with the members' classes and filled the edit.
        EXPECT_EQ(CWnd::FromHandlePermanent(d.name.m_hWnd), &d.name);
        EXPECT_TRUE(d.name.presubclassed);
        EXPECT_EQ(TextOf(d.name.m_hWnd), u"Haus");
        // A reflected notification stays with the control that answers it...
        checkHold = SendHold(d.m_hWnd, check.m_hWnd);
        // ...and one no control takes reaches the dialog's own entry.
        radioHold = SendHold(d.m_hWnd, GetDlgItem(d.m_hWnd, IDC_RADIO_A));
        // An entry is for its own id only.
        otherRadioHold = SendHold(d.m_hWnd, GetDlgItem(d.m_hWnd, IDC_RADIO_B));
        // Commands from a menu or tool bar (code 0, no control) and a range.
        SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_POPUP_OPEN, 0), 0);
        SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_TOOL_SECOND, 0), 0);
        SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_TOOL_THIRD, 0), 0);
        SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_POPUP_SAVE, 0), 0);
        pingAnswer = SendMessageW(d.m_hWnd, WM_APP_PING, 2, 0);
        // The edit's own handling runs for every character but the one its class drops.
        d.name.SetSel(0, -1);
        d.name.SetFocus();
        InjectText(u"a.b");
    });
    Then([&] {
        TapOn(check.m_hWnd);
    });
    Then([&] {
        // Typed text comes back to the member through data exchange at OK.
        TapOn(GetDlgItem(d.m_hWnd, IDOK));
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(checkHold, 1);
    // The tap's pen-down asked about a long press too, and the check box answered again.
    EXPECT_EQ(check.holds, 2);
    EXPECT_EQ(radioHold, 0);
    EXPECT_EQ(otherRadioHold, 0);
    EXPECT_EQ(d.parentNotifies, 1);
    EXPECT_EQ(d.commands, (std::vector<UINT>{ID_POPUP_OPEN}));
    EXPECT_EQ(d.ranged, (std::vector<UINT>{ID_TOOL_SECOND, ID_TOOL_THIRD}));
    EXPECT_EQ(pingAnswer, 7);
    EXPECT_EQ(d.pings, 2);
    EXPECT_EQ(check.clicks, 1);
    EXPECT_EQ(std::u16string(d.nameText.View()), u"ab");
    EXPECT_EQ(d.m_hWnd, nullptr);
    EXPECT_EQ(d.name.m_hWnd, nullptr);
    // The owner is enabled again.
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(FrameworkTest, PreTranslateMessageSeesTheChildrensInputFirstAndCanKeepIt)
{
    CSampleDialog d(CWnd::FromHandle(owner_));
    d.swallowEscape = true;
    HWND edit = nullptr;
    Then([&] {
        edit = d.name.m_hWnd;
        TapOn(edit);
        InjectKey(VK_ESCAPE);
    });
    Then([&] {
        // Escape never reached the dialog manager: the dialog is still there.
        EXPECT_TRUE(IsWindowVisible(d.m_hWnd));
        d.swallowEscape = false;
        InjectKey(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    ASSERT_NE(edit, nullptr);
    ASSERT_GE(d.preTranslated.size(), 2u);
    EXPECT_EQ(d.preTranslated[0], std::make_pair(edit, WM_LBUTTONDOWN));
    EXPECT_EQ(d.preTranslated[1], std::make_pair(edit, WM_KEYDOWN));
}

TEST_F(FrameworkTest, ModalDialogsNestAndEndFromInitialisation)
{
    CSampleDialog outer(CWnd::FromHandle(owner_));
    INT_PTR innerResult = 0;
    bool outerDisabled = false;
    Then([&] {
        CSampleDialog inner(&outer);
        inner.onInit = [&](CSampleDialog& self) { self.PostMessage(WM_APP_PING); };
        inner.onPing = [&] {
            outerDisabled = !IsWindowEnabled(outer.m_hWnd);
            inner.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0));
        };
        innerResult = inner.DoModal();
        EXPECT_TRUE(IsWindowEnabled(outer.m_hWnd));
        outer.EndDialog(77);
    });
    EXPECT_EQ(outer.DoModal(), 77);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_TRUE(outerDisabled);

    // EndDialog in OnInitDialog: never shown, the value returned.
    CSampleDialog early(CWnd::FromHandle(owner_));
    early.endInInit = 5;
    EXPECT_EQ(early.DoModal(), 5);

    // A template the resource module does not have.
    CDialog missing(999u);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(FrameworkTest, OwnerDrawnRowsAreDrawnByTheListsOwnClass)
{
    CDrawnList list;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, RECT{0, 30, 200, 200}, nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, RECT{0, 0, 200, 100},
                            &parent, 9));
    list.AddString(u"one");
    list.AddString(u"two");
    UpdateWindow(parent.m_hWnd);
    Pump();
    UpdateWindow(list.m_hWnd);
    EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1}));
    parent.DestroyWindow();
    EXPECT_EQ(list.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, AWorkerThreadPostsBackToTheInterfaceThread)
{
    CPingTarget target;
    ASSERT_TRUE(target.CreateEx(0, nullptr, u"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    std::atomic<DWORD> workerId{0};
    struct Args {
        HWND hwnd;
        std::atomic<DWORD>* id;
    } args{target.m_hWnd, &workerId};
    CWinThread* t = AfxBeginThread(
        [](LPVOID p) -> UINT {
            auto* a = static_cast<Args*>(p);
            a->id->store(GetCurrentThreadId());
            PostMessageW(a->hwnd, WM_APP_PING, 0, 0);
            return 3;
        },
        &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    ResumeThread(t->m_hThread);
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(t->m_hThread, &code);
    EXPECT_EQ(code, 3u);
    Pump();
    EXPECT_EQ(target.seenOn, GetCurrentThreadId());
    EXPECT_NE(workerId.load(), GetCurrentThreadId());
    delete t;
    target.DestroyWindow();
}

TEST(CArrayTest, GrowsInsertsRemovesAndChecksIndices)
{
    CStringArray a;
    a.Add(u"b");
    a.InsertAt(0, u"a");
    a.Add(u"c");
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(std::u16string(a[1].View()), u"b");
    a.RemoveAt(0, 2);
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(std::u16string(a.GetAt(0).View()), u"c");
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a.InsertAt(5, u"x"), std::out_of_range);
    CArray<int, int> n;
    n.SetSize(4);
    EXPECT_EQ(n.GetUpperBound(), 3);
    EXPECT_EQ(n[3], 0);
}

} // namespace
