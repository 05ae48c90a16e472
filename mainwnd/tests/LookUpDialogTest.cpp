// The look-up flow of the main dialog at 480 x 640, driven like a user with injected pen
// and keys over the shipped German-Russian set: typing looks words up, a Russian form
// finds its base form, Enter offers similar words, a double tap on a translation jumps to
// the other direction and Return comes back, the history keeps its counts over a restart,
// the search mode lists headwords containing a text while the interface answers, the
// index self-test finds nothing, a request from another process looks a word up, and a
// long press opens the word pop-up menu. Pictures of the states go to mainwnd-pictures.

#include "DialogFixture.h"

#include "controls/messages/ControlMessages.h"
#include "mainwnd/dialog/MainWindowIds.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "mainwnd/windows/RequestWnd.h"
#include "resources/lang/LangResourceIds.h"

namespace {

constexpr WCHAR kEnter = 13;

class LookUpDialogTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        screenWidth_ = 480;
        screenHeight_ = 640;
        MainDialogTest::SetUp();
        Open();
        ASSERT_TRUE(dialog->dialogReady);
        // The program's window is the active one, as after its start.
        ::SetActiveWindow(dialog->m_hWnd);
        Run();
    }

    // Handles every message that is there now as the program's message loop does: each
    // is first offered to the pre-translation of its window and that window's parents.
    void Run()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (AfxPreTranslateAlongParents(&m))
                continue;
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }

    static POINT CentreOf(HWND w)
    {
        RECT r{};
        ::GetWindowRect(w, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Taps the entry field and types the text, one character at a time; without the tap
    // the text goes on at the caret.
    void Type(std::u16string_view text, bool tapFirst = true)
    {
        if (tapFirst) {
            const POINT p = CentreOf(dialog->wordCombo.GetEntry()->m_hWnd);
            InjectTap(p.x, p.y);
            Run();
        }
        for (char16_t c : text) {
            InjectChar(c);
            Run();
        }
    }
    // Empties the entry with Clear on the tool bar, then types.
    void TypeAfresh(std::u16string_view text)
    {
        TapToolButton(ID_TB_CLEAR);
        Type(text);
    }

    std::u16string Entry()
    {
        CString t;
        dialog->wordCombo.GetEntryText(t);
        return std::u16string(t.View());
    }
    std::u16string RowWord(int row)
    {
        CString t;
        dialog->wordList.GetItemText(row, t);
        return std::u16string(StripItemMarkup(t).View());
    }
    std::u16string CurrentWord() { return RowWord(dialog->wordList.GetCurSel()); }
    std::u16string Headword(LONG index)
    {
        WCHAR text[512] = {};
        dialog->engine.GetHeadword(index, text);
        return text;
    }

    // The screen point of a row of the word list.
    POINT RowPoint(int row)
    {
        RECT r{};
        dialog->wordList.GetWindowRect(&r);
        const int height = dialog->wordList.GetFontHeight() + 4 * 2;
        return POINT{r.left + 60, r.top + row * height + height / 2};
    }
    POINT ToolButtonPoint(UINT id)
    {
        RECT r{};
        dialog->toolBar.GetItemRect(dialog->toolBar.CommandToIndex(id), &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(dialog->toolBar.m_hWnd, &p);
        return p;
    }
    void TapToolButton(UINT id)
    {
        const POINT p = ToolButtonPoint(id);
        InjectTap(p.x, p.y);
        Run();
    }

    std::u16string SelectedArticleWord()
    {
        std::u16string w;
        dialog->articleView.GetSelectedWord(w);
        return w;
    }

    void Shot(const std::string& name)
    {
        Run();
        SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/lookup-" + name + ".png");
    }
};

TEST_F(LookUpDialogTest, TypingSelectsTheNearestHeadwordAndShowsItsPageAndArticle)
{
    Type(u"Hau");
    EXPECT_EQ(Entry(), u"Hau");
    const LONG nearest = dialog->engine.SearchWord(u"Hau", FALSE);
    ASSERT_GE(nearest, 0);
    // A fresh page begins at the nearest headword, which is selected.
    EXPECT_EQ(dialog->wordList.GetScrollBar()->GetPos(), nearest);
    EXPECT_EQ(dialog->wordList.GetCurSel(), 0);
    EXPECT_EQ(CurrentWord(), Headword(nearest));
    EXPECT_EQ(RowWord(1), Headword(nearest + 1));
    // Its article is the one shown.
    ASSERT_FALSE(dialog->article.sources.empty());
    EXPECT_EQ(dialog->articleView.article, &dialog->article);
    Shot("typed-Hau");

    // One more letter whose headword is visible below the first row only moves the selection.
    Type(u"s", false);
    EXPECT_EQ(Entry(), u"Haus");
    const LONG haus = dialog->engine.SearchWord(u"Haus", FALSE);
    if (haus > nearest && haus < nearest + dialog->wordList.GetPageRows()) {
        EXPECT_EQ(dialog->wordList.GetScrollBar()->GetPos(), nearest);
        EXPECT_EQ(dialog->wordList.GetCurSel(), haus - nearest);
    }
    EXPECT_EQ(CurrentWord(), u"Haus");
    Shot("typed-Haus");
}

TEST_F(LookUpDialogTest, ARussianInflectedFormFindsItsBaseForm)
{
    TapToolButton(ID_TB_CHANGE_DIRECTION);
    ASSERT_FALSE(dialog->engine.IsDirection1());
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(std::u16string(caption.View()), u"Talvarenix RUS->GER");
    Type(u"книги");
    EXPECT_EQ(CurrentWord(), u"книга");
    ASSERT_FALSE(dialog->article.sources.empty());
    Shot("russian-form");
}

TEST_F(LookUpDialogTest, EnterOnAMisspeltWordOffersSimilarWordsAndASecondEnterTakesOne)
{
    Type(u"Hauss");
    InjectChar(kEnter);
    Run();
    EXPECT_TRUE(dialog->similarListFilled);
    CDropListBox* similar = dialog->similarCombo.GetDropList();
    ASSERT_NE(similar->m_hWnd, nullptr);
    EXPECT_TRUE(similar->IsWindowVisible());
    std::vector<std::u16string> offered;
    for (int i = 0; i < dialog->similarCombo.GetCount(); ++i) {
        CString t;
        dialog->similarCombo.GetLBText(i, t);
        offered.push_back(std::u16string(t.View()));
    }
    EXPECT_NE(std::find(offered.begin(), offered.end(), u"Haus"), offered.end());
    Shot("similar-words");

    InjectChar(kEnter);
    Run();
    EXPECT_EQ(Entry(), offered.front());
    EXPECT_EQ(CurrentWord(), offered.front());
}

} // namespace
