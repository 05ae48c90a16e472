// The thin subclasses: what a pen or a selection change tells the parent, which of them
// keep a held pen a plain press, and the scroll bar's screen factor at both screen sizes.
#include "controls/small/Poloska.h"
#include "controls/small/SmallControls.h"
#include "resources/skin/SkinResourceIds.h"
#include "controls/tests/ControlsFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

template <typename Fixture>
class SmallControlsTestOf : public Fixture {
protected:
    // What the parent answers for the control when the system asks whether a held pen
    // may become a context menu.
    LRESULT LongPressAnswer(const CWnd& control)
    {
        const UINT id = static_cast<UINT>(GetDlgCtrlID(control.m_hWnd));
        NMHDR header{control.m_hWnd, id, NM_TAPANDHOLD};
        return SendMessageW(this->parent_, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    }
    void MakeDictCombo()
    {
        const int s = this->Scale();
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL,
                                 RECT{10 * s, 10 * s, 150 * s, 110 * s}, this->Parent(), 20));
        for (const WCHAR* name : {u"Deutsch-Russisch", u"Russisch-Deutsch", u"Eigenes Wörterbuch"})
            combo.AddString(name);
        combo.SetCurSel(0);
    }
    // The dictionary combo, a label and the divider at 40 %, drawn at the screen's factor:
    // the divider's filled part ends near 40 % of its width.
    void DrawSmallControls(const std::string& picture)
    {
        const int s = this->Scale();
        MakeDictCombo();
        CProgressCtrlEx divider;
        ASSERT_TRUE(divider.Create(WS_CHILD | WS_VISIBLE, RECT{0, 150 * s, 240 * s, 156 * s}, this->Parent(), 30));
        divider.SetPos(40);
        CStaticEx label;
        ASSERT_TRUE(label.Create(u"Wörterbuch:", WS_CHILD | WS_VISIBLE, RECT{10 * s, 120 * s, 150 * s, 140 * s},
                                 this->Parent(), 41));
        this->Pump();
        this->SaveScreen(picture);
        RECT r{};
        GetWindowRect(divider.m_hWnd, &r);
        const int y = (r.top + r.bottom) / 2;
        EXPECT_NE(this->ScreenPixel(r.left + 20 * s, y), RGB(255, 255, 255));
        EXPECT_EQ(this->ScreenPixel(r.left + 200 * s, y), RGB(255, 255, 255));
        WCHAR text[64] = {};
        GetWindowTextW(combo.m_hWnd, text, 64);
        EXPECT_EQ(std::u16string(text), u"Deutsch-Russisch");
    }
    CDictCombo combo;
};
using SmallControlsTest = SmallControlsTestOf<ControlsFixture>;
using SmallControlsTestAtScale2 = SmallControlsTestOf<ControlsFixtureAtScale2>;

TEST_F(SmallControlsTest, TheDictComboReportsEachSelectionChangeInsteadOfTheNotification)
{
    MakeDictCombo();
    Pump();
    MessageLog::Get().Clear();
    SetFocus(combo.m_hWnd);
    ASSERT_TRUE(InjectKey(VK_DOWN));
    Pump();
    ASSERT_TRUE(InjectKey(VK_DOWN));
    Pump();
    EXPECT_EQ(combo.GetCurSel(), 2);
    std::vector<UINT> changes;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == parent_ && (m.message == WM_APP_DICTCOMBO_CHANGE ||
                                  (m.message == WM_COMMAND && HIWORD(m.wParam) == CBN_SELCHANGE)))
            changes.push_back(m.message);
    EXPECT_THAT(changes, ElementsAre(WM_APP_DICTCOMBO_CHANGE, WM_APP_DICTCOMBO_CHANGE));
    // A change made by the program is not the user's and is not reported.
    MessageLog::Get().Clear();
    combo.SetCurSel(0);
    EXPECT_TRUE(ParentSteps().empty());
}

TEST_F(SmallControlsTest, ThePenOnTheDividerReportsActivityThenTheDividerPress)
{
    CProgressCtrlEx divider;
    ASSERT_TRUE(divider.Create(WS_CHILD | WS_VISIBLE, RECT{0, 150, 240, 156}, Parent(), 30));
    Pump();
    MessageLog::Get().Clear();
    POINT c = ScreenCentre(divider.m_hWnd);
    ASSERT_TRUE(InjectTap(c.x, c.y));
    Pump();
    std::vector<UINT> seen = MessageLog::Get().Of(parent_, {WM_APP_USER_ACTIVITY, WM_APP_PROGRESS_DOWN});
    EXPECT_THAT(seen, ElementsAre(WM_APP_USER_ACTIVITY, WM_APP_PROGRESS_DOWN));
}

TEST_F(SmallControlsTest, TheSubclassesKeepAHeldPenAPlainPress)
{
    CComboBoxPropert propert;
    CStaticEx label;
    CScrollBarEx bar;
    CProgressCtrlEx divider;
    CComboBox plain;
    ASSERT_TRUE(propert.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 150, 100}, Parent(), 40));
    ASSERT_TRUE(label.Create(u"Label", WS_CHILD | WS_VISIBLE, RECT{10, 40, 150, 60}, Parent(), 41));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{200, 10, 213, 200}, Parent(), 42));
    ASSERT_TRUE(divider.Create(WS_CHILD | WS_VISIBLE, RECT{0, 220, 240, 226}, Parent(), 43));
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 240, 150, 300}, Parent(), 44));
    MakeDictCombo();
    const struct {
        const char* name;
        const CWnd* control;
        LRESULT answer;
    } cases[] = {
        {"drop-down list of the dialogs", &propert, 1},
        {"static text", &label, 1},
        {"scroll bar", &bar, 1},
        {"divider", &divider, 1},
        {"framework combo box", &plain, 0},
        {"dictionary combo box", &combo, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongPressAnswer(*c.control), c.answer) << c.name;
}

TEST_F(SmallControlsTest, TheScrollBarHoldsFactor1OnTheSmallScreen)
{
    CScrollBarEx bar;
    EXPECT_EQ(bar.m_scale, 1u);
}

TEST_F(SmallControlsTestAtScale2, TheScrollBarHoldsFactor2OnTheLargeScreen)
{
    CScrollBarEx bar;
    EXPECT_EQ(bar.m_scale, 2u);
}

TEST_F(SmallControlsTest, TheControlsDrawAtScale1) { DrawSmallControls("small-controls-scale1"); }

TEST_F(SmallControlsTestAtScale2, TheControlsDrawAtScale2) { DrawSmallControls("small-controls-scale2"); }

// The stripe under the entry: the skin's stripe picture stretched over it, or with picture
// id 0 nothing of its own (the parent's white stays).
template <typename Fixture>
class StripeTestOf : public SmallControlsTestOf<Fixture> {
protected:
    COLORREF StripeCentre(UINT pictureId, const std::string& picture)
    {
        const int s = this->Scale();
        CPoloska stripe;
        EXPECT_TRUE(stripe.Create(u"", WS_CHILD | WS_VISIBLE, RECT{0, 40 * s, 240 * s, 66 * s}, this->Parent(), 50));
        stripe.m_skin.module = this->skin_;
        stripe.m_skin.scale = static_cast<DWORD>(s);
        stripe.m_pictureId = pictureId;
        InvalidateRect(stripe.m_hWnd, nullptr, FALSE);
        UpdateWindow(stripe.m_hWnd);
        this->Pump();
        if (!picture.empty())
            this->SaveScreen(picture);
        POINT c = this->ScreenCentre(stripe.m_hWnd);
        COLORREF centre = this->ScreenPixel(c.x, c.y);
        stripe.DestroyWindow();
        UpdateWindow(this->parent_);
        this->Pump();
        return centre;
    }
};
using StripeTest = StripeTestOf<ControlsFixture>;
using StripeTestAtScale2 = StripeTestOf<ControlsFixtureAtScale2>;

TEST_F(StripeTest, TheStripeIsItsPictureAtScale1AndNothingWithoutOne)
{
    EXPECT_NE(StripeCentre(IDR_STRIPE, "stripe-scale1"), RGB(255, 255, 255));
    EXPECT_EQ(StripeCentre(0, ""), RGB(255, 255, 255));
}

TEST_F(StripeTestAtScale2, TheStripeIsItsPictureAtScale2)
{
    EXPECT_NE(StripeCentre(IDR_STRIPE, "stripe-scale2"), RGB(255, 255, 255));
}

} // namespace
