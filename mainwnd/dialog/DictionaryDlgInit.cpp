// The main dialog's construction, its message map, and its start-up in OnInitDialog:
// fonts, the pair state file, the controls, the interface-language module, the command
// bar, the speech modules, the data sets, the user dictionaries, the start-up direction,
// the first page of the word list, the request window, the tool bar, the history, the
// input methods and the caption.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "mainwnd/dialog/DataFileNames.h"
#include "mainwnd/windows/RequestWnd.h"
#include "mainwnd/windows/SplashWindow.h"

#include "appcore/fonts/PairFonts.h"
#include "appcore/helpers/ClipboardText.h"
#include "appcore/pictures/BitmapScaling.h"
#include "controls/messages/ControlMessages.h"
#include "platform/afx/AfxApp.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"
#include "dialogs/promo/PromoPages.h"
#include "platform/shell/FullScreenDialogs.h"
#include "resources/lang/LangResourceIds.h"
#include "resources/skin/SkinResourceIds.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDictionaryDlg, CDialog)

// The handlers of this part of the dialog; the look-up, article, search, request and key
// handling add their entries in their own blocks.
BEGIN_MESSAGE_MAP(CDictionaryDlg, CDialog)
    // Layout, rotation and the divider.
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_APP_PEN_DOWN, OnPenDown)
    ON_MESSAGE(WM_APP_PEN_MOVE, OnPenMove)
    ON_MESSAGE(WM_APP_PROGRESS_DOWN, OnDividerPenDown)
    ON_MESSAGE(WM_APP_DROPDOWN, OnDropDown)
    // State at exit.
    ON_WM_DESTROY()
    // Menus, command bar and tool bar.
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_MESSAGE(WM_APP_TOOLBAR_HOLD, OnToolBarHold)
    ON_MESSAGE(WM_APP_TOOLBAR_RELEASE, OnToolBarRelease)
    ON_COMMAND(ID_CONCISE_ENTRY_MODE, OnConciseEntryMode)
    ON_COMMAND(ID_TB_CONCISE_ENTRY_MODE, OnConciseEntryMode)
    // Interface language and skin.
    ON_MESSAGE(WM_APP_UI_LANGUAGE_CHANGED, OnUiLanguageChanged)
    ON_MESSAGE(WM_APP_SKIN_CHANGED, OnSkinChanged)
    // Input methods, hiding and exit.
    ON_MESSAGE(WM_APP_USER_ACTIVITY, OnUserActivity)
    ON_COMMAND(ID_EXIT, OnExit)
    ON_MESSAGE(WM_APP_CTRL_KILLFOCUS, OnIgnoredMessage)
    // Look-up of the typed text, article display, jumps and history.
    ON_MESSAGE(WM_APP_ENTRY_CHANGED, OnEntryChanged)
    ON_MESSAGE(WM_APP_EDIT_SELECTALL, OnEntrySelectAll)
    ON_CONTROL(CBN_SELENDOK, IDC_WORD_ENTRY, OnEntrySelEndOk)
    ON_MESSAGE(WM_APP_LIST_TAP, OnWordListTap)
    ON_MESSAGE(WM_APP_SKINSCROLL, OnListScroll)
    ON_MESSAGE(WM_APP_ENTRY_PICKED, OnEntryPickedFromList)
    ON_MESSAGE(WM_APP_TOOLBAR_CLICKED, OnToolBarClicked)
    ON_MESSAGE(WM_APP_COMBO_KILLFOCUS, OnComboKillFocus)
    ON_MESSAGE(WM_APP_LIST_CHOOSE, OnEntryPicked)
    ON_MESSAGE(WM_APP_ARTICLE_TAP, OnArticleTap)
    ON_MESSAGE(WM_APP_LIST_SCROLLTO, OnListScrollTo)
    ON_MESSAGE(WM_APP_ARTICLE_DBLTAP, OnJumpToWord)
    ON_COMMAND(ID_TB_RETURN, OnReturn)
    ON_COMMAND(ID_RETURN, OnMenuReturn)
    // Search modes and the search self-test.
    ON_MESSAGE(WM_APP_BUTTON_DOWN, OnSearchButton)
    ON_COMMAND(ID_SEARCH_MODE, OnSearchMode)
    ON_COMMAND(ID_TB_SEARCH_MODE, OnSearchMode)
    ON_COMMAND(ID_MAIN_MODE, OnMainMode)
    ON_COMMAND(ID_TB_MAIN_MODE, OnMainMode)
    ON_COMMAND(ID_LIST_MODE3, OnListMode3)
    ON_COMMAND(ID_TB_LIST_MODE3, OnListMode3)
    ON_COMMAND(ID_SAVE_SEARCH_TEST_RESULTS, OnSaveSearchTestResults)
    ON_MESSAGE(WM_APP_SEARCH_RESULT, OnSearchResult)
    ON_MESSAGE(WM_APP_SEARCH_FINISHED, OnSearchWorkerDone)
    // Requests, clipboard and direction.
    ON_MESSAGE(WM_APP_REQUEST, OnRequest)
    ON_MESSAGE(WM_APP_ACTIVATE_LOOKUP, OnActivateLookup)
    ON_MESSAGE(WM_APP_PASTE_IN_DIRECTION, OnPasteInDirection)
    ON_COMMAND(ID_TB_COPY, OnCopy)
    ON_COMMAND(ID_EDIT_COPY, OnMenuCopy)
    ON_COMMAND(ID_TB_PASTE, OnPaste)
    ON_COMMAND(ID_EDIT_PASTE, OnMenuPaste)
    ON_COMMAND(ID_TB_CLEAR, OnClear)
    ON_COMMAND(ID_EDIT_CLEAR, OnMenuClear)
    ON_COMMAND(ID_TB_CHANGE_DIRECTION, OnChangeDirection)
    ON_COMMAND(ID_CHANGE_DIRECTION, OnMenuChangeDirection)
    // The word pop-up menu and Say.
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_SAY, OnSay)
    ON_COMMAND(ID_TB_SAY_HEADWORD, OnSay)
    ON_COMMAND(ID_TB_SAY, OnSayText)
    // The dialogs, help and the sibling programs.
    ON_COMMAND(ID_USER_DICTIONARY, OnUserDictionary)
    ON_COMMAND(ID_ADD_EDIT_WORDS, OnAddEditWords)
    ON_COMMAND(ID_OPTIONS, OnOptions)
    ON_MESSAGE(WM_APP_OPTIONS_CLOSED, OnOptionsClosed)
    ON_COMMAND(ID_HISTORY, OnHistory)
    ON_COMMAND(ID_ABOUT, OnAbout)
    ON_COMMAND(ID_AWARDS, OnAwards)
    ON_COMMAND(ID_ABOUT_LANGUAGES, OnAboutLanguages)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
    ON_MESSAGE(WM_HELP, OnHelpRequest)
    ON_COMMAND(ID_RELATED_SOFTWARE_HELP, OnRelatedSoftwareHelp)
    ON_COMMAND(ID_ADD_WORD_TO_MEMORIX, OnAddWordToMemorix)
    ON_COMMAND(ID_ADD_HISTORY_TO_MEMORIX, OnAddHistoryToMemorix)
    ON_COMMAND(ID_FIND_PHRASES_IN_LOCUTOR, OnFindPhrasesInLocutor)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

HMODULE GetFrameworkResources() { return AfxGetResourceHandle(); }
void SetFrameworkResources(HMODULE module) { AfxSetResourceHandle(module); }

// A file exists here when it can be opened for reading.
BOOL CanOpenForReading(const CString& path)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    CloseHandle(file);
    return TRUE;
}

CString DataFolder() { return CString(CAppSettings::GetAppDirectory().c_str()) + u"Data\\"; }

} // namespace

CDictionaryDlg::CDictionaryDlg(CAppSettings* s, RelatedSoftware* r, CWnd* parent)
    : CDialog(IDD_MAIN, parent), settings(s), related(r),
      modules(s, ResourceModuleCalls{&GetFrameworkResources, &SetFrameworkResources}), speaker(s, &engine)
{
    splashWindow = ShowSplashWindow(AfxGetInstanceHandle());
    scale = settings->scale;
    modules.LoadSkinModule();
    searchResults = settings->direct_save ? &searchResults1 : &searchResults2;
    hasEndings[0] = hasEndings[1] = FALSE;
}

BOOL CDictionaryDlg::EndingsFilePath(LanguageId language, CString& path)
{
    const WCHAR* name = nullptr;
    switch (language) {
    case 9: name = u"eng_ends.bin"; break;
    case 10: name = u"spa_ends.bin"; break;
    case 21: name = u"pol_ends.bin"; break;
    case 25: name = u"rus_ends.bin"; break;
    default: return FALSE;
    }
    path = DataFolder() + name;
    return CanOpenForReading(path);
}

void CDictionaryDlg::ApplyStartUpDirection()
{
    CString token = commandLine;
    token.Trim();
    const BOOL saved1 = settings->direct_save ? TRUE : FALSE;
    BOOL wanted1 = saved1;
    if (token == u"0")
        wanted1 = TRUE;
    else if (token == u"1")
        wanted1 = FALSE;
    if (wanted1 != engine.IsDirection1())
        engine.SwapDirection();
    if (wanted1 != saved1)
        settings->SetDirection(wanted1);
}

void CDictionaryDlg::ReportMissingDataSet()
{
    LangBase* strings = langBase();
    const WCHAR* text = strings != nullptr ? strings->GetString(1042) : nullptr;
    CString message = text != nullptr ? CString(text) : CString();
    const WCHAR* caption = strings != nullptr ? strings->GetString(1034) : nullptr;
    CString title = caption != nullptr ? CString(caption) : CString();
    if (message.IsEmpty())
        message = u"Failed to load the database. Not enough memory or the database not installed.";
    if (title.IsEmpty())
        title = u"Warning";
    MessageBoxW(splashWindow, message, title, MB_OK | MB_ICONSTOP);
    EndDialog(kDataSetMissing);
}

HBITMAP CDictionaryDlg::LoadScaledPicture(CSkinPicture& picture, UINT width, UINT height, UINT id)
{
    HDC dc = ::GetDC(m_hWnd);
    HBITMAP loaded = picture.Load(width, height, dc, id, TRUE);
    ::ReleaseDC(m_hWnd, dc);
    if (loaded == nullptr)
        return nullptr;
    // A copy of the wanted size, so that the picture keeps its own bitmap.
    return ScaleBitmap(loaded, width * picture.scale, height * picture.scale);
}

BOOL CDictionaryDlg::SetUpToolBar()
{
    CSkinPicture disabledPicture;
    CSkinPicture normalPicture;
    disabledPicture.CopyContextFrom(modules.masterPicture);
    normalPicture.CopyContextFrom(modules.masterPicture);
    HBITMAP disabledBitmap = LoadScaledPicture(disabledPicture, 144, 16, IDR_MAIN_TOOLBAR_DISABLED);
    HBITMAP normalBitmap = LoadScaledPicture(normalPicture, 144, 16, IDR_MAIN_TOOLBAR_NORMAL);
    const bool created = toolBar.Create(this, 0x50409634, AFX_IDW_TOOLBAR) != FALSE;
    if (!created || disabledBitmap == nullptr || normalBitmap == nullptr) {
        if (disabledBitmap != nullptr)
            DeleteObject(disabledBitmap);
        if (normalBitmap != nullptr)
            DeleteObject(normalBitmap);
        return FALSE;
    }
    const RECT window = LayoutWindowRect();
    const int s = static_cast<int>(scale);
    toolBar.MoveWindow(0, window.bottom - 50 * s, window.right, 25 * s);
    toolBar.LoadToolBar(IDR_MAIN_TOOLBAR);

    toolBarDisabledImages.Create(16 * s, 16 * s, ILC_MASK | ILC_COLOR24, 1, 0);
    ImageList_AddMasked(toolBarDisabledImages.m_hImageList, disabledBitmap, RGB(255, 255, 255));
    toolBar.SetDisabledImageList(&toolBarDisabledImages);
    toolBarImages.Create(16 * s, 16 * s, ILC_MASK | ILC_COLOR24, 1, 0);
    ImageList_AddMasked(toolBarImages.m_hImageList, normalBitmap, RGB(255, 255, 255));
    toolBar.SetImageList(&toolBarImages);
    DeleteObject(disabledBitmap);
    DeleteObject(normalBitmap);

    toolBar.CheckButton(ID_TB_MAIN_MODE, TRUE);
    toolBar.CheckButton(ID_TB_SEARCH_MODE, FALSE);
    toolBar.CheckButton(ID_TB_LIST_MODE3, FALSE);
    speaker.SetToolBar(toolBar.m_hWnd);
    return TRUE;
}

BOOL CDictionaryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The Pocket PC dialog handling: the main window fills the visible desktop.
    SHINITDLGINFO fullScreen{SHIDIM_FLAGS, m_hWnd, SHIDIF_SIZEDLGFULLSCREEN};
    SHInitDialog(&fullScreen);
    GetClientRect(&initialClientRect);
    InstallPairFonts(*settings);
    CreateWordGrabber();
    scale = settings->scale;
    ReadPairStateFile();

    // The controls' settings and pictures.
    articleView.SetSettings(settings);
    wordList.SetScrollBarId(IDC_WORDLIST_SCROLLBAR);
    wordList.GetScrollBar()->SetPage(kWordListPage);
    wordList.SetOwnerWnd(m_hWnd);
    wordList.SetTranscriptionFace(u"SILDoulosUnicodeIPA");
    articleView.SetBackgroundPicture(IDB_ARTICLE_BACKGROUND);
    stripe.m_skin.CopyContextFrom(modules.masterPicture);
    stripe.m_pictureId = IDR_STRIPE;
    wordCombo.SetSkinContext(modules.masterPicture);
    wordCombo.SetPictureIds(505, 514, 516, 504);
    wordCombo.SetPictureIds2(508, 509, 506, 507);
    wordCombo.SetColors(kWhite, kWhite);
    wordCombo.SetColors2(kWhite, kWhite);
    wordCombo.SetSettings(settings);
    similarCombo.SetPictureIds(505, 514, 516, 504);
    similarCombo.SetPictureIds2(508, 509, 506, 507);
    similarCombo.SetColors(kWhite, kWhite);
    similarCombo.SetColors2(kWhite, kWhite);
    similarCombo.SetSettings(settings);
    wordList.SetSettings(settings);
    searchButton.m_skin.CopyContextFrom(modules.masterPicture);
    searchButton.m_pictureId = IDR_SEARCH_BUTTON;
    searchButton.m_pictureId2 = IDR_SEARCH_BUTTON;
    searchButton.SendMessage(BM_SETSTYLE, searchButton.GetStyle() & 0xFF, TRUE);

    commandBar.Create(this, IDC_COMMAND_BAR);
    modules.LoadLangModule();
    CreatePromoPages();
    SetUpCommandBar();
    speaker.LoadSpeechModules();

    const DataFileNames names = BuildDataFileNames(
        std::u16string(DataFolder()) + settings->GetDataFilePrefix(), settings->GetLanguageId(TRUE),
        settings->GetLanguageId(FALSE), [](const std::u16string& path) { return CanOpenForReading(path.c_str()); });
    settings->transcriptionAvailable =
        (!names.transcriptionKey1.empty() || !names.transcriptionKey2.empty()) ? 1 : 0;
    CString endings[2];
    hasEndings[0] = EndingsFilePath(settings->GetLanguageId(TRUE), endings[0]) ? 1 : 0;
    hasEndings[1] = EndingsFilePath(settings->GetLanguageId(FALSE), endings[1]) ? 1 : 0;
    auto orNull = [](const std::u16string& name) { return name.empty() ? nullptr : name.c_str(); };
    const int opened = engine.Open(
        names.list1.c_str(), names.list2.c_str(), names.links1.c_str(), names.links2.c_str(),
        orNull(names.transcriptionKey1), orNull(names.transcriptionKey2), orNull(names.transcriptionRecords1),
        orNull(names.transcriptionRecords2), names.genderTable.c_str(), names.posTable.c_str(),
        settings->GetLanguageId(TRUE), settings->GetLanguageId(FALSE),
        hasEndings[0] ? static_cast<LPCWSTR>(endings[0]) : nullptr,
        hasEndings[1] ? static_cast<LPCWSTR>(endings[1]) : nullptr, 2, 2);
    if (opened == 1 && (settings->GetLanguageId(TRUE) == 9 || settings->GetLanguageId(FALSE) == 9)) {
        const CString e = DataFolder() + u"EngEngExp";
        explanatoryLoaded = engine.OpenExplanatory(e + u"_l1_key.bin", e + u"_l2_key.bin", e + u"_l1l2_rc.bin",
                                                   e + u"_l2l1_rc.bin", e + u"_pofs.bin") != 0;
    }
    article.settings = settings;
    article.engine = &engine;
    article.explanationsOpen = explanatoryLoaded ? 1 : 0;
    articleView.SetArticle(&article);
    if (opened != 1) {
        ReportMissingDataSet();
        return TRUE;
    }

    wordList.GetScrollBar()->SetRange(0, 100);
    wordList.GetScrollBar()->SetPos(0);
    CreateDefaultUserDictionary(AttachUserDictionaries());
    ApplyStartUpDirection();

    firstRowShown = FillWordList(0);
    dialogReady = TRUE;
    articleView.strings = langBase();

    CloseSplashWindow(splashWindow);
    splashWindow = nullptr;
    requestWnd = new CRequestWnd(this, settings, related);
    // The process's command line, as the application handed it over.
    requestWnd->requestText = commandLine;

    if (!SetUpToolBar())
        return -1;

    // The combos make their entry fields and drop-down lists at their first paint.
    wordCombo.UpdateWindow();
    similarCombo.UpdateWindow();

    if (settings->tab1_check_0) {
        pendingText = CString(GetClipboardText().c_str());
        pendingTextValid = TRUE;
    } else if (wordList.GetCount() > 0) {
        wordList.SetCurSel(0);
    }
    settings->LoadHistory();
    UpdateHistoryList(u"", FALSE);
    SetUpInputMethods();
    SetWindowText(settings->GetCaption().c_str());
    divider.MoveWindow(0, static_cast<int>(settings->progress_pos), initialClientRect.right,
                       6 * static_cast<int>(scale));
    toolBar.EnableButton(ID_TB_RETURN, FALSE);
    if (menuPopup != nullptr)
        EnableMenuItem(menuPopup, ID_RETURN, MF_BYCOMMAND | MF_GRAYED);
    wordCombo.SetShown(TRUE);
    forceListRefill = FALSE;
    UpdateMenuState();
    if (!requestWnd->requestText.IsEmpty())
        PostMessage(WM_APP_REQUEST, 0, 0);
    // The first layout with every control and bar in place runs from the message loop.
    PostMessage(WM_SIZE, 0, 0);
    promoPages->ShowDuePage();
    CheckInDebug();
    return TRUE;
}

const char* CDictionaryDlg::CheckInvariants() const
{
    if (dialogReady && (settings->direct_save != 0) != (engine.IsDirection1() != 0))
        return "the saved direction differs from the engine's";
    if (dialogReady && requestWnd == nullptr)
        return "the dialog is ready without its request window";
    if (dialogReady && splashWindow != nullptr)
        return "the splash window outlived the start-up";
    if (layoutSuspended)
        return "the layout is suspended outside an input-method switch";
    if (dialogReady && engine.GetSourceCount() != static_cast<LONG>(userDicts.size()) + 2)
        return "the user dictionaries and the engine's slots differ";
    if (listMode < 1 || listMode > 3)
        return "the list mode is none of the three";
    if (searchResults != &searchResults1 && searchResults != &searchResults2)
        return "the search results name neither result vector";
    if (listTapActive)
        return "a word-list tap is still marked as being handled";
    return menuIcons.CheckInvariants();
}

void CDictionaryDlg::CheckInDebug() const
{
#ifndef NDEBUG
    if (const char* broken = CheckInvariants(); broken != nullptr) {
        std::fprintf(stderr, "CDictionaryDlg: %s\n", broken);
        std::abort();
    }
#endif
}

LRESULT CDictionaryDlg::OnUiLanguageChanged(WPARAM, LPARAM)
{
    // The next layout rebuilds the command bar's menu from the new module.
    modules.OnUiLanguageChanged();
    menuTextsStale = modules.menuTextsStale;
    articleView.strings = langBase();
    SetWindowText(settings->GetCaption().c_str());
    return 0;
}

LRESULT CDictionaryDlg::OnSkinChanged(WPARAM, LPARAM)
{
    // The next layout reloads and places the tool bar from the new module.
    modules.OnSkinChanged();
    toolBarStale = modules.toolBarStale;
    // The controls that load skin pictures themselves take the new module: the old one is
    // gone, and the entry's arrows are made again from the new one at its next paint.
    stripe.m_skin.CopyContextFrom(modules.masterPicture);
    searchButton.m_skin.CopyContextFrom(modules.masterPicture);
    wordCombo.SetSkinContext(modules.masterPicture);
    grabberPicture.CopyContextFrom(modules.masterPicture);
    ReskinWordGrabber();
    for (CWnd* control : {static_cast<CWnd*>(&stripe), static_cast<CWnd*>(&searchButton)})
        if (control->m_hWnd != nullptr)
            control->Invalidate(FALSE);
    return 0;
}
