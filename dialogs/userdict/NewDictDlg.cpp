#include "dialogs/userdict/NewDictDlg.h"

#include "dialogs/common/DialogGeometry.h"
#include "dialogs/userdict/UserDictNames.h"
#include "resources/skin/SkinResourceIds.h"

namespace {

constexpr int IDC_ND_NAME = 846;
constexpr int IDC_ND_AUTHOR = 847;
constexpr int IDC_ND_COMMENT = 858;
constexpr int IDC_ND_NAME_LABEL = 849;
constexpr int IDC_ND_AUTHOR_LABEL = 850;
constexpr int IDC_ND_COMMENT_LABEL = 851;
constexpr int IDC_ND_READ_ONLY = 880;
constexpr int IDC_ND_FORM_SCROLL = 841;
constexpr UINT kEditMenuBar = 203;

// Without blanks (U+0020) at either end.
std::u16string TrimBlanks(const std::u16string& text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Puts the caret at the start of an empty field and inserts the text there.
void InsertAtStart(CEdit& edit, const std::u16string& text)
{
    edit.SetSel(0, 0);
    edit.ReplaceSel(text.c_str());
}

} // namespace

IMPLEMENT_DYNAMIC(CNewDictDlg, CDialog)
BEGIN_MESSAGE_MAP(CNewDictDlg, CEditFormDlg)
END_MESSAGE_MAP()

CNewDictDlg::CNewDictDlg(CWnd* parent) : CEditFormDlg(IDD_NEW_DICTIONARY, parent)
{
    fields.Add(&nameEdit, kNameLimit, false);
    fields.Add(&authorEdit, kAuthorLimit, false);
    fields.Add(&commentEdit, kCommentLimit, true);
}

CNewDictDlg::~CNewDictDlg() = default;

void CNewDictDlg::SetContext(CDictEngine* e, LangBase* s, CAppSettings* a, const std::vector<UserDictEntry>* r,
                             BOOL isNew)
{
    CEditFormDlg::SetContext(e, s, a);
    records = r;
    newDictionary = isNew;
}

void CNewDictDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_ND_NAME, nameEdit);
    DDX_Control(dx, IDC_ND_AUTHOR, authorEdit);
    DDX_Control(dx, IDC_ND_COMMENT, commentEdit);
    DDX_Control(dx, IDC_ND_NAME_LABEL, nameLabel);
    DDX_Control(dx, IDC_ND_AUTHOR_LABEL, authorLabel);
    DDX_Control(dx, IDC_ND_COMMENT_LABEL, commentLabel);
    DDX_Control(dx, IDC_ND_READ_ONLY, readOnlyCheck);
    DDX_Control(dx, IDC_ND_FORM_SCROLL, formScrollBar);
}

BOOL CNewDictDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitFullScreenDialog(m_hWnd);
    skipContextMenu = FALSE;
    CreateMenuBar(kEditMenuBar);
    SetDlgItemTextW(m_hWnd, IDC_ND_NAME_LABEL, String(1092).c_str());
    SetDlgItemTextW(m_hWnd, IDC_ND_AUTHOR_LABEL, String(1093).c_str());
    SetDlgItemTextW(m_hWnd, IDC_ND_COMMENT_LABEL, String(1094).c_str());
    SetDlgItemTextW(m_hWnd, IDC_ND_READ_ONLY, String(1095).c_str());
    for (CEditNotDot* e : {&nameEdit, &authorEdit, &commentEdit})
        e->SetMode(CEditNotDot::kEveryCharacter);
    nameEdit.SetLimitText(kNameLimit);
    InsertAtStart(nameEdit, name);
    authorEdit.SetLimitText(kAuthorLimit);
    InsertAtStart(authorEdit, author);
    commentEdit.SetLimitText(kCommentLimit);
    commentEdit.SetWindowText(comment.c_str());
    readOnlyCheck.SetCheck(readOnly == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (!CreateToolBar({IDR_EDIT_TOOLBAR, IDR_EDIT_TOOLBAR_NORMAL, IDR_EDIT_TOOLBAR_DISABLED, 89, 16, 16}))
        return -1;
    if (readOnly == 1) {
        for (CWnd* w : {static_cast<CWnd*>(&nameEdit), static_cast<CWnd*>(&authorEdit),
                        static_cast<CWnd*>(&commentEdit), static_cast<CWnd*>(&readOnlyCheck)})
            w->EnableWindow(FALSE);
        for (UINT id : {ID_TB_COPY, ID_TB_PASTE, ID_TB_CUT, ID_TB_CLEAR, ID_TB_SELECT_ALL})
            toolBar.EnableButton(static_cast<int>(id), FALSE);
    }
    MakeSideFonts(nameEdit);
    CFont* font = SideFont(engine != nullptr && !engine->IsDirection1() ? 2 : 1);
    for (CEditNotDot* e : {&nameEdit, &authorEdit, &commentEdit})
        e->SetFont(font);
    return TRUE;
}

void CNewDictDlg::ReadBack()
{
    if (nameEdit.m_hWnd == nullptr)
        return;
    comment = WindowText(commentEdit.m_hWnd);
    author = WindowText(authorEdit.m_hWnd);
    name = WindowText(nameEdit.m_hWnd);
    readOnly = readOnlyCheck.GetCheck() == BST_CHECKED ? 1 : 0;
}

BOOL CNewDictDlg::IsNameAcceptable() const
{
    if (!newDictionary && engine != nullptr) {
        UserDictInfo present;
        if (engine->GetUserDictInfo(propertiesSource, &present) && SameIgnoringCase(name, present.name))
            return TRUE;
    }
    const std::u16string path = UserDictFilePath(UserDictFolder(), name);
    if (records != nullptr)
        for (const UserDictEntry& r : *records)
            if (UserDictEntryPath(r) == path)
                return FALSE;
    if (FileExistsIgnoringCase(path))
        return FALSE;
    return settings == nullptr || name != settings->GetDefaultDictName();
}

void CNewDictDlg::OnOK()
{
    ReadBack();
    name = TrimBlanks(name);
    if (name.empty()) {
        ShowMessage(1030, 1034);
        return;
    }
    if (!IsNameAcceptable()) {
        ShowMessage(1002, 1034);
        return;
    }
    EndDialog(IDOK);
}

int CNewDictDlg::ScrollPage(int clientHeight) const
{
    const int s = static_cast<int>(factor);
    return clientHeight > 179 * s ? 10 * s : s;
}

void CNewDictDlg::LayoutControls()
{
    const int s = static_cast<int>(factor);
    const int o = squareOffset;
    const RECT client = FormRect();
    const int H = client.bottom;
    form.SetPageHeight(H);
    const int W = H < FormHeight() ? client.right - 14 * s : client.right;
    const int x = 5 * s;
    const int w = W - 10 * s;
    int y = -form.Position();
    PlaceControl(IDC_ND_NAME_LABEL, x, y, w, 15 * s + o);
    PlaceControl(IDC_ND_NAME, x, y += 15 * s + o, w, 20 * s + o);
    PlaceControl(IDC_ND_AUTHOR_LABEL, x, y += 25 * s + o, w, 15 * s + o);
    PlaceControl(IDC_ND_AUTHOR, x, y += 15 * s + o, w, 20 * s + o);
    PlaceControl(IDC_ND_COMMENT_LABEL, x, y += 25 * s + o, w, 15 * s + o);
    PlaceControl(IDC_ND_COMMENT, x, y += 15 * s + o, w, 90 * s + o);
    PlaceControl(IDC_ND_READ_ONLY, x, y += 95 * s + o, w, 50 * s + o);
    PlaceToolBar(client.right, H);
}

void CNewDictDlg::UpdateCommandState()
{
    if (toolBar.m_hWnd == nullptr || editMenu == nullptr)
        return;
    ApplyFieldCommandStates(TRUE);
}
