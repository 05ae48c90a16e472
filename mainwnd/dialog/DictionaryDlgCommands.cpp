// The main dialog's commands that open the dialogs: the user-dictionary manager, the word
// editor, the options, the history window and About; the help commands; the hand-over to
// the sibling programs Memorix and Locutor; and the word grabber and promotional pages
// that the start-up creates.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "mainwnd/lookup/ItemMarkup.h"
#include "mainwnd/windows/RequestWnd.h"

#include "appcore/fonts/LanguageNames.h"
#include "dialogs/about/AboutDlg.h"
#include "dialogs/history/HistoryDlg.h"
#include "dialogs/links/HelpTopics.h"
#include "dialogs/links/SiblingHandOver.h"
#include "dialogs/options/OptionsDlg.h"
#include "dialogs/promo/PromoPages.h"
#include "dialogs/userdict/EditWordsUserDictDlg.h"
#include "dialogs/userdict/UserDictMerging.h"
#include "dialogs/userdict/manager/UserDictManagerDlg.h"
#include "platform/afx/AfxApp.h"
#include "resources/lang/LangResourceIds.h"

namespace {

constexpr COLORREF kGrabberTransparent = RGB(255, 255, 255);
constexpr UINT kGrabberPicture = 526;

std::u16string LangText(LangBase* strings, UINT id)
{
    const WCHAR* text = strings != nullptr ? strings->GetString(id) : nullptr;
    return text != nullptr ? std::u16string(text) : std::u16string();
}

// A date of the year 2000; the scheduler moves it into the current year.
SYSTEMTIME DayOfYear(WORD month, WORD day)
{
    SYSTEMTIME date{};
    date.wYear = 2000;
    date.wMonth = month;
    date.wDay = day;
    return date;
}

} // namespace

// ---- The word grabber and the promotional pages ----

void CDictionaryDlg::CreateWordGrabber()
{
    CWordGrabber::RegisterWindowClass(reinterpret_cast<HINSTANCE>(modules.skinModule));
    grabberPicture.CopyContextFrom(modules.masterPicture);
    // The grabber owns the image list it makes.
    HIMAGELIST images = nullptr;
    const int x = initialClientRect.right - 120 * static_cast<int>(scale);
    if (wordGrabber.Create(m_hWnd, kGrabberPicture, x, initialClientRect.top, 0, kGrabberTransparent, grabberPicture, &images,
                           scale))
        wordGrabber.Hide();
}

void CDictionaryDlg::ReskinWordGrabber()
{
    // The grabber draws from the skin module of its picture's context.
    wordGrabber.Reskin(kGrabberPicture, kGrabberTransparent, grabberPicture, scale);
}

void CDictionaryDlg::CreatePromoPages()
{
    const std::u16string key =
        u"Software\\Talvarenix\\QX" + settings->GetLanguageCode(TRUE) + settings->GetLanguageCode(FALSE);
    promoPages = new CPromoPages(key);
    LangBase* strings = langBase();
    promoPages->AddPeriodicPage(LangText(strings, 1037).c_str(), u"qx_period", 8);
    promoPages->AddDatedPage(LangText(strings, 1040).c_str(), u"qx_christmas", DayOfYear(12, 1));
    promoPages->AddDatedPage(LangText(strings, 1039).c_str(), u"qx_back2school", DayOfYear(8, 15));
    promoPages->AddDatedPage(LangText(strings, 1038).c_str(), u"qx_valentine", DayOfYear(2, 1));
}

// ---- User dictionaries ----

void CDictionaryDlg::OnUserDictionary()
{
    CString word = CurrentRowText();
    StripItemMarkup(word);

    CUserDictManagerDlg manager(nullptr);
    manager.SetContext(&engine, &userDicts, langBase());
    manager.SetSettings(settings);
    manager.picture.CopyContextFrom(modules.masterPicture);
    manager.DoModal();

    // Whatever the manager did, the merged view follows the edited list.
    RemergeUserDictionaries(userDicts, &engine);
    engine.SelectSource(0);
    if (listMode == 2)
        OnMainMode();
    SendMessage(WM_SIZE, 0, 0);
    if (settings->rtl[engine.IsDirection1() ? 0 : 1] != 0)
        word.MakeReverse();
    const LONG pos = engine.SearchWord(word, hasEndings[SourceIndex()]);
    firstRowShown = FillWordList(pos);
    if (firstRowShown == pos)
        wordList.SetCurSel(0);
    ShowArticle(FALSE);
    CheckInDebug();
}

void CDictionaryDlg::ShowStoredWord(const CString& word)
{
    LONG index = -1;
    if (engine.FindWord(word, &index)) {
        firstRowShown = listMode == 1 ? FillWordList(index) : FillSearchResults(index);
        if (firstRowShown == index)
            wordList.SetCurSel(0);
    }
    ShowArticle(FALSE);
}

void CDictionaryDlg::OnAddEditWords()
{
    CString current = CurrentRowText();
    StripItemMarkup(current);
    CEditWordsUserDictDlg editor(nullptr);
    editor.SetContext(&engine, langBase(), settings);
    editor.skinPicture.CopyContextFrom(modules.masterPicture);
    editor.SetWord(std::u16string(current));
    if (editor.DoModal() != IDOK) {
        engine.SelectSource(0);
        engine.SelectEntrySource(0);
        return;
    }
    if (listMode == 2)
        OnMainMode();
    const std::u16string word = editor.GetWord();
    const std::u16string transcription = editor.GetTranscription();
    const std::u16string comment = editor.GetComment();
    const std::vector<TranslationRecord> translations = editor.GetTranslations();
    const LONG source = editor.GetDictionarySource();

    bool stored = false;
    engine.SelectSource(source);
    if (editor.IsExistingWord()) {
        // An edit replaces the stored entry: the old headword goes, the edited one is written.
        const LONG pos = engine.SearchWord(word.c_str(), hasEndings[SourceIndex()]);
        engine.SelectHeadword(pos);
        engine.DeleteHeadword();
        engine.SaveUserDict(source);
        stored = editor.StoreEntry(word, transcription, translations, comment) == 1;
        if (stored) {
            engine.SelectSource(0);
            engine.SelectEntrySource(0);
            RemergeUserDictionaries(userDicts, &engine);
        }
    } else {
        LONG found = -1;
        const bool present = engine.FindWord(word.c_str(), &found) != FALSE;
        stored = !present && editor.StoreEntry(word, transcription, translations, comment) == 1;
    }
    // The merged view is current again whatever happened.
    engine.SelectSource(0);
    engine.SelectEntrySource(0);
    if (stored)
        ShowStoredWord(CString(word));
    CheckInDebug();
}

// ---- Options ----

void CDictionaryDlg::OnOptions()
{
    mainListPos = ListScrollPos() + wordList.GetCurSel();
    wordCombo.CloseListNow();
    similarCombo.CloseList();
    similarCombo.ResetContent();
    similarListFilled = FALSE;
    wordList.ShowWindow(SW_HIDE);

    auto* options = new COptionsDlg(this);
    options->skinPicture.CopyContextFrom(modules.masterPicture);
    options->SetSettings(settings);
    options->SetStrings(langBase());
    options->DoModal();
    delete options;

    articleView.ClearSelection();
    articleView.Invalidate();
    SwitchInputMethod();
    SendMessage(WM_SIZE, 0, 0);
    if (listMode == 1)
        OnMainMode();
    else
        OnSearchMode();
    wordList.SetCurSel(0);
    wordList.ShowWindow(SW_SHOW);
    CheckInDebug();
}

LRESULT CDictionaryDlg::OnOptionsClosed(WPARAM, LPARAM)
{
    settings->Save();
    settings->CreateFonts();
    const BOOL direction1 = engine.IsDirection1() ? TRUE : FALSE;
    if ((settings->direct_save != 0) != (direction1 != 0))
        settings->SetDirection(direction1);
    if (GetSystemMetrics(SM_CYSCREEN) == 240 * static_cast<int>(scale)) {
        OnSettingChange(SETTINGCHANGE_RESET, nullptr);
    } else {
        ShowArticle(FALSE);
        SendMessage(WM_SIZE, 0, 0);
    }
    return 0;
}

// ---- History and About ----

void CDictionaryDlg::OnHistory()
{
    auto* history = new CHistoryDlg(nullptr);
    history->SetContext(langBase(), settings, skinBase(), modules.masterPicture, &engine, related,
                        requestWnd != nullptr ? requestWnd->m_hWnd : nullptr);
    history->SetAppModule(AfxGetInstanceHandle());
    history->DoModal();
    UpdateMenuState();
    delete history;
}

void CDictionaryDlg::OnAbout()
{
    LangBase* strings = langBase();
    // Each name is copied at once: the module keeps one text field for its fetches.
    const std::u16string first = GetLanguageName(settings->GetLanguageId(TRUE), strings);
    const std::u16string second = GetLanguageName(settings->GetLanguageId(FALSE), strings);
    const std::u16string pairText = u" " + first + u" - " + second;
    const std::u16string title = CAppSettings::GetProductTitle();
    const std::u16string code = settings->GetProductCode();
    const WORD language = strings != nullptr ? static_cast<WORD>(strings->GetLanguageNumber()) : WORD{9};
    ShowAboutDialog(m_hWnd, title.c_str(), code.c_str(), language, AfxGetInstanceHandle(), pairText.c_str());
}

// ---- Help ----

void CDictionaryDlg::OnAwards() { OpenHelpTopic(*settings, HelpTopic::Awards); }
void CDictionaryDlg::OnAboutLanguages() { OpenHelpTopic(*settings, HelpTopic::AboutLanguages); }
void CDictionaryDlg::OnHelpContents() { OpenHelpTopic(*settings, HelpTopic::Contents); }
void CDictionaryDlg::OnRelatedSoftwareHelp() { OpenHelpTopic(*settings, HelpTopic::RelatedSoftware); }

LRESULT CDictionaryDlg::OnHelpRequest(WPARAM, LPARAM)
{
    OnHelpContents();
    return 0;
}

// ---- The sibling programs ----

SiblingContext CDictionaryDlg::SiblingHandOverContext()
{
    SiblingContext context;
    context.settings = settings;
    context.engine = &engine;
    context.related = related;
    context.requestWindow = requestWnd != nullptr ? requestWnd->m_hWnd : nullptr;
    context.strings = langBase();
    context.skin = skinBase();
    context.appModule = AfxGetInstanceHandle();
    return context;
}

LONG CDictionaryDlg::CurrentListIndex() { return ListScrollPos() + wordList.GetCurSel(); }

void CDictionaryDlg::OnAddWordToMemorix()
{
    const SiblingContext context = SiblingHandOverContext();
    if (popupOverArticle) {
        std::u16string tapped;
        articleView.GetSelectedWord(tapped);
        HandWordEntryToMemorix(context, CurrentListIndex(), &tapped);
    } else {
        HandWordEntryToMemorix(context, CurrentListIndex(), nullptr);
    }
}

void CDictionaryDlg::OnAddHistoryToMemorix() { HandHistoryToMemorix(SiblingHandOverContext()); }

void CDictionaryDlg::OnFindPhrasesInLocutor()
{
    const SiblingContext context = SiblingHandOverContext();
    if (popupOverArticle) {
        std::u16string selected;
        articleView.GetSelectedWord(selected);
        CString tapped(selected);
        StripItemMarkup(tapped);
        const std::u16string word(tapped);
        FindPhrasesInLocutor(context, std::u16string(), &word);
        return;
    }
    CString listWord = CurrentRowText();
    StripItemMarkup(listWord);
    FindPhrasesInLocutor(context, std::u16string(listWord), nullptr);
}
