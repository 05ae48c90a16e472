// The tool bar's pen reports (press, long press, release, click around the command) and the
// command bar's passing on of menu-item measures, with the main tool bar drawn from the
// skin at both screen factors.
#include "appcore/pictures/BitmapScaling.h"
#include "appcore/pictures/SkinPicture.h"
#include "controls/bars/BitCommandBar.h"
#include "controls/bars/BitToolBar.h"
#include "controls/tests/ControlsFixture.h"
#include "resources/skin/SkinResourceIds.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The main tool bar's buttons, 0 for a gap.
constexpr int kMainButtons[] = {604, 0, 606, 607, 605, 608, 0, 601, 0, 611, 609, 0, 630};

template <typename Fixture>
class SkinnedBarsTestOf : public Fixture {
protected:
    void TearDown() override
    {
        if (bar.m_hWnd != nullptr)
            bar.DestroyWindow();
        Fixture::TearDown();
    }

    // The main tool bar with its enabled and disabled images from the skin.
    void MakeMainToolBar()
    {
        const int s = this->Scale();
        ASSERT_TRUE(bar.Create(this->Parent(), WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT));
        normal.m_hImageList = LoadImages(IDR_MAIN_TOOLBAR_NORMAL);
        disabled.m_hImageList = LoadImages(IDR_MAIN_TOOLBAR_DISABLED);
        ASSERT_NE(normal.m_hImageList, nullptr);
        ASSERT_NE(disabled.m_hImageList, nullptr);
        ASSERT_EQ(normal.GetImageCount(), 9);
        ASSERT_EQ(disabled.GetImageCount(), 9);
        bar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(16 * s, 16 * s));
        bar.SetImageList(&normal);
        bar.SetDisabledImageList(&disabled);
        std::vector<TBBUTTON> buttons;
        int image = 0;
        for (int id : kMainButtons)
            buttons.push_back(id == 0 ? TBBUTTON{0, 0, 0, TBSTYLE_SEP, 0, 0}
                                      : TBBUTTON{image++, id, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0});
        bar.SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
        bar.SendMessage(TB_AUTOSIZE);
        // Along the bottom of the parent, as the windows place it.
        RECT barRect{};
        GetWindowRect(bar.m_hWnd, &barRect);
        RECT client{};
        GetClientRect(this->parent_, &client);
        const int h = barRect.bottom - barRect.top;
        MoveWindow(bar.m_hWnd, 0, client.bottom - h, client.right, h, TRUE);
        UpdateWindow(this->parent_);
        this->Pump();
    }
    HIMAGELIST LoadImages(UINT pictureId)
    {
        const int s = this->Scale();
        CSkinPicture picture;
        picture.module = this->skin_;
        picture.scale = static_cast<DWORD>(s);
        HDC dc = GetDC(nullptr);
        HBITMAP strip = picture.Load(144, 16, dc, pictureId, TRUE);
        ReleaseDC(nullptr, dc);
        if (strip == nullptr)
            return nullptr;
        // The skin's strip is drawn for scale 1; the owner enlarges it for a larger screen.
        HBITMAP scaled = s == 1 ? nullptr : ScaleBitmap(strip, 144u * static_cast<UINT>(s), 16u * static_cast<UINT>(s));
        HIMAGELIST list = ImageList_Create(16 * s, 16 * s, ILC_COLOR24, 9, 0);
        ImageList_Add(list, scaled != nullptr ? scaled : strip, nullptr);
        if (scaled != nullptr)
            DeleteObject(scaled);
        return list;
    }
    // The centre of the button with the command id, in the bar's client and screen coordinates.
    POINT ButtonPoint(UINT id, bool onScreen)
    {
        RECT r{};
        EXPECT_TRUE(bar.GetItemRect(bar.CommandToIndex(id), &r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (onScreen)
            ClientToScreen(bar.m_hWnd, &p);
        return p;
    }
    // Pen down on the button, held for `ms` on the virtual clock, then lifted.
    void PressFor(UINT id, unsigned ms)
    {
        POINT p = ButtonPoint(id, true);
        MessageLog::Get().Clear();
        ASSERT_TRUE(InjectPenDown(p.x, p.y));
        this->Pump();
        this->clock_->Advance(ms);
        this->Pump();
        ASSERT_TRUE(InjectPenUp(p.x, p.y));
        this->Pump();
    }

    CBitToolBar bar;
    CImageList normal;
    CImageList disabled;
};
using SkinnedBarsTest = SkinnedBarsTestOf<ControlsFixture>;
using SkinnedBarsTestAtScale2 = SkinnedBarsTestOf<ControlsFixtureAtScale2>;

TEST_F(SkinnedBarsTest, ALongPressAnnouncesTheHoldThenReleaseCommandAndClick)
{
    MakeMainToolBar();
    POINT inBar = ButtonPoint(607, false);
    PressFor(607, 500);
    const std::string hold = "hold " + std::to_string(inBar.x) + "," + std::to_string(inBar.y);
    EXPECT_THAT(ParentSteps(), ElementsAre("user activity", hold, "release", "command 607", "clicked"));
    EXPECT_EQ(bar.m_pressX, inBar.x);
    EXPECT_EQ(bar.m_pressY, inBar.y);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SkinnedBarsTest, TheHoldComesOnlyOnceTheLongPressTimeHasPassed)
{
    // The parent asks for plain taps, so that the system's own long-press gesture (a
    // context menu after a longer hold) leaves the press to the bar.
    MessageLog::Get().handler = [this](HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
        if (h != parent_ || msg != WM_NOTIFY || reinterpret_cast<NMHDR*>(lp)->code != NM_TAPANDHOLD)
            return false;
        *r = 1;
        return true;
    };
    MakeMainToolBar();
    POINT p = ButtonPoint(604, true);
    MessageLog::Get().Clear();
    ASSERT_TRUE(InjectPenDown(p.x, p.y));
    Pump();
    EXPECT_EQ(GetCapture(), bar.m_hWnd);
    clock_->Advance(499);
    Pump();
    EXPECT_THAT(ParentSteps(), ElementsAre("user activity"));
    clock_->Advance(1);
    Pump();
    // Held on much longer, the hold is still announced once.
    clock_->Advance(2000);
    Pump();
    EXPECT_EQ(ParentSteps().size(), 2u);
    ASSERT_TRUE(InjectPenUp(p.x, p.y));
    Pump();
    EXPECT_EQ(ParentSteps().size(), 5u);
    EXPECT_EQ(ParentSteps()[1].rfind("hold ", 0), 0u);
}

TEST_F(SkinnedBarsTest, AShortTapGivesNoHoldEvenWhenTheClockRunsOnAfterIt)
{
    MakeMainToolBar();
    PressFor(604, 100);
    clock_->Advance(1000);
    Pump();
    EXPECT_THAT(ParentSteps(), ElementsAre("user activity", "release", "command 604", "clicked"));
}

TEST_F(SkinnedBarsTest, ADisabledButtonStillReportsThePenButRunsNoCommand)
{
    MakeMainToolBar();
    ASSERT_TRUE(bar.EnableButton(605, FALSE));
    PressFor(605, 100);
    EXPECT_THAT(ParentSteps(), ElementsAre("user activity", "release", "clicked"));
    SaveScreen("toolbar-disabled-button-scale1");
}

TEST_F(SkinnedBarsTest, TheCommandBarPassesMenuItemMeasuresToItsParent)
{
    CBitCommandBar commandBar;
    ASSERT_TRUE(commandBar.Create(Parent(), 1));
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemID = 601;
    MessageLog::Get().Clear();
    commandBar.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
    std::vector<LoggedMessage> toParent;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == parent_ && m.message == WM_MEASUREITEM)
            toParent.push_back(m);
    ASSERT_EQ(toParent.size(), 1u);
    EXPECT_EQ(toParent[0].wParam, 0u);
    EXPECT_EQ(toParent[0].lParam, reinterpret_cast<LPARAM>(&item));
    commandBar.DestroyWindow();
}

TEST_F(SkinnedBarsTest, TheMainToolBarDrawsItsSkinImagesAtScale1)
{
    MakeMainToolBar();
    SaveScreen("toolbar-main-scale1");
    RECT r{};
    GetWindowRect(bar.m_hWnd, &r);
    EXPECT_GE(r.bottom - r.top, 16);
}

TEST_F(SkinnedBarsTestAtScale2, TheMainToolBarDrawsItsSkinImagesAtScale2)
{
    MakeMainToolBar();
    SaveScreen("toolbar-main-scale2");
    RECT r{};
    GetWindowRect(bar.m_hWnd, &r);
    EXPECT_GE(r.bottom - r.top, 32);
    // A long press reports the press point at scale 2 as well.
    POINT inBar = ButtonPoint(630, false);
    PressFor(630, 500);
    const std::string hold = "hold " + std::to_string(inBar.x) + "," + std::to_string(inBar.y);
    EXPECT_THAT(ParentSteps(), ElementsAre("user activity", hold, "release", "command 630", "clicked"));
}

} // namespace
