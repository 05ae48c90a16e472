// The dialogs' edit field that refuses characters: typed characters and keys in both
// modes, and the report after every character.
#include "controls/edit/EditNotDot.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"

namespace {

// The characters a file name of a user dictionary may hold, as the dialogs pass them.
constexpr WCHAR kNameCharacters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_- ";

class EditNotDotTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                RECT{10, 40 * Scale(), 200 * Scale(), 60 * Scale()}, Parent(), 1201));
        edit.SetAllowedChars(kNameCharacters);
        edit.SetFocus();
        Pump();
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        EntryFixture::TearDown();
    }
    std::u16string Text()
    {
        CString t;
        edit.GetWindowText(t);
        return std::u16string(t.View());
    }

    CEditNotDot edit;
};

TEST_P(EditNotDotTest, RestrictedModeRefusesAnAsteriskButLetsBackspaceAndArrowsThrough)
{
    edit.SetMode(CEditNotDot::kAllowedOnly);
    InjectText(u"ab*c.d");
    Pump();
    EXPECT_EQ(Text(), u"abcd");
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_EDIT_CHANGED}).size(), 6u) << "a report after every character, refused or not";
    InjectKey(VK_LEFT);
    InjectKey(VK_LEFT);
    InjectKey(VK_BACK);
    Pump();
    EXPECT_EQ(Text(), u"acd") << "Left and Backspace pass";
    InjectKey(VK_RIGHT);
    InjectText(u"X");
    Pump();
    EXPECT_EQ(Text(), u"acXd") << "Right passes";
    SaveScreen(PictureName("edit-not-dot"));
}

TEST_P(EditNotDotTest, EveryCharacterGetsThroughInModeZero)
{
    InjectText(u"a*b.c");
    Pump();
    EXPECT_EQ(Text(), u"a*b.c");
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_EDIT_CHANGED}).size(), 5u);
}

TEST_P(EditNotDotTest, AKeyWhoseCodeIsNoAllowedCharacterIsDroppedInRestrictedMode)
{
    edit.SetMode(CEditNotDot::kAllowedOnly);
    InjectText(u"abc");
    InjectKey(VK_HOME); // 0x24, "$": not allowed, so the caret stays at the end
    InjectText(u"d");
    Pump();
    EXPECT_EQ(Text(), u"abcd");
    edit.SetMode(CEditNotDot::kEveryCharacter);
    InjectKey(VK_HOME);
    InjectText(u"e");
    Pump();
    EXPECT_EQ(Text(), u"eabcd");
}

TEST_P(EditNotDotTest, AHeldPenStaysAPlainPress)
{
    NMHDR header{edit.m_hWnd, 1201, static_cast<UINT>(NM_TAPANDHOLD)};
    EXPECT_EQ(SendMessageW(parent_, WM_NOTIFY, 1201, reinterpret_cast<LPARAM>(&header)), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, EditNotDotTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

} // namespace
