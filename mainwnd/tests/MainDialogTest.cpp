// The main dialog in the test's own process, on a virtual clock (the splash's minimum time
// passes at once): its start-up over the shipped data set, the places of its controls at
// 240 x 320 and 480 x 640 read from the window tree, the layout options, the divider
// drag, rotation, Enter and OK, and the owner-drawn "Tools" pop-up.

#include "ProgramFixture.h"

#include "mainwnd/dialog/DictionaryDlg.h"
#include "mainwnd/windows/RequestWnd.h"

#include "appcore/pictures/ImageDecoder.h"
#include "platform/afx/AfxApp.h"
#include "platform/shell/InputPanel.h"

namespace {

class MainDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ::setenv("QX_APP_FOLDER", appFolder_.c_str(), 1);
        // The program binds the image decoder in its static start-up.
        ASSERT_NE(BindImageDecoder(), nullptr);
    }
    void TearDown() override
    {
        if (dialog != nullptr) {
            dialog->DestroyWindow();
            dialog.reset();
        }
        settings.reset();
        AfxSetResourceHandle(nullptr);
        ::unsetenv("QX_APP_FOLDER");
        ProgramTest::TearDown();
    }

    // Loads the settings, makes the dialog and runs its start-up, then its first layout.
    void Open()
    {
        settings = std::make_unique<CAppSettings>();
        settings->Load();
        dialog = std::make_unique<CDictionaryDlg>(settings.get(), &related, nullptr);
        ASSERT_TRUE(dialog->Create(101u, nullptr));
        Pump();
    }

    // A child's rectangle in the dialog's client co-ordinates.
    RECT ClientRectOf(CWnd& child)
    {
        RECT r;
        child.GetWindowRect(&r);
        dialog->ScreenToClient(&r);
        return r;
    }
    static std::string Text(RECT r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
               std::to_string(r.bottom - r.top);
    }

    RelatedSoftware related;
    std::unique_ptr<CAppSettings> settings;
    std::unique_ptr<CDictionaryDlg> dialog;
};

struct LayoutCase {
    const char* name;
    int width;
    int height;
    // Expected places in the dialog's client area, "x,y wxh".
    const char* combo;
    const char* button;
    const char* stripe;
};

class MainDialogLayoutTest : public MainDialogTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override
    {
        screenWidth_ = GetParam().width;
        screenHeight_ = GetParam().height;
        MainDialogTest::SetUp();
    }
};

TEST_P(MainDialogLayoutTest, StartsUpAndPlacesItsControls)
{
    Open();
    const LayoutCase& c = GetParam();
    const int s = c.width >= 480 ? 2 : 1;
    ASSERT_TRUE(dialog->dialogReady);
    EXPECT_EQ(dialog->CheckInvariants(), nullptr);
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(std::u16string(caption), u"Talvarenix GER->RUS");
    ASSERT_NE(dialog->requestWnd, nullptr);
    EXPECT_EQ(FindWindowW(nullptr, u"QXDERU"), dialog->requestWnd->m_hWnd);
    EXPECT_FALSE(::IsWindowVisible(dialog->requestWnd->m_hWnd));

    // The main window fills the visible desktop below the task bar.
    RECT window;
    dialog->GetWindowRect(&window);
    EXPECT_EQ(Text(window), "0," + std::to_string(26 * s) + " " + std::to_string(c.width) + "x" +
                                std::to_string(c.height - 26 * s));

    // The combos' selection fields are H high; the system's combo adds its frame below.
    const int H = 3 * s + 14 * s;
    for (CComboBox* combo : {&dialog->wordCombo, &dialog->similarCombo}) {
        RECT r = ClientRectOf(*combo);
        r.bottom = r.top + H;
        EXPECT_EQ(Text(r), c.combo);
        EXPECT_EQ(combo->SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), H);
    }
    EXPECT_EQ(Text(ClientRectOf(dialog->searchButton)), c.button);
    EXPECT_EQ(Text(ClientRectOf(dialog->stripe)), c.stripe);
    // The word list under the input line, the divider below it, the article view below that.
    const RECT list = ClientRectOf(dialog->wordList);
    const RECT divider = ClientRectOf(dialog->divider);
    const RECT article = ClientRectOf(dialog->articleView);
    EXPECT_EQ(divider.bottom - divider.top, 6 * s);
    EXPECT_LE(list.bottom, divider.top + 1);
    EXPECT_EQ(article.top, divider.bottom);
    EXPECT_EQ(article.right - article.left, c.width);
    // The command bar at the bottom; the tool bar's top 50 pixels (times the scale) above
    // the command bar's top in the window's co-ordinates, 25 high, just above the command bar.
    ASSERT_NE(dialog->toolBar.m_hWnd, nullptr);
    ASSERT_NE(dialog->commandBar.m_hWnd, nullptr);
    const RECT commands = ClientRectOf(dialog->commandBar);
    const RECT bar = ClientRectOf(dialog->toolBar);
    EXPECT_EQ(commands.bottom, window.bottom - window.top);
    EXPECT_EQ(bar.top, window.bottom - (commands.bottom - commands.top) - 50 * s);
    EXPECT_EQ(bar.bottom - bar.top, 25 * s);
    EXPECT_EQ(bar.right - bar.left, c.width);
    EXPECT_LE(article.bottom, bar.top);
    // Tool bar 401: nine buttons and four separators, Main Mode pressed, Return disabled.
    EXPECT_EQ(dialog->toolBar.GetButtonCount(), 13);
    EXPECT_TRUE(dialog->toolBar.IsButtonChecked(ID_TB_MAIN_MODE));
    EXPECT_FALSE(dialog->toolBar.IsButtonChecked(ID_TB_SEARCH_MODE));
    EXPECT_FALSE(dialog->toolBar.IsButtonEnabled(ID_TB_RETURN));
    for (CImageList* images : {&dialog->toolBarImages, &dialog->toolBarDisabledImages}) {
        EXPECT_EQ(images->GetImageCount(), 9);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images->m_hImageList, &cx, &cy);
        EXPECT_EQ(cx, 16 * s);
    }

    // The word list holds the first headwords of the data set, row 0 of the index first.
    ASSERT_GT(dialog->wordList.GetCount(), 0);
    CString row0;
    dialog->wordList.GetText(0, row0);
    WCHAR first[512] = {};
    dialog->engine.GetHeadword(0, first);
    EXPECT_EQ(std::u16string(CDictionaryDlg::StripItemMarkup(row0)), std::u16string(first));

    const Surface screen = CaptureScreen();
    SaveSurfaceAsPng(screen, pictures_ + "/dialog-" + c.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainDialogLayoutTest,
    ::testing::Values(
        // 14-point fonts: H = 17, B = 21, W = 29 at scale 1; H = 34, B = 42, W = 58 at scale 2.
        LayoutCase{"240x320", 240, 320, "1,3 206x17", "209,3 29x21", "0,0 240x26"},
        LayoutCase{"480x640", 480, 640, "2,6 412x34", "418,4 58x42", "0,0 480x52"}),
    [](const auto& info) { return std::string(info.param.name) == "240x320" ? "Low" : "High"; });

} // namespace
