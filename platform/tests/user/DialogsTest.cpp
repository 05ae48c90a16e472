// Dialogs from templates: layout in dialog units at scale 1 and 2, the dialog manager's
// keys, modal loops (nested, ended from WM_INITDIALOG) and the item helpers.

#include "ControlTestSupport.h"

#include "platform/resources/ResourceLoader.h"

#include <thread>

namespace {

// The dialog procedure of the tests: records what it gets; ends the dialog on IDOK and
// IDCANCEL with the command's id; runs the script's steps when idle.
struct DialogScript {
    std::deque<std::function<void()>>* steps = nullptr; // the fixture's script
    std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> extra;
    static DialogScript& Get()
    {
        static DialogScript s;
        return s;
    }
};

INT_PTR TestDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog::Get().Add(LoggedMessage{hwnd, message, wParam, lParam});
    DialogScript& script = DialogScript::Get();
    if (script.extra) {
        INT_PTR r = script.extra(hwnd, message, wParam, lParam);
        if (r != 0)
            return r;
    }
    if (message == WM_ENTERIDLE && script.steps != nullptr && !script.steps->empty()) {
        auto step = std::move(script.steps->front());
        script.steps->pop_front();
        step();
        return TRUE;
    }
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class Dialogs : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        DialogScript::Get().steps = &steps_;
        DialogScript::Get().extra = nullptr;
    }
    void TearDown() override
    {
        DialogScript::Get().steps = nullptr;
        DialogScript::Get().extra = nullptr;
        ControlTest::TearDown();
    }
    // Pumps a modeless dialog's messages through its dialog manager.
    void PumpDialog(HWND dialog)
    {
        MSG m;
        int n = 0;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE) && ++n < 10000)
            if (!IsDialogMessageW(dialog, &m)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
    }
    void Key(HWND dialog, UINT vk)
    {
        InjectKey(vk);
        PumpDialog(dialog);
    }
    // The dialog's answers: its WM_COMMANDs of IDOK and IDCANCEL (id, code).
    std::vector<std::pair<int, int>> DialogCommands(HWND dialog)
    {
        std::vector<std::pair<int, int>> out;
        for (auto c : Commands(dialog))
            if (c.first == IDOK || c.first == IDCANCEL)
                out.push_back(c);
        return out;
    }
};

// The dialog's client area, with every item in it, lies on the screen.
void ExpectDialogFitsTheScreen(HWND dialog, int scale)
{
    RECT d;
    GetClientRect(dialog, &d);
    MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&d), 2);
    EXPECT_GE(d.left, 0);
    EXPECT_LE(d.right, 240 * scale) << "a 160-unit template is as wide as the screen";
    EXPECT_LE(d.bottom, 320 * scale);
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        EXPECT_GE(r.left, d.left) << GetDlgCtrlID(c);
        EXPECT_LE(r.right, d.right) << GetDlgCtrlID(c);
        EXPECT_LE(r.bottom, d.bottom) << GetDlgCtrlID(c);
    }
}

void FillSample(HWND dialog)
{
    SetDlgItemTextW(dialog, IDC_NAME, u"Haus");
    CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED);
    CheckRadioButton(dialog, IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_B);
    for (const char16_t* s : {u"Words", u"Phrases"})
        SendDlgItemMessageW(dialog, IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageW(dialog, IDC_KIND, CB_SETCURSEL, 1, 0);
    for (const char16_t* s : {u"Haus", u"Hausaufgabe", u"Hausfrau", u"Haut"})
        SendDlgItemMessageW(dialog, IDC_WORDS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageW(dialog, IDC_WORDS, LB_SETCURSEL, 2, 0);
}

TEST_F(Dialogs, TemplateUnitsComeFromTheCondensedDialogFace)
{
    HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.right, 6) << "average width at 8 points";
    EXPECT_EQ(units.bottom, 13) << "height at 8 points";
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 240);
    ExpectDialogFitsTheScreen(dialog, 1);
    // Tahoma, as a template names it, is the same face.
    HWND wide = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_WIDE), nullptr, TestDialogProc, 0);
    ASSERT_NE(wide, nullptr);
    ExpectDialogFitsTheScreen(wide, 1);
    DestroyWindow(wide);
    DestroyWindow(dialog);
}

TEST_F(Dialogs, SampleDialogPictureAtScale1)
{
    HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    MoveWindow(dialog, 0, 26, 240, 294, TRUE);
    FillSample(dialog);
    ShowWindow(dialog, SW_SHOW);
    SetFocus(GetDlgItem(dialog, IDC_NAME));
    PumpDialog(dialog);
    SaveScreen("dialog-sample-scale1");
    DestroyWindow(dialog);
}

using DialogsAtScale2 = ControlTestAtScale2;

TEST_F(DialogsAtScale2, FullWidthTemplateFitsAndPictureAtScale2)
{
    HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units.right, 12);
    EXPECT_LE(units.bottom, 27);
    ExpectDialogFitsTheScreen(dialog, 2);
    MoveWindow(dialog, 0, 52, 480, 588, TRUE);
    FillSample(dialog);
    ShowWindow(dialog, SW_SHOW);
    SetFocus(GetDlgItem(dialog, IDC_NAME));
    Pump();
    SaveScreen("dialog-sample-scale2");
    DestroyWindow(dialog);
}

TEST_F(Dialogs, TabMovesAlongTheTabStopsInTemplateOrder)
{
    HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    PumpDialog(dialog);
    // WM_INITDIALOG answered TRUE: the first tab stop has the focus.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
    const std::vector<int> forward = {IDC_CHECK, IDC_RADIO_A, IDC_KIND, IDC_WORDS, IDOK, IDCANCEL, IDC_NAME};
    for (int id : forward) {
        Key(dialog, VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    }
    InjectKeyDown(VK_SHIFT);
    Key(dialog, VK_TAB);
    InjectKeyUp(VK_SHIFT);
    PumpDialog(dialog);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
    // A disabled item is passed over.
    EnableWindow(GetDlgItem(dialog, IDC_CHECK), FALSE);
    SetFocus(GetDlgItem(dialog, IDC_NAME));
    Key(dialog, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_RADIO_A);
    // The arrows move inside the radio group and click the auto radio button they reach.
    Key(dialog, VK_DOWN);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_RADIO_B);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_B), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_A), BST_UNCHECKED);
    DestroyWindow(dialog);
}

TEST_F(Dialogs, EnterAndEscapeAnswerWithTheDefaultButtonAndCancel)
{
    HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    PumpDialog(dialog);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    struct Case {
        const char* name;
        int focus;
        UINT key;
        int command;
    } cases[] = {
        {"enter in the edit: the default button", IDC_NAME, VK_RETURN, IDOK},
        {"enter on a push button: that button", IDCANCEL, VK_RETURN, IDCANCEL},
        {"escape: cancel", IDC_NAME, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SetFocus(GetDlgItem(dialog, c.focus));
        PumpDialog(dialog);
        MessageLog::Get().Clear();
        Key(dialog, c.key);
        std::vector<std::pair<int, int>> commands = DialogCommands(dialog);
        ASSERT_EQ(commands.size(), 1u) << c.name;
        EXPECT_EQ(commands[0], std::make_pair(c.command, 0)) << c.name;
        // A modeless dialog ended by its procedure is hidden, not destroyed.
        EXPECT_FALSE(IsWindowVisible(dialog)) << c.name;
        ShowWindow(dialog, SW_SHOW);
    }
    // Another default button: Enter answers with it.
    SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_PUSHBUTTON));
    SetFocus(GetDlgItem(dialog, IDC_NAME));
    MessageLog::Get().Clear();
    Key(dialog, VK_RETURN);
    EXPECT_EQ(DialogCommands(dialog), (std::vector<std::pair<int, int>>{{IDCANCEL, 0}}));
    DestroyWindow(dialog);
}

TEST_F(Dialogs, ModalLoopsNestAndDisableTheirOwners)
{
    HWND owner = MakeOwner();
    HWND outer = nullptr, inner = nullptr;
    bool outerEnabledDuringInner = true, ownerEnabledDuringOuter = true;
    INT_PTR innerResult = 0;
    DialogScript::Get().extra = [&](HWND h, UINT msg, WPARAM wp, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && LOWORD(wp) == IDC_INNER_BUTTON) {
            innerResult = DialogBoxParamW(Module(), MAKEINTRESOURCEW(IDD_INNER), h, TestDialogProc, 0);
            return TRUE;
        }
        return 0;
    };
    // Outer dialog up: tap its "Inner" button, which runs the inner dialog; inside, tap
    // "Close" (its OK); back in the outer one, press Escape.
    Then([&] {
        outer = GetActiveWindow();
        ownerEnabledDuringOuter = IsWindowEnabled(owner) != FALSE;
        TapOn(GetDlgItem(outer, IDC_INNER_BUTTON));
    });
    Then([&] {
        inner = GetActiveWindow();
        outerEnabledDuringInner = IsWindowEnabled(outer) != FALSE;
        TapOn(GetDlgItem(inner, IDOK));
    });
    Then([&] { InjectKey(VK_ESCAPE); });
    INT_PTR result = DialogBoxParamW(Module(), MAKEINTRESOURCEW(IDD_INNER), owner, TestDialogProc, 0);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(innerResult, IDOK);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(outer, inner);
    EXPECT_FALSE(ownerEnabledDuringOuter);
    EXPECT_FALSE(outerEnabledDuringInner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(outer));
    EXPECT_FALSE(IsWindow(inner));
}

TEST_F(Dialogs, EndDialogInInitDialogNeverShowsTheDialog)
{
    HWND owner = MakeOwner();
    HWND seen = nullptr;
    DialogScript::Get().extra = [&](HWND h, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG) {
            seen = h;
            EndDialog(h, 3);
            return TRUE;
        }
        return 0;
    };
    EXPECT_EQ(DialogBoxParamW(Module(), MAKEINTRESOURCEW(IDD_INNER), owner, TestDialogProc, 0), 3);
    ASSERT_NE(seen, nullptr);
    std::vector<UINT> shown = MessageLog::Get().Of(seen, {WM_SHOWWINDOW});
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(seen));
}

TEST_F(Dialogs, InitDialogAnsweringMinusOneStillShowsAndAnotherThreadMayEndIt)
{
    HWND owner = MakeOwner();
    bool shownWhenIdle = false;
    DialogScript::Get().extra = [&](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG ? -1 : 0; };
    Then([&] {
        HWND dialog = idleWindow_;
        shownWhenIdle = IsWindowVisible(dialog) != FALSE;
        std::thread other([dialog] { EndDialog(dialog, 42); });
        other.join();
    });
    EXPECT_EQ(DialogBoxParamW(Module(), MAKEINTRESOURCEW(IDD_INNER), owner, TestDialogProc, 0), 42);
    EXPECT_TRUE(shownWhenIdle);
    // WM_CLOSE is answered as Cancel.
    DialogScript::Get().extra = nullptr;
    Then([&] { PostMessageW(idleWindow_, WM_CLOSE, 0, 0); });
    EXPECT_EQ(DialogBoxParamW(Module(), MAKEINTRESOURCEW(IDD_INNER), owner, TestDialogProc, 0), IDCANCEL);
}

TEST_F(Dialogs, LongPressOnTheDialogIsItsContextMenuUnlessItAnswersTheNotification)
{
    for (bool answer : {false, true}) {
        DialogScript::Get().extra = [answer](HWND h, UINT msg, WPARAM, LPARAM lp) -> INT_PTR {
            if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == NM_TAPANDHOLD && answer) {
                SetWindowLongPtrW(h, DWLP_MSGRESULT, 1);
                return TRUE;
            }
            return 0;
        };
        HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, TestDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        MoveWindow(dialog, 0, 26, 240, 294, TRUE);
        ShowWindow(dialog, SW_SHOW);
        PumpDialog(dialog);
        MessageLog::Get().Clear();
        clock_->Advance(1000);
        // Below the buttons, on the dialog itself.
        InjectPenDown(120, 310);
        PumpDialog(dialog);
        clock_->Advance(kTapAndHoldTime);
        PumpDialog(dialog);
        InjectPenUp(120, 310);
        PumpDialog(dialog);
        std::vector<UINT> menus = MessageLog::Get().Of(dialog, {WM_CONTEXTMENU});
        EXPECT_EQ(menus.size(), answer ? 0u : 1u) << (answer ? "answered" : "not answered");
        DestroyWindow(dialog);
    }
}

TEST_F(Dialogs, IndirectTemplateGetsItsInitParameterAndMissingTemplatesFail)
{
    HWND owner = MakeOwner();
    const BYTE* bytes = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(FindResourceBytes(Module(), MAKEINTRESOURCEW(IDD_INNER), RT_DIALOG, bytes, size));
    LPARAM got = 0;
    DialogScript::Get().extra = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> INT_PTR {
        if (msg == WM_INITDIALOG) {
            got = lp;
            EndDialog(h, IDOK);
        }
        return 0;
    };
    EXPECT_EQ(DialogBoxIndirectParamW(Module(), reinterpret_cast<LPCDLGTEMPLATE>(bytes), owner, TestDialogProc, 77),
              IDOK);
    EXPECT_EQ(got, 77);
    EXPECT_EQ(DialogBoxParamW(Module(), MAKEINTRESOURCEW(999), owner, TestDialogProc, 0), -1);
}

TEST_F(Dialogs, ItemHelpersReachTheItems)
{
    HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-42), TRUE));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, IDC_NAME, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    SetDlgItemTextW(dialog, IDC_NAME, u"12x");
    GetDlgItemInt(dialog, IDC_NAME, &ok, FALSE);
    EXPECT_FALSE(ok);
    WCHAR text[8];
    EXPECT_EQ(GetDlgItemTextW(dialog, IDC_NAME, text, 3), 2u);
    EXPECT_EQ(std::u16string(text), u"12");
    CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHECK), BST_CHECKED);
    CheckRadioButton(dialog, IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_A);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_A), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_B), BST_UNCHECKED);
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
    DestroyWindow(dialog);
}

} // namespace
