// The add/edit-words dialog run modally over a user dictionary of the small pair: its list
// and article, new words through the word editor (duplicates refused), edits that change
// something or nothing, an edit whose new entry cannot be stored, deletion, the change of
// direction undone by OK, the held tool-bar label, and pictures at both screen factors.
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/userdict/AddWordsDlg.h"
#include "dialogs/userdict/UserDictMerging.h"

#include "controls/messages/ControlMessages.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr int kList = 855;
constexpr int kCaption = 857;
constexpr int kButtonLabel = 905;
constexpr int kWord = 853;       // word editor
constexpr int kComment = 821;    // word editor
constexpr int kTranslations = 913; // word editor
constexpr int kTranslation = 856;  // translation editor

template <typename Fixture>
class AddWordsTestOf : public Fixture {
protected:
    void Prepare(CAddWordsDlg& d, LONG source)
    {
        d.SetContext(source, &this->engine, this->strings, &this->settings);
        d.picture.CopyContextFrom(this->picture);
    }
    static std::vector<std::u16string> Rows(HWND dialog)
    {
        std::vector<std::u16string> out;
        HWND list = GetDlgItem(dialog, kList);
        for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
            WCHAR text[300] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }
    static int Selected(HWND dialog) { return static_cast<int>(SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0)); }
    // In the word editor: the word typed (when given) and one translation added.
    void AddInEditor(const std::u16string& word, const std::u16string& translation)
    {
        if (!word.empty()) {
            this->ThenIn([](HWND editor) { DialogsFixture::TapItem(editor, kWord); });
            this->Then([=] { InjectText(word); });
        }
        this->ThenIn([](HWND editor) { DialogsFixture::Command(editor, 332); });
        this->ThenIn([](HWND tr) { DialogsFixture::TapItem(tr, kTranslation); });
        this->Then([=] { InjectText(translation); });
        this->ThenIn([](HWND tr) { DialogsFixture::Command(tr, IDOK); });
    }
};
using AddWordsTest = AddWordsTestOf<DialogsFixture>;
using AddWordsTestAtScale2 = AddWordsTestOf<DialogsFixtureAtScale2>;

TEST_F(AddWordsTest, ListsTheWordsWithTranscriptionsAndShowsTheDictionaryName)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд", 8, NoTag, 0, u"tsu:k");
    AddPair(source, u"Bahn", u"дорога");
    AddPair(source, u"Zugfahrtunterbrechungsbescheinigung", u"справка");
    CAddWordsDlg d;
    Prepare(d, source);
    std::vector<std::u16string> rows;
    std::u16string caption;
    int selected = -1;
    std::string buttons;
    ThenIn([&](HWND dlg) {
        rows = Rows(dlg);
        caption = ItemText(dlg, kCaption);
        selected = Selected(dlg);
        buttons = ButtonStates(dlg, {604, 618, 619, 620});
        SaveScreen("add-words-scale1");
        Command(dlg, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], u"Bahn");
    EXPECT_EQ(rows[1], u"Zug (tsu:k)");
    // A row wider than the list keeps its start and ends with "...".
    EXPECT_TRUE(rows[2].starts_with(u"Zugfahrt")) << U8(rows[2].c_str());
    EXPECT_TRUE(rows[2].ends_with(u"...")) << U8(rows[2].c_str());
    EXPECT_LT(rows[2].size(), std::u16string(u"Zugfahrtunterbrechungsbescheinigung").size() + 3);
    EXPECT_EQ(caption, u"Dictionary: Reise");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(buttons, "1111");
}

TEST_F(AddWordsTest, AnEmptyDictionaryGreysEditAndDelete)
{
    const LONG source = CreateDict(u"Leer");
    CAddWordsDlg d;
    Prepare(d, source);
    std::string buttons;
    ThenIn([&](HWND dlg) {
        buttons = ButtonStates(dlg, {604, 618, 619, 620});
        Command(dlg, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(buttons, "1100");
}

TEST_F(AddWordsTest, ANewWordIsStoredAndSelectedAndADuplicateIsRefused)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд");
    CAddWordsDlg d;
    Prepare(d, source);
    std::vector<std::u16string> rows;
    int selected = -1;
    Then([&] { Command(d.m_hWnd, 308); });
    AddInEditor(u"Auto", u"машина");
    ThenIn([](HWND editor) { Command(editor, IDOK); });
    Then([&] {
        rows = Rows(d.m_hWnd);
        selected = Selected(d.m_hWnd);
        Command(d.m_hWnd, 308);
    });
    AddInEditor(u"Zug", u"состав");
    ThenIn([](HWND editor) { Command(editor, IDOK); });
    Then([&] { Command(d.m_hWnd, IDOK); });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(rows, ElementsAre(u"Auto", u"Zug"));
    EXPECT_EQ(selected, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, u"The record with word Zug already exists.");
    // In the file: "Zug" still has its one translation, "Auto" its own.
    ASSERT_EQ(engine.SelectSource(source), 1);
    LONG index = -1;
    ASSERT_TRUE(engine.FindWord(u"Zug", &index));
    engine.SelectHeadword(index);
    EXPECT_EQ(engine.GetTranslationCount(), 1);
    CDictEngine reopened;
    ASSERT_EQ(OpenEngine(reopened, EnginePaths(*data_, "GerRus"), 7, 25), 1);
    ASSERT_EQ(reopened.AttachUserDict(DictPath(u"Reise").c_str()), 0);
    ASSERT_EQ(reopened.EnableUserDict(2), 1);
    ASSERT_EQ(reopened.SelectSource(2), 1);
    EXPECT_TRUE(reopened.FindWord(u"Auto", &index));
}

TEST_F(AddWordsTest, EditingWithoutAChangeLeavesTheEntryAndAChangedCommentStoresItAgain)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд", 8);
    CAddWordsDlg d;
    Prepare(d, source);
    const auto fileTime = [&] { return std::filesystem::last_write_time(Linux("My Documents/KZ Dictionary/Reise.dic")); };
    const auto before = fileTime();
    std::filesystem::file_time_type afterNoChange{};
    Then([&] { Command(d.m_hWnd, 322); });
    ThenIn([](HWND editor) { Command(editor, IDOK); });
    Then([&] {
        afterNoChange = fileTime();
        Command(d.m_hWnd, 322);
    });
    ThenIn([](HWND editor) { TapItem(editor, kComment); });
    Then([] { InjectText(u"Eisenbahn"); });
    ThenIn([](HWND editor) { Command(editor, IDOK); });
    Then([&] { Command(d.m_hWnd, IDOK); });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(afterNoChange, before);
    ASSERT_EQ(engine.SelectSource(source), 1);
    LONG index = -1;
    ASSERT_TRUE(engine.FindWord(u"Zug", &index));
    engine.SelectHeadword(index);
    WCHAR text[512] = {};
    WCHAR phonetic[512] = {};
    WordDetails w;
    w.text = text;
    w.transcription = phonetic;
    engine.GetHeadwordDetails(&w);
    ASSERT_NE(w.comment, nullptr);
    EXPECT_EQ(std::u16string(w.comment), u"Eisenbahn");
    EXPECT_EQ(engine.GetTranslationCount(), 1);
    WCHAR tr[256] = {};
    TranslationItem item;
    item.text = tr;
    engine.GetTranslation(0, &item);
    EXPECT_EQ(std::u16string(item.pos), u"N");
}

TEST_F(AddWordsTest, AnEditWhoseEntryCannotBeStoredKeepsTheOldOne)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд", 8);
    CAddWordsDlg d;
    Prepare(d, source);
    Then([&] { Command(d.m_hWnd, 322); });
    ThenIn([](HWND editor) {
        // A line the engine refuses (outside the target side's script) replaces the list.
        SendDlgItemMessageW(editor, kTranslations, LB_RESETCONTENT, 0, 0);
        SendDlgItemMessageW(editor, kTranslations, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"家"));
        Command(editor, IDOK);
    });
    std::vector<std::u16string> rows;
    Then([&] {
        rows = Rows(d.m_hWnd);
        Command(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(rows, ElementsAre(u"Zug"));
    ASSERT_EQ(engine.SelectSource(source), 1);
    LONG index = -1;
    ASSERT_TRUE(engine.FindWord(u"Zug", &index));
    engine.SelectHeadword(index);
    ASSERT_EQ(engine.GetTranslationCount(), 1);
    WCHAR tr[256] = {};
    TranslationItem item;
    item.text = tr;
    engine.GetTranslation(0, &item);
    EXPECT_EQ(std::u16string(tr), u"поезд");
    EXPECT_EQ(std::u16string(item.pos), u"N");
}

TEST_F(AddWordsTest, DeletingSelectsRowZeroAndTheLastDeletionGreysEditAndDelete)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Auto", u"машина");
    AddPair(source, u"Zug", u"поезд");
    CAddWordsDlg d;
    Prepare(d, source);
    std::vector<std::u16string> afterFirst;
    int selectedAfterFirst = -1;
    std::string buttons;
    ThenIn([&](HWND dlg) {
        SendDlgItemMessageW(dlg, kList, LB_SETCURSEL, 1, 0);
        Command(dlg, 620);
    });
    Then([&] {
        afterFirst = Rows(d.m_hWnd);
        selectedAfterFirst = Selected(d.m_hWnd);
        Command(d.m_hWnd, 313);
    });
    Then([&] {
        buttons = ButtonStates(d.m_hWnd, {618, 619, 620}) + (Rows(d.m_hWnd).empty() ? " empty" : " rows");
        Command(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(afterFirst, ElementsAre(u"Auto"));
    EXPECT_EQ(selectedAfterFirst, 0);
    EXPECT_EQ(buttons, "100 empty");
    ASSERT_EQ(engine.SelectSource(source), 1);
    EXPECT_EQ(engine.GetHeadwordCount(), 0);
}

TEST_F(AddWordsTest, OkPutsBackTheDirectionItWasOpenedIn)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд");
    CAddWordsDlg d;
    Prepare(d, source);
    std::vector<std::u16string> otherSide;
    ThenIn([&](HWND dlg) { Command(dlg, 604); });
    Then([&] {
        otherSide = Rows(d.m_hWnd);
        Command(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(otherSide, ElementsAre(u"поезд"));
    EXPECT_TRUE(engine.IsDirection1());
    EXPECT_TRUE(settings.direct_save);
}

TEST_F(AddWordsTest, AnUnmergedDictionaryIsMergedWhileOpenAndTheRemergeFollowsItsFlag)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд");
    ASSERT_EQ(engine.DisableUserDict(source), 1);
    records.back().enabled = 0;
    CAddWordsDlg d;
    Prepare(d, source);
    std::vector<std::u16string> rows;
    ThenIn([&](HWND dlg) {
        rows = Rows(dlg);
        Command(dlg, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(rows, ElementsAre(u"Zug"));
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(source, &info), 1);
    EXPECT_EQ(info.enabled, 1);
    RemergeUserDictionaries(records, &engine);
    ASSERT_EQ(engine.GetUserDictInfo(source, &info), 1);
    EXPECT_EQ(info.enabled, 0);
}

TEST_F(AddWordsTest, AHeldToolBarButtonShowsItsMenuTextAndAGapShowsNothing)
{
    const LONG source = CreateDict(u"Reise");
    CAddWordsDlg d;
    Prepare(d, source);
    bool shownInGap = true;
    std::u16string label;
    ThenIn([&](HWND dlg) {
        SendMessageW(dlg, WM_APP_TOOLBAR_HOLD, 27, 5);
        shownInGap = IsWindowVisible(GetDlgItem(dlg, kButtonLabel));
        SendMessageW(dlg, WM_APP_TOOLBAR_HOLD, 40, 5);
        label = IsWindowVisible(GetDlgItem(dlg, kButtonLabel)) ? ItemText(dlg, kButtonLabel) : u"<hidden>";
        SendMessageW(dlg, WM_APP_TOOLBAR_RELEASE, 0, 0);
        Command(dlg, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_FALSE(shownInGap);
    EXPECT_EQ(label, u"New");
}

TEST_F(AddWordsTest, HoldingACutRowShowsTheWholeHeadwordWhileTheMenuIsOpen)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zugfahrtunterbrechungsbescheinigung", u"справка");
    Scripted<CAddWordsDlg> d;
    Prepare(d, source);
    std::u16string shown;
    bool hiddenAfter = false;
    auto at = [&] {
        RECT r = ScreenRect(GetDlgItem(d.m_hWnd, kList));
        return POINT{r.left + 20, r.top + 6};
    };
    Then([&] { InjectPenDown(at().x, at().y); });
    Then([&] { clock_->Advance(2000); });
    ThenIn([&](HWND menu) {
        HWND label = GetDlgItem(d.m_hWnd, 903);
        shown = IsWindowVisible(label) ? ItemText(d.m_hWnd, 903) : u"<hidden>";
        if (menu != d.m_hWnd)
            SaveScreen("add-words-cut-row-scale1");
        InjectKey(VK_ESCAPE);
        InjectPenUp(at().x, at().y);
    });
    Then([&] {
        hiddenAfter = !IsWindowVisible(GetDlgItem(d.m_hWnd, 903));
        Command(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(shown, u"Zugfahrtunterbrechungsbescheinigung");
    EXPECT_TRUE(hiddenAfter);
}

TEST_F(AddWordsTestAtScale2, Picture)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд", 8, NoTag, 0, u"tsu:k");
    AddPair(source, u"Bahnhofsvorsteherstellvertreter", u"заместитель начальника станции", 8);
    CAddWordsDlg d;
    Prepare(d, source);
    Then([&] {
        SaveScreen("add-words-scale2");
        Command(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
}

} // namespace
