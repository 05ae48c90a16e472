#include "dialogs/userdict/EditTranslationDictDlg.h"

#include "dialogs/common/DialogGeometry.h"
#include "resources/skin/SkinResourceIds.h"

namespace {

constexpr int IDC_TR_POS_LABEL = 862;
constexpr int IDC_TR_POS = 863;
constexpr int IDC_TR_WORD_GROUP = 802;
constexpr int IDC_TR_WORD = 853;
constexpr int IDC_TR_HEADWORD_GENDER_LABEL = 919;
constexpr int IDC_TR_HEADWORD_GENDER = 918;
constexpr int IDC_TR_TRANSLATION_GROUP = 803;
constexpr int IDC_TR_TRANSLATION = 856;
constexpr int IDC_TR_GENDER_LABEL = 860;
constexpr int IDC_TR_GENDER = 861;
constexpr int IDC_TR_FORM_SCROLL = 840;
constexpr UINT kEditMenuBar = 203;
constexpr int kFieldLimit = 255;

// Trims blanks at both ends.
std::u16string Trimmed(const std::u16string& text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Fills a tag list with "(none)" and the table's texts, and selects the item equal to value
// ("(none)" when none is); an empty value selects nothing.
void FillTagCombo(CComboBox& combo, const WCHAR* (*tag)(DWORD), DWORD count, const std::u16string& value)
{
    combo.ResetContent();
    combo.AddString(CEditTranslationDictDlg::kNoneItem);
    for (DWORD i = 0; i < count; ++i)
        combo.AddString(tag(i));
    if (value.empty())
        return;
    for (DWORD i = 0; i < count; ++i)
        if (value == tag(i)) {
            combo.SetCurSel(static_cast<int>(i) + 1);
            return;
        }
    combo.SetCurSel(0);
}

std::u16string SelectedTag(const CComboBox& combo)
{
    const int i = combo.GetCurSel();
    if (i < 1)
        return {};
    CString text;
    combo.GetLBText(i, text);
    return std::u16string(text.View());
}

} // namespace

IMPLEMENT_DYNAMIC(CEditTranslationDictDlg, CDialog)
BEGIN_MESSAGE_MAP(CEditTranslationDictDlg, CEditFormDlg)
END_MESSAGE_MAP()

CEditTranslationDictDlg::CEditTranslationDictDlg(CWnd* parent) : CEditFormDlg(IDD_EDIT_TRANSLATION, parent)
{
    fields.Add(&translationEdit, kFieldLimit, false);
}

CEditTranslationDictDlg::~CEditTranslationDictDlg() = default;

void CEditTranslationDictDlg::SetTranslationText(const std::u16string& line)
{
    SetTranslationFields(ParseTranslationLine(line));
}

void CEditTranslationDictDlg::SetTranslationFields(const TranslationRecord& record)
{
    translation = record.translation;
    partOfSpeech = record.partOfSpeech;
    translationGender = record.translationGender;
}

void CEditTranslationDictDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_TR_WORD, wordEdit);
    DDX_Control(dx, IDC_TR_TRANSLATION, translationEdit);
    DDX_Control(dx, IDC_TR_POS, posCombo);
    DDX_Control(dx, IDC_TR_GENDER, translationGenderCombo);
    DDX_Control(dx, IDC_TR_HEADWORD_GENDER, headwordGenderCombo);
    DDX_Control(dx, IDC_TR_POS_LABEL, posLabel);
    DDX_Control(dx, IDC_TR_GENDER_LABEL, translationGenderLabel);
    DDX_Control(dx, IDC_TR_HEADWORD_GENDER_LABEL, headwordGenderLabel);
    DDX_Control(dx, IDC_TR_FORM_SCROLL, formScrollBar);
}

BOOL CEditTranslationDictDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitFullScreenDialog(m_hWnd);
    CreateMenuBar(kEditMenuBar);
    SetDlgItemTextW(m_hWnd, IDC_TR_POS_LABEL, String(1050).c_str());
    SetDlgItemTextW(m_hWnd, IDC_TR_WORD_GROUP, String(1051).c_str());
    SetDlgItemTextW(m_hWnd, IDC_TR_TRANSLATION_GROUP, String(1047).c_str());
    SetDlgItemTextW(m_hWnd, IDC_TR_GENDER_LABEL, String(1049).c_str());
    SetDlgItemTextW(m_hWnd, IDC_TR_HEADWORD_GENDER_LABEL, String(1049).c_str());
    skipContextMenu = FALSE;
    if (!CreateToolBar({IDR_EDIT_TOOLBAR, IDR_EDIT_TOOLBAR_NORMAL, IDR_EDIT_TOOLBAR_DISABLED, 89, 16, 16}))
        return -1;
    wordEdit.SetWindowText(word.c_str());
    FillControls();
    wordEdit.SetMode(CEditNotDot::kEveryCharacter);
    translationEdit.SetMode(CEditNotDot::kEveryCharacter);
    wordEdit.EnableWindow(FALSE);
    MakeSideFonts(wordEdit);
    wordEdit.SetFont(SideFont(SourceSide()));
    translationEdit.SetFont(SideFont(TargetSide()));
    wordEdit.SetLimitText(kFieldLimit);
    translationEdit.SetLimitText(kFieldLimit);
    UpdateCommandState();
    return TRUE;
}

void CEditTranslationDictDlg::FillControls()
{
    FillTagCombo(posCombo, &CDictEngine::GetPosTag, PosTagCount, partOfSpeech);
    FillTagCombo(headwordGenderCombo, &CDictEngine::GetGenderTag, GenderTagCount, headwordGender);
    FillTagCombo(translationGenderCombo, &CDictEngine::GetGenderTag, GenderTagCount, translationGender);
    translationEdit.SetWindowText(translation.c_str());
}

void CEditTranslationDictDlg::ReadBack()
{
    if (posCombo.m_hWnd == nullptr)
        return;
    partOfSpeech = SelectedTag(posCombo);
    headwordGender = SelectedTag(headwordGenderCombo);
    translationGender = SelectedTag(translationGenderCombo);
    word = WindowText(wordEdit.m_hWnd);
    translation = WindowText(translationEdit.m_hWnd);
}

void CEditTranslationDictDlg::OnOK()
{
    const std::u16string typed = Trimmed(WindowText(translationEdit.m_hWnd));
    if (typed.empty() || engine == nullptr || !engine->IsLanguageWord(typed.c_str(), TargetSide())) {
        ShowMessage(1031, 1034);
        return;
    }
    ReadBack();
    EndDialog(IDOK);
}

void CEditTranslationDictDlg::LayoutControls()
{
    const int s = static_cast<int>(factor);
    const int o = squareOffset;
    const RECT client = FormRect();
    const int H = client.bottom;
    form.SetPageHeight(H);
    const int W = H < 250 * s + 14 * o ? client.right - 14 * s : client.right;
    const int half = (W - 20 * s) / 2 - 20 * s;
    int y = 2 * s - form.Position();
    PlaceControl(IDC_TR_POS_LABEL, 10 * s, y, W - 20 * s, 15 * s + o);
    PlaceControl(IDC_TR_POS, 10 * s, y += 15 * s + o, half, 100 * s + o);
    PlaceControl(IDC_TR_WORD_GROUP, 10 * s, y += 25 * s + o, W - 20 * s, 90 * s + 4 * o);
    PlaceControl(IDC_TR_WORD, 20 * s, y += 20 * s + o, W - 40 * s, 20 * s + o);
    PlaceControl(IDC_TR_HEADWORD_GENDER_LABEL, 20 * s, y += 25 * s + o, W - 40 * s, 15 * s + o);
    PlaceControl(IDC_TR_HEADWORD_GENDER, 20 * s, y += 15 * s + o, half, 100 * s + o);
    PlaceControl(IDC_TR_TRANSLATION_GROUP, 10 * s, y += 35 * s + o, W - 20 * s, 90 * s + 4 * o);
    PlaceControl(IDC_TR_TRANSLATION, 20 * s, y += 20 * s + o, W - 40 * s, 20 * s + o);
    PlaceControl(IDC_TR_GENDER_LABEL, 20 * s, y += 25 * s + o, W - 40 * s, 15 * s + o);
    PlaceControl(IDC_TR_GENDER, 20 * s, y += 15 * s + o, half, 100 * s + o);
    PlaceToolBar(W + 14 * s, H);
}

void CEditTranslationDictDlg::UpdateCommandState()
{
    if (toolBar.m_hWnd == nullptr || editMenu == nullptr)
        return;
    ApplyFieldCommandStates(TRUE);
}
