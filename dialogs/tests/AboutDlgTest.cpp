// The About window run modally on the system's dialog calls over the program's own
// resources: its title line and texts by interface language, the links' addresses with the
// product ID percent-encoded, the version rule, the plain dialog's dispatch, and pictures at
// both screen factors.
#include "dialogs/about/AboutDlg.h"
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/tests/SiblingsSupport.h"

#include "resources/app/AppResourceIds.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace {

// What a test sees of the legal notice and the web-site link laid over its second line.
struct NoticeLayout {
    RECT client{};
    RECT notice{};      // client co-ordinates of the dialog
    RECT link{};
    int lineHeight = 0;
    std::vector<int> lineWidths; // of each line of the notice, in its font
    int noticeWidth = 0;         // its client width
};

NoticeLayout MeasureNotice(HWND about)
{
    NoticeLayout m;
    HWND notice = GetDlgItem(about, IDC_ABOUT_LEGAL);
    GetClientRect(about, &m.client);
    auto rectIn = [about](int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(about, id), &r);
        MapWindowPoints(nullptr, about, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    m.notice = rectIn(IDC_ABOUT_LEGAL);
    m.link = rectIn(IDC_ABOUT_SITE_LINK);
    RECT inner{};
    GetClientRect(notice, &inner);
    m.noticeWidth = inner.right;
    HDC dc = GetDC(notice);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(notice, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    m.lineHeight = tm.tmHeight;
    const std::u16string text = WindowText(notice);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
        m.lineWidths.push_back(size.cx);
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(notice, dc);
    return m;
}

template <typename Fixture>
class AboutTestOf : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        siblings = std::make_unique<SiblingsSupport>([this](const std::string& r) { return this->Linux(r); });
    }
    void TearDown() override
    {
        siblings.reset();
        Fixture::TearDown();
    }
    INT_PTR Run(const char16_t* code, WORD language)
    {
        return ShowAboutDialog(this->owner_, u"Talvarenix Talking Dictionary 2008", code, language,
                               siblings->appModule, u" German - Russian");
    }
    // Every line of the notice fits its box, which lies on the screen, so that no line wraps
    // or is cut; the site link lies on the second line, inside the box.
    void ExpectTheNoticeFitsInEveryLanguage(const char* picturePrefix)
    {
        for (WORD language : {15, 7, 10, 12, 16, 19, 21, 22, 25, 31}) {
            NoticeLayout m;
            this->ThenIn([&](HWND about) {
                m = MeasureNotice(about);
                if (language == 15 || language == 7)
                    this->SaveScreen(std::string(picturePrefix) + (language == 15 ? "english" : "german"));
                this->Command(about, IDOK);
            });
            EXPECT_EQ(this->Run(u"QX-DERU-1005", language), 1);
            SCOPED_TRACE("interface language " + std::to_string(language));
            ASSERT_EQ(m.lineWidths.size(), 3u);
            EXPECT_GE(m.notice.left, m.client.left);
            EXPECT_LE(m.notice.right, m.client.right);
            for (int width : m.lineWidths)
                EXPECT_LE(width, m.noticeWidth);
            EXPECT_EQ(m.link.top, m.notice.top + m.lineHeight);
            EXPECT_GE(m.link.left, m.notice.left);
            EXPECT_LE(m.link.right, m.notice.right + 4) << "the link is 4 pixels wider than its text";
        }
    }
    std::unique_ptr<SiblingsSupport> siblings;
};
using AboutTest = AboutTestOf<DialogsFixture>;
using AboutTestAtScale2 = AboutTestOf<DialogsFixtureAtScale2>;

TEST(AboutVersionTest, TheVersionComesFromTheCharactersAfterTheLastDash)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"QX-DERU-1000", u"1.0.00"}, {u"A-B-DERU-X-3105", u"3.1.05"}, {u"QX-12", u"1.2"},
        {u"QX-DERU-1", u"1"},         {u"QX1000", u""},                {u"QX-1000-", u"1.0.00"}};
    for (const auto& [code, version] : cases)
        EXPECT_EQ(CAboutDlg::VersionOf(code), version) << std::string(code, code + 0);
}

TEST_F(AboutTest, TitleLineAndTextsOfTheEnglishAndGermanInterfaces)
{
    struct Case {
        WORD language;
        const char16_t* related;
        const char16_t* label;
    };
    const Case cases[] = {{15, u"More info...", u"Product ID:"}, {7, u"Mehr Infos...", u"Produkt-ID:"}};
    for (const Case& c : cases) {
        std::u16string title, related, label, code;
        ThenIn([&](HWND about) {
            title = ItemText(about, IDC_ABOUT_TITLE);
            related = ItemText(about, IDC_ABOUT_RELATED_LINK);
            label = ItemText(about, IDC_ABOUT_PRODUCT_ID_LABEL);
            code = ItemText(about, IDC_ABOUT_PRODUCT_ID);
            Command(about, IDOK);
        });
        EXPECT_EQ(Run(u"QX-DERU-1005", c.language), 1);
        EXPECT_EQ(title, u"Talvarenix Talking Dictionary 2008 Version 1.0.05 German - Russian\n");
        EXPECT_EQ(related, c.related);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(code, u"QX-DERU-1005");
    }
}

TEST_F(AboutTest, EachLinkStartsItsSystemProgramWithTheProductIdEncoded)
{
    ThenIn([&](HWND about) { TapItem(about, IDC_ABOUT_SUPPORT_LINK); });
    ThenIn([&](HWND about) {
        clock_->Advance(1000);
        TapItem(about, IDC_ABOUT_SITE_LINK);
    });
    ThenIn([&](HWND about) {
        clock_->Advance(1000);
        TapItem(about, IDC_ABOUT_RELATED_LINK);
    });
    ThenIn([&](HWND about) {
        clock_->Advance(1000);
        TapItem(about, IDC_ABOUT_LOGO);
    });
    ThenIn([&](HWND about) { Command(about, IDOK); });
    EXPECT_EQ(Run(u"QX&to=x#-1005", 15), 1);
    const auto requests = siblings->recorder->Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].program, u"\\Windows\\tmail.exe");
    EXPECT_EQ(requests[0].text, u"mailto:support@talvarenix.example?subject=Technical%20Support&body=Product%20ID%3A%20"
                                u"QX%26to%3Dx%23-1005%0A%0APlease%20do%20not%20change%20first%20lines%20and%20subject!"
                                u"%0A%0A");
    EXPECT_EQ(requests[1].program, u"\\Windows\\iexplore.exe");
    EXPECT_EQ(requests[1].text, u"http://www.talvarenix.example/?mobile=yes");
    EXPECT_EQ(requests[2].text,
              u"http://www.talvarenix.example/related-products/?softId=QX%26to%3Dx%23-1005&mobile=yes");
    EXPECT_EQ(requests[3].text, u"http://www.talvarenix.example/?mobile=yes");
}

TEST_F(AboutTest, MessagesBeforeTheInitialisationReachNoOperation)
{
    // A plain dialog whose object counts its calls; the procedure serves nothing before
    // WM_INITDIALOG has stored the object.
    struct Counting : CPlainDialog {
        int oks = 0;
        BOOL OnCommand(WPARAM wParam, LPARAM) override
        {
            if (LOWORD(wParam) == IDOK)
                ++oks;
            if (LOWORD(wParam) == IDCANCEL)
                EndDialog(window, 7);
            return TRUE;
        }
    } dialog;
    HWND stray = MakeTop(u"Stray", RECT{0, 0, 10, 10});
    EXPECT_EQ(PlainDialogProc(stray, WM_COMMAND, IDOK, 0), FALSE);
    ThenIn([&](HWND d) {
        PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
    ThenIn([&](HWND d) { PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); });
    EXPECT_EQ(dialog.DoModal(120, owner_, strings->GetModule(), 0), 7); // the history's save question
    EXPECT_EQ(dialog.oks, 1) << "IDOK is handled and does not end a dialog that overrides nothing for it";
    EXPECT_EQ(CPlainDialog().DoModal(55555, owner_, siblings->appModule, 0), -1);
}

TEST_F(AboutTest, PictureAtScale1)
{
    ThenIn([&](HWND about) {
        SaveScreen("about-scale1");
        Command(about, IDOK);
    });
    EXPECT_EQ(Run(u"QX-DERU-1005", 15), 1);
}

TEST_F(AboutTestAtScale2, PictureAtScale2)
{
    ThenIn([&](HWND about) {
        SaveScreen("about-scale2");
        Command(about, IDOK);
    });
    EXPECT_EQ(Run(u"QX-DERU-1005", 15), 1);
}

TEST_F(AboutTest, TheLegalNoticeFitsAndTheSiteLinkLiesOnItsSecondLine)
{
    ExpectTheNoticeFitsInEveryLanguage("about-scale1-");
}

TEST_F(AboutTestAtScale2, TheLegalNoticeFitsAndTheSiteLinkLiesOnItsSecondLine)
{
    ExpectTheNoticeFitsInEveryLanguage("about-scale2-");
}

class AboutTestOnSquare320 : public AboutTestOf<DialogsFixture> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 320;
        p.screenHeight = 320;
    }
};

TEST_F(AboutTestOnSquare320, TheSquareScreenShowsTheSidePictureAndKeepsTheTextsRightOfIt)
{
    bool sideShown = false;
    bool logoShown = true;
    RECT side{};
    RECT legal{};
    ThenIn([&](HWND about) {
        sideShown = IsWindowVisible(GetDlgItem(about, IDC_ABOUT_SIDE)) != 0;
        logoShown = IsWindowVisible(GetDlgItem(about, IDC_ABOUT_LOGO)) != 0;
        GetWindowRect(GetDlgItem(about, IDC_ABOUT_SIDE), &side);
        GetWindowRect(GetDlgItem(about, IDC_ABOUT_LEGAL), &legal);
        SaveScreen("about-square320");
        Command(about, IDOK);
    });
    EXPECT_EQ(Run(u"QX-DERU-1005", 15), 1);
    EXPECT_TRUE(sideShown);
    EXPECT_FALSE(logoShown);
    EXPECT_EQ(legal.left, side.right + 2);
}

} // namespace
