#include "dialogs/userdict/AddWordsDlg.h"

#include "appcore/helpers/CoreMessages.h"
#include "controls/messages/ControlMessages.h"
#include "dialogs/common/DialogBars.h"
#include "dialogs/common/DialogGeometry.h"
#include "dialogs/common/DialogPopup.h"
#include "dialogs/common/FieldCommands.h"
#include "dialogs/common/HeldButtonLabel.h"
#include "dialogs/common/HelpContents.h"
#include "dialogs/userdict/EditWordsUserDictDlg.h"
#include "dialogs/userdict/UserDictSaving.h"
#include "dictengine/language/RtlDrawing.h"
#include "dictengine/language/RtlText.h"
#include "platform/gdi/Gdi.h"
#include "resources/skin/SkinResourceIds.h"

#include <algorithm>

namespace {

constexpr int IDC_WORDS_LIST = 855;
constexpr int IDC_WORDS_ARTICLE = 824;
constexpr int IDC_WORDS_DICT_CAPTION = 857;
constexpr int IDC_WORDS_TRANSLATION_CAPTION = 859;
constexpr int IDC_WORDS_BUTTON_LABEL = 905;
constexpr int IDC_CUT_HEADWORD_LABEL = 903;
constexpr UINT kWordsMenuBar = 212;
constexpr UINT kWordsPopup = 206;
constexpr UINT ID_CHANGE_DIRECTION_CMD = 309;
constexpr UINT ID_WORD_NEW_CMD = 308;
constexpr UINT ID_WORD_EDIT_CMD = 322;
constexpr UINT ID_WORD_DELETE_CMD = 313;
constexpr UINT ID_TB_CHANGE_DIRECTION = 604;
constexpr UINT ID_TB_WORD_NEW = 618;
constexpr UINT ID_TB_WORD_EDIT = 619;
constexpr UINT ID_TB_WORD_DELETE = 620;
constexpr LanguageId kHebrew = 13;
constexpr char16_t kEllipsis[] = u"...";

int TextWidth(HDC dc, const std::u16string& text, bool hebrew)
{
    SIZE size{};
    if (hebrew)
        GetTextExtentNoPoints(dc, text.c_str(), static_cast<int>(text.size()), &size);
    else
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// How many characters of text fit in width (at least 1), taken from the start or the end.
int FittingCount(HDC dc, const std::u16string& text, int width, bool fromEnd, bool hebrew)
{
    int n = static_cast<int>(text.size());
    while (n > 1) {
        const std::u16string part = fromEnd ? text.substr(text.size() - static_cast<size_t>(n)) : text.substr(0, static_cast<size_t>(n));
        if (TextWidth(dc, part, hebrew) <= width)
            break;
        --n;
    }
    return std::max(1, n);
}

std::u16string ListRow(const CListBox& list, int index)
{
    CString text;
    list.GetText(index, text);
    return std::u16string(text.View());
}

} // namespace

BEGIN_MESSAGE_MAP(CAddWordsDlg, CDialog)
    ON_PLAIN_TAPS()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_LBN_SELCHANGE(IDC_WORDS_LIST, OnWordSelChanged)
    ON_MESSAGE(WM_APP_TOOLBAR_HOLD, OnToolBarHold)
    ON_MESSAGE(WM_APP_TOOLBAR_RELEASE, OnToolBarRelease)
    ON_MESSAGE(WM_HELP, OnHelpMessage)
    ON_COMMAND(ID_CHANGE_DIRECTION_CMD, OnChangeDirection)
    ON_COMMAND(ID_TB_CHANGE_DIRECTION, OnChangeDirection)
    ON_COMMAND(ID_WORD_NEW_CMD, OnNewWord)
    ON_COMMAND(ID_TB_WORD_NEW, OnNewWord)
    ON_COMMAND(ID_WORD_EDIT_CMD, OnEditWord)
    ON_COMMAND(ID_TB_WORD_EDIT, OnEditWord)
    ON_COMMAND(ID_WORD_DELETE_CMD, OnDeleteWord)
    ON_COMMAND(ID_TB_WORD_DELETE, OnDeleteWord)
END_MESSAGE_MAP()

CAddWordsDlg::CAddWordsDlg(CWnd* parent)
    : CDialog(IDD_ADD_WORDS, parent), screenFactor(DialogScreenFactor()), offset320(SquareScreenOffset(screenFactor))
{
}

CAddWordsDlg::~CAddWordsDlg() = default;

void CAddWordsDlg::SetContext(LONG s, CDictEngine* e, LangBase* l, CAppSettings* a)
{
    source = s;
    engine = e;
    strings = l;
    settings = a;
}

std::u16string CAddWordsDlg::String(UINT id) const
{
    return strings != nullptr ? std::u16string(strings->GetString(id)) : std::u16string();
}

void CAddWordsDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_WORDS_LIST, wordList);
    DDX_Control(dx, IDC_WORDS_ARTICLE, articleView);
    DDX_Control(dx, IDC_WORDS_DICT_CAPTION, dictionaryCaption);
    DDX_Control(dx, IDC_WORDS_TRANSLATION_CAPTION, translationCaption);
}

BOOL CAddWordsDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_LBUTTONDOWN)
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_CUT_HEADWORD_LABEL), SW_HIDE);
    return CDialog::PreTranslateMessage(msg);
}

void CAddWordsDlg::CreateMenuBar()
{
    CreateDialogMenuBar(this, menuBar, kWordsMenuBar, strings, TRUE);
    wordsMenu = MenuBarPopup(menuBar, 1);
    const int titled = SettleMenuBarPlaceholder(menuBar, settings->oldOs);
    wordsMenu = MenuBarPopup(menuBar, titled);
    SetDlgItemTextW(m_hWnd, IDC_WORDS_DICT_CAPTION, String(1045).c_str());
    SetDlgItemTextW(m_hWnd, IDC_WORDS_TRANSLATION_CAPTION, String(1048).c_str());
}

BOOL CAddWordsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitFullScreenDialog(m_hWnd);
    CreateMenuBar();
    skipNextContextMenu = FALSE;
    const UINT stripWidth = settings->scale == 1 ? 68 : 73;
    if (!CreateDialogToolBar(this, toolBar, picture,
                             {IDR_WORDS_TOOLBAR, IDR_WORDS_TOOLBAR_NORMAL, IDR_WORDS_TOOLBAR_DISABLED, stripWidth, 17, 17},
                             settings->scale, images, disabledImages))
        return -1;
    articleView.SetSettings(settings);
    RECT view{};
    articleView.GetClientRect(&view);
    articleView.OnSize(0, view.right, view.bottom);
    articleView.strings = strings;
    articleView.ShowWindow(SW_SHOW);
    articleView.SetBackgroundPicture(IDB_ARTICLE_BACKGROUND);

    // The engine does not tell its current source; the merged index is the one restored.
    savedSource = 0;
    openedInDirection1 = engine->IsDirection1();
    settings->SetDirection(engine->IsDirection1());
    UserDictInfo info;
    if (engine->GetUserDictInfo(source, &info) && info.enabled == 0)
        engine->EnableUserDict(source);
    engine->SelectSource(source);

    LOGFONTW font{};
    if (CFont* current = articleView.GetFont(); current != nullptr && current->GetLogFont(&font)) {
        auto make = [&](int index) {
            LOGFONTW f = font;
            const std::u16string face = settings->GetFontName(index);
            std::fill(std::begin(f.lfFaceName), std::end(f.lfFaceName), u'\0');
            std::copy_n(face.begin(), std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1)), f.lfFaceName);
            auto made = std::make_unique<CFont>();
            made->CreateFontIndirect(&f);
            return made;
        };
        sideFont1 = make(0);
        sideFont2 = make(1);
    }
    ApplyFonts();
    SetCaptionName();
    article.settings = settings;
    article.engine = engine;
    article.explanationsOpen = 0;
    articleView.SetArticle(&article);
    FillWordList();
    UpdateCommandState();
    SendMessage(WM_SIZE);
    return TRUE;
}

void CAddWordsDlg::ApplyFonts()
{
    CFont* sourceFont = SourceSide() == 1 ? sideFont1.get() : sideFont2.get();
    CFont* targetFont = SourceSide() == 1 ? sideFont2.get() : sideFont1.get();
    if (sourceFont == nullptr || targetFont == nullptr)
        return;
    wordList.SetFont(sourceFont);
    dictionaryCaption.SetFont(sourceFont);
    articleView.SetFont(targetFont);
}

void CAddWordsDlg::SetCaptionName()
{
    UserDictInfo info;
    engine->GetUserDictInfo(source, &info);
    const std::u16string head = String(1045) + u" ";
    std::u16string name = info.name;
    RECT client{};
    dictionaryCaption.GetClientRect(&client);
    HDC dc = ::GetDC(dictionaryCaption.m_hWnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(wordList.SendMessage(WM_GETFONT)));
    const int width = client.right - client.left;
    if (TextWidth(dc, head + name + kEllipsis, false) > width) {
        const bool rtl = settings->rtl[SourceSide() - 1] != 0;
        const int room = width - TextWidth(dc, kEllipsis, false) - TextWidth(dc, head, false);
        const int n = FittingCount(dc, name, room, rtl, false);
        name = rtl ? kEllipsis + name.substr(name.size() - static_cast<size_t>(n))
                   : name.substr(0, static_cast<size_t>(n)) + kEllipsis;
    }
    SelectObject(dc, old);
    ::ReleaseDC(dictionaryCaption.m_hWnd, dc);
    dictionaryCaption.SetWindowText((head + name).c_str());
}

void CAddWordsDlg::FillWordList()
{
    const int remembered = wordList.GetCurSel();
    wordList.ResetContent();
    ApplyFonts();
    HDC dc = ::GetDC(wordList.m_hWnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(wordList.SendMessage(WM_GETFONT)));
    RECT client{};
    wordList.GetClientRect(&client);
    const int f = static_cast<int>(screenFactor);
    const int side = SourceSide();
    const bool rtl = settings->rtl[side - 1] != 0;
    const bool hebrew = settings->GetLanguageId(side == 1) == kHebrew;
    const LONG count = engine->GetHeadwordCount();
    for (LONG i = 0; i < count; ++i) {
        engine->SelectHeadword(i);
        WCHAR text[512] = {};
        WCHAR phonetic[512] = {};
        WordDetails details;
        details.text = text;
        details.transcription = phonetic;
        engine->GetHeadwordDetails(&details);
        std::u16string row = text;
        if (phonetic[0] != 0)
            row += u" (" + std::u16string(phonetic) + u")";
        ConvertRtlText(row, side, *settings);
        if (TextWidth(dc, row, hebrew) > client.right) {
            const int room = client.right - 8 * f - TextWidth(dc, kEllipsis, false);
            const int n = FittingCount(dc, row, room, rtl, hebrew);
            row = rtl ? kEllipsis + row.substr(row.size() - static_cast<size_t>(n))
                      : row.substr(0, static_cast<size_t>(n)) + kEllipsis;
        }
        wordList.AddString(row.c_str());
    }
    SelectObject(dc, old);
    ::ReleaseDC(wordList.m_hWnd, dc);
    articleView.ClearArticle();
    articleView.Invalidate(FALSE);
    if (wordList.GetCount() > 0) {
        wordList.SetCurSel(remembered >= 0 && remembered < wordList.GetCount() ? remembered : 0);
        ShowSelectedArticle();
    }
    UpdateCommandState();
    wordList.Invalidate(TRUE);
}

void CAddWordsDlg::ShowSelectedArticle()
{
    const int row = wordList.GetCurSel();
    if (wordList.GetCount() > 0 && row >= 0 && row < engine->GetHeadwordCount()) {
        article.Build(row, FALSE, u"");
        articleView.SetArticle(&article);
    }
    UpdateCommandState();
}

void CAddWordsDlg::OnWordSelChanged() { ShowSelectedArticle(); }

void CAddWordsDlg::UpdateCommandState()
{
    const BOOL selected = wordList.m_hWnd != nullptr && wordList.GetCurSel() >= 0;
    SetCommandState(&toolBar, ID_TB_WORD_DELETE, ID_WORD_DELETE_CMD, selected, wordsMenu);
    SetCommandState(&toolBar, ID_TB_WORD_EDIT, ID_WORD_EDIT_CMD, selected, wordsMenu);
}

void CAddWordsDlg::SelectRowBeginningWith(const std::u16string& word)
{
    // The list box's own search: from row 1 on, row 0 last.
    const int row = static_cast<int>(wordList.SendMessage(LB_FINDSTRING, 0, reinterpret_cast<LPARAM>(word.c_str())));
    if (row >= 0)
        wordList.SetCurSel(row);
}

void CAddWordsDlg::OnNewWord()
{
    CEditWordsUserDictDlg editor;
    editor.SetFixedDictionary(TRUE, source);
    editor.SetContext(engine, strings, settings);
    editor.skinPicture.CopyContextFrom(picture);
    if (editor.DoModal() == IDOK) {
        const std::u16string typed = editor.GetWord();
        std::u16string converted = typed;
        ConvertRtlText(converted, SourceSide(), *settings);
        engine->SelectSource(source);
        LONG index = 0;
        if (engine->FindWord(converted.c_str(), &index)) {
            CString text;
            text.Format(String(1098).c_str(), typed.c_str());
            ShowCoreMessage(m_hWnd, std::u16string(text.View()), u"Talvarenix Dictionary", kMessageOk);
        } else {
            if (editor.StoreEntry(typed, editor.GetTranscription(), editor.GetTranslations(), editor.GetComment()) == 1)
                FillWordList();
            SelectRowBeginningWith(typed);
        }
    }
    ShowSelectedArticle();
    UpdateCommandState();
}

CAddWordsDlg::EntrySnapshot CAddWordsDlg::SnapshotOfSelected(int row)
{
    EntrySnapshot e;
    engine->SelectHeadword(row);
    WCHAR display[256] = {};
    engine->GetHeadword(row, display);
    WCHAR text[512] = {};
    WCHAR phonetic[512] = {};
    WordDetails details;
    details.text = text;
    details.transcription = phonetic;
    engine->GetHeadwordDetails(&details);
    e.word = display;
    const int side = SourceSide();
    if (settings->rtl[side - 1] != 0 && settings->GetLanguageId(side == 1) != kHebrew) {
        // Back to typing order: reversed, through the display form, brackets swapped.
        std::reverse(e.word.begin(), e.word.end());
        std::vector<WCHAR> buffer(e.word.begin(), e.word.end());
        buffer.push_back(0);
        MakeArabicDisplay(buffer.data());
        e.word.assign(buffer.data());
        SwapBracketPairs(e.word);
    }
    e.transcription = phonetic;
    if (details.comment != nullptr && details.commentLength > 0)
        e.comment = details.comment;
    ConvertRtlText(e.comment, TargetSide(), *settings);
    ReadSelectedTranslations(*engine, *settings, TargetSide(), e.translations, e.headwordGenders);
    return e;
}

void CAddWordsDlg::OnEditWord()
{
    const int row = wordList.GetCurSel();
    if (row < 0)
        return;
    const EntrySnapshot before = SnapshotOfSelected(row);
    CEditWordsUserDictDlg editor;
    editor.SetFixedDictionary(TRUE, source);
    editor.SetContext(engine, strings, settings);
    editor.skinPicture.CopyContextFrom(picture);
    editor.SetWord(before.word);
    editor.SetTranscription(before.transcription);
    editor.SetComment(before.comment);
    if (editor.DoModal() == IDOK && !editor.GetWord().empty() && !editor.GetTranslations().empty()) {
        const EntrySnapshot after{editor.GetWord(), editor.GetTranscription(), editor.GetComment(),
                                  editor.GetTranslations(), editor.GetTranslationMap()};
        const bool same = after.word == before.word && after.transcription == before.transcription &&
                          after.comment == before.comment && after.translations == before.translations &&
                          after.headwordGenders == before.headwordGenders;
        if (!same) {
            engine->SelectSource(source);
            wordList.SetCurSel(row);
            DeleteSelectedWord(false);
            int stored = editor.StoreEntry(after.word, after.transcription, after.translations, after.comment);
            if (stored != 1) {
                // The edited entry could not be stored: the old one goes back, so that the
                // word is not lost.
                engine->SelectSource(source);
                editor.StoreEntry(before.word, before.transcription, before.translations, before.comment,
                                  before.headwordGenders);
            }
            FillWordList();
        }
    }
    ShowSelectedArticle();
    UpdateCommandState();
}

void CAddWordsDlg::DeleteSelectedWord(bool refill)
{
    const int row = wordList.GetCurSel();
    engine->SelectHeadword(row);
    const int deleted = engine->DeleteHeadword();
    SaveUserDictOrTell(engine, source, m_hWnd);
    if (deleted == 1 && refill) {
        FillWordList();
        if (wordList.GetCount() > 0) {
            wordList.SetCurSel(0);
            ShowSelectedArticle();
        }
    }
    UpdateCommandState();
}

void CAddWordsDlg::OnDeleteWord()
{
    if (wordList.GetCurSel() >= 0)
        DeleteSelectedWord(true);
}

void CAddWordsDlg::OnChangeDirection()
{
    engine->SwapDirection();
    settings->SetDirection(engine->IsDirection1());
    FillWordList();
    UpdateCommandState();
}

void CAddWordsDlg::OnOK()
{
    if (engine->IsDirection1() != openedInDirection1) {
        engine->SwapDirection();
        settings->SetDirection(engine->IsDirection1());
    }
    EndDialog(IDOK);
}

void CAddWordsDlg::OnDestroy()
{
    engine->SelectSource(savedSource);
    Default();
}

void CAddWordsDlg::OnContextMenu(CWnd* w, CPoint point)
{
    Default();
    if (w == nullptr || w->m_hWnd != wordList.m_hWnd)
        return;
    // The row under the pen, from the rows' heights stacked down from the top row.
    RECT listRect{};
    wordList.GetWindowRect(&listRect);
    int y = listRect.top;
    int row = wordList.GetTopIndex();
    const int count = wordList.GetCount();
    for (; row < count; ++row) {
        const int h = static_cast<int>(wordList.SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(row)));
        if (point.y > y && point.y <= y + h)
            break;
        y += h;
    }
    wordList.SetCurSel(row < count ? row : -1);
    ShowSelectedArticle();
    const int f = static_cast<int>(screenFactor);
    HWND label = ::GetDlgItem(m_hWnd, IDC_CUT_HEADWORD_LABEL);
    POINT menuAt{point.x, point.y};
    DialogPopupRequest r{this, &wordList, strings, kWordsPopup, menuAt, &skipNextContextMenu, nullptr,
                         [&](HMENU popup) {
                             if (wordList.GetCurSel() < 0) {
                                 EnableMenuItem(popup, ID_WORD_DELETE_CMD, MF_BYCOMMAND | MF_GRAYED);
                                 EnableMenuItem(popup, ID_WORD_EDIT_CMD, MF_BYCOMMAND | MF_GRAYED);
                                 return;
                             }
                             const std::u16string shown = ListRow(wordList, wordList.GetCurSel());
                             const bool cut = shown.size() >= 3 && (shown.ends_with(kEllipsis) || shown.starts_with(kEllipsis));
                             if (!cut || label == nullptr)
                                 return;
                             WCHAR display[256] = {};
                             engine->GetHeadword(wordList.GetCurSel(), display);
                             std::u16string full = display;
                             ConvertRtlText(full, SourceSide(), *settings);
                             ::SendMessageW(label, WM_SETFONT, wordList.SendMessage(WM_GETFONT), FALSE);
                             HDC dc = ::GetDC(label);
                             HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(wordList.SendMessage(WM_GETFONT)));
                             TEXTMETRICW tm{};
                             GetTextMetricsW(dc, &tm);
                             SelectObject(dc, old);
                             ::ReleaseDC(label, dc);
                             const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
                             const int width = (listRect.right - listRect.left) - 60 * f;
                             // Placed and given the text first, so that the label wraps it.
                             ::SetWindowPos(label, HWND_TOP, 30 * f, 30 * f, width, (lineHeight + 4) * f,
                                            SWP_NOACTIVATE);
                             ::SetWindowTextW(label, full.c_str());
                             const int lines =
                                 std::max(1, static_cast<int>(::SendMessageW(label, EM_GETLINECOUNT, 0, 0)));
                             int top = point.y - (lines * lineHeight + 30) * f;
                             if (top < 0)
                                 top = 0;
                             if (top < 1)
                                 r.point.y = (lines * lineHeight + 30) * f;
                             ::SetWindowPos(label, HWND_TOP, 30 * f, top, width, (lines * lineHeight + 4) * f,
                                            SWP_SHOWWINDOW);
                         }};
    const UINT command = TrackDialogPopup(r);
    ::ShowWindow(label, SW_HIDE);
    switch (command) {
    case ID_WORD_NEW_CMD: OnNewWord(); break;
    case ID_WORD_DELETE_CMD: DeleteSelectedWord(true); break;
    case ID_WORD_EDIT_CMD: OnEditWord(); break;
    default: break;
    }
}

LRESULT CAddWordsDlg::OnToolBarHold(WPARAM x, LPARAM)
{
    static const HeldButtonSpan spans[] = {{3, 23, 0}, {31, 51, 2}, {54, 74, 3}, {77, 97, 4}};
    const std::u16string text = HeldButtonText(wordsMenu, spans, 4, static_cast<int>(x), screenFactor, 30);
    ShowHeldButtonLabel(::GetDlgItem(m_hWnd, IDC_WORDS_BUTTON_LABEL), toolBar.m_hWnd, text, static_cast<int>(x),
                        screenFactor);
    return 0;
}

LRESULT CAddWordsDlg::OnToolBarRelease(WPARAM, LPARAM)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WORDS_BUTTON_LABEL), SW_HIDE);
    return 0;
}

LRESULT CAddWordsDlg::OnHelpMessage(WPARAM, LPARAM)
{
    OpenHelpContents(*settings);
    return 0;
}

void CAddWordsDlg::OnSize(UINT, int, int)
{
    Default();
    const RECT client = DialogFormRect(this, menuBar);
    const int w = client.right;
    const int h = client.bottom;
    const int f = static_cast<int>(screenFactor);
    const int o = offset320;
    if (toolBar.m_hWnd != nullptr) {
        toolBar.MoveWindow(0, h - 25 * f, w, 25 * f + o, TRUE);
        ::SetWindowPos(toolBar.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    const int inner = h - 27 * f;
    const int half = inner / 2;
    if (dictionaryCaption.m_hWnd != nullptr)
        dictionaryCaption.MoveWindow(5 * f, 2 * f, w - 10 * f, 15 * f + o, TRUE);
    if (wordList.m_hWnd != nullptr)
        wordList.MoveWindow(5 * f, o + 17 * f, w - 10 * f, half - o - 17 * f, TRUE);
    if (translationCaption.m_hWnd != nullptr)
        translationCaption.MoveWindow(5 * f, 2 * f + half + o, w - 10 * f, 15 * f + o, TRUE);
    if (articleView.m_hWnd != nullptr)
        articleView.MoveWindow(5 * f, o + half + 17 * f, w - 10 * f, inner - half - o - 17 * f, TRUE);
}
