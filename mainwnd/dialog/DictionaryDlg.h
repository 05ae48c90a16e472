#pragma once
// The program's one main window: a modal dialog of template 101 of the skin module that
// the application object runs for the whole run of the program. Its methods live in one
// file per concern:
//   DictionaryDlgInit.cpp      construction, OnInitDialog, data-file names, message map
//   DictionaryDlgState.cpp     the pair state file, user dictionaries at start and exit,
//                              OnDestroy and the destructor
//   DictionaryDlgLayout.cpp    data exchange, the layout on every size, rotation, divider
//   DictionaryDlgMenus.cpp     command bar, owner-drawn "Tools" pop-up, tool bar labels,
//                              menu state, Concise Entry Mode
//   DictionaryDlgInput.cpp     input methods, OK (hide), Exit, Enter, user activity
//   DictionaryDlgWordList.cpp  the word list's page of headwords and its row texts
//   DictionaryDlgCommands.cpp  the "Tools" commands that open the dialogs, help and
//                              sibling programs, the word grabber and promotional pages
// The look-up, article, search, request and key handling add files of their own.
//
// Invariants:
// - userDicts[k] is the engine's user-dictionary source k + 2 from the end of the start-up
//   on (every change of the list changes the engine's slots alike);
// - settings->direct_save is nonzero exactly while engine.IsDirection1() after start-up;
// - requestWnd exists from step 23 of the start-up until the destructor; splashWindow is
//   null once the splash has been closed;
// - layoutSuspended is TRUE only while SwitchInputMethod runs;
// - listMode is 1, 2 or 3, and searchResults names one of the two result vectors;
// - listTapActive is set only while a tap of the word list is being handled.
// CheckInvariants tells the first one broken; the Debug build checks it after start-up,
// after each jump, Return, direction change, request and search, and at exit.
//
// Threads: everything runs on the user-interface thread, except the search worker's walk
// over the engine while `searching` is set (DictionaryDlgSearch.cpp): the worker reads the
// engine, appends to the result vector and sends the rest to the dialog's thread.

#include "mainwnd/dialog/MainWindowIds.h"
#include "mainwnd/dialog/MenuIcons.h"
#include "mainwnd/dialog/PairStateFile.h"

#include "appcore/modules/ResourceModules.h"
#include "appcore/pictures/SkinPicture.h"
#include "appcore/related/RelatedSoftware.h"
#include "appcore/settings/AppSettings.h"
#include "appcore/speech/Speaker.h"
#include "controls/article/Article.h"
#include "controls/bars/BitCommandBar.h"
#include "controls/bars/BitToolBar.h"
#include "controls/bitedit/BitEdit.h"
#include "controls/buttons/BitButton.h"
#include "controls/small/Poloska.h"
#include "controls/similar/SimilarCombo.h"
#include "controls/small/SmallControls.h"
#include "controls/wordcombo/WordCombo.h"
#include "controls/wordlist/WordListBox.h"
#include "dialogs/grabber/WordGrabber.h"
#include "dictengine/engine/DictEngine.h"
#include "mainwnd/search/SearchWalk.h"
#include "platform/afx/AfxDialog.h"
#include "platform/afx/AfxString.h"

#include <atomic>
#include <string>
#include <vector>

class CRequestWnd;
class CPromoPages;
struct SiblingContext;

class CDictionaryDlg : public CDialog {
    DECLARE_DYNAMIC(CDictionaryDlg)
    DECLARE_MESSAGE_MAP()
public:
    CDictionaryDlg(CAppSettings* settings, RelatedSoftware* related, CWnd* parent = nullptr);
    ~CDictionaryDlg() override;
    CDictionaryDlg(const CDictionaryDlg&) = delete;
    CDictionaryDlg& operator=(const CDictionaryDlg&) = delete;

    // The process arguments; OnInitDialog reads their direction token.
    void SetCommandLine(const CString& text) { commandLine = text; }

    // The dialog's result when the data set could not be opened.
    static constexpr int kDataSetMissing = 3;

    // ---- Start-up (DictionaryDlgInit.cpp) ----
    BOOL OnInitDialog() override;
    // The word-ending table of a language in the data folder; FALSE (path unchanged) for a
    // language without one, FALSE with the path set when the file is missing.
    static BOOL EndingsFilePath(LanguageId language, CString& path);

    // ---- Pair state file and user dictionaries (DictionaryDlgState.cpp) ----
    void ReadPairStateFile();
    void WritePairStateFile();
    BOOL AttachUserDictionaries();
    void CreateDefaultUserDictionary(BOOL present);
    static BOOL FindUserDictionaryFile(const CString& name);

    // ---- Layout (DictionaryDlgLayout.cpp) ----
    void DoDataExchange(CDataExchange* dx) override;
    void LayoutToolBar();
    void LayoutPanes(int left, int top, int right, int bottom);
    void PlaceWordList(int left, int top, int right, int bottom);
    // The layout's entry height H of the current direction's font.
    int EntryHeight() const;
    // The dialog's window rectangle as the layout takes it: on the handheld the menu bar
    // stands below the dialog, here the command bar is the dialog's bottom child, so the
    // rectangle ends at the command bar's top.
    RECT LayoutWindowRect() const;

    // ---- Menus and bars (DictionaryDlgMenus.cpp) ----
    void SetUpCommandBar();
    void BuildMenuIconLists();
    void SetMenuTexts(HMENU tools);
    void SetOwnerDrawItem(HMENU menu, UINT item, BOOL byPosition, int icon, const WCHAR* text);
    void MarkSeparator(HMENU menu, UINT position, UINT id, UINT data);
    void MakeOwnerDraw(HMENU menu, int count);
    void DrawMenuItem(LPDRAWITEMSTRUCT item);
    void DrawMenuText(HDC dc, const WCHAR* text, COLORREF colour, UINT format, RECT* rect, BOOL shorten, int x,
                      int y);
    void UpdateMenuState();
    // The similar-words list filled with synonyms of popupWord, in the other direction
    // when asked.
    void ShowSynonyms(BOOL otherDirection);

    // ---- Input methods, hiding and exit (DictionaryDlgInput.cpp) ----
    void SetUpInputMethods();
    void SwitchInputMethod();
    void OnOK() override;
    virtual void ShowDialog(int nCmdShow);
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL CanSpeakLanguage(LanguageId id) const;

    // ---- The word list's page (DictionaryDlgWordList.cpp) ----
    int FillWordList(int first);
    BOOL HasCurrentWord();
    static CString& StripItemMarkup(CString& item);
    void UpdateSayState();

    // ---- Look-up of the typed text (DictionaryDlgLookup.cpp) ----
    void LookUpTypedText(BOOL fromEntry);
    static CString& ExtractItemExtra(CString& item);
    void FillSimilarWords(CString word);
    void ShowSimilarWords(const MSG* msg);
    int FillHistoryList(CString* filter);
    void UpdateHistoryList(CString text, BOOL force);
    int CountHistoryWords(CString filter);
    void ScrollListToTypedText();
    void RememberListPosition();

    // ---- Article display, jumps and history (DictionaryDlgArticle.cpp) ----
    void ShowArticle(BOOL toEntry);
    void AddToHistory(CString word);

    // ---- Search modes and the search worker (DictionaryDlgSearch.cpp) ----
    int FillSearchResults(int first);
    // The worker, started by FillWordList while searchPending is set. It only walks the
    // engine; the windows' part of the search (the rows shown, the end with
    // OnSearchFinished and the warning of a full list) it sends to the dialog's thread.
    void StartSearchWorker();
    static UINT SearchThreadProc(LPVOID dialog);
    void OnSearchFinished();

    // ---- Key pre-translation and the word pop-up menu (DictionaryDlgKeys.cpp) ----
    BOOL PreTranslateMessage(MSG* msg) override;

    // Empty when every invariant above holds, else the first one found broken.
    const char* CheckInvariants() const;

    // ---- Members, in declaration order ----
    CSkinPicture menuIconPictures[2];
    CImageList menuIconLists[2]; // [0] grayed icons (picture 530), [1] enabled icons (529)
    CMenuIcons menuIcons;
    std::vector<MenuItemRecord*> menuItems;
    CAppSettings* settings = nullptr;
    RelatedSoftware* related = nullptr;
    CBitCommandBar commandBar;
    CBitButton searchButton;
    CProgressCtrlEx divider;
    CBitEdit articleView;
    CWordCombo wordCombo;       // the word-entry combo, control 842
    CSimilarCombo similarCombo; // the similar-words combo, control 901
    CBitToolBar toolBar;
    CWordListBox wordList;  // the word list, control 820
    CPoloska stripe;
    CMenu popupMenu;
    HMENU menuPopup = nullptr;  // "Menu"
    HMENU toolsPopup = nullptr; // "Tools"
    CString langModulePath;
    CString skinModulePath;
    CString popupWord;
    CLSID savedInputMethod{};
    RECT initialClientRect{};
    BOOL menuTextsStale = FALSE;
    BOOL toolBarStale = FALSE;
    BOOL dividerDragging = FALSE;
    BOOL dividerEnabled = FALSE;
    BOOL sipShown = FALSE;
    BOOL layoutSuspended = FALSE;
    int dividerMin = 0;
    int dividerMax = 0;
    RECT lastWindowRect{};
    CString pendingText;
    BOOL pendingTextValid = FALSE;
    BOOL explanatoryLoaded = FALSE;
    CArticle article;
    BOOL conciseEntryMode = FALSE;
    UINT scale = 1;
    HWND splashWindow = nullptr;
    // The interface-language and skin modules, their objects and the framework's resource
    // module before the skin (langModule, langBase, skinModule, skinBase,
    // previousResourceModule, masterPicture live here).
    ResourceModules modules;
    CDictEngine engine;
    // The speech modules of the two sides and the speaking thread.
    CSpeaker speaker;
    std::vector<UserDictEntry> userDicts;
    CLSID keyboardClsid[2]{};
    CPromoPages* promoPages = nullptr;
    HFONT labelFont = nullptr;
    CRequestWnd* requestWnd = nullptr;
    CString commandLine;
    CImageList toolBarDisabledImages;
    CImageList toolBarImages;
    CSkinPicture menuBackground;
    std::vector<CString>* searchResults = nullptr;
    std::vector<CString> searchResults1;
    std::vector<CString> searchResults2;
    BYTE hasEndings[2] = {FALSE, FALSE};
    CSkinPicture grabberPicture;
    CImageList grabberImages;
    // The floating "grab" button, created hidden at start-up, shown when the dialog hides
    // itself with the "Word Grabber" option on, destroyed with the dialog's window.
    CWordGrabber wordGrabber;

    // The look-up flow's state.
    UINT listMode = 1; // 1 main list, 2 search results, 3 third list mode
    // Shared with the search worker's thread (SearchWalk.h).
    std::atomic<BOOL> searching{FALSE};
    std::atomic<BOOL> searchPending{FALSE};
    BOOL listTapActive = FALSE;
    BOOL forceListRefill = FALSE;
    int firstRowShown = 0;
    BOOL listDirection1 = TRUE;
    BOOL entryListOpen = FALSE;
    BOOL entryListShownAll = FALSE;
    BOOL similarListFilled = FALSE;
    BOOL synonymsForArticle = FALSE;
    BOOL listResized = FALSE;
    BOOL dialogReady = FALSE;
    int mainListPos = 0;
    int searchListPos = 0;
    CString lastTapWord;
    CString tapWord;
    CString lastTapExtra;
    CString tapExtra;
    BOOL searchDirection1 = TRUE;
    BOOL directionSwitchedForSearch = FALSE;
    // The word pop-up menu: the last one was dismissed without a command, and the one open
    // (or its command running) was opened over the article view.
    // The text the running search looks for (in stored order), how it compares headwords,
    // and whether it is the index self-test; set before the worker starts, read by it.
    CString searchText;
    SearchWalkOptions searchOptions;
    BOOL searchRtlSource = FALSE;
    BOOL searchIsSelfTest = FALSE;
    BOOL popupCancelled = FALSE;
    BOOL popupOverArticle = FALSE;

    LangBase* langBase() const { return modules.langBase; }
    SkinBase* skinBase() const { return modules.skinBase; }

protected:
    // ---- Message handlers of this part of the dialog ----
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnSettingChange(UINT flags, LPCWSTR section);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnCancelMode(WPARAM, LPARAM);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnActivate(UINT state, CWnd* other, BOOL minimised);
    LRESULT OnUiLanguageChanged(WPARAM, LPARAM);
    LRESULT OnSkinChanged(WPARAM, LPARAM);
    LRESULT OnPenDown(WPARAM, LPARAM);
    LRESULT OnPenMove(WPARAM, LPARAM);
    LRESULT OnDividerPenDown(WPARAM, LPARAM);
    LRESULT OnUserActivity(WPARAM, LPARAM);
    LRESULT OnDropDown(WPARAM, LPARAM);
    LRESULT OnToolBarHold(WPARAM, LPARAM);
    LRESULT OnToolBarRelease(WPARAM, LPARAM);
    LRESULT OnIgnoredMessage(WPARAM, LPARAM);
    void OnConciseEntryMode();
    // Look-up of the typed text.
    LRESULT OnEntryChanged(WPARAM key, LPARAM);
    LRESULT OnEntrySelectAll(WPARAM, LPARAM);
    void OnEntrySelEndOk();
    LRESULT OnWordListTap(WPARAM byProgram, LPARAM);
    LRESULT OnListScroll(WPARAM code, LPARAM byPen);
    LRESULT OnEntryPickedFromList(WPARAM, LPARAM);
    LRESULT OnToolBarClicked(WPARAM, LPARAM);
    LRESULT OnComboKillFocus(WPARAM, LPARAM);
    LRESULT OnEntryPicked(WPARAM, LPARAM);
    LRESULT OnArticleTap(WPARAM, LPARAM);
    LRESULT OnListScrollTo(WPARAM position, LPARAM);
    // Jumps and Return.
    LRESULT OnJumpToWord(WPARAM, LPARAM);
    void OnReturn();
    void OnMenuReturn();
    // Search modes.
    LRESULT OnSearchButton(WPARAM, LPARAM);
    void OnSearchMode();
    void OnMainMode();
    void OnListMode3();
    void OnSaveSearchTestResults();
    // Requests, clipboard and direction.
    LRESULT OnRequest(WPARAM, LPARAM);
    LRESULT OnActivateLookup(WPARAM, LPARAM entryHoldsWord);
    void OnCopy();
    void OnPaste();
    void OnClear();
    LRESULT OnPasteInDirection(WPARAM direction, LPARAM);
    void OnChangeDirection();
    void OnMenuChangeDirection();
    void OnMenuCopy();
    void OnMenuPaste();
    void OnMenuClear();
    // The word pop-up menu.
    void OnContextMenu(CWnd* wnd, CPoint point);
    // Say: the current headword (menu), the picked or listed word (tool bar, pop-up).
    void OnSay();
    void OnSayText();
    void OnExit();
    // The "Tools" commands of the dialogs, help and sibling programs.
    void OnUserDictionary();
    void OnAddEditWords();
    void OnOptions();
    LRESULT OnOptionsClosed(WPARAM, LPARAM);
    void OnHistory();
    void OnAbout();
    void OnAwards();
    void OnAboutLanguages();
    void OnHelpContents();
    LRESULT OnHelpRequest(WPARAM, LPARAM);
    void OnRelatedSoftwareHelp();
    void OnAddWordToMemorix();
    void OnAddHistoryToMemorix();
    void OnFindPhrasesInLocutor();

private:
    // Start-up steps that stand apart.
    void ApplyStartUpDirection();
    BOOL SetUpToolBar();
    void ReportMissingDataSet();
    // A relayout with the word list hidden (size notifications of the input panel and the
    // end of a divider drag).
    void RelayoutWithListHidden();
    // The controls' part of a size change; false when it ended in a nested layout, which
    // did the rest.
    bool LayoutControls();
    // Both grabber windows 60 pixels (times the scale) left of the client area's right edge.
    void PlaceWordGrabber();
    void SelectAllEntryText();
    void MoveChild(CWnd& child, int x, int y, int width, int height);
    // The word-entry combo and, beneath it in the same place, the similar-words combo.
    void PlaceEntryCombos(int x, int y, int width, int height);
    void SetComboHeights(int height);
    void CheckInDebug() const;
    // A skin picture of width x height (before the scale) as a new 24-bit bitmap of the
    // scaled size that the caller owns: the skin's pictures are drawn for scale 1, and a
    // smaller decode is enlarged. Null when the picture does not load.
    HBITMAP LoadScaledPicture(CSkinPicture& picture, UINT width, UINT height, UINT id);

    // Steps of the look-up flow.
    int SourceIndex() const; // 0 when direct_save names direction 1, else 1
    bool SourceIsHebrew() const;
    bool SourceIsRtlNotHebrew() const;
    int ListScrollPos();
    CString CurrentRowText();
    CString EntryText();
    static CString WithoutHebrewPoints(CString text);
    // SearchWord of a typed text in the current direction, with the filtered retry; the
    // first form reverses a right-to-left text other than Hebrew first.
    LONG SearchTypedHeadword(CString text);
    LONG SearchTypedHeadwordAsStored(CString text);
    void PlaceListAtHeadword(const CString& text);
    void PlaceListAtResult(const CString& text);
    void RefreshHistoryDropDown();
    std::vector<std::u16string> RecentWordsFor(CString* filter);
    void HideEntrySip();
    void FocusWordList();
    // The headword of the list's current row (search results: found by the row's text).
    LONG CurrentRowHeadword();
    void EnableReturn(BOOL enable);
    void SetModeButtons(UINT mode);
    void SetSearchButtonPicture(UINT id);
    // Main Mode after a jump or Return: rest picture, mode buttons, no search.
    void EndSearchModes();
    bool FontSizesDiffer() const;
    void LayOutAgain();
    void EnableSayForSource();
    void PutCurrentRowIntoEntry();
    // The search worker's steps: the walk on the worker's thread, and what it sends the
    // dialog's thread (a result row, its end).
    class SearchProgress;
    void RunSearch();
    LRESULT OnSearchResult(WPARAM count, LPARAM row);
    LRESULT OnSearchWorkerDone(WPARAM count, LPARAM);
    void EnableSearchLockedCommands(BOOL enable);
    void RemoveSelfTestMenuItems();
    // Keys and the pop-up menu.
    void PenDownBeforeDialog(HWND target);
    void EnterBeforeDialog(const MSG* msg);
    void HideButtonLabel();
    void ShowWordInLabel(const CString& word, CPoint point, int* menuY);
    void RunPopupCommand(UINT command, bool overArticle);
    // The word grabber and the promotional pages at start-up, and the hand-over context.
    void CreateWordGrabber();
    void ReskinWordGrabber();
    void CreatePromoPages();
    SiblingContext SiblingHandOverContext();
    // The word list's current row at its headword (the scroll position plus the row).
    LONG CurrentListIndex();
    // Lists the word in the merged view at the current list mode and shows its article.
    void ShowStoredWord(const CString& word);
};
