#include "../resources/ResourceTestSupport.h"
#include "../user/UserTestSupport.h"
#include "resources/ShellTestIds.h"

#include "platform/imaging/Screenshot.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/shell/InputPanel.h"
#include "platform/user/CommandBar.h"

#include <functional>

namespace {

class FullScreenDialogTest : public WindowTest {
protected:
    void TearDown() override
    {
        ResetInputPanel();
        WindowTest::TearDown();
    }

    // A dialog as the program makes one: captioned, then made full screen with a menu bar
    // (hiding the input-panel button, unless told otherwise) and the OK button. Its
    // procedure hands WM_SETTINGCHANGE to the shell.
    HWND MakeFullScreenDialog(HWND* bar, DWORD barFlags = SHCMBF_EMPTYBAR | SHCMBF_HIDESIPBUTTON)
    {
        HWND dialog = MakeTop(u"Settings", RECT{20, 60, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
        MessageLog::Get().handler = [dialog](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (h == dialog && msg == WM_SETTINGCHANGE) {
                SHHandleWMSettingChange(h, wp, lp, nullptr);
                *result = 0;
                return true;
            }
            return false;
        };
        SHMENUBARINFO mb{};
        mb.cbSize = sizeof mb;
        mb.hwndParent = dialog;
        mb.dwFlags = barFlags;
        EXPECT_TRUE(SHCreateMenuBar(&mb));
        *bar = mb.hwndMB;
        SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
        EXPECT_TRUE(SHInitDialog(&init));
        Pump();
        return dialog;
    }

    static RECT WindowRect(HWND hwnd)
    {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }

    static void ExpectRect(const RECT& actual, const RECT& expected, const char* what)
    {
        EXPECT_EQ(actual.left, expected.left) << what;
        EXPECT_EQ(actual.top, expected.top) << what;
        EXPECT_EQ(actual.right, expected.right) << what;
        EXPECT_EQ(actual.bottom, expected.bottom) << what;
    }

    // The menu bar stands at the dialog's bottom across its width.
    static void ExpectBarAtBottom(HWND dialog, HWND bar)
    {
        const RECT d = WindowRect(dialog);
        const RECT b = WindowRect(bar);
        EXPECT_EQ(b.bottom, d.bottom);
        EXPECT_EQ(b.left, d.left);
        EXPECT_EQ(b.right, d.right);
        EXPECT_EQ(b.bottom - b.top, CommandBar_Height(bar));
    }
};

TEST_F(FullScreenDialogTest, FillsTheVisibleDesktopAsThePanelShowsAndHides)
{
    HWND bar = nullptr;
    HWND dialog = MakeFullScreenDialog(&bar);
    ASSERT_NE(bar, nullptr);
    const RECT work = GetScreenLayout().workArea;
    ExpectRect(WindowRect(dialog), work, "hidden panel");
    ExpectBarAtBottom(dialog, bar);
    EXPECT_EQ(GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION, 0);

    // Shown: the dialog ends at the panel's top before SipShowIM returns.
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    ASSERT_TRUE(SipGetInfo(&info));
    ExpectRect(WindowRect(dialog), RECT{work.left, work.top, work.right, info.rcSipRect.top}, "shown panel");
    ExpectBarAtBottom(dialog, bar);

    Pump();
    std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/full-screen-dialog-panel.png"));

    ASSERT_TRUE(SipShowIM(SIPF_OFF));
    ExpectRect(WindowRect(dialog), work, "hidden again");
    ExpectBarAtBottom(dialog, bar);
}

TEST_F(FullScreenDialogTest, TheTaskBarOkSendsIdOkWithANonzeroHighWord)
{
    HWND bar = nullptr;
    HWND dialog = MakeFullScreenDialog(&bar);
    SetActiveWindow(dialog);
    Pump();
    MessageLog::Get().Clear();
    const RECT taskBar = GetScreenLayout().taskBar;
    InjectTap(taskBar.right - 10, (taskBar.top + taskBar.bottom) / 2);
    Pump();
    int oks = 0;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == dialog && m.message == WM_COMMAND && LOWORD(m.wParam) == IDOK) {
            EXPECT_NE(HIWORD(m.wParam), 0);
            ++oks;
        }
    EXPECT_EQ(oks, 1);
}

TEST_F(FullScreenDialogTest, TheTaskBarsInputPanelButtonShowsAndHidesThePanel)
{
    HWND bar = nullptr;
    HWND dialog = MakeFullScreenDialog(&bar, SHCMBF_EMPTYBAR);
    SetActiveWindow(dialog);
    Pump();
    const ScreenLayout layout = GetScreenLayout();
    const RECT button = layout.inputPanelButton;
    // Left of the OK button, inside the task bar.
    EXPECT_LE(button.right, layout.taskBar.right - 32);
    EXPECT_GE(button.top, layout.taskBar.top);
    EXPECT_LE(button.bottom, layout.taskBar.bottom);
    auto tap = [&] {
        InjectTap((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        Pump();
    };
    auto panelShown = [] {
        SIPINFO info{};
        info.cbSize = kSipInfoSize;
        EXPECT_TRUE(SipGetInfo(&info));
        return (info.fdwFlags & SIPF_ON) != 0;
    };
    MessageLog::Get().Clear();
    tap();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(WindowRect(dialog).bottom, layout.inputPanel.top);
    ExpectBarAtBottom(dialog, bar);
    std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/task-bar-panel-button.png"));
    tap();
    EXPECT_FALSE(panelShown());
    ExpectRect(WindowRect(dialog), layout.workArea, "hidden by the button");
    // The button is no OK button: the dialog heard no IDOK.
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        EXPECT_FALSE(m.hwnd == dialog && m.message == WM_COMMAND && LOWORD(m.wParam) == IDOK);
    // A pen that leaves the button before it goes up does nothing.
    InjectPenDown((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    InjectPenMove(button.left - 20, (button.top + button.bottom) / 2);
    InjectPenUp(button.left - 20, (button.top + button.bottom) / 2);
    Pump();
    EXPECT_FALSE(panelShown());

    // The button's frame stands out of the task bar; a dialog whose menu bar
    // hides the button has none there while it is active, and a tap there does nothing.
    auto framed = [&] {
        const Surface screen = CaptureScreen();
        const int y = (button.top + button.bottom) / 2;
        return screen.At(button.left, y) != screen.At(button.left - 1, y);
    };
    EXPECT_TRUE(framed());
    HWND hiding = MakeFullScreenDialog(&bar);
    SetActiveWindow(hiding);
    Pump();
    EXPECT_FALSE(framed());
    tap();
    EXPECT_FALSE(panelShown());
    std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/task-bar-without-panel-button.png"));
    SetActiveWindow(dialog);
    Pump();
    EXPECT_TRUE(framed());
}

// A menu bar from a program's template: a button for each pop-up across the bottom of the
// full-screen dialog; a tap opens the pop-up above the bar and its chosen item reaches the
// dialog as a command. The bar stays at the dialog's bottom as the panel shows.
TEST_F(FullScreenDialogTest, AMenuBarFromATemplateOpensItsPopupsAndSendsTheirCommands)
{
    TestModule resources("shell_test_resources.so");
    HWND dialog = MakeTop(u"Notes", RECT{20, 60, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND menuWindow = nullptr;
    std::vector<WPARAM> commands;
    std::function<void()> whileOpen;
    MessageLog::Get().handler = [&](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
        if (h != dialog)
            return false;
        if (msg == WM_SETTINGCHANGE) {
            SHHandleWMSettingChange(h, wp, lp, nullptr);
            *result = 0;
            return true;
        }
        if (msg == WM_COMMAND)
            commands.push_back(wp);
        if (msg == WM_ENTERIDLE && whileOpen) {
            menuWindow = reinterpret_cast<HWND>(lp);
            auto step = std::move(whileOpen);
            whileOpen = nullptr;
            step();
        }
        return false;
    };
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = dialog;
    mb.nToolBarId = IDM_MENUBAR;
    mb.hInstRes = resources.handle();
    ASSERT_TRUE(SHCreateMenuBar(&mb));
    HWND bar = mb.hwndMB;
    ASSERT_NE(bar, nullptr);
    SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
    ASSERT_TRUE(SHInitDialog(&init));
    SetActiveWindow(dialog);
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    Pump();
    ExpectBarAtBottom(dialog, bar);
    EXPECT_EQ(WindowRect(dialog).bottom, GetScreenLayout().inputPanel.top);

    // A button for each pop-up, holding the pop-up's menu (labelled as the picture shows).
    ASSERT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 2);
    HMENU menu = CommandBar_GetMenu(bar, 0);
    ASSERT_NE(menu, nullptr);
    RECT buttons[2]{};
    for (int i = 0; i < 2; ++i) {
        TBBUTTON b{};
        ASSERT_TRUE(SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b)));
        EXPECT_EQ(reinterpret_cast<HMENU>(b.dwData), GetSubMenu(menu, i));
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&buttons[i]));
        MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&buttons[i]), 2);
    }
    EXPECT_LE(buttons[0].right, buttons[1].left);

    // "Edit" opens above the bar; the picture shows it over the dialog and the panel; its
    // first item, "Copy", is chosen.
    bool above = false;
    whileOpen = [&] {
        const RECT r = WindowRect(menuWindow);
        above = r.bottom <= WindowRect(bar).top;
        std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/menu-bar-popup.png"));
        const int row = (r.bottom - r.top - 2) / 2;
        InjectTap(r.left + 15, r.top + 1 + row / 2);
    };
    InjectTap((buttons[1].left + buttons[1].right) / 2, (buttons[1].top + buttons[1].bottom) / 2);
    Pump();
    Pump();
    EXPECT_TRUE(above);
    ASSERT_NE(menuWindow, nullptr);
    EXPECT_EQ(commands, (std::vector<WPARAM>{ID_EDIT_COPY}));
}

TEST_F(FullScreenDialogTest, FollowsTheTurnedScreen)
{
    HWND bar = nullptr;
    HWND dialog = MakeFullScreenDialog(&bar);
    ASSERT_TRUE(RotateScreen());
    Pump();
    const RECT work = GetScreenLayout().workArea;
    EXPECT_GT(work.right, work.bottom);  // landscape now
    ExpectRect(WindowRect(dialog), work, "turned");
    ExpectBarAtBottom(dialog, bar);
    ASSERT_TRUE(RotateScreen());
    Pump();
    ExpectRect(WindowRect(dialog), GetScreenLayout().workArea, "turned back");
}

TEST_F(FullScreenDialogTest, RefusesFaultyRecordsAndKeepsAppKeys)
{
    SHINITDLGINFO noMask{0, nullptr, SHIDIF_SIZEDLGFULLSCREEN};
    EXPECT_FALSE(SHInitDialog(&noMask));
    EXPECT_FALSE(SHInitDialog(nullptr));
    SHMENUBARINFO wrongSize{};
    wrongSize.cbSize = 4;
    EXPECT_FALSE(SHCreateMenuBar(&wrongSize));

    HWND w = MakeTop(u"Keys", RECT{0, 26, 240, 320});
    EXPECT_TRUE(SHSetAppKeyWndAssoc(0xC1, w));
    EXPECT_EQ(AppKeyWindow(0xC1), w);
    EXPECT_EQ(AppKeyWindow(0xC2), nullptr);
}

// At scale 2 the task bar's buttons and the panel grow with the screen.
class FullScreenDialogAtScale2 : public FullScreenDialogTest {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 480;
        p.screenHeight = 640;
    }
};

TEST_F(FullScreenDialogAtScale2, TheInputPanelButtonAndThePanelGrowWithTheScreen)
{
    HWND bar = nullptr;
    HWND dialog = MakeFullScreenDialog(&bar, SHCMBF_EMPTYBAR);
    SetActiveWindow(dialog);
    Pump();
    const ScreenLayout layout = GetScreenLayout();
    ASSERT_EQ(layout.scale, 2);
    const RECT button = layout.inputPanelButton;
    EXPECT_EQ(button.right - button.left, 48);
    EXPECT_EQ(button.bottom - button.top, 40);
    InjectTap((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    Pump();
    EXPECT_EQ(WindowRect(dialog).bottom, layout.inputPanel.top);
    ExpectBarAtBottom(dialog, bar);
    std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/task-bar-panel-button-scale2.png"));
}

} // namespace
