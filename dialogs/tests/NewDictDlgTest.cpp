// The new-dictionary dialog run modally: typed values read back (the name trimmed), the
// name test for a new dictionary and for properties, the read-only state, the paste limit,
// the form scroll bar, the held tool-bar label, and pictures at both screen factors.
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/userdict/NewDictDlg.h"

#include <gmock/gmock.h>

namespace {

constexpr int kName = 846;
constexpr int kAuthor = 847;
constexpr int kComment = 858;
constexpr int kReadOnly = 880;
constexpr int kFormScroll = 841;

template <typename Fixture>
class NewDictTestOf : public Fixture {
protected:
    void Prepare(CNewDictDlg& d, BOOL isNew, LONG source = 0)
    {
        d.SetContext(&this->engine, this->strings, &this->settings, &this->records, isNew);
        d.SetPropertiesSource(source);
        d.skinPicture.CopyContextFrom(this->picture);
    }
};
using NewDictTest = NewDictTestOf<DialogsFixture>;
using NewDictTestAtScale2 = NewDictTestOf<DialogsFixtureAtScale2>;

TEST_F(NewDictTest, TypedValuesComeBackWithTheNameTrimmed)
{
    CNewDictDlg d;
    Prepare(d, TRUE);
    d.SetName(u"");
    ThenIn([&](HWND dlg) { TapItem(dlg, kName); });
    Then([&] { InjectText(u"  Meine Wörter  "); });
    Then([&] { TapItem(d.m_hWnd, kAuthor); });
    Then([&] { InjectText(u"Anna"); });
    Then([&] { TapItem(d.m_hWnd, kComment); });
    Then([&] {
        InjectText(u"Wörter aus dem Urlaub");
        TapItem(d.m_hWnd, kReadOnly);
    });
    Then([&] {
        SaveScreen("new-dictionary-scale1");
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    std::u16string name, author, comment;
    d.GetName(name);
    d.GetAuthor(author);
    d.GetComment(comment);
    EXPECT_EQ(name, u"Meine Wörter");
    EXPECT_EQ(author, u"Anna");
    EXPECT_EQ(comment, u"Wörter aus dem Urlaub");
    EXPECT_TRUE(d.IsReadOnly());
    EXPECT_TRUE(messages.empty());
}

TEST_F(NewDictTest, TakenAndEmptyNamesAreRefusedWithTheirMessages)
{
    CreateDict(u"Reise");                       // listed, its file exists
    MakeLinuxFile("My Documents/KZ Dictionary/alt.dic"); // a file only, another case below
    struct Case {
        const char16_t* typed;
        BOOL isNew;
        const char16_t* message; // null: accepted
    };
    const Case cases[] = {
        {u"   ", TRUE, u"Please enter dictionary name!"},
        {u"Reise", TRUE, u"Dictionary with the same name already exists."},
        {u"ALT", TRUE, u"Dictionary with the same name already exists."},
        {u"Standard", TRUE, u"Dictionary with the same name already exists."},
        {u"standard", TRUE, nullptr},
        {u"Neu", TRUE, nullptr},
        // Properties of "Reise": its own name, in any case, passes although its file exists.
        {u"REISE", FALSE, nullptr},
        {u"alt", FALSE, u"Dictionary with the same name already exists."},
    };
    for (const Case& c : cases) {
        messages.clear();
        CNewDictDlg d;
        Prepare(d, c.isNew, 2);
        d.SetName(c.isNew ? u"" : u"Reise");
        ThenIn([&](HWND dlg) {
            SetDlgItemTextW(dlg, kName, c.typed);
            Command(dlg, IDOK);
        });
        if (c.message != nullptr)
            Then([&] { Command(d.m_hWnd, IDCANCEL); });
        const INT_PTR result = d.DoModal();
        const std::string typed(U8(c.typed));
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK) << typed;
            EXPECT_TRUE(messages.empty()) << typed;
        } else {
            EXPECT_EQ(result, IDCANCEL) << typed;
            ASSERT_EQ(messages.size(), 1u) << typed;
            EXPECT_EQ(messages[0].text, c.message) << typed;
            EXPECT_EQ(messages[0].caption, u"Warning") << typed;
        }
    }
}

TEST_F(NewDictTest, AReadOnlyDictionaryShowsDisabledFieldsAndKeepsItsValues)
{
    CNewDictDlg d;
    Prepare(d, FALSE, 2);
    d.SetName(u"Reise");
    d.SetAuthor(u"Anna");
    d.SetComment(u"fest");
    d.SetReadOnly(TRUE);
    bool fieldsEnabled = true;
    std::string buttons;
    ThenIn([&](HWND dlg) {
        fieldsEnabled = IsWindowEnabled(GetDlgItem(dlg, kName)) || IsWindowEnabled(GetDlgItem(dlg, kAuthor)) ||
                        IsWindowEnabled(GetDlgItem(dlg, kComment)) || IsWindowEnabled(GetDlgItem(dlg, kReadOnly));
        buttons = ButtonStates(dlg, {ID_TB_COPY, ID_TB_PASTE, ID_TB_CUT, ID_TB_CLEAR, ID_TB_SELECT_ALL});
        Command(dlg, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_FALSE(fieldsEnabled);
    EXPECT_EQ(buttons, "00000");
    std::u16string name, author, comment;
    d.GetName(name);
    d.GetAuthor(author);
    d.GetComment(comment);
    EXPECT_EQ(name, u"Reise");
    EXPECT_EQ(author, u"Anna");
    EXPECT_EQ(comment, u"fest");
    EXPECT_TRUE(d.IsReadOnly());
}

TEST_F(NewDictTest, PastingBeyondTheNameLimitKeepsTheFirst29Characters)
{
    CNewDictDlg d;
    Prepare(d, TRUE);
    std::u16string after;
    ThenIn([&](HWND dlg) { TapItem(dlg, kName); });
    Then([&] {
        CopyToClipboard(std::u16string(40, u'x').c_str());
        Command(d.m_hWnd, ID_EDIT_PASTE_CMD);
    });
    Then([&] {
        after = ItemText(d.m_hWnd, kName);
        Command(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(after, std::u16string(29, u'x'));
}

TEST_F(NewDictTest, TheFormScrollsByLinesAndReturnsToTheTopOnResize)
{
    CNewDictDlg d;
    Prepare(d, TRUE);
    bool shown = false;
    int top0 = 0, top1 = 0, top2 = 0;
    auto nameTop = [&] {
        RECT r = ScreenRect(GetDlgItem(d.m_hWnd, kName));
        return static_cast<int>(r.top);
    };
    bool shownAtFirst = true;
    ThenIn([&](HWND dlg) {
        // 240 x 320: the area above the bars holds the form's 250 pixels.
        shownAtFirst = IsWindowVisible(GetDlgItem(dlg, kFormScroll));
        // Lower (as when the input panel opens) it does not.
        RECT w = ScreenRect(dlg);
        SetWindowPos(dlg, nullptr, 0, 0, w.right - w.left, w.bottom - w.top - 80, SWP_NOMOVE | SWP_NOZORDER);
        shown = IsWindowVisible(GetDlgItem(dlg, kFormScroll));
        top0 = nameTop();
        SendMessageW(dlg, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(dlg, kFormScroll)));
        top1 = nameTop();
        SetWindowPos(dlg, nullptr, 0, 0, w.right - w.left, w.bottom - w.top - 90, SWP_NOMOVE | SWP_NOZORDER);
        top2 = nameTop();
        Command(dlg, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_FALSE(shownAtFirst);
    EXPECT_TRUE(shown);
    EXPECT_EQ(top1, top0 - 5);
    EXPECT_EQ(top2, top0);
}

TEST_F(NewDictTest, AHeldToolBarButtonShowsTheTextOfItsEditMenuItem)
{
    CNewDictDlg d;
    Prepare(d, TRUE);
    std::vector<std::u16string> labels;
    ThenIn([&](HWND dlg) {
        for (int x : {55, 24, 100}) {
            SendMessageW(dlg, 0x422, static_cast<WPARAM>(x), 5);
            HWND label = GetDlgItem(dlg, 903);
            labels.push_back(IsWindowVisible(label) ? ItemText(dlg, 903) : u"<hidden>");
            SendMessageW(dlg, 0x423, 0, 0);
        }
        Command(dlg, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_THAT(labels, testing::ElementsAre(u"Cut", u"<hidden>", u"Select all"));
}

TEST_F(NewDictTestAtScale2, Picture)
{
    CNewDictDlg d;
    Prepare(d, FALSE, 2);
    d.SetName(u"Reise");
    d.SetAuthor(u"Anna Petrowa");
    d.SetComment(u"Wörter aus dem Urlaub\r\nund vom Markt");
    Then([&] {
        SaveScreen("new-dictionary-scale2");
        Command(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

} // namespace
