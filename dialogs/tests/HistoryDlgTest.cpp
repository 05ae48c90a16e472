// The history window run modally: deletions kept or undone by the save question, the
// return to the opening direction, the commands' states following the checks, the
// hand-over of all words to a test Memorix through the real exchange block, the offer
// page when Memorix is missing, and pictures at both screen factors.
#include "dialogs/history/HistoryDlg.h"
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/tests/SiblingsSupport.h"

#include "platform/user/CommonControls.h"

#include <gmock/gmock.h>

namespace {

constexpr int kList = 912;
constexpr int kCombo = 911;

template <typename Fixture>
class HistoryTestOf : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        this->settings.registryKey = u"Software\\Talvarenix\\QXDERU";
        this->settings.LoadHistory();
        siblings = std::make_unique<SiblingsSupport>([this](const std::string& r) { return this->Linux(r); });
    }
    void TearDown() override
    {
        siblings.reset();
        ::unsetenv("QX_SIBLING_MODE");
        Fixture::TearDown();
    }
    // Looks words up in the current direction: each one count times, stored at once.
    void LookUp(std::initializer_list<std::pair<const char16_t*, int>> words)
    {
        for (const auto& [word, count] : words)
            for (int i = 0; i < count; ++i)
                this->settings.AddHistoryPair(word, u"t");
        this->settings.SaveHistory();
    }
    void Prepare(CHistoryDlg& d)
    {
        d.SetContext(this->strings, &this->settings, nullptr, this->picture, &this->engine, &siblings->related,
                     nullptr);
        d.SetAppModule(siblings->appModule);
    }
    static void TapRow(HWND dialog, int row)
    {
        HWND list = GetDlgItem(dialog, kList);
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        InjectTap(p.x, p.y);
    }
    static std::vector<std::u16string> Rows(HWND dialog)
    {
        HWND list = GetDlgItem(dialog, kList);
        std::vector<std::u16string> rows;
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            WCHAR rate[32] = {};
            WCHAR word[64] = {};
            LVITEMW item{};
            item.iSubItem = 1;
            item.pszText = rate;
            item.cchTextMax = 32;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            item.iSubItem = 2;
            item.pszText = word;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            rows.push_back(std::u16string(rate) + u" " + word);
        }
        return rows;
    }
    // The word and count stored in the registry, as a fresh settings object reads them.
    std::vector<std::pair<std::u16string, DWORD>> Stored(BOOL direction1)
    {
        CAppSettings fresh;
        fresh.registryKey = this->settings.registryKey;
        fresh.SetDirection(direction1);
        std::vector<std::pair<std::u16string, DWORD>> out;
        const HistoryRates rates = fresh.GetHistoryRates();
        for (const HistoryPair& p : fresh.GetHistoryPairs())
            if (!p.first.empty())
                out.emplace_back(p.first, rates.at(p.first));
        return out;
    }
    // Answers the save question that the idle window shows.
    void Answer(HWND idle, int id)
    {
        WCHAR caption[64] = {};
        GetWindowTextW(idle, caption, 64);
        EXPECT_EQ(std::u16string(caption), u"Warning");
        questions++;
        PostMessageW(idle, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    std::unique_ptr<SiblingsSupport> siblings;
    int questions = 0;
};
using HistoryTest = HistoryTestOf<DialogsFixture>;
using HistoryTestAtScale2 = HistoryTestOf<DialogsFixtureAtScale2>;

TEST_F(HistoryTest, RowsShowMostLookedUpFirstWithTheirCounts)
{
    LookUp({{u"Haus", 3}, {u"laufen", 1}, {u"Katze", 2}});
    Scripted<CHistoryDlg> d;
    Prepare(d);
    std::vector<std::u16string> rows;
    ThenIn([&](HWND dlg) {
        rows = Rows(dlg);
        Command(dlg, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(rows, ::testing::ElementsAre(u"3 Haus", u"2 Katze", u"1 laufen"));
    EXPECT_EQ(questions, 0);
}

TEST_F(HistoryTest, DeletedWordsAreKeptByYesAndRestoredByNo)
{
    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer == IDOK ? "YES" : "NO");
        settings.ClearHistory();
        settings.SaveHistory();
        LookUp({{u"Haus", 3}, {u"laufen", 2}, {u"Katze", 1}});
        Scripted<CHistoryDlg> d;
        Prepare(d);
        questions = 0;
        ThenIn([&](HWND dlg) { TapRow(dlg, 0); });
        Then([&] { TapRow(d.m_hWnd, 2); });
        Then([&] { Command(d.m_hWnd, 330); });
        Then([&] {
            EXPECT_THAT(Rows(d.m_hWnd), ::testing::ElementsAre(u"2 laufen"));
            Command(d.m_hWnd, IDOK);
        });
        ThenIn([&](HWND question) { Answer(question, answer); });
        ASSERT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(questions, 1);
        using Stored = std::vector<std::pair<std::u16string, DWORD>>;
        if (answer == IDOK) {
            EXPECT_EQ(this->Stored(TRUE), (Stored{{u"laufen", 2}}));
            EXPECT_EQ(settings.GetHistoryPairs().size(), static_cast<size_t>(kHistorySize));
        } else {
            EXPECT_EQ(this->Stored(TRUE), (Stored{{u"Katze", 1}, {u"laufen", 2}, {u"Haus", 3}}));
            EXPECT_EQ(settings.GetHistoryRates().at(u"Haus"), 3u);
            EXPECT_EQ(settings.GetHistoryRates().at(u"Katze"), 1u);
        }
    }
}

TEST_F(HistoryTest, SwitchingDirectionSavesWithoutAskingAndOkReturnsToTheOpeningDirection)
{
    settings.SetDirection(FALSE);
    ASSERT_EQ(engine.SwapDirection(), 1);
    LookUp({{u"кошка", 2}});
    settings.SetDirection(TRUE);
    LookUp({{u"Haus", 1}});
    settings.SetDirection(FALSE);
    Scripted<CHistoryDlg> d;
    Prepare(d);
    std::vector<std::u16string> before;
    std::vector<std::u16string> after;
    ThenIn([&](HWND dlg) {
        before = Rows(dlg);
        // The direction already current does nothing.
        SendMessageW(GetDlgItem(dlg, kCombo), CB_SETCURSEL, 1, 0);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dlg, kCombo)));
        EXPECT_FALSE(settings.direct_save);
        SendMessageW(GetDlgItem(dlg, kCombo), CB_SETCURSEL, 0, 0);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dlg, kCombo)));
    });
    Then([&] {
        after = Rows(d.m_hWnd);
        EXPECT_TRUE(settings.direct_save);
        EXPECT_TRUE(engine.IsDirection1());
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(before, ::testing::ElementsAre(u"2 кошка"));
    EXPECT_THAT(after, ::testing::ElementsAre(u"1 Haus"));
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(settings.direct_save);
    EXPECT_FALSE(engine.IsDirection1());
    EXPECT_EQ(settings.GetHistoryWord(0), u"кошка");
}

TEST_F(HistoryTest, CommandsFollowTheChecksAndAnEmptyHistoryDisablesThemAll)
{
    LookUp({{u"Haus", 1}, {u"laufen", 1}});
    Scripted<CHistoryDlg> d;
    Prepare(d);
    const std::initializer_list<UINT> buttons = {626, 627, 628, 629};
    std::vector<std::string> states;
    ThenIn([&](HWND dlg) {
        states.push_back(ButtonStates(dlg, buttons));
        TapRow(dlg, 0);
    });
    Then([&] {
        states.push_back(ButtonStates(d.m_hWnd, buttons));
        this->clock_->Advance(1000); // a second tap, not a double tap
        TapRow(d.m_hWnd, 0);
    });
    Then([&] {
        states.push_back(ButtonStates(d.m_hWnd, buttons));
        Command(d.m_hWnd, 629);
    });
    Then([&] {
        states.push_back(ButtonStates(d.m_hWnd, buttons));
        Command(d.m_hWnd, IDOK);
    });
    ThenIn([&](HWND question) { Answer(question, IDCANCEL); });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(states, ::testing::ElementsAre("0101", "1111", "0101", "0000"));
}

TEST_F(HistoryTest, AllWordsReachTheFlashCardProgramThroughTheExchangeBlock)
{
    LookUp({{u"Haus", 2}, {u"laufen", 1}});
    siblings->InstallLibrary();
    siblings->InstallMemorix();
    Scripted<CHistoryDlg> d;
    Prepare(d);
    std::string report;
    ThenIn([&](HWND dlg) { Command(dlg, 627); });
    Then([&] {
        report = siblings->WaitForReport("end\t");
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // Each word with the source side's tag and language, then its first translation.
    EXPECT_THAT(report, ::testing::HasSubstr("open\t0\n"
                                             "1\t7\tHaus\t-\t-\t-\n"
                                             "2\t25\tдом\t-\t-\t-\n"
                                             "1\t7\tlaufen\t-\t-\t-\n"
                                             "2\t25\tбегать\t-\t-\t-\n"));
}

TEST_F(HistoryTest, AMissingFlashCardProgramShowsTheOfferPageWithItsLinks)
{
    LookUp({{u"Haus", 1}});
    siblings->InstallLibrary(); // the library, but no Memorix
    Scripted<CHistoryDlg> d;
    Prepare(d);
    std::u16string titleText;
    ThenIn([&](HWND dlg) { Command(dlg, 627); });
    ThenIn([&](HWND offer) {
        titleText = ItemText(offer, 873);
        SaveScreen("offer-page-scale1");
        TapItem(offer, 871);
    });
    ThenIn([&](HWND offer) {
        this->clock_->Advance(1000);
        TapItem(offer, 874);
    });
    ThenIn([&](HWND offer) { Command(offer, 307); });
    Then([&] { Command(d.m_hWnd, IDOK); });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(titleText, u"Talvarenix Memorix 2008");
    const auto requests = siblings->recorder->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].text, u"http://www.talvarenix.example/Pocket-PC-Language-Learning-Software-items/?mobile=yes");
    EXPECT_EQ(requests[1].text, u"file:\\windows\\kzDERU-related.htm");
    EXPECT_EQ(settings.GetHistoryWord(0), u"Haus");
}

TEST_F(HistoryTest, AHeldButtonShowsItsMenuTextAndAPressBetweenButtonsNone)
{
    LookUp({{u"Haus", 1}});
    Scripted<CHistoryDlg> d;
    Prepare(d);
    struct Seen {
        bool shown;
        std::u16string text;
    };
    std::vector<Seen> seen;
    ThenIn([&](HWND dlg) {
        HWND label = GetDlgItem(dlg, 906);
        for (int x : {10, 28, 90}) {
            SendMessageW(dlg, 0x422, static_cast<WPARAM>(x), 0);
            seen.push_back({IsWindowVisible(label) != 0, ItemText(dlg, 906)});
            SendMessageW(dlg, 0x423, 0, 0);
        }
        Command(dlg, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].shown);
    EXPECT_EQ(seen[0].text, u"Add selected to Memorix");
    EXPECT_FALSE(seen[1].shown);
    EXPECT_TRUE(seen[2].shown);
    EXPECT_EQ(seen[2].text, u"Delete all from history");
}

TEST_F(HistoryTest, PictureAtScale1WithTheInputPanelDown)
{
    LookUp({{u"Haus", 3}, {u"laufen", 1}, {u"Katze", 2}});
    Scripted<CHistoryDlg> d;
    Prepare(d);
    // The panel that typing in the main window left up goes down: the page has no entry.
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    bool panelShown = true;
    ThenIn([&](HWND dlg) { TapRow(dlg, 1); });
    Then([&] {
        panelShown = InputPanelShown();
        SaveScreen("history-scale1");
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_FALSE(panelShown);
}

TEST_F(HistoryTestAtScale2, PictureAtScale2WithTheInputPanelDown)
{
    LookUp({{u"Haus", 3}, {u"laufen", 1}, {u"Katze", 2}});
    Scripted<CHistoryDlg> d;
    Prepare(d);
    // The panel that typing in the main window left up goes down: the page has no entry.
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    bool panelShown = true;
    ThenIn([&](HWND dlg) { TapRow(dlg, 1); });
    Then([&] {
        panelShown = InputPanelShown();
        SaveScreen("history-scale2");
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_FALSE(panelShown);
}

} // namespace
