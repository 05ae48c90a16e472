// The options dialog run modally over the settings of a German-Russian installation: a run
// without changes, changes read back by a fresh settings object as after a restart, the
// interface language and colour scheme announced at once and kept without OK, the pages
// switched by the pen, the pages' scroll range by their height, the help request, and
// pictures of the three pages at both screen factors.
#include "dialogs/common/AppMessages.h"
#include "dialogs/options/OptionsDlg.h"
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/tests/SiblingsSupport.h"

#include "platform/user/CommonControls.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

namespace {

struct Announcement {
    UINT message;
    LPARAM lParam;
};

template <typename Fixture>
class OptionsTestOf : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        char pattern[] = "/tmp/qx-options-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        appDir = pattern;
        ::setenv("QX_APP_FOLDER", appDir.c_str(), 1);
        std::ofstream(appDir + "/product.ini") << "key=A-B-DERU-X-3.05";
        this->settings.Load();
        siblings = std::make_unique<SiblingsSupport>([this](const std::string& r) { return this->Linux(r); });
        // The owner stands for the main window: it records what the dialog announces.
        auto previous = MessageLog::Get().handler;
        MessageLog::Get().handler = [this, previous](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (h == this->owner_ && (msg == WM_APP_UI_LANGUAGE_CHANGED || msg == WM_APP_SKIN_CHANGED ||
                                      msg == WM_APP_OPTIONS_CLOSED))
                announced.push_back({msg, lp});
            return previous ? previous(h, msg, wp, lp, result) : false;
        };
    }
    void TearDown() override
    {
        siblings.reset();
        Fixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(appDir, ec);
    }
    void Prepare(COptionsDlg& d)
    {
        d.skinPicture.CopyContextFrom(this->picture);
        d.SetSettings(&this->settings);
        d.SetStrings(this->strings);
    }
    static HWND Page(COptionsDlg& d, int i) { return d.tabs.Page(i)->m_hWnd; }
    // Taps a second apart, so that none counts as a double tap.
    void Tap(HWND page, int id)
    {
        this->clock_->Advance(1000);
        this->TapItem(page, id);
    }
    void TapTab(COptionsDlg& d, int i)
    {
        this->clock_->Advance(1000);
        RECT r{};
        d.tabs.GetItemRect(i, &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(d.tabs.m_hWnd, &p);
        InjectTap(p.x, p.y);
    }
    // The user's pick in a list of a page: the selection and the list's notification.
    static void Pick(HWND page, int id, int index)
    {
        HWND list = GetDlgItem(page, id);
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    static std::u16string Selected(HWND page, int id)
    {
        HWND list = GetDlgItem(page, id);
        const LRESULT i = SendMessageW(list, CB_GETCURSEL, 0, 0);
        if (i < 0)
            return u"(none)";
        WCHAR text[64] = {};
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

    void ThreePictures(const std::string& scale)
    {
        COptionsDlg d;
        Prepare(d);
        this->ThenIn([&](HWND) { this->SaveScreen("options-general-" + scale); });
        this->Then([&] { TapTab(d, 1); });
        this->Then([&] {
            this->SaveScreen("options-font-" + scale);
            TapTab(d, 2);
        });
        this->Then([&] {
            this->SaveScreen("options-appearance-" + scale);
            this->Command(d.m_hWnd, IDOK);
        });
        ASSERT_EQ(d.DoModal(), IDOK);
    }

    std::string appDir;
    std::unique_ptr<SiblingsSupport> siblings;
    std::vector<Announcement> announced;
};
using OptionsTest = OptionsTestOf<DialogsFixture>;
using OptionsTestAtScale2 = OptionsTestOf<DialogsFixtureAtScale2>;

TEST_F(OptionsTest, OkWithoutChangesKeepsTheStoredValuesAndClearsClearType)
{
    settings.tab1_check_3 = 1;
    settings.tab1_radio = 1;
    settings.SetFontSize(1, 20);
    for (int i = 0; i < 4; ++i)
        settings.SetFontClearType(i, TRUE);
    settings.Save();
    settings.tab1_check_3 = 0; // changed in memory only: opening reloads the stored value
    COptionsDlg d;
    Prepare(d);
    ThenIn([&](HWND dlg) {
        EXPECT_TRUE(Checked(Page(d, 0), 836));
        EXPECT_EQ(Selected(Page(d, 1), 817), u"20");
        Command(dlg, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    CAppSettings fresh;
    fresh.Load();
    EXPECT_EQ(fresh.tab1_check_3, 1u);
    EXPECT_EQ(fresh.tab1_radio, 1u);
    EXPECT_EQ(fresh.GetFontSize(1), 20u);
    // The stored faces are not installed here: they stay as they were.
    EXPECT_EQ(fresh.GetFontName(0), u"Arial");
    EXPECT_EQ(fresh.GetFontName(3), u"SILDoulosUnicodeIPA");
    EXPECT_EQ(fresh.GetFontClearType(0), FALSE);
    EXPECT_EQ(fresh.GetFontClearType(1), FALSE);
    EXPECT_EQ(fresh.GetFontClearType(2), TRUE);
    EXPECT_EQ(fresh.GetFontClearType(3), FALSE);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].message, WM_APP_OPTIONS_CLOSED);
}

TEST_F(OptionsTest, ChangesMadeWithThePenAreReadBackAfterARestart)
{
    COptionsDlg d;
    Prepare(d);
    std::u16string face;
    ThenIn([&](HWND) {
        Tap(Page(d, 0), 831); // "Subword"
    });
    Then([&] { Tap(Page(d, 0), 834); }); // "Word Grabber" off
    Then([&] { TapTab(d, 1); });
    Then([&] {
        HWND fonts = Page(d, 1);
        SendDlgItemMessageW(fonts, 814, CB_SETCURSEL, 0, 0);
        face = Selected(fonts, 814);
        SendDlgItemMessageW(fonts, 815, CB_SETCURSEL, 12, 0); // 20, after 19
        TapTab(d, 2);
    });
    Then([&] { Tap(Page(d, 2), 827); }); // input line at the bottom
    Then([&] {
        EXPECT_EQ(d.tabs.ShownPage(), 2);
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    CAppSettings fresh;
    fresh.Load();
    EXPECT_EQ(fresh.tab1_radio3, 1u);
    EXPECT_EQ(fresh.tab1_check_1, 0u);
    EXPECT_EQ(fresh.tab1_check_0, settings.tab1_check_0);
    EXPECT_EQ(fresh.tab1_radio, 1u);
    EXPECT_EQ(fresh.tab1_radio2, 0u);
    EXPECT_FALSE(face.empty());
    EXPECT_EQ(fresh.GetFontName(0), face);
    EXPECT_EQ(fresh.GetFontSize(0), 20u);
}

TEST_F(OptionsTest, AnInterfaceLanguageOrSchemeIsAnnouncedAtOnceAndKeptWithoutOk)
{
    COptionsDlg d;
    Prepare(d);
    DWORD languageWhileOpen = 0;
    ThenIn([&](HWND) {
        TapTab(d, 2);
    });
    Then([&] {
        Pick(Page(d, 2), 815, 1); // "Deutsch"
        languageWhileOpen = settings.tab1_lang;
        Pick(Page(d, 2), 814, 2); // "Underwater"
        Command(d.m_hWnd, IDCANCEL);
    });
    d.DoModal();
    EXPECT_EQ(languageWhileOpen, 1u);
    EXPECT_EQ(settings.tab1_lang, 1u);
    EXPECT_EQ(settings.tab3_combo_0, 2u);
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[0].message, WM_APP_UI_LANGUAGE_CHANGED);
    EXPECT_EQ(announced[0].lParam, 0);
    EXPECT_EQ(announced[1].message, WM_APP_SKIN_CHANGED);
    EXPECT_EQ(announced[2].message, WM_APP_OPTIONS_CLOSED);
}

TEST_F(OptionsTest, TappingTheShownTabChangesNothingAndAnotherShowsItsPageFocused)
{
    COptionsDlg d;
    Prepare(d);
    std::vector<int> shown;
    ThenIn([&](HWND) { TapTab(d, 0); });
    Then([&] {
        shown.push_back(d.tabs.ShownPage());
        TapTab(d, 1);
    });
    Then([&] {
        shown.push_back(d.tabs.ShownPage());
        EXPECT_TRUE(IsWindowVisible(Page(d, 1)));
        EXPECT_FALSE(IsWindowVisible(Page(d, 0)));
        HWND focus = GetFocus();
        EXPECT_TRUE(focus == Page(d, 1) || IsChild(Page(d, 1), focus));
        Command(d.m_hWnd, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_THAT(shown, ::testing::ElementsAre(0, 1));
}

TEST_F(OptionsTest, TheSizeListsOfferTheirFifteenSizes)
{
    COptionsDlg d;
    Prepare(d);
    std::u16string sizes;
    ThenIn([&](HWND dlg) {
        HWND list = GetDlgItem(Page(d, 1), 819);
        const int n = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            WCHAR text[8] = {};
            SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            sizes += std::u16string(text) + u" ";
        }
        // The pair has no transcription data: its font's lists are disabled but filled.
        EXPECT_FALSE(IsWindowEnabled(list));
        Command(dlg, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(sizes, u"8 9 10 11 12 13 14 15 16 17 18 19 20 22 24 ");
}

TEST_F(OptionsTest, APageScrollsOnlyWhenLowerThanItsContent)
{
    COptionsDlg d;
    Prepare(d);
    struct Case {
        int height;
        bool shown;
        int maximum;
    };
    const Case cases[] = {{161, false, 0}, {160, true, 0}, {159, true, 1}, {100, true, 60}};
    std::vector<std::pair<bool, int>> seen;
    ThenIn([&](HWND dlg) {
        HWND page = Page(d, 0);
        for (const Case& c : cases) {
            MoveWindow(page, 0, 0, 200, c.height, TRUE);
            seen.emplace_back(IsWindowVisible(GetDlgItem(page, 839)) != 0,
                              static_cast<COptionsPage*>(d.tabs.Page(0))->ScrollMaximum());
        }
        // A page down at 100 pixels stops at the last row.
        SendMessageW(page, WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(page, 839)));
        EXPECT_EQ(static_cast<COptionsPage*>(d.tabs.Page(0))->ScrollPosition(), 60);
        Command(dlg, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].height);
        EXPECT_EQ(seen[i].first, cases[i].shown);
        EXPECT_EQ(seen[i].second, cases[i].maximum);
    }
}

TEST_F(OptionsTest, TheHelpRequestOpensTheContents)
{
    COptionsDlg d;
    Prepare(d);
    ThenIn([&](HWND dlg) {
        SendMessageW(dlg, WM_HELP, 0, 0);
        Command(dlg, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    const auto requests = siblings->recorder->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].program, u"peghelp.exe");
    EXPECT_EQ(requests[0].text, u"file:kzDERU.htm#Main_Contents");
}

TEST_F(OptionsTest, PicturesAtScale1) { ThreePictures("scale1"); }
TEST_F(OptionsTestAtScale2, PicturesAtScale2) { ThreePictures("scale2"); }

} // namespace
