#include "dialogs/userdict/EditWordsUserDictDlg.h"

#include "controls/messages/ControlMessages.h"
#include "dialogs/common/DialogGeometry.h"
#include "dialogs/userdict/EditTranslationDictDlg.h"
#include "dialogs/userdict/UserDictNames.h"
#include "dialogs/userdict/UserDictSaving.h"
#include "platform/afx/AfxString.h"
#include "platform/shell/InputMethod.h"
#include "platform/shell/InputPanel.h"
#include "resources/skin/SkinResourceIds.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr int IDC_EW_DICTIONARY = 813;
constexpr int IDC_EW_WORD_LABEL = 852;
constexpr int IDC_EW_WORD = 853;
constexpr int IDC_EW_TRANSCRIPTION_LABEL = 915;
constexpr int IDC_EW_TRANSCRIPTION = 916;
constexpr int IDC_EW_COMMENT_LABEL = 881;
constexpr int IDC_EW_COMMENT = 821;
constexpr int IDC_EW_TRANSLATIONS_LABEL = 914;
constexpr int IDC_EW_TRANSLATIONS = 913;
constexpr int IDC_EW_FORM_SCROLL = 840;
constexpr UINT kWordMenuBar = 210;
constexpr UINT kEditPopup = 211;
constexpr UINT kTranslationsPopup = 213;
constexpr UINT ID_TRANSLATION_NEW_CMD = 332;
constexpr UINT ID_TRANSLATION_EDIT_CMD = 333;
constexpr UINT ID_TRANSLATION_DELETE_CMD = 334;
constexpr UINT ID_TB_TRANSLATION_NEW = 623;
constexpr UINT ID_TB_TRANSLATION_EDIT = 624;
constexpr UINT ID_TB_TRANSLATION_DELETE = 625;
constexpr LanguageId kHebrew = 13;
constexpr size_t kStoredText = 249;
constexpr size_t kStoredComment = 509;

std::u16string Trimmed(const std::u16string& text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Copies text into a zeroed buffer of 256 units.
void ToBuffer(const std::u16string& text, WCHAR (&out)[256])
{
    std::fill(std::begin(out), std::end(out), u'\0');
    std::copy_n(text.begin(), std::min(text.size(), static_cast<size_t>(255)), out);
}

std::u16string ListLine(const CListBox& list, int index)
{
    CString text;
    list.GetText(index, text);
    return std::u16string(text.View());
}

} // namespace

IMPLEMENT_DYNAMIC(CEditWordsUserDictDlg, CDialog)
BEGIN_MESSAGE_MAP(CEditWordsUserDictDlg, CEditFormDlg)
    ON_MESSAGE(WM_APP_DICTCOMBO_CHANGE, OnDictionaryChanged)
    ON_COMMAND(ID_TB_TRANSLATION_NEW, OnNewTranslation)
    ON_COMMAND(ID_TRANSLATION_NEW_CMD, OnNewTranslation)
    ON_COMMAND(ID_TB_TRANSLATION_EDIT, OnEditTranslation)
    ON_COMMAND(ID_TRANSLATION_EDIT_CMD, OnEditTranslation)
    ON_COMMAND(ID_TB_TRANSLATION_DELETE, OnDeleteTranslation)
    ON_COMMAND(ID_TRANSLATION_DELETE_CMD, OnDeleteTranslation)
END_MESSAGE_MAP()

CEditWordsUserDictDlg::CEditWordsUserDictDlg(CWnd* parent) : CEditFormDlg(IDD_EDIT_WORD, parent)
{
    fields.Add(&wordEdit, kWordLimit, false);
    fields.Add(&transcriptionEdit, kWordLimit, false);
    fields.Add(&commentEdit, kCommentLimit, true);
}

CEditWordsUserDictDlg::~CEditWordsUserDictDlg() = default;

void CEditWordsUserDictDlg::SetWord(const std::u16string& text)
{
    word = text;
    if (engine != nullptr && settings != nullptr && settings->GetLanguageId(engine->IsDirection1()) == kHebrew)
        MirrorText(word);
}

std::u16string CEditWordsUserDictDlg::ConvertedWord() const
{
    std::u16string w = word;
    if (settings != nullptr)
        ConvertRtlText(w, SourceSide(), *settings);
    return w;
}

void CEditWordsUserDictDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_EW_DICTIONARY, dictionaryCombo);
    DDX_Control(dx, IDC_EW_WORD, wordEdit);
    DDX_Control(dx, IDC_EW_TRANSCRIPTION, transcriptionEdit);
    DDX_Control(dx, IDC_EW_COMMENT, commentEdit);
    DDX_Control(dx, IDC_EW_TRANSLATIONS, translationList);
    DDX_Control(dx, IDC_EW_WORD_LABEL, wordLabel);
    DDX_Control(dx, IDC_EW_TRANSCRIPTION_LABEL, transcriptionLabel);
    DDX_Control(dx, IDC_EW_COMMENT_LABEL, commentLabel);
    DDX_Control(dx, IDC_EW_TRANSLATIONS_LABEL, translationsLabel);
    DDX_Control(dx, IDC_EW_FORM_SCROLL, formScrollBar);
}

BOOL CEditWordsUserDictDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitFullScreenDialog(m_hWnd);
    noDictionary = FALSE;
    existingWord = FALSE;
    skipContextMenu = FALSE;
    CreateMenuBar(kWordMenuBar);
    SetDlgItemTextW(m_hWnd, IDC_EW_WORD_LABEL, String(1051).c_str());
    SetDlgItemTextW(m_hWnd, IDC_EW_TRANSLATIONS_LABEL, String(1048).c_str());
    SetDlgItemTextW(m_hWnd, IDC_EW_TRANSCRIPTION_LABEL, String(1081).c_str());
    SetDlgItemTextW(m_hWnd, IDC_EW_COMMENT_LABEL, String(1094).c_str());
    if (!CreateToolBar({IDR_WORD_TOOLBAR, IDR_WORD_TOOLBAR_NORMAL, IDR_WORD_TOOLBAR_DISABLED, 136, 17, 17}))
        return -1;
    wordEdit.SetWindowText(word.c_str());
    FillCombo();
    FillFields();
    for (CEditNotDot* e : {&wordEdit, &transcriptionEdit, &commentEdit})
        e->SetMode(CEditNotDot::kEveryCharacter);
    MakeSideFonts(wordEdit);
    CFont* sourceFont = SideFont(SourceSide());
    CFont* targetFont = SideFont(TargetSide());
    dictionaryCombo.SetFont(sourceFont);
    wordEdit.SetFont(sourceFont);
    transcriptionEdit.SetFont(sourceFont);
    commentEdit.SetFont(targetFont);
    translationList.SetFont(targetFont);
    wordEdit.SetLimitText(kWordLimit);
    if (!noDictionary)
        OnDictionaryChanged(0, 0);
    UpdateCommandState();
    InitKeyboards();
    return TRUE;
}

void CEditWordsUserDictDlg::FillCombo()
{
    dictionaryCombo.ResetContent();
    UserDictInfo info;
    if (fixedDictionary) {
        if (engine->GetUserDictInfo(fixedSource, &info))
            dictionaryCombo.SetCurSel(dictionaryCombo.AddString(info.name));
        dictionaryCombo.EnableWindow(FALSE);
    } else {
        const std::u16string converted = ConvertedWord();
        for (LONG s = 2; s < engine->GetSourceCount(); ++s) {
            if (!engine->SelectSource(s) || !engine->GetUserDictInfo(s, &info) || info.enabled == 0)
                continue;
            const int item = dictionaryCombo.AddString(info.name);
            LONG index = 0;
            if (engine->FindWord(converted.c_str(), &index)) {
                dictionaryCombo.SetCurSel(item);
                existingWord = TRUE;
            } else if (!existingWord) {
                dictionaryCombo.SetCurSel(item);
            }
        }
    }
    if (dictionaryCombo.GetCount() == 0)
        DisableEverything();
}

void CEditWordsUserDictDlg::DisableEverything()
{
    noDictionary = TRUE;
    for (CWnd* w : {static_cast<CWnd*>(&dictionaryCombo), static_cast<CWnd*>(&wordEdit),
                    static_cast<CWnd*>(&transcriptionEdit), static_cast<CWnd*>(&commentEdit),
                    static_cast<CWnd*>(&translationList)})
        w->EnableWindow(FALSE);
    for (UINT id : {ID_TB_COPY, ID_TB_PASTE, ID_TB_CUT, ID_TB_CLEAR, ID_TB_SELECT_ALL, ID_TB_TRANSLATION_NEW,
                    ID_TB_TRANSLATION_EDIT, ID_TB_TRANSLATION_DELETE})
        toolBar.EnableButton(static_cast<int>(id), FALSE);
    dictionarySource = 0;
}

void CEditWordsUserDictDlg::FillFields()
{
    transcriptionEdit.SetLimitText(kTranscriptionLimit);
    transcriptionEdit.SetWindowText(transcription.c_str());
    commentEdit.SetLimitText(kCommentLimit);
    commentEdit.SetWindowText(comment.c_str());
    translationList.ResetContent();
    for (const TranslationRecord& r : translations)
        InsertLine(FormatTranslationLine(r));
    CheckInDebug();
}

void CEditWordsUserDictDlg::CheckInDebug() const
{
#ifndef NDEBUG
    // The list shows exactly the records' lines.
    std::vector<std::u16string> shown;
    for (int i = 0; i < translationList.GetCount(); ++i)
        shown.push_back(ListLine(translationList, i));
    std::vector<std::u16string> held;
    for (const TranslationRecord& r : translations)
        held.push_back(FormatTranslationLine(r));
    std::sort(shown.begin(), shown.end());
    std::sort(held.begin(), held.end());
    assert(shown == held && "the translation list shows exactly the records' lines");
#endif
}

void CEditWordsUserDictDlg::InsertLine(const std::u16string& line)
{
    // The list keeps its lines sorted without regard to case, as a sorting list box does.
    const CString text(line);
    int at = 0;
    const int count = translationList.GetCount();
    while (at < count && CString(ListLine(translationList, at)).CompareNoCase(text) <= 0)
        ++at;
    translationList.InsertString(at, text);
}

LRESULT CEditWordsUserDictDlg::OnDictionaryChanged(WPARAM, LPARAM)
{
    const int selected = dictionaryCombo.GetCurSel();
    CString chosen;
    if (selected >= 0)
        dictionaryCombo.GetLBText(selected, chosen);
    transcriptionEdit.SetWindowText(u"");
    commentEdit.SetWindowText(u"");
    translationList.ResetContent();
    bool found = false;
    const std::u16string converted = ConvertedWord();
    UserDictInfo info;
    for (LONG s = 2; s < engine->GetSourceCount() && !found; ++s) {
        // In fixed mode only the caller's dictionary counts, even when another has its name.
        if (fixedDictionary && s != fixedSource)
            continue;
        if (!engine->GetUserDictInfo(s, &info) || !SameIgnoringCase(info.name, std::u16string(chosen.View())))
            continue;
        if (!engine->SelectSource(s))
            continue;
        dictionarySource = s;
        LONG index = 0;
        if (engine->FindWord(converted.c_str(), &index)) {
            LoadEntry();
            existingWord = TRUE;
            found = true;
        }
    }
    if (!found) {
        comment.clear();
        transcription.clear();
        translations.clear();
        headwordGenders.clear();
        existingWord = FALSE;
    }
    FillFields();
    return 0;
}

void CEditWordsUserDictDlg::LoadEntry()
{
    const std::u16string converted = ConvertedWord();
    engine->SelectHeadword(engine->SearchWord(converted.c_str(), FALSE));
    WCHAR text[512] = {};
    WCHAR phonetic[512] = {};
    WordDetails details;
    details.text = text;
    details.transcription = phonetic;
    engine->GetHeadwordDetails(&details);
    transcription = phonetic;
    comment.clear();
    if (details.comment != nullptr && details.commentLength > 0)
        comment.assign(details.comment, details.comment + std::char_traits<char16_t>::length(details.comment));
    ConvertRtlText(comment, TargetSide(), *settings);
    ReadSelectedTranslations(*engine, *settings, TargetSide(), translations, headwordGenders);
}

const TranslationRecord* CEditWordsUserDictDlg::RecordOfListLine(int index) const
{
    if (index < 0 || index >= translationList.GetCount())
        return nullptr;
    const std::u16string line = ListLine(translationList, index);
    // Equal lines stand for equal records: the n-th of them is the n-th such record.
    int before = 0;
    for (int i = 0; i < index; ++i)
        if (ListLine(translationList, i) == line)
            ++before;
    return RecordOfLine(translations, line, before);
}

void CEditWordsUserDictDlg::RemoveRecord(const TranslationRecord& record)
{
    for (auto it = translations.begin(); it != translations.end(); ++it)
        if (*it == record) {
            translations.erase(it);
            return;
        }
}

void CEditWordsUserDictDlg::ReadBack()
{
    if (noDictionary || wordEdit.m_hWnd == nullptr)
        return;
    word = WindowText(wordEdit.m_hWnd);
    transcription = WindowText(transcriptionEdit.m_hWnd);
    comment = WindowText(commentEdit.m_hWnd);
    std::vector<TranslationRecord> shown;
    for (int i = 0; i < translationList.GetCount(); ++i) {
        const std::u16string line = ListLine(translationList, i);
        if (line.empty())
            continue;
        const TranslationRecord* r = RecordOfListLine(i);
        shown.push_back(r != nullptr ? *r : ParseTranslationLine(line));
    }
    translations = shown;
}

void CEditWordsUserDictDlg::OnOK()
{
    if (noDictionary) {
        EndDialog(IDCANCEL);
        return;
    }
    const std::u16string typed = Trimmed(WindowText(wordEdit.m_hWnd));
    if (translationList.GetCount() < 1 || typed.empty() || !engine->IsLanguageWord(typed.c_str(), SourceSide())) {
        ShowMessage(1031, 1034);
        return;
    }
    ReadBack();
    EndDialog(IDOK);
}

int CEditWordsUserDictDlg::StoreEntry(std::u16string w, std::u16string phonetic,
                                      const std::vector<TranslationRecord>& list, std::u16string note)
{
    return StoreEntry(std::move(w), std::move(phonetic), list, std::move(note), headwordGenders);
}

int CEditWordsUserDictDlg::StoreEntry(std::u16string w, std::u16string phonetic,
                                      const std::vector<TranslationRecord>& list, std::u16string note,
                                      const HeadwordGenderMap& genders)
{
    if (w.empty() || w == u" ")
        return 0;
    w.resize(std::min(w.size(), kStoredText));
    ConvertRtlText(w, SourceSide(), *settings);
    phonetic.resize(std::min(phonetic.size(), kStoredText));
    note.resize(std::min(note.size(), kStoredComment));
    ConvertRtlText(note, TargetSide(), *settings);
    WCHAR wordText[256];
    WCHAR wordPhonetic[256];
    ToBuffer(w, wordText);
    ToBuffer(phonetic, wordPhonetic);
    // The engine does not tell its current source: the pairs go to the dictionary this
    // dialog chose (or was fixed to), which the caller has selected, and that one is saved.
    const LONG target = dictionarySource != 0 ? dictionarySource : fixedSource;
    int result = 0;
    bool told = false;
    for (const TranslationRecord& r : list) {
        if (r.translation.empty() || r.translation == u" ")
            continue;
        WordDetails wd;
        wd.text = wordText;
        wd.transcription = wordPhonetic;
        wd.comment = note.empty() ? nullptr : note.c_str();
        wd.commentLength = note.empty() ? 0 : static_cast<DWORD>(note.size() + 1);
        std::u16string t = r.translation.substr(0, std::min(r.translation.size(), kStoredText));
        ConvertRtlText(t, TargetSide(), *settings);
        WCHAR translationText[256];
        WCHAR none[256] = {};
        ToBuffer(t, translationText);
        WordDetails td;
        td.text = translationText;
        td.transcription = none;
        const auto g = genders.find(r.translation);
        const BYTE headwordGender = GenderTagIndex(g != genders.end() ? g->second : std::u16string());
        result = engine->AddWordPair(&wd, &td, headwordGender, GenderTagIndex(r.translationGender),
                                     PosTagIndex(r.partOfSpeech));
        // A failed save is told once per entry; the file keeps its last saved state.
        if (told)
            engine->SaveUserDict(target);
        else
            told = !SaveUserDictOrTell(engine, target, m_hWnd);
    }
    return result;
}

void CEditWordsUserDictDlg::OnNewTranslation()
{
    SwitchKeyboard(TargetSide());
    CEditTranslationDictDlg editor;
    editor.SetContext(engine, strings, settings);
    editor.skinPicture.CopyContextFrom(skinPicture);
    editor.SetWord(word.empty() ? WindowText(wordEdit.m_hWnd) : word);
    if (editor.DoModal() != IDOK)
        return;
    const TranslationRecord r{editor.GetTranslation(), editor.GetPartOfSpeech(), editor.GetTranslationGender()};
    translations.push_back(r);
    InsertLine(FormatTranslationLine(r));
    headwordGenders[r.translation] = editor.GetHeadwordGender();
    CheckInDebug();
    UpdateCommandState();
}

void CEditWordsUserDictDlg::OnEditTranslation()
{
    const int selected = translationList.GetCurSel();
    const TranslationRecord* shown = RecordOfListLine(selected);
    if (shown == nullptr)
        return;
    const TranslationRecord old = *shown;
    SwitchKeyboard(TargetSide());
    CEditTranslationDictDlg editor;
    editor.SetContext(engine, strings, settings);
    editor.skinPicture.CopyContextFrom(skinPicture);
    editor.SetWord(word.empty() ? WindowText(wordEdit.m_hWnd) : word);
    editor.SetTranslationFields(old);
    const std::u16string oldHeadwordGender = headwordGenders.count(old.translation) != 0
                                                 ? headwordGenders[old.translation]
                                                 : std::u16string();
    editor.SetHeadwordGender(oldHeadwordGender);
    if (editor.DoModal() != IDOK)
        return;
    const TranslationRecord edited{editor.GetTranslation(), editor.GetPartOfSpeech(), editor.GetTranslationGender()};
    if (edited == old && editor.GetHeadwordGender() == oldHeadwordGender)
        return;
    RemoveRecord(old);
    translationList.DeleteString(static_cast<UINT>(selected));
    headwordGenders.erase(old.translation);
    translations.push_back(edited);
    InsertLine(FormatTranslationLine(edited));
    headwordGenders[edited.translation] = editor.GetHeadwordGender();
    CheckInDebug();
    UpdateCommandState();
}

void CEditWordsUserDictDlg::OnDeleteTranslation()
{
    const int selected = translationList.GetCurSel();
    const TranslationRecord* shown = RecordOfListLine(selected);
    if (shown == nullptr)
        return;
    const TranslationRecord gone = *shown;
    RemoveRecord(gone);
    headwordGenders.erase(gone.translation);
    translationList.DeleteString(static_cast<UINT>(selected));
    CheckInDebug();
    UpdateCommandState();
}

std::vector<HeldButtonSpan> CEditWordsUserDictDlg::ButtonSpans() const
{
    return {{3, 23, 0},    {25, 46, 1},   {49, 68, 2},   {70, 91, 3},
            {93, 114, 4},  {121, 142, 6}, {144, 165, 7}, {167, 188, 8}};
}

UINT CEditWordsUserDictDlg::ContextMenuFor(CWnd* w) const
{
    return w != nullptr && w->m_hWnd == translationList.m_hWnd ? kTranslationsPopup : kEditPopup;
}

void CEditWordsUserDictDlg::RunContextCommand(UINT command)
{
    switch (command) {
    case ID_TRANSLATION_NEW_CMD: OnNewTranslation(); break;
    case ID_TRANSLATION_EDIT_CMD: OnEditTranslation(); break;
    case ID_TRANSLATION_DELETE_CMD: OnDeleteTranslation(); break;
    default: CEditFormDlg::RunContextCommand(command); break;
    }
}

BOOL CEditWordsUserDictDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_LBUTTONUP) {
        const HWND focus = ::GetFocus();
        if (focus == wordEdit.m_hWnd)
            SwitchKeyboard(SourceSide());
        else if (focus == commentEdit.m_hWnd)
            SwitchKeyboard(TargetSide());
    }
    return CEditFormDlg::PreTranslateMessage(msg);
}

void CEditWordsUserDictDlg::UpdateCommandState()
{
    if (toolBar.m_hWnd == nullptr || editMenu == nullptr)
        return;
    const BOOL listed = dictionaryCombo.m_hWnd != nullptr && dictionaryCombo.GetCount() > 0;
    ApplyFieldCommandStates(listed);
    const BOOL onLine = ::GetFocus() == translationList.m_hWnd && translationList.GetCurSel() >= 0;
    SetCommandState(&toolBar, ID_TB_TRANSLATION_EDIT, ID_TRANSLATION_EDIT_CMD, onLine, editMenu, popupMenu);
    SetCommandState(&toolBar, ID_TB_TRANSLATION_DELETE, ID_TRANSLATION_DELETE_CMD, onLine, editMenu, popupMenu);
    const BOOL canAdd = listed && wordEdit.m_hWnd != nullptr && GetWindowTextLengthW(wordEdit.m_hWnd) > 0;
    SetCommandState(&toolBar, ID_TB_TRANSLATION_NEW, ID_TRANSLATION_NEW_CMD, canAdd, editMenu, popupMenu);
}

void CEditWordsUserDictDlg::InitKeyboards()
{
    hasKeyboard[0] = settings->GetKeyboardClsid(&keyboard1, settings->GetLanguageCode(TRUE)) != nullptr &&
                     keyboard1 != GUID{};
    hasKeyboard[1] = settings->GetKeyboardClsid(&keyboard2, settings->GetLanguageCode(FALSE)) != nullptr &&
                     keyboard2 != GUID{};
    sourceIsSide1 = engine->IsDirection1();
    SwitchKeyboard(SourceSide());
}

void CEditWordsUserDictDlg::SwitchKeyboard(int side)
{
    if (settings == nullptr || settings->tab1_check_2 != 1 || !hasKeyboard[side - 1])
        return;
    GUID clsid = side == 1 ? keyboard1 : keyboard2;
    SHSipInfo(SPI_SETCURRENTIM, 0, &clsid, 0);
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    RECT desktop{};
    ::GetClientRect(GetDesktopWindow(), &desktop);
    SipShowIM(window.bottom < desktop.bottom ? SIPF_ON : SIPF_OFF);
}

void CEditWordsUserDictDlg::LayoutControls()
{
    const int s = static_cast<int>(factor);
    const int o = squareOffset;
    const RECT client = FormRect();
    const int H = client.bottom;
    form.SetPageHeight(H);
    const int W = H < 250 * s + 17 * o ? client.right - 14 * s : client.right;
    const int x = 10 * s;
    const int w = W - 20 * s;
    int y = 2 * s - form.Position();
    PlaceControl(IDC_EW_DICTIONARY, x, y, w, 100 * s + o);
    PlaceControl(IDC_EW_WORD_LABEL, x, y += 25 * s + o, w, 15 * s + o);
    PlaceControl(IDC_EW_WORD, x, y += 15 * s + o, w, 20 * s + o);
    PlaceControl(IDC_EW_TRANSCRIPTION_LABEL, x, y += 25 * s + o, w, 15 * s + o);
    PlaceControl(IDC_EW_TRANSCRIPTION, x, y += 15 * s + o, w, 20 * s + o);
    PlaceControl(IDC_EW_COMMENT_LABEL, x, y += 25 * s + o, w, 15 * s + o);
    PlaceControl(IDC_EW_COMMENT, x, y += 15 * s + o, w, 50 * s + o);
    PlaceControl(IDC_EW_TRANSLATIONS_LABEL, x, y += 55 * s + o, w, 15 * s + o);
    PlaceControl(IDC_EW_TRANSLATIONS, x, y += 15 * s + o, w, 50 * s + o);
    PlaceToolBar(W + 14 * s, H);
}
