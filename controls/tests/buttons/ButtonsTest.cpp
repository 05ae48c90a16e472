// The picture button and the button that reports taps: what a tap tells the parent, the
// reflected notification they answer, and the picture drawn at both screen factors.
#include "controls/buttons/BitButton.h"
#include "controls/buttons/ButtonEx.h"
#include "controls/tests/ControlsFixture.h"
#include "resources/skin/SkinResourceIds.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr UINT kSearchButtonId = 843;
constexpr UINT kCheckBoxId = 900;

template <typename Fixture>
class SkinnedButtonsTestOf : public Fixture {
protected:
    // The search button at its place in the main window (right of the entry), scaled.
    void MakeSearchButton(UINT pictureId)
    {
        const int s = this->Scale();
        RECT r{194 * s, 2 * s, (194 + 43) * s, (2 + 31) * s};
        ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, this->Parent(), kSearchButtonId));
        button.m_skin.module = this->skin_;
        button.m_skin.scale = static_cast<DWORD>(s);
        button.m_pictureId = pictureId;
        button.m_pictureId2 = pictureId;
        UpdateWindow(button.m_hWnd);
        this->Pump();
    }
    CBitButton button;
};
using SkinnedButtonsTest = SkinnedButtonsTestOf<ControlsFixture>;
using SkinnedButtonsTestAtScale2 = SkinnedButtonsTestOf<ControlsFixtureAtScale2>;

TEST_F(SkinnedButtonsTest, ATapOnTheSearchButtonAnnouncesThePressAndNeverAClick)
{
    MakeSearchButton(IDR_SEARCH_BUTTON);
    MessageLog::Get().Clear();
    POINT c = ScreenCentre(button.m_hWnd);
    ASSERT_TRUE(InjectPenDown(c.x, c.y));
    Pump();
    // The press is announced at pen-down, before the pen is lifted.
    EXPECT_THAT(ParentSteps(), ElementsAre("button down", "user activity"));
    ASSERT_TRUE(InjectPenUp(c.x, c.y));
    Pump();
    EXPECT_THAT(ParentSteps(), ElementsAre("button down", "user activity"));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SkinnedButtonsTest, AButtonExReportsActivityAtPenDownAndStillClicks)
{
    CButtonEx check;
    ASSERT_TRUE(check.Create(u"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 60, 150, 80}, Parent(),
                             kCheckBoxId));
    Pump();
    MessageLog::Get().Clear();
    POINT c = ScreenCentre(check.m_hWnd);
    ASSERT_TRUE(InjectPenDown(c.x, c.y));
    Pump();
    EXPECT_THAT(ParentSteps(), ElementsAre("user activity"));
    ASSERT_TRUE(InjectPenUp(c.x, c.y));
    Pump();
    // The button's own handling ran: the click is notified and the box is checked.
    EXPECT_THAT(ParentSteps(), ElementsAre("user activity", "command 900"));
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
}

TEST_F(SkinnedButtonsTest, TheReflectedLongPressQuestionIsAnsweredWithOne)
{
    CButtonEx ex;
    ASSERT_TRUE(ex.Create(u"Ex", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 60, 100, 80}, Parent(), kCheckBoxId));
    CButton plain;
    ASSERT_TRUE(plain.Create(u"Plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{110, 60, 200, 80}, Parent(),
                             kCheckBoxId + 1));
    auto notify = [this](HWND from, UINT id) {
        NMHDR header{from, id, NM_TAPANDHOLD};
        return SendMessageW(parent_, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    };
    EXPECT_EQ(notify(ex.m_hWnd, kCheckBoxId), 1);
    EXPECT_EQ(notify(plain.m_hWnd, kCheckBoxId + 1), 0);
}

TEST_F(SkinnedButtonsTest, TheSearchButtonIsItsPictureAtScale1)
{
    MakeSearchButton(IDR_SEARCH_BUTTON);
    SaveScreen("search-button-scale1");
    RECT r{};
    GetWindowRect(button.m_hWnd, &r);
    // The picture covers the button: its centre is not the parent's white background.
    EXPECT_NE(ScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), RGB(255, 255, 255));
    button.m_pictureId = IDR_SEARCH_BUTTON_BUSY;
    InvalidateRect(button.m_hWnd, nullptr, FALSE);
    UpdateWindow(button.m_hWnd);
    SaveScreen("search-button-busy-scale1");
}

TEST_F(SkinnedButtonsTestAtScale2, TheSearchButtonFillsItsDoubledAreaAtScale2)
{
    MakeSearchButton(IDR_SEARCH_BUTTON);
    SaveScreen("search-button-scale2");
    RECT r{};
    GetWindowRect(button.m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 86);
    // Near each corner the picture is drawn, not the white of the parent.
    EXPECT_NE(ScreenPixel(r.left + 3, r.top + 3), RGB(255, 255, 255));
    EXPECT_NE(ScreenPixel(r.right - 4, r.bottom - 4), RGB(255, 255, 255));
    button.m_pictureId = IDR_SEARCH_BUTTON_BUSY;
    InvalidateRect(button.m_hWnd, nullptr, FALSE);
    UpdateWindow(button.m_hWnd);
    SaveScreen("search-button-busy-scale2");
}

} // namespace
