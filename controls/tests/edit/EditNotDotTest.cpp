// The dialogs' edit field that refuses characters: typed characters and keys in both
// modes with the allowed sets the dialogs pass (strings 1003 and 1004 of the English
// interface-language module), and the report after every character.
#include "controls/edit/EditNotDot.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"
#include "resources/lang/LangBase.h"

namespace {

// The two sets of characters the dialogs' fields may accept.
constexpr UINT kLatinSet = 1003;
constexpr UINT kCyrillicSet = 1004;

class EditNotDotTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        lang_ = LoadLibraryW(u"qx_loc_eng_8.dll");
        ASSERT_NE(lang_, nullptr);
        auto getLang = reinterpret_cast<PFN_GetLangBase>(GetProcAddress(lang_, "GetLangBase"));
        ASSERT_NE(getLang, nullptr);
        strings_ = getLang();
        ASSERT_NE(strings_, nullptr);
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                RECT{10, 40 * Scale(), 200 * Scale(), 60 * Scale()}, Parent(), 1201));
        UseSet(kLatinSet);
        edit.SetFocus();
        Pump();
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        EntryFixture::TearDown();
        if (lang_ != nullptr)
            FreeLibrary(lang_);
    }
    void UseSet(UINT id)
    {
        const std::u16string set = strings_->GetString(id);
        ASSERT_FALSE(set.empty()) << "string " << id;
        edit.SetAllowedChars(CString(set.c_str()));
    }
    std::u16string Text()
    {
        CString t;
        edit.GetWindowText(t);
        return std::u16string(t.View());
    }

    HMODULE lang_ = nullptr;
    LangBase* strings_ = nullptr;
    CEditNotDot edit;
};

TEST_P(EditNotDotTest, RestrictedModeRefusesAnAsteriskButLetsBackspaceAndArrowsThrough)
{
    edit.SetMode(CEditNotDot::kAllowedOnly);
    InjectText(u"ab*c#d");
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

TEST_P(EditNotDotTest, EachSetOfTheLanguageModuleKeepsItsOwnCharacters)
{
    struct Case {
        UINT set;
        const char16_t* typed;
        const char16_t* kept;
    };
    // The second set holds the Cyrillic letters of code page 1251 by their byte values.
    const Case cases[] = {
        {kLatinSet, u"Wort_1-2, (a) [b]!?'` .", u"Wort_1-2, (a) [b]!?'` ."},
        {kLatinSet, u"a*b@c#d%e\u00C6", u"abcde"},
        {kCyrillicSet, u"\u00C4\u00CE\u00CC 12_-,.()[]!?'` ", u"\u00C4\u00CE\u00CC 12_-,.()[]!?'` "},
        {kCyrillicSet, u"Haus\u00A8\u00B8", u"\u00A8\u00B8"},
    };
    edit.SetMode(CEditNotDot::kAllowedOnly);
    for (const Case& c : cases) {
        UseSet(c.set);
        edit.SetWindowText(u"");
        InjectText(c.typed);
        Pump();
        EXPECT_EQ(Text(), c.kept) << "set " << c.set;
    }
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
