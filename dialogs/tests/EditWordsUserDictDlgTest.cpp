// The word editor run modally over user dictionaries of the small pair: the choice of the
// dictionary that holds the word and the loading of its entry, the state without any
// enabled dictionary, translations added, edited and deleted through the translation
// editor (brackets in a translation's own text kept), the refusals of OK, the values read
// back, StoreEntry's limits and tags, the context menu's skip rule, and pictures at both
// screen factors.
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/userdict/EditWordsUserDictDlg.h"

#include "controls/messages/ControlMessages.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr int kCombo = 813;
constexpr int kWord = 853;
constexpr int kTranscription = 916;
constexpr int kComment = 821;
constexpr int kList = 913;
constexpr int kTranslation = 856; // in the translation editor
constexpr int kPos = 863;
constexpr int kHeadwordGender = 918;

template <typename Fixture>
class EditWordsTestOf : public Fixture {
protected:
    void Prepare(CEditWordsUserDictDlg& d)
    {
        d.SetContext(&this->engine, this->strings, &this->settings);
        d.skinPicture.CopyContextFrom(this->picture);
    }
    static std::vector<std::u16string> Lines(HWND dialog)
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
    // The translation editor opened from the word editor: type the translation, choose the
    // part of speech and the headword's gender by their list items, and press OK.
    void FillTranslationEditor(const std::u16string& text, int posItem, int headwordGenderItem)
    {
        this->ThenIn([](HWND editor) { DialogsFixture::TapItem(editor, kTranslation); });
        this->ThenIn([=](HWND editor) {
            SendDlgItemMessageW(editor, kTranslation, EM_SETSEL, 0, -1);
            InjectText(text);
            SendDlgItemMessageW(editor, kPos, CB_SETCURSEL, static_cast<WPARAM>(posItem), 0);
            SendDlgItemMessageW(editor, kHeadwordGender, CB_SETCURSEL, static_cast<WPARAM>(headwordGenderItem), 0);
        });
        this->ThenIn([](HWND editor) { DialogsFixture::Command(editor, IDOK); });
    }
};
using EditWordsTest = EditWordsTestOf<DialogsFixture>;
using EditWordsTestAtScale2 = EditWordsTestOf<DialogsFixtureAtScale2>;

TEST_F(EditWordsTest, TheLaterDictionaryHoldingTheWordIsChosenAndItsEntryLoaded)
{
    const LONG first = CreateDict(u"Reise");
    const LONG second = CreateDict(u"Arbeit");
    CreateDict(u"Leer");
    AddPair(first, u"Bahn", u"поезд", 8, 2, 2);
    AddPair(second, u"Bahn", u"дорога", 8, 2, NoTag, u"ba:n");
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetWord(u"Bahn");
    std::u16string chosen, phonetic;
    std::vector<std::u16string> lines, linesOfFirst;
    BOOL existingAfterOther = TRUE;
    ThenIn([&](HWND dlg) {
        chosen = ItemText(dlg, kCombo);
        phonetic = ItemText(dlg, kTranscription);
        lines = Lines(dlg);
        // The user picks the first dictionary, then the empty one.
        SendDlgItemMessageW(dlg, kCombo, CB_SETCURSEL, 0, 0);
        SendMessageW(dlg, WM_APP_DICTCOMBO_CHANGE, 0, 0);
        linesOfFirst = Lines(dlg);
        SendDlgItemMessageW(dlg, kCombo, CB_SETCURSEL, 2, 0);
        SendMessageW(dlg, WM_APP_DICTCOMBO_CHANGE, 0, 0);
        existingAfterOther = d.IsExistingWord();
        Command(dlg, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(chosen, u"Arbeit");
    EXPECT_EQ(phonetic, u"ba:n");
    EXPECT_THAT(lines, ElementsAre(u"дорога (F) [N]"));
    EXPECT_THAT(linesOfFirst, ElementsAre(u"поезд (F) [N]"));
    // The empty dictionary does not hold the word: fields cleared, the word kept.
    EXPECT_FALSE(existingAfterOther);
    EXPECT_EQ(d.GetDictionarySource(), second + 1);
}

TEST_F(EditWordsTest, WithoutAnEnabledDictionaryEverythingIsDisabledAndOkCancels)
{
    const LONG off = CreateDict(u"Aus");
    ASSERT_EQ(engine.DisableUserDict(off), 1);
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetWord(u"Haus");
    bool anyEnabled = true;
    std::string buttons;
    ThenIn([&](HWND dlg) {
        anyEnabled = false;
        for (int id : {kCombo, kWord, kTranscription, kComment, kList})
            anyEnabled = anyEnabled || IsWindowEnabled(GetDlgItem(dlg, id));
        buttons = ButtonStates(dlg, {606, 607, 622, 605, 621, 623, 624, 625});
        Command(dlg, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(buttons, "00000000");
    EXPECT_EQ(d.GetDictionarySource(), 0);
}

TEST_F(EditWordsTest, ANewWordWithTranslationsIsReadBackAndStoredWithItsTags)
{
    const LONG source = CreateDict(u"Reise");
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetWord(u"");
    ThenIn([&](HWND dlg) { TapItem(dlg, kWord); });
    Then([&] { InjectText(u"Zug"); });
    Then([&] { TapItem(d.m_hWnd, kTranscription); });
    Then([&] { InjectText(u"tsu:k"); });
    Then([&] { Command(d.m_hWnd, 332); });
    // "поезд", part of speech N (item 1 + 8), headword gender M (item 1 + 0).
    FillTranslationEditor(u"поезд", 9, 1);
    Then([&] { Command(d.m_hWnd, 332); });
    // A translation with brackets of its own, no tags.
    FillTranslationEditor(u"состав (поезда)", 0, 0);
    std::vector<std::u16string> lines;
    Then([&] {
        lines = Lines(d.m_hWnd);
        SaveScreen("edit-word-scale1");
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(lines, ElementsAre(u"поезд [N]", u"состав (поезда)"));
    EXPECT_EQ(d.GetWord(), u"Zug");
    EXPECT_EQ(d.GetTranscription(), u"tsu:k");
    EXPECT_FALSE(d.IsExistingWord());
    EXPECT_EQ(d.GetDictionarySource(), source);
    // The records come back as they were made, also the one whose line would not split back.
    EXPECT_THAT(d.GetTranslations(),
                ElementsAre(TranslationRecord{u"поезд", u"N", u""}, TranslationRecord{u"состав (поезда)", u"", u""}));
    EXPECT_EQ(d.GetTranslationMap().at(u"поезд"), u"M");

    ASSERT_EQ(engine.SelectSource(d.GetDictionarySource()), 1);
    EXPECT_EQ(d.StoreEntry(d.GetWord(), d.GetTranscription(), d.GetTranslations(), d.GetComment()), 1);
    LONG index = -1;
    ASSERT_TRUE(engine.FindWord(u"Zug", &index));
    ASSERT_EQ(engine.SelectHeadword(index), 1);
    ASSERT_EQ(engine.GetTranslationCount(), 2);
    std::vector<std::u16string> stored;
    for (LONG i = 0; i < 2; ++i) {
        WCHAR text[256] = {};
        TranslationItem item;
        item.text = text;
        ASSERT_EQ(engine.GetTranslation(i, &item), 1);
        TranslationAttrs attrs;
        engine.GetTranslationAttrs(i, &attrs);
        stored.push_back(std::u16string(text) + u"|" + item.pos + u"|" + GenderTagText(attrs.headwordGender));
    }
    EXPECT_THAT(stored, testing::UnorderedElementsAre(u"поезд|N|M", u"состав (поезда)||"));
}

TEST_F(EditWordsTest, OkRefusesAnEmptyListABlankWordAndAWordOutsideTheSourceScript)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Haus", u"дом");
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetWord(u"Neu");
    std::vector<size_t> counts;
    Then([&] { Command(d.m_hWnd, IDOK); }); // no translation yet
    Then([&] {
        counts.push_back(messages.size());
        d.SetWord(u"Haus");
        SendMessageW(d.m_hWnd, WM_APP_DICTCOMBO_CHANGE, 0, 0); // loads "дом"
        SetDlgItemTextW(d.m_hWnd, kWord, u"  ");
        Command(d.m_hWnd, IDOK);
    });
    Then([&] {
        counts.push_back(messages.size());
        SetDlgItemTextW(d.m_hWnd, kWord, u"家");
        Command(d.m_hWnd, IDOK);
    });
    Then([&] {
        counts.push_back(messages.size());
        SetDlgItemTextW(d.m_hWnd, kWord, u"Haus");
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(counts, ElementsAre(1u, 2u, 3u));
    EXPECT_EQ(messages[0].text, u"You should fill in both Word and Translation!");
    EXPECT_TRUE(d.IsExistingWord());
    EXPECT_THAT(d.GetTranslations(), ElementsAre(TranslationRecord{u"дом", u"", u""}));
}

TEST_F(EditWordsTest, EditingTheHeadwordGenderOfOneOfTwoEqualTranslationsChangesBoth)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Bank", u"банк", 8, NoTag, 2); // N, headword gender F
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetFixedDictionary(TRUE, source);
    d.SetWord(u"Bank");
    std::vector<std::u16string> before, unchanged, after;
    // A second "банк", as an adjective (item 1 + 0), with no headword gender.
    Then([&] { Command(d.m_hWnd, 332); });
    FillTranslationEditor(u"банк", 1, 0);
    Then([&] {
        before = Lines(d.m_hWnd);
        SetFocus(GetDlgItem(d.m_hWnd, kList));
        SendDlgItemMessageW(d.m_hWnd, kList, LB_SETCURSEL, 0, 0);
        Command(d.m_hWnd, 333);
    });
    ThenIn([](HWND editor) { Command(editor, IDOK); }); // no change
    Then([&] {
        unchanged = Lines(d.m_hWnd);
        SendDlgItemMessageW(d.m_hWnd, kList, LB_SETCURSEL, 1, 0);
        Command(d.m_hWnd, 333);
    });
    ThenIn([](HWND editor) {
        SendDlgItemMessageW(editor, kHeadwordGender, CB_SETCURSEL, 1, 0); // "M"
        Command(editor, IDOK);
    });
    Then([&] {
        after = Lines(d.m_hWnd);
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(before, ElementsAre(u"банк [A]", u"банк [N]"));
    EXPECT_EQ(unchanged, before);
    EXPECT_THAT(after, ElementsAre(u"банк [A]", u"банк [N]"));
    EXPECT_EQ(d.GetTranslationMap().at(u"банк"), u"M");
    EXPECT_THAT(d.GetTranslations(),
                testing::UnorderedElementsAre(TranslationRecord{u"банк", u"N", u""}, TranslationRecord{u"банк", u"A", u""}));
}

TEST_F(EditWordsTest, DeletingOneOfTwoEqualTranslationsDropsTheirSharedHeadwordGender)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Bank", u"банк", 8, NoTag, 2);
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetWord(u"Bank");
    Then([&] { Command(d.m_hWnd, 332); });
    FillTranslationEditor(u"банк", 1, 3); // A, headword gender F
    Then([&] {
        SetFocus(GetDlgItem(d.m_hWnd, kList));
        SendDlgItemMessageW(d.m_hWnd, kList, LB_SETCURSEL, 1, 0); // "банк [N]"
        Command(d.m_hWnd, 334);
    });
    Then([&] { Command(d.m_hWnd, IDOK); });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(d.GetTranslations(), ElementsAre(TranslationRecord{u"банк", u"A", u""}));
    EXPECT_EQ(d.GetTranslationMap().count(u"банк"), 0u);
}

TEST_F(EditWordsTest, StoreEntryCutsLongTextsAndSkipsEmptyWordsAndTranslations)
{
    const LONG source = CreateDict(u"Reise");
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetFixedDictionary(TRUE, source);
    ASSERT_EQ(engine.SelectSource(source), 1);
    const std::vector<TranslationRecord> one{{u"дом", u"", u""}};
    EXPECT_EQ(d.StoreEntry(u"", u"", one, u""), 0);
    EXPECT_EQ(d.StoreEntry(u" ", u"", one, u""), 0);
    EXPECT_EQ(d.StoreEntry(u"Leer", u"", {{u"", u"", u""}, {u" ", u"", u""}}, u""), 0);
    EXPECT_EQ(engine.GetHeadwordCount(), 0);
    const std::u16string longWord(300, u'a');
    EXPECT_EQ(d.StoreEntry(longWord, u"", one, std::u16string(600, u'k')), 1);
    LONG index = -1;
    ASSERT_TRUE(engine.FindWord(std::u16string(249, u'a').c_str(), &index));
    ASSERT_EQ(engine.SelectHeadword(index), 1);
    WCHAR text[512] = {};
    WCHAR phonetic[512] = {};
    WordDetails w;
    w.text = text;
    w.transcription = phonetic;
    ASSERT_EQ(engine.GetHeadwordDetails(&w), 1);
    EXPECT_EQ(std::u16string(text).size(), 249u);
    ASSERT_NE(w.comment, nullptr);
    EXPECT_EQ(std::u16string(w.comment).size(), 509u);
}

TEST_F(EditWordsTest, ASaveThatFailsKeepsTheOldFileAndTellsTheUser)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд");
    const std::string file = Linux("My Documents/KZ Dictionary/Reise.dic");
    const auto before = std::filesystem::file_size(file);
    // The user made the file read-only: it is never saved over.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetFixedDictionary(TRUE, source);
    ASSERT_EQ(engine.SelectSource(source), 1);
    EXPECT_EQ(d.StoreEntry(u"Bahn", u"", {{u"дорога", u"", u""}, {u"путь", u"", u""}}, u""), 1);
    // Told once for the entry, not once per pair.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].text.empty());
    EXPECT_EQ(messages[0].caption, u"Talvarenix Dictionary");
    EXPECT_EQ(std::filesystem::file_size(file), before);
    CDictEngine reopened;
    ASSERT_EQ(OpenEngine(reopened, EnginePaths(*data_, "GerRus"), 7, 25), 1);
    ASSERT_EQ(reopened.AttachUserDict(DictPath(u"Reise").c_str()), 0);
    ASSERT_EQ(reopened.EnableUserDict(2), 1);
    ASSERT_EQ(reopened.SelectSource(2), 1);
    LONG index = -1;
    EXPECT_TRUE(reopened.FindWord(u"Zug", &index));
    EXPECT_FALSE(reopened.FindWord(u"Bahn", &index));
}

TEST_F(EditWordsTest, TextsOfARightToLeftTargetSideReachTheEngineConverted)
{
    // A German-Hebrew pair: the translations and the comment belong to the Hebrew side.
    WriteEngineSet(*data_, "GerHeb", "1\tHaus\t\tבית\n", 7, 13);
    for (const char* suffix : {"_l1_key.bin", "_l2_key.bin", "_l1l2_rc.bin", "_l2l1_rc.bin", "_sex.bin", "_pofs.bin"})
        std::filesystem::copy_file(data_->Linux(std::string("GerHeb") + suffix), Linux(std::string("GerHeb") + suffix));
    CDictEngine hebrew;
    ASSERT_EQ(OpenEngine(hebrew, EnginePaths(*data_, "GerHeb"), 7, 13), 1);
    ASSERT_EQ(hebrew.CreateUserDict(DictPath(u"Ivrit").c_str(), u"Ivrit"), 1);
    settings.lang[1].id = 13;
    settings.rtl[1] = 1;
    CEditWordsUserDictDlg d;
    d.SetContext(&hebrew, strings, &settings);
    d.SetFixedDictionary(TRUE, 2);
    ASSERT_EQ(hebrew.SelectSource(2), 1);
    EXPECT_EQ(d.StoreEntry(u"Zug", u"", {{u"רכבת (א)", u"", u""}}, u"הערה"), 1);
    LONG index = -1;
    ASSERT_TRUE(hebrew.FindWord(u"Zug", &index));
    hebrew.SelectHeadword(index);
    WCHAR text[256] = {};
    TranslationItem item;
    item.text = text;
    ASSERT_EQ(hebrew.GetTranslation(0, &item), 1);
    // Reversed with its brackets swapped: "(א) תבכר".
    EXPECT_EQ(std::u16string(text), u"(א) תבכר");
    WCHAR w[512] = {};
    WCHAR tr[512] = {};
    WordDetails details;
    details.text = w;
    details.transcription = tr;
    hebrew.GetHeadwordDetails(&details);
    ASSERT_NE(details.comment, nullptr);
    EXPECT_EQ(std::u16string(details.comment), u"הרעה");
    hebrew.Close();
}

TEST_F(EditWordsTest, AContextMenuClosedWithoutAChoiceSkipsTheNextRequest)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Zug", u"поезд");
    Scripted<CEditWordsUserDictDlg> d;
    Prepare(d);
    d.SetWord(u"Zug");
    std::vector<bool> menuOpened;
    auto at = [&] {
        RECT r = ScreenRect(GetDlgItem(d.m_hWnd, kList));
        return POINT{r.left + 10, r.top + 8};
    };
    for (int i = 0; i < 3; ++i) {
        Then([&] { InjectPenDown(at().x, at().y); });
        Then([&] { clock_->Advance(2000); });
        // With the menu open, this step runs in the menu's loop and dismisses it.
        ThenIn([&](HWND idle) {
            menuOpened.push_back(idle != d.m_hWnd);
            if (idle != d.m_hWnd)
                InjectKey(VK_ESCAPE);
            InjectPenUp(at().x, at().y);
        });
    }
    Then([&] { Command(d.m_hWnd, IDCANCEL); });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_THAT(menuOpened, ElementsAre(true, false, true));
}

TEST_F(EditWordsTestAtScale2, Picture)
{
    const LONG source = CreateDict(u"Reise");
    AddPair(source, u"Bahn", u"поезд", 8, 2, 2, u"ba:n");
    AddPair(source, u"Bahn", u"дорога", 8, 2, 2);
    CEditWordsUserDictDlg d;
    Prepare(d);
    d.SetWord(u"Bahn");
    d.SetComment(u"");
    Then([&] {
        SaveScreen("edit-word-scale2");
        Command(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

} // namespace
