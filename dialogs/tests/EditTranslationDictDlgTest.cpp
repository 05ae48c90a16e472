// The translation editor run modally over a user dictionary's engine: its fields filled
// from a list line or a record, the values read back when OK ends it, the refusal of an
// empty translation or one outside the target side's script, the field commands, and
// pictures at both screen factors.
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/userdict/EditTranslationDictDlg.h"

#include <gmock/gmock.h>

namespace {

constexpr int kTranslation = 856;
constexpr int kPos = 863;
constexpr int kTranslationGender = 861;
constexpr int kHeadwordGender = 918;

template <typename Fixture>
class EditTranslationTestOf : public Fixture {
protected:
    void Prepare(CEditTranslationDictDlg& d)
    {
        d.SetContext(&this->engine, this->strings, &this->settings);
        d.skinPicture.CopyContextFrom(this->picture);
        d.SetWord(u"Haus");
    }
    static int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }
};
using EditTranslationTest = EditTranslationTestOf<DialogsFixture>;
using EditTranslationTestAtScale2 = EditTranslationTestOf<DialogsFixtureAtScale2>;

TEST_F(EditTranslationTest, ALineFillsTheFieldsAndOkReadsTheEditedValuesBack)
{
    CEditTranslationDictDlg d;
    Prepare(d);
    d.SetTranslationText(u"дом (N) [N]");
    d.SetHeadwordGender(u"M");
    int pos = -1, gender = -1, headwordGender = -1;
    std::u16string shown;
    ThenIn([&](HWND dlg) {
        pos = Selection(dlg, kPos);
        gender = Selection(dlg, kTranslationGender);
        headwordGender = Selection(dlg, kHeadwordGender);
        shown = ItemText(dlg, kTranslation);
        // The user replaces the translation and picks "(none)" for its gender.
        TapItem(dlg, kTranslation);
    });
    ThenIn([&](HWND dlg) {
        SendDlgItemMessageW(dlg, kTranslation, EM_SETSEL, 0, -1);
        InjectText(u"здание");
        SendDlgItemMessageW(dlg, kTranslationGender, CB_SETCURSEL, 0, 0);
        SendDlgItemMessageW(dlg, kPos, CB_SETCURSEL, 1 + 17, 0); // "V"
    });
    Then([&] { Command(d.m_hWnd, IDOK); });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(shown, u"дом");
    EXPECT_EQ(pos, 1 + 8);    // "N" of the parts of speech
    EXPECT_EQ(gender, 1 + 1); // "N" of the genders
    EXPECT_EQ(headwordGender, 1 + 0);
    // No WM_CANCELMODE came: the values are those of the fields when OK ended the dialog.
    EXPECT_EQ(d.GetTranslation(), u"здание");
    EXPECT_EQ(d.GetPartOfSpeech(), u"V");
    EXPECT_EQ(d.GetTranslationGender(), u"");
    EXPECT_EQ(d.GetHeadwordGender(), u"M");
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditTranslationTest, EmptyTagsSelectNothingAndUnknownTagsSelectNone)
{
    struct Case {
        TranslationRecord record;
        int pos;
        int gender;
    };
    const Case cases[] = {
        {{u"дом", u"", u""}, -1, -1},
        {{u"дом", u"xyz", u"Q"}, 0, 0},
    };
    for (const Case& c : cases) {
        CEditTranslationDictDlg d;
        Prepare(d);
        d.SetTranslationFields(c.record);
        int pos = -2, gender = -2;
        ThenIn([&](HWND dlg) {
            pos = Selection(dlg, kPos);
            gender = Selection(dlg, kTranslationGender);
            Command(dlg, IDOK);
        });
        ASSERT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(pos, c.pos);
        EXPECT_EQ(gender, c.gender);
        // Both "no selection" and "(none)" read back as no tag.
        EXPECT_EQ(d.GetPartOfSpeech(), u"");
        EXPECT_EQ(d.GetTranslationGender(), u"");
    }
}

TEST_F(EditTranslationTest, OkRefusesBlanksAndTextOutsideTheTargetScript)
{
    CEditTranslationDictDlg d;
    Prepare(d);
    std::vector<size_t> messagesAfter;
    for (const char16_t* typed : {u"   ", u"家"}) {
        ThenIn([&, typed](HWND dlg) {
            SetDlgItemTextW(dlg, kTranslation, typed);
            Command(dlg, IDOK);
        });
        Then([&] { messagesAfter.push_back(messages.size()); });
    }
    Then([&] {
        SetDlgItemTextW(d.m_hWnd, kTranslation, u" дом ");
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(messagesAfter, testing::ElementsAre(1u, 2u));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, u"You should fill in both Word and Translation!");
    EXPECT_EQ(messages[0].caption, u"Warning");
    // The translation comes back untrimmed.
    EXPECT_EQ(d.GetTranslation(), u" дом ");
}

TEST_F(EditTranslationTest, FieldCommandsFollowTheFocusSelectionAndClipboard)
{
    CEditTranslationDictDlg d;
    Prepare(d);
    d.SetTranslationText(u"дом");
    std::vector<std::string> states;
    auto note = [&](const char* name) {
        states.push_back(std::string(name) + " " +
                         ButtonStates(d.m_hWnd, {ID_TB_COPY, ID_TB_PASTE, ID_TB_CUT, ID_TB_CLEAR, ID_TB_SELECT_ALL}));
    };
    ThenIn([&](HWND dlg) { TapItem(dlg, kTranslation); });
    Then([&] {
        note("focused, caret only:");
        Command(d.m_hWnd, ID_EDIT_SELECT_ALL_CMD);
    });
    Then([&] {
        note("all selected:");
        Command(d.m_hWnd, ID_EDIT_COPY_CMD);
    });
    Then([&] {
        note("copied:");
        // Paste 300 characters over the selection: cut to 255.
        CopyToClipboard(std::u16string(300, u'ы').c_str());
        Command(d.m_hWnd, ID_EDIT_PASTE_CMD);
    });
    Then([&] {
        note("pasted:");
        Command(d.m_hWnd, ID_EDIT_CLEAR_CMD);
    });
    Then([&] {
        note("cleared:");
        Command(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_THAT(states, testing::ElementsAre("focused, caret only: 00011", "all selected: 10110",
                                             "copied: 11110", "pasted: 01011", "cleared: 01000"));
}

TEST_F(EditTranslationTest, Picture)
{
    CEditTranslationDictDlg d;
    Prepare(d);
    d.SetTranslationText(u"дом (M) [N]");
    Then([&] {
        SaveScreen("edit-translation-scale1");
        Command(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

TEST_F(EditTranslationTestAtScale2, Picture)
{
    CEditTranslationDictDlg d;
    Prepare(d);
    d.SetTranslationText(u"дом (M) [N]");
    Then([&] {
        SaveScreen("edit-translation-scale2");
        Command(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

} // namespace
