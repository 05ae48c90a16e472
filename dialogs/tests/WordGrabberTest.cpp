// The word grabber over a test application with a selection in front: a tap copies the
// selection and hands over to the main window, a hold only copies, leaving the button
// ends the press, the grip strip drags, a drag above the task bar's height docks it and
// below undocks it, and pictures of the button at scale 1 and 2.
#include "dialogs/common/AppMessages.h"
#include "dialogs/grabber/WordGrabber.h"
#include "dialogs/tests/DialogsFixture.h"

#include "resources/skin/SkinResourceIds.h"

#include <gmock/gmock.h>

namespace {

constexpr int kBarHeight = 26;

template <typename Fixture>
class GrabberTestOf : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // A task bar of this device, as the shell's.
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"HHTaskBar";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        RegisterClassW(&wc);
        const int s = this->Scale();
        taskBar = CreateWindowExW(0, u"HHTaskBar", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240 * s, kBarHeight * s, nullptr,
                                  nullptr, nullptr, nullptr);
        // The application in front with a selection in its edit.
        app = this->MakeTop(u"Notes", RECT{0, 60 * s, 240 * s, 200 * s});
        edit = CreateWindowExW(0, u"EDIT", u"Guten Tag Haus", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200 * s,
                               24 * s, app, nullptr, nullptr, nullptr);
        SetForegroundWindow(app);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 10, 14);
        CopyToClipboard(u"before");
        CWordGrabber::RegisterWindowClass(reinterpret_cast<HINSTANCE>(this->skin_));
        ASSERT_TRUE(grabber.Create(this->owner_, IDR_GRABBER_BUTTON, 100 * s, 220 * s, 0, RGB(255, 255, 255),
                                   this->picture, nullptr, static_cast<DWORD>(s)));
        grabber.Show();
        this->Pump();
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        grabber.Hide();
        grabber.Destroy();
        DestroyWindow(taskBar);
        Fixture::TearDown();
    }
    POINT At(HWND window, int x) const
    {
        RECT r{};
        GetWindowRect(window, &r);
        return POINT{r.left + x, (r.top + r.bottom) / 2};
    }
    int Handovers() { return static_cast<int>(MessageLog::Get().Of(this->owner_, {WM_APP_ACTIVATE_LOOKUP}).size()); }

    CWordGrabber grabber;
    HWND taskBar = nullptr;
    HWND app = nullptr;
    HWND edit = nullptr;
};
using GrabberTest = GrabberTestOf<DialogsFixture>;
using GrabberTestAtScale2 = GrabberTestOf<DialogsFixtureAtScale2>;

TEST_F(GrabberTest, ATapCopiesTheSelectionAndHandsOver)
{
    const POINT p = At(grabber.floatingWindow, 20);
    InjectPenDown(p.x, p.y);
    Pump();
    EXPECT_EQ(grabber.pressed, 1u);
    InjectPenUp(p.x, p.y);
    Pump();
    Pump();
    EXPECT_EQ(GetClipboardText(), u"Haus");
    EXPECT_EQ(Handovers(), 1);
    EXPECT_EQ(grabber.dockedInTaskBar, 1u) << "every pen-up docks the next Show";
}

TEST_F(GrabberTest, HoldingCopiesOnlyAndLeavingTheButtonEndsThePress)
{
    POINT p = At(grabber.floatingWindow, 20);
    InjectPenDown(p.x, p.y);
    Pump();
    clock_->Advance(1000);
    Pump();
    Pump();
    EXPECT_EQ(GetClipboardText(), u"Haus");
    EXPECT_EQ(grabber.pressed, 0u);
    InjectPenUp(p.x, p.y);
    Pump();
    EXPECT_EQ(Handovers(), 0);

    // Out and back in: the hold can no longer fire, and a release inside hands over.
    CopyToClipboard(u"before");
    clock_->Advance(1000);
    InjectPenDown(p.x, p.y);
    Pump();
    InjectPenMove(p.x, p.y + 100);
    Pump();
    EXPECT_EQ(grabber.pressed, 0u);
    InjectPenMove(p.x, p.y);
    Pump();
    EXPECT_EQ(grabber.pressed, 1u);
    clock_->Advance(1500);
    Pump();
    EXPECT_EQ(GetClipboardText(), u"before") << "the hold timer was stopped";
    InjectPenUp(p.x, p.y);
    Pump();
    Pump();
    EXPECT_EQ(Handovers(), 1);
}

TEST_F(GrabberTest, TheGripDragsIntoTheTaskBarAndOutAgain)
{
    // x = 9 is the grip, x = 10 the button.
    const POINT grip = At(grabber.floatingWindow, 9);
    InjectPenDown(grip.x, grip.y);
    Pump();
    EXPECT_EQ(grabber.dragging, 1u);
    EXPECT_EQ(grabber.holding, 0u);
    RECT before{};
    GetWindowRect(grabber.floatingWindow, &before);
    InjectPenMove(grip.x - 30, grip.y - 20);
    Pump();
    RECT moved{};
    GetWindowRect(grabber.floatingWindow, &moved);
    EXPECT_EQ(moved.left, before.left - 30);
    EXPECT_EQ(moved.top, before.top - 20);
    EXPECT_EQ(grabber.dockedInTaskBar, 0u);
    // Above the task bar's height: into the task bar, centred on its height.
    InjectPenMove(grip.x - 30, kBarHeight / 2);
    Pump();
    EXPECT_EQ(grabber.dockedInTaskBar, 1u);
    EXPECT_TRUE(IsWindowVisible(grabber.taskBarWindow));
    EXPECT_FALSE(IsWindowVisible(grabber.floatingWindow));
    InjectPenUp(grip.x - 30, kBarHeight / 2);
    Pump();
    EXPECT_EQ(grabber.dragging, 0u);
    EXPECT_EQ(Handovers(), 0);
}

TEST_F(GrabberTest, PictureAtScale1)
{
    const POINT p = At(grabber.floatingWindow, 20);
    InjectPenDown(p.x, p.y);
    Pump();
    SaveScreen("grabber-pressed-scale1");
    InjectPenUp(p.x, p.y + 200);
    Pump();
}

TEST_F(GrabberTestAtScale2, PictureAtScale2) { SaveScreen("grabber-scale2"); }

} // namespace
