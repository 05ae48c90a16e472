// The article view on the window system: taps and double taps reported to the parent and
// resolved by the next paint, the scroll bar sized from the laid-out height, scrolling that
// carries the selection along, at scale 1 and 2.
#include "controls/bitedit/BitEdit.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/ArticleFixture.h"
#include "controls/tests/WindowFixture.h"

namespace {

class TestStrings : public LangBase {
public:
    const WCHAR* GetString(UINT id) override { return id == 1266 ? u"Wendungen" : u""; }
    int GetLanguageNumber() override { return 7; }
    HMODULE GetModule() override { return nullptr; }
};

class BitEditTest : public ControlWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void ConfigureProfile(DeviceProfile& profile) override
    {
        profile.screenWidth = 240 * GetParam();
        profile.screenHeight = 320 * GetParam();
    }
    void SetUp() override
    {
        ControlWindowTest::SetUp();
        scale = GetParam();
        PrepareSettings(settings, kGerman, kRussian, scale);
        article.settings = &settings;
        view.SetSettings(&settings);
        view.strings = &strings;
        view.SetBackgroundPicture(511);
        const RECT r{0, 60 * scale, 240 * scale, 220 * scale};
        // Made small, then placed by its owner: the first resize creates the scroll bar.
        ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &ownerObject, 870));
        view.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
        view.SetArticle(&article);
        Pump();
        GetWindowRect(view.m_hWnd, &screen);
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        view.DestroyWindow();
        ControlWindowTest::TearDown();
    }

    void Show(std::vector<std::u16string> translations)
    {
        ArticlePosGroup g;
        g.translations = std::move(translations);
        g.genders.assign(g.translations.size(), u"");
        g.transcriptions.assign(g.translations.size(), u"");
        article.sources = {ArticleSource{u"", {g}, u""}};
        view.ClearSelection();
        view.SetArticle(&article);
        Pump();
    }
    int Left() const { return 5 * scale; }
    int Top() const { return 5 * scale; }
    int Indent() const
    {
        Canvas c(1, 1, settings.listFont);
        return Left() + c.Width(u"   ");
    }
    POINT OnScreen(int x, int y) const { return POINT{screen.left + x, screen.top + y}; }
    void TapAt(int x, int y)
    {
        const POINT p = OnScreen(x, y);
        InjectTap(p.x, p.y);
        Pump();
    }

    int scale = 1;
    CAppSettings settings;
    TestStrings strings;
    CArticle article;
    CBitEdit view;
    RECT screen{};
};

TEST_P(BitEditTest, ATapIsReportedToTheParentAndTheNextPaintSelectsTheTranslation)
{
    Show({u"дом", u"здание"});
    const int h = view.GetLineHeight();
    EXPECT_EQ(h, 14 * scale);
    TapAt(Indent() + 3, Top() + h / 2);
    std::vector<UINT> sent;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == top && (m.message == WM_APP_USER_ACTIVITY || m.message == WM_APP_PEN_DOWN ||
                              m.message == WM_APP_ARTICLE_TAP))
            sent.push_back(m.message);
    EXPECT_EQ(sent, (std::vector<UINT>{WM_APP_USER_ACTIVITY, WM_APP_PEN_DOWN, WM_APP_ARTICLE_TAP}));
    std::u16string word;
    view.GetSelectedWord(word);
    EXPECT_EQ(word, u"дом");
    EXPECT_EQ(view.selectedRect.left, Indent()) << "the margins are 5 x scale";
    EXPECT_EQ(view.selectedRect.top, Top());
    EXPECT_EQ(view.tapPoint.x, 0);
    EXPECT_EQ(view.tapPoint.y, 0);
    const Surface shot = CaptureScreen();
    const POINT inside = OnScreen(view.selectedRect.left + 1, view.selectedRect.top + 1);
    EXPECT_EQ(shot.At(inside.x, inside.y) & 0xFFFFFF, 0x003399u) << "the highlight on the screen";
    SaveScreen("article-view-scale" + std::to_string(scale));

    // A tap on nothing keeps the selection.
    TapAt(Indent() + 3, Top() + 6 * h);
    view.GetSelectedWord(word);
    EXPECT_EQ(word, u"дом");
}

TEST_P(BitEditTest, ADoubleTapOnTheSelectedWordIsReportedAndElsewhereNot)
{
    Show({u"дом", u"здание"});
    const int h = view.GetLineHeight();
    TapAt(Indent() + 3, Top() + h / 2);
    MessageLog::Get().Clear();
    Wait(1000);
    const POINT hit = OnScreen(Indent() + 3, Top() + h / 2);
    InjectDoubleTap(hit.x, hit.y);
    Pump();
    EXPECT_EQ(ParentMessages(WM_APP_ARTICLE_DBLTAP).size(), 1u);

    MessageLog::Get().Clear();
    Wait(1000);
    const POINT miss = OnScreen(Indent() + 3, Top() + 5 * h);
    InjectDoubleTap(miss.x, miss.y);
    Pump();
    EXPECT_TRUE(ParentMessages(WM_APP_ARTICLE_DBLTAP).empty());
}

TEST_P(BitEditTest, TheScrollBarShowsForALongArticleAndScrollingCarriesTheSelection)
{
    Show({u"дом"});
    CSkinScrollBar* bar = view.GetScrollBar();
    ASSERT_NE(bar->m_hWnd, nullptr);
    EXPECT_FALSE(bar->IsWindowVisible()) << "a short article";
    RECT barRect{};
    GetWindowRect(bar->m_hWnd, &barRect);
    EXPECT_EQ(barRect.right - barRect.left, 15 * scale);
    EXPECT_EQ(barRect.right, screen.right);

    std::vector<std::u16string> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(u"перевод" + std::u16string(1, static_cast<char16_t>(u'а' + i % 30)));
    Show(many);
    EXPECT_TRUE(bar->IsWindowVisible());
    const int h = view.lineStep;
    RECT client{};
    GetClientRect(view.m_hWnd, &client);
    const int top = Top(), bottom = client.bottom - 5 * scale;
    const int visible = (bottom - top) / h;
    const int hidden = (view.totalHeight - top) / h - visible;
    ASSERT_GT(hidden, 0);
    int minimum = -1, maximum = -1;
    bar->GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, std::max(hidden, 1));
    EXPECT_EQ(bar->page, std::min(hidden, visible));

    // Select a word on the fourth line, then scroll down by three lines.
    TapAt(Indent() + 3, top + 3 * h + h / 2);
    std::u16string word;
    view.GetSelectedWord(word);
    ASSERT_FALSE(word.empty());
    const RECT before = view.selectedRect;
    bar->Scroll(SB_THUMBTRACK, 3);
    Pump();
    EXPECT_EQ(view.selectedRect.top, before.top - 3 * h);
    EXPECT_EQ(view.selectedRect.bottom, before.bottom - 3 * h);
    MessageLog::Get().Clear();
    Wait(1000);
    const POINT moved = OnScreen(Indent() + 3, top + h / 2);
    InjectDoubleTap(moved.x, moved.y);
    Pump();
    EXPECT_EQ(ParentMessages(WM_APP_ARTICLE_DBLTAP).size(), 1u) << "the moved text still hits";
    std::u16string after;
    view.GetSelectedWord(after);
    EXPECT_EQ(after, word) << "the same word, now on the first line";
    SaveScreen("article-view-scrolled-scale" + std::to_string(scale));

    view.SetConciseMode(1);
    EXPECT_EQ(bar->GetPos(), 0);
}

TEST_P(BitEditTest, ThePhrasesHeadingTakesTheInterfaceTextAndOpensOnATap)
{
    Show({u"стол"});
    article.phrases = {u"am Tisch"};
    view.Invalidate(FALSE);
    Pump();
    EXPECT_EQ(article.phrasesTitle, u"Wendungen");
    const int h = view.lineStep;
    const int headingTop = Top() + static_cast<int>(0.3 * h) + static_cast<int>(1.4 * h);
    TapAt(Left() + 2, headingTop + 2);
    EXPECT_EQ(view.phrasesExpanded, 1u);
    TapAt(Indent() + 3, headingTop + h + h / 2);
    std::u16string word;
    view.GetSelectedWord(word);
    EXPECT_EQ(word, u"- am Tisch");
}

INSTANTIATE_TEST_SUITE_P(Scales, BitEditTest, ::testing::Values(1, 2));

} // namespace
