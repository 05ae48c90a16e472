// The main dialog in the test's own process, on a virtual clock (the splash's minimum time
// passes at once): its start-up over the shipped data set, the places of its controls at
// 240 x 320 and 480 x 640 read from the window tree, the layout options, the divider
// drag, rotation, Enter and OK, and the owner-drawn "Tools" pop-up.

#include "DialogFixture.h"

#include "mainwnd/dialog/DictionaryDlg.h"
#include "mainwnd/windows/RequestWnd.h"

#include "appcore/pictures/BitmapScaling.h"
#include "appcore/pictures/ImageDecoder.h"
#include "platform/afx/AfxApp.h"
#include "platform/shell/InputPanel.h"
#include "controls/edit/ColorEdit.h"
#include "controls/messages/ControlMessages.h"
#include "mainwnd/dialog/MainWindowIds.h"

#include <functional>
#include <thread>

namespace {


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
    for (CComboBox* combo : {static_cast<CComboBox*>(&dialog->wordCombo), static_cast<CComboBox*>(&dialog->similarCombo)}) {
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
    dialog->wordList.GetItemText(0, row0);
    WCHAR first[512] = {};
    dialog->engine.GetHeadword(0, first);
    EXPECT_EQ(std::u16string(CDictionaryDlg::StripItemMarkup(row0)), std::u16string(first));

    const Surface screen = CaptureScreen();
    SaveSurfaceAsPng(screen, pictures_ + "/dialog-" + c.name + ".png");
}

// A grabber window's place in the co-ordinates it is moved in: its parent's client area
// (the task bar's), or the screen for a top-level window.
std::string GrabberPlace(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    if (HWND parent = GetParent(window); parent != nullptr)
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

TEST_P(MainDialogLayoutTest, WhileTheGrabberIsShownASizeChangeOnlyPlacesItAndTakesThePendingText)
{
    Open();
    const LayoutCase& c = GetParam();
    const int s = c.width >= 480 ? 2 : 1;
    CWordGrabber& grabber = dialog->wordGrabber;
    ASSERT_NE(grabber.floatingWindow, nullptr);
    ASSERT_NE(grabber.taskBarWindow, nullptr);
    ASSERT_EQ(grabber.Height(), 20 * s);
    RECT client{};
    dialog->GetClientRect(&client);
    const std::string place = std::to_string(client.right - 60 * s) + "," + std::to_string(client.top) + " " +
                              std::to_string(30 * s) + "x" + std::to_string(20 * s);
    // Every layout places both windows, also while the grabber is hidden.
    EXPECT_EQ(GrabberPlace(grabber.floatingWindow), place);
    EXPECT_EQ(GrabberPlace(grabber.taskBarWindow), place);

    // OK with the option on hides the dialog and shows the grabber.
    settings->tab1_check_1 = 1;
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
    Pump();
    ASSERT_TRUE(grabber.visible);
    const std::string combo = Text(ClientRectOf(dialog->wordCombo));
    const std::string list = Text(ClientRectOf(dialog->wordList));
    const std::string stripe = Text(ClientRectOf(dialog->stripe));
    // A size change now leaves the controls where they are, although the input line was
    // moved to the bottom, moves both grabber windows back to their place and looks the
    // pending text up.
    for (HWND w : {grabber.floatingWindow, grabber.taskBarWindow})
        MoveWindow(w, 5, 5, 30 * s, 20 * s, TRUE);
    settings->tab1_radio = 1;
    dialog->pendingText = u"Haus";
    dialog->pendingTextValid = TRUE;
    dialog->SendMessage(WM_SIZE, 0, 0);
    EXPECT_EQ(Text(ClientRectOf(dialog->wordCombo)), combo);
    EXPECT_EQ(Text(ClientRectOf(dialog->wordList)), list);
    EXPECT_EQ(Text(ClientRectOf(dialog->stripe)), stripe);
    EXPECT_EQ(GrabberPlace(grabber.floatingWindow), place);
    EXPECT_EQ(GrabberPlace(grabber.taskBarWindow), place);
    EXPECT_FALSE(dialog->pendingTextValid);
    CString entry;
    dialog->wordCombo.GetEntryText(entry);
    EXPECT_EQ(std::u16string(entry), u"Haus");
    Pump();
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-grabber-shown-" + c.name + ".png");

    // Brought back, the dialog lays its controls out again: the input line goes down.
    dialog->SendMessage(WM_APP_ACTIVATE_LOOKUP, 0, 0);
    Pump();
    ASSERT_FALSE(grabber.visible);
    dialog->SendMessage(WM_SIZE, 0, 0);
    EXPECT_GT(ClientRectOf(dialog->wordCombo).top, client.bottom / 2) << Text(ClientRectOf(dialog->wordCombo));
    EXPECT_EQ(GrabberPlace(grabber.floatingWindow), place);
}

TEST_P(MainDialogLayoutTest, AnotherSkinGivesTheGrabberItsPictureFromTheNewModule)
{
    Open();
    const LayoutCase& c = GetParam();
    const int s = c.width >= 480 ? 2 : 1;
    CWordGrabber& grabber = dialog->wordGrabber;
    ASSERT_NE(grabber.floatingWindow, nullptr);
    const HIMAGELIST before = grabber.imageList;
    settings->tab3_combo_0 = 2;
    dialog->SendMessage(WM_APP_SKIN_CHANGED, 0, 0);
    const HMODULE skin = dialog->modules.masterPicture.module;
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(dialog->grabberPicture.module, skin);
    EXPECT_EQ(dialog->grabberPicture.scale, dialog->modules.masterPicture.scale);
    EXPECT_NE(grabber.imageList, nullptr);
    EXPECT_NE(grabber.imageList, before) << "the image list was made again";

    // Shown in the task bar, as the dialog's OK shows it, the button is the new module's
    // picture 526 at the screen's scale: its left half, at rest (the shape's cut pixels and
    // notches aside).
    grabber.dockedInTaskBar = 1;
    grabber.Show();
    Pump();
    CSkinPicture reference;
    reference.CopyContextFrom(dialog->modules.masterPicture);
    HDC screenDc = GetDC(nullptr);
    HBITMAP loaded = reference.Load(60, 20, screenDc, 526, TRUE);
    ReleaseDC(nullptr, screenDc);
    ASSERT_NE(loaded, nullptr);
    HBITMAP scaled = ScaleBitmap(loaded, static_cast<UINT>(60 * s), static_cast<UINT>(20 * s));
    ASSERT_NE(scaled, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, scaled);
    const Surface screen = CaptureScreen();
    RECT at{};
    GetWindowRect(grabber.taskBarWindow, &at);
    int differing = 0;
    int coloured = 0;
    for (int y = 1; y < 20 * s - 1; ++y)
        for (int x = 1; x < 30 * s - 1; ++x) {
            if (x == 9)
                continue;
            const COLORREF want = GetPixel(memory, x, y);
            const std::uint32_t rgb = (static_cast<std::uint32_t>(GetRValue(want)) << 16) |
                                      (static_cast<std::uint32_t>(GetGValue(want)) << 8) | GetBValue(want);
            const std::uint32_t got = screen.At(at.left + x, at.top + y) & 0xFFFFFF;
            differing += got != rgb ? 1 : 0;
            coloured += got != 0xFFFFFF ? 1 : 0;
        }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(scaled);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(coloured, 0) << "the button is drawn";
    SaveSurfaceAsPng(screen, pictures_ + "/dialog-grabber-another-skin-" + c.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainDialogLayoutTest,
    ::testing::Values(
        // 14-point fonts: H = 17, B = 21, W = 29 at scale 1; H = 34, B = 42, W = 58 at scale 2.
        LayoutCase{"240x320", 240, 320, "1,3 206x17", "209,3 29x21", "0,0 240x26"},
        LayoutCase{"480x640", 480, 640, "2,6 412x34", "418,4 58x42", "0,0 480x52"}),
    [](const auto& info) { return std::string(info.param.name) == "240x320" ? "Low" : "High"; });

class MainDialogBehaviourTest : public MainDialogTest {};

TEST_F(MainDialogBehaviourTest, TheInputLineAtTheBottomPutsCombosAndStripeAboveTheToolBar)
{
    Open([](CAppSettings& s) { s.tab1_radio = 1; });
    const RECT window = dialog->LayoutWindowRect();
    // At scale 1 with 14-point fonts: H 17, W 29, K 30, T 21; Bt is the command bar's top.
    const int Bt = window.bottom;
    const int comboTop = Bt - 5 - 21 - 17 - 30;
    RECT combo = ClientRectOf(dialog->wordCombo);
    combo.bottom = combo.top + 17;
    EXPECT_EQ(Text(combo), "1," + std::to_string(comboTop) + " 206x17");
    EXPECT_EQ(Text(ClientRectOf(dialog->stripe)), "0," + std::to_string(Bt - 10 - 21 - 17 - 30) + " 240x26");
    EXPECT_EQ(Text(ClientRectOf(dialog->searchButton)),
              "209," + std::to_string(comboTop + 8 - 10 + 2) + " 29x21");
    // The word list starts at the top; the divider may move between 60 and 151.
    EXPECT_EQ(ClientRectOf(dialog->wordList).top, -1 + 3);
    EXPECT_EQ(dialog->dividerMin, 60);
    EXPECT_EQ(dialog->dividerMax, 151);
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-input-at-bottom.png");
}

TEST_F(MainDialogBehaviourTest, TheWordListAtTheBottomPutsTheArticleAboveIt)
{
    Open([](CAppSettings& s) { s.tab1_radio2 = 1; });
    const RECT list = ClientRectOf(dialog->wordList);
    const RECT divider = ClientRectOf(dialog->divider);
    const RECT article = ClientRectOf(dialog->articleView);
    EXPECT_LE(article.bottom, divider.top);
    EXPECT_GE(list.top, divider.top);
    EXPECT_EQ(article.top, 17 + 6 + 2) << "below the input line: H + 6 + 2 at scale 1";
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-list-at-bottom.png");
}

TEST_F(MainDialogBehaviourTest, TheDividerDragStaysInItsRangeAndIsSavedAtOnce)
{
    Open();
    ASSERT_TRUE(dialog->dividerEnabled);
    struct Drag {
        int to;
        DWORD stored;
    };
    for (const Drag d : {Drag{110, 110}, Drag{300, 160}, Drag{40, 87}}) {
        RECT bar;
        dialog->divider.GetWindowRect(&bar);
        const int x = (bar.left + bar.right) / 2;
        const int y = (bar.top + bar.bottom) / 2;
        RECT window;
        dialog->GetWindowRect(&window);
        InjectPenDown(x, y);
        Pump();
        ASSERT_TRUE(dialog->dividerDragging);
        InjectPenMove(x, window.top + d.to);
        Pump();
        InjectPenUp(x, window.top + d.to);
        Pump();
        EXPECT_FALSE(dialog->dividerDragging);
        EXPECT_EQ(settings->progress_pos, d.stored) << d.to;
        CAppSettings reread;
        reread.Load();
        EXPECT_EQ(reread.progress_pos, d.stored) << "not saved at once";
    }
}

TEST_F(MainDialogBehaviourTest, RotationPlacesTheDividerForTheTurnedScreenAndLaysOutAgain)
{
    Open();
    ASSERT_TRUE(RotateScreen());
    Pump();
    // Landscape 320 x 240 with the input line at the top: (240 - 30) / 2 - 18.
    EXPECT_EQ(settings->progress_pos, 87u);
    RECT window;
    dialog->GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, 320);
    RECT bar = ClientRectOf(dialog->toolBar);
    EXPECT_EQ(bar.right - bar.left, 320);
    // The command bar along the turned window's bottom, the tool bar just above it.
    const RECT commands = ClientRectOf(dialog->commandBar);
    EXPECT_EQ(commands.bottom, window.bottom - window.top);
    EXPECT_EQ(commands.right - commands.left, 320);
    EXPECT_EQ(bar.top, commands.top - 24);
    EXPECT_EQ(dialog->dividerMax, 115) << "a screen 240 high";
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-landscape.png");
}

TEST_F(MainDialogBehaviourTest, EnterGoesToTheWordEntryAndOkHidesTheProgram)
{
    Open();
    ASSERT_TRUE(dialog->IsWindowVisible());
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    MSG m{};
    EXPECT_TRUE(PeekMessageW(&m, dialog->wordCombo.m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(m.wParam, 13u);
    EXPECT_TRUE(dialog->IsWindowVisible()) << "Enter hid the program";

    // The task bar's OK button: the program hides and goes on running.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
    Pump();
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(dialog->m_hWnd));
    EXPECT_NE(FindWindowW(nullptr, u"QXDERU"), nullptr);
}

TEST_F(MainDialogBehaviourTest, OnlyTheListedLanguagesCanBeSpoken)
{
    Open();
    for (LanguageId id : {7, 8, 9, 10, 12, 13, 16, 17, 19, 21, 22, 25, 234, 235, 236, 237, 248, 250})
        EXPECT_TRUE(dialog->CanSpeakLanguage(static_cast<LanguageId>(id))) << id;
    for (LanguageId id : {0, 11, 14, 26, 239, 251})
        EXPECT_FALSE(dialog->CanSpeakLanguage(static_cast<LanguageId>(id))) << id;
    // 249 only while a window has the focus.
    dialog->wordList.SetFocus();
    EXPECT_TRUE(dialog->CanSpeakLanguage(249));
}

TEST_F(MainDialogBehaviourTest, ConciseEntryModeTwiceComesBackToTheFirstState)
{
    Open();
    ASSERT_NE(dialog->menuPopup, nullptr);
    for (BOOL on : {TRUE, FALSE}) {
        dialog->SendMessage(WM_COMMAND, ID_TB_CONCISE_ENTRY_MODE, 0);
        EXPECT_EQ(dialog->conciseEntryMode, on);
        EXPECT_EQ((GetMenuState(dialog->menuPopup, 351, MF_BYCOMMAND) & MF_CHECKED) != 0, on != FALSE);
        EXPECT_EQ(dialog->toolBar.IsButtonChecked(ID_TB_CONCISE_ENTRY_MODE), on);
        EXPECT_EQ(dialog->articleView.conciseMode, on ? 1u : 0u);
    }
}

TEST_F(MainDialogBehaviourTest, AHeldToolBarButtonShowsItsLabelWithinTheScreen)
{
    Open();
    CWnd* label = dialog->GetDlgItem(903);
    ASSERT_NE(label, nullptr);
    // Between the first two buttons: no label.
    dialog->SendMessage(WM_APP_TOOLBAR_HOLD, 25, 5);
    EXPECT_FALSE(label->IsWindowVisible());
    // On "Change direction": the "Menu" pop-up's first entry.
    dialog->SendMessage(WM_APP_TOOLBAR_HOLD, 10, 5);
    EXPECT_TRUE(label->IsWindowVisible());
    CString text;
    label->GetWindowText(text);
    WCHAR expected[31] = {};
    GetMenuStringW(dialog->menuPopup, 0, expected, 30, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text), std::u16string(expected));
    // Near the right edge the label ends one pixel before the screen's edge.
    dialog->SendMessage(WM_APP_TOOLBAR_HOLD, 228, 5);
    RECT r;
    label->GetWindowRect(&r);
    EXPECT_EQ(r.right, 239);
    dialog->SendMessage(WM_APP_TOOLBAR_RELEASE, 0, 0);
    EXPECT_FALSE(label->IsWindowVisible());
}

TEST_F(MainDialogBehaviourTest, TheToolsPopUpIsOwnerDrawnWithTheInterfaceTexts)
{
    Open();
    ASSERT_NE(dialog->toolsPopup, nullptr);
    ASSERT_NE(dialog->langBase(), nullptr);
    ASSERT_EQ(GetMenuItemCount(dialog->toolsPopup), 14);
    struct Entry {
        int position;
        UINT text; // 0: a separator
        ULONG_PTR separatorData;
    };
    for (const Entry e : {Entry{0, 1054, 0}, Entry{4, 1058, 0}, Entry{5, 0, 123}, Entry{11, 1071, 0},
                          Entry{12, 0, 123}, Entry{13, 1076, 0}}) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_TYPE | MIIM_DATA | MIIM_SUBMENU;
        ASSERT_TRUE(GetMenuItemInfoW(dialog->toolsPopup, static_cast<UINT>(e.position), TRUE, &info)) << e.position;
        EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u) << e.position;
        if (e.text == 0) {
            EXPECT_EQ(info.dwItemData, e.separatorData) << e.position;
            continue;
        }
        const auto* record = reinterpret_cast<const MenuItemRecord*>(info.dwItemData);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::u16string(record->text), std::u16string(dialog->langBase()->GetString(e.text))) << e.position;
        if (e.position == 11) {
            // "Related Software": a new pop-up of owner-drawn copies of its five entries.
            ASSERT_NE(info.hSubMenu, nullptr);
            EXPECT_EQ(GetMenuItemCount(info.hSubMenu), 5);
            MENUITEMINFOW separator{};
            separator.cbSize = sizeof separator;
            separator.fMask = MIIM_TYPE | MIIM_DATA | MIIM_ID;
            ASSERT_TRUE(GetMenuItemInfoW(info.hSubMenu, 3, TRUE, &separator));
            EXPECT_EQ(separator.wID, 1114u);
            EXPECT_EQ(separator.dwItemData, 125u);
        }
    }
    // An entry with an icon is measured 40 pixels wider for the band.
    MEASUREITEMSTRUCT about{ODT_MENU, 0, 335, 0, 0, 0};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    GetMenuItemInfoW(dialog->toolsPopup, 0, TRUE, &info);
    about.itemData = info.dwItemData;
    dialog->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&about));
    EXPECT_GT(about.itemWidth, 32u + 5u + 40u);
    EXPECT_GT(about.itemHeight, 4u);
}

// The first headword (from start on) of the engine's direction whose synonym count is
// wanted (more than zero, or zero); empty when none of the first thousands is.
std::u16string HeadwordWithSynonyms(CDictEngine& engine, bool wanted)
{
    WCHAR buffers[20][25];
    WCHAR* pointers[20];
    for (int i = 0; i < 20; ++i)
        pointers[i] = buffers[i];
    for (LONG i = 0; i < 5000 && i < engine.GetHeadwordCount(); ++i) {
        WCHAR word[512] = {};
        engine.GetHeadword(i, word);
        LONG index = 0;
        if (!engine.FindWordOrNearest(word, &index))
            continue;
        const LONG n = engine.FindSynonyms(index, pointers, 20, 25);
        if ((n > 0) == wanted)
            return word;
    }
    return {};
}

TEST_F(MainDialogBehaviourTest, FindSynonymsFillsTheSimilarWordsListAndKeepsTheDirection)
{
    Open();
    const std::u16string word = HeadwordWithSynonyms(dialog->engine, true);
    ASSERT_FALSE(word.empty()) << "no headword with synonyms in the shipped set";
    WCHAR buffers[20][25];
    WCHAR* pointers[20];
    for (int i = 0; i < 20; ++i)
        pointers[i] = buffers[i];
    LONG index = 0;
    ASSERT_TRUE(dialog->engine.FindWordOrNearest(word.c_str(), &index));
    const LONG n = dialog->engine.FindSynonyms(index, pointers, 20, 25);

    dialog->popupWord = word.c_str();
    dialog->ShowSynonyms(FALSE);
    ASSERT_EQ(dialog->similarCombo.GetCount(), n);
    for (LONG i = 0; i < n; ++i) {
        CString item;
        dialog->similarCombo.GetLBText(static_cast<int>(i), item);
        EXPECT_EQ(std::u16string(item), std::u16string(pointers[i])) << i;
    }
    EXPECT_TRUE(dialog->similarListFilled);
    EXPECT_TRUE(dialog->engine.IsDirection1());
    Pump();
    EXPECT_TRUE(dialog->similarCombo.GetDropList()->IsWindowVisible());
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-synonyms.png");

    // In the other direction a word without synonyms changes nothing.
    dialog->engine.SwapDirection();
    const std::u16string none = HeadwordWithSynonyms(dialog->engine, false);
    dialog->engine.SwapDirection();
    ASSERT_FALSE(none.empty());
    dialog->similarListFilled = FALSE;
    dialog->popupWord = none.c_str();
    dialog->ShowSynonyms(TRUE);
    EXPECT_TRUE(dialog->engine.IsDirection1()) << "the engine stayed in the other direction";
    EXPECT_FALSE(dialog->synonymsForArticle);
    EXPECT_FALSE(dialog->similarListFilled);
}

TEST_F(MainDialogBehaviourTest, TheToolsPopUpDrawsItsTextsIconsAndBand)
{
    Open();
    RECT tools{};
    ASSERT_TRUE(dialog->commandBar.GetItemRect(0, &tools));
    POINT p{(tools.left + tools.right) / 2, (tools.top + tools.bottom) / 2};
    ClientToScreen(dialog->commandBar.m_hWnd, &p);
    // The pop-up runs its own loop: another thread looks at the screen while it is open
    // and closes it with Escape.
    Surface open;
    std::thread watcher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        open = CaptureScreen();
        InjectKey(VK_ESCAPE);
    });
    InjectTap(p.x, p.y);
    Pump();
    watcher.join();
    ASSERT_GT(open.width, 0);
    SaveSurfaceAsPng(open, pictures_ + "/dialog-tools-menu.png");
    // The band's yellow strip stands at the left of the entries that have it.
    int yellow = 0;
    for (const std::uint32_t pixel : open.pixels)
        yellow += pixel == 0xFFFF8Cu ? 1 : 0;
    EXPECT_GT(yellow, 50) << "no icon band drawn";
    // Every entry of the pop-up was measured, the sub-menu's by its handle.
    MENUITEMINFOW related{};
    related.cbSize = sizeof related;
    related.fMask = MIIM_SUBMENU | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoW(dialog->toolsPopup, 11, TRUE, &related));
    const UINT relatedId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(related.hSubMenu));
    EXPECT_EQ(related.wID, relatedId);
    EXPECT_NE(dialog->menuIcons.ImageOffset(relatedId), -1);
    EXPECT_NE(dialog->menuIcons.ImageOffset(341), -1);
}

struct DirectionCase {
    const char* name;
    BOOL saved1;           // the saved direction is 1
    const char16_t* token; // the command line
    BOOL expected1;        // the start-up direction is 1
};

class StartUpDirectionTest : public MainDialogTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(StartUpDirectionTest, TheCommandLinesDigitOrTheSavedDirectionWins)
{
    const DirectionCase& c = GetParam();
    Open([&](CAppSettings& s) { s.SetDirection(c.saved1); }, c.token);
    EXPECT_EQ(dialog->engine.IsDirection1(), c.expected1);
    EXPECT_EQ(settings->direct_save != 0, c.expected1 != 0);
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(std::u16string(caption), c.expected1 ? u"Talvarenix GER->RUS" : u"Talvarenix RUS->GER");
    // The list is filled in the start-up direction.
    WCHAR first[512] = {};
    dialog->engine.GetHeadword(0, first);
    CString row0;
    dialog->wordList.GetItemText(0, row0);
    EXPECT_EQ(std::u16string(CDictionaryDlg::StripItemMarkup(row0)), std::u16string(first));
    EXPECT_EQ(dialog->listDirection1, c.expected1);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, StartUpDirectionTest,
    ::testing::Values(DirectionCase{"ZeroWhileSavedIsTwo", FALSE, u"0", TRUE},
                      DirectionCase{"OneWhileSavedIsOne", TRUE, u"1", FALSE},
                      DirectionCase{"BlanksAroundTheDigit", TRUE, u"  1 ", FALSE},
                      DirectionCase{"EmptyKeepsTheSavedTwo", FALSE, u"", FALSE},
                      // A digit with a word is a request: the start-up keeps the saved direction,
                      // and the queued request then turns to the digit's.
                      DirectionCase{"DigitAndWord", TRUE, u"1 Haus", FALSE},
                      DirectionCase{"LanguageIdIsNotADigit", TRUE, u"25", TRUE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainDialogBehaviourTest, ANonEmptyCommandLineIsQueuedAsARequest)
{
    Open({}, u"0 Haus");
    EXPECT_TRUE(requestQueued);
    EXPECT_EQ(std::u16string(dialog->requestWnd->requestText), std::u16string(u"0 Haus"));
}

TEST_F(MainDialogBehaviourTest, AnEmptyCommandLineQueuesNoRequest)
{
    Open();
    EXPECT_FALSE(requestQueued);
}

// The text of the "Tools" pop-up's first entry, as its owner-drawn record holds it.
std::u16string FirstToolsText(CDictionaryDlg& dialog)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (dialog.toolsPopup == nullptr || !GetMenuItemInfoW(dialog.toolsPopup, 0, TRUE, &info) || info.dwItemData == 0)
        return {};
    return reinterpret_cast<const MenuItemRecord*>(info.dwItemData)->text;
}

TEST_F(MainDialogBehaviourTest, AnotherInterfaceLanguageRenewsTheMenusAtTheNextLayout)
{
    Open([](CAppSettings& s) { s.tab1_lang = 1; }); // German
    const std::u16string german = FirstToolsText(*dialog);
    ASSERT_FALSE(german.empty());
    settings->tab1_lang = 0; // English
    dialog->SendMessage(WM_APP_UI_LANGUAGE_CHANGED, 0, 0);
    EXPECT_TRUE(dialog->menuTextsStale);
    dialog->SendMessage(WM_SIZE, 0, 0);
    EXPECT_FALSE(dialog->menuTextsStale);
    ASSERT_NE(dialog->langBase(), nullptr);
    EXPECT_EQ(FirstToolsText(*dialog), std::u16string(dialog->langBase()->GetString(1054)));
    EXPECT_NE(FirstToolsText(*dialog), german);
    // The command bar holds the two pop-ups of the new menu, not four.
    EXPECT_EQ(dialog->commandBar.GetButtonCount(), 3) << "two pop-ups and the close button";
    Pump();
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-english.png");
}

TEST_F(MainDialogBehaviourTest, AnotherSkinReloadsTheToolBarAtTheNextLayout)
{
    Open();
    settings->tab3_combo_0 = 2;
    dialog->SendMessage(WM_APP_SKIN_CHANGED, 0, 0);
    EXPECT_TRUE(dialog->toolBarStale);
    dialog->SendMessage(WM_SIZE, 0, 0);
    EXPECT_FALSE(dialog->toolBarStale);
    EXPECT_EQ(dialog->toolBar.GetButtonCount(), 13) << "the buttons were loaded twice";
    EXPECT_TRUE(dialog->toolBar.IsButtonChecked(ID_TB_MAIN_MODE));
}

TEST_F(MainDialogBehaviourTest, AnotherSkinRenewsTheEntryArrowsAndThePicturesTheControlsLoad)
{
    Open();
    Pump();
    const HBITMAP oldArrow = dialog->wordCombo.arrowClosed;
    ASSERT_NE(oldArrow, nullptr);
    settings->tab3_combo_0 = 2;
    dialog->SendMessage(WM_APP_SKIN_CHANGED, 0, 0);
    const HMODULE skin = dialog->modules.masterPicture.module;
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(dialog->wordCombo.skinPicture.module, skin);
    EXPECT_EQ(dialog->stripe.m_skin.module, skin);
    EXPECT_EQ(dialog->searchButton.m_skin.module, skin);
    dialog->SendMessage(WM_SIZE, 0, 0);
    Pump();
    EXPECT_NE(dialog->wordCombo.arrowClosed, nullptr) << "made again from the new skin";
    // The arrow is on the screen again, at the field's height.
    BITMAP info{};
    ASSERT_NE(GetObjectW(dialog->wordCombo.arrowClosed, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmHeight, dialog->wordCombo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-another-skin.png");
}

// A 240 x 30 white bitmap with a text drawn into it, either by the dialog's menu-text
// drawing (shortened as an entry's text is) or plainly at the same place.
std::vector<std::uint32_t> TextPixels(CDictionaryDlg* dialog, const std::u16string& text, RECT rect)
{
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 240;
    info.bmiHeader.biHeight = -30;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 240, 30};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (dialog != nullptr) {
        dialog->DrawMenuText(dc, text.c_str(), RGB(0, 0, 0), 0, &rect, TRUE, rect.left + 22, rect.top);
    } else {
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        ExtTextOutW(dc, rect.left + 22, rect.top, ETO_CLIPPED, &rect, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
    }
    std::vector<std::uint32_t> out(static_cast<std::uint32_t*>(bits), static_cast<std::uint32_t*>(bits) + 240 * 30);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
}

TEST_F(MainDialogBehaviourTest, AToolsTextWiderThanItsEntryEndsInDots)
{
    Open();
    const RECT entry{0, 0, 150, 20};
    const std::u16string longText = u"Benutzerwörterbuch mit sehr langem Namen";
    // What fits in the entry's width less the dots' width and 40 pixels, then "...".
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE dots{};
    GetTextExtentPoint32W(dc, u"...", 3, &dots);
    std::u16string cut = longText;
    SIZE size{};
    while (!cut.empty()) {
        GetTextExtentPoint32W(dc, cut.c_str(), static_cast<int>(cut.size()), &size);
        if (size.cx <= 150 - dots.cx - 40)
            break;
        cut.pop_back();
    }
    DeleteDC(dc);
    ASSERT_LT(cut.size(), longText.size() - 5);
    EXPECT_EQ(TextPixels(dialog.get(), longText, entry), TextPixels(nullptr, cut + u"...", entry));
    // A text that fits is drawn whole.
    EXPECT_EQ(TextPixels(dialog.get(), u"Info", entry), TextPixels(nullptr, u"Info", entry));
}

TEST_F(MainDialogBehaviourTest, TheDefaultDictionaryIsCreatedOnceAndFoundWithoutTheStateFile)
{
    Open();
    ASSERT_EQ(dialog->userDicts.size(), 1u);
    EXPECT_EQ(std::u16string(dialog->userDicts[0].path), u"\\My Documents\\KZ Dictionary\\DERU_def_dict.dic");
    EXPECT_EQ(dialog->userDicts[0].enabled, 1u);
    EXPECT_EQ(dialog->engine.GetSourceCount(), 3);
    EXPECT_EQ(settings->DefaultDictName, u"My dictionary");
    UserDictInfo info;
    ASSERT_EQ(dialog->engine.GetUserDictInfo(2, &info), 1);
    EXPECT_EQ(std::u16string(info.author), u"Talvarenix");
    EXPECT_EQ(std::u16string(info.comment), u"This dictionary was created automatically by Talvarenix application DA2008");

    // Found by its exact name only: a name with wildcards matching it does not count.
    EXPECT_TRUE(CDictionaryDlg::FindUserDictionaryFile(u"DERU_def_dict"));
    EXPECT_TRUE(CDictionaryDlg::FindUserDictionaryFile(u"deru_DEF_dict"));
    EXPECT_FALSE(CDictionaryDlg::FindUserDictionaryFile(u"DERU_def_dic?"));
    EXPECT_FALSE(CDictionaryDlg::FindUserDictionaryFile(u"*"));

    // Without the state file the existing default dictionary is attached, not made anew.
    dialog->DestroyWindow();
    dialog.reset();
    std::filesystem::remove(StateFile());
    const auto created = std::filesystem::last_write_time(Linux("My Documents/KZ Dictionary/DERU_def_dict.dic"));
    Open([](CAppSettings& s) { s.DefaultDictName = u""; });
    ASSERT_EQ(dialog->userDicts.size(), 1u);
    EXPECT_EQ(dialog->userDicts[0].enabled, 1u);
    EXPECT_EQ(settings->DefaultDictName, u"My dictionary") << "the title read from the dictionary";
    EXPECT_EQ(std::filesystem::last_write_time(Linux("My Documents/KZ Dictionary/DERU_def_dict.dic")), created);
}

TEST_F(MainDialogBehaviourTest, TheInputPanelShrinksTheLayoutAndLocksTheDivider)
{
    Open();
    dialog->wordCombo.SetEntryText(u"Haus");
    Pump();
    const RECT before = ClientRectOf(dialog->divider);
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    Pump();
    EXPECT_TRUE(dialog->sipShown);
    EXPECT_FALSE(dialog->dividerEnabled);
    CColorEdit* entry = dialog->wordCombo.GetEntry();
    EXPECT_EQ(entry->selStart, 0);
    EXPECT_EQ(entry->selEnd, 4) << "the entry selects its whole text under the panel";
    // Portrait: the article view stays; the panes share the shorter window.
    EXPECT_TRUE(dialog->articleView.IsWindowVisible());
    const RECT under = ClientRectOf(dialog->divider);
    EXPECT_LT(under.top, before.top);
    SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/dialog-input-panel.png");

    ASSERT_TRUE(SipShowIM(SIPF_OFF));
    Pump();
    EXPECT_FALSE(dialog->sipShown);
    EXPECT_TRUE(dialog->dividerEnabled);
    EXPECT_EQ(ClientRectOf(dialog->divider).top, before.top);
}

} // namespace

namespace {

struct TypingCase {
    const char* name;
    int width;
    int height;
    DWORD inputAtBottom;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TypingUnderThePanelTest : public MainDialogTest, public ::testing::WithParamInterface<TypingCase> {
protected:
    void SetUp() override
    {
        screenWidth_ = GetParam().width;
        screenHeight_ = GetParam().height;
        MainDialogTest::SetUp();
    }
    // The pixels of the combo's arrow on the screen that are not the field's white.
    int ArrowInk(const Surface& screen)
    {
        RECT combo{};
        dialog->wordCombo.GetWindowRect(&combo);
        const int f = static_cast<int>(settings->scale);
        const int field = static_cast<int>(dialog->wordCombo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
        int ink = 0;
        for (int y = combo.top + f; y < combo.top + f + field; ++y)
            for (int x = combo.right - dialog->wordCombo.arrowWidth + f; x < combo.right - f; ++x)
                if ((screen.At(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++ink;
        return ink;
    }
};

// Typing closes the similar-words combo's list, which paints that combo's field at once;
// the field lies under the word-entry combo, whose arrow stays on the screen.
TEST_P(TypingUnderThePanelTest, TheEntryArrowStaysVisibleWhileTheUserTypes)
{
    const TypingCase& c = GetParam();
    Open([&c](CAppSettings& s) { s.tab1_radio = c.inputAtBottom; });
    Pump();
    const int before = ArrowInk(CaptureScreen());
    ASSERT_GT(before, 0) << "the arrow shows at start-up";
    const POINT entry = [this] {
        RECT e{};
        GetWindowRect(dialog->wordCombo.GetEntry()->m_hWnd, &e);
        return POINT{(e.left + e.right) / 2, (e.top + e.bottom) / 2};
    }();
    InjectTap(entry.x, entry.y);
    Pump();
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    ASSERT_TRUE(SipGetInfo(&info));
    ASSERT_NE(info.fdwFlags & SIPF_ON, 0u) << "a tap on the entry shows the input panel";
    InjectText(u"ab");
    Pump();
    const Surface screen = CaptureScreen();
    SaveSurfaceAsPng(screen, pictures_ + "/typing-under-panel-" + c.name + ".png");
    EXPECT_EQ(ArrowInk(screen), before);
    // The entry, with the typed text, lies over the combo wherever the layout put it.
    RECT combo{};
    RECT entryRect{};
    dialog->wordCombo.GetWindowRect(&combo);
    GetWindowRect(dialog->wordCombo.GetEntry()->m_hWnd, &entryRect);
    EXPECT_GE(entryRect.top, combo.top);
    EXPECT_LE(entryRect.bottom, combo.bottom);
    EXPECT_LE(entryRect.right, combo.right - dialog->wordCombo.arrowWidth) << "the entry leaves the arrow free";
    EXPECT_LE(entryRect.bottom, info.rcSipRect.top) << "the entry is not under the panel";
}

INSTANTIATE_TEST_SUITE_P(Screens, TypingUnderThePanelTest,
                         ::testing::Values(TypingCase{"240x320", 240, 320, 0}, TypingCase{"480x640", 480, 640, 0},
                                           TypingCase{"480x640-input-at-bottom", 480, 640, 1}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == 'x' || ch == '-')
                                     ch = '_';
                             return name;
                         });

} // namespace
