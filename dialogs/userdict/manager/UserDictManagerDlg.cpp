#include "dialogs/userdict/manager/UserDictManagerDlg.h"

#include "appcore/helpers/ClipboardText.h"
#include "appcore/helpers/CoreMessages.h"
#include "controls/messages/ControlMessages.h"
#include "dialogs/common/DialogBars.h"
#include "dialogs/common/DialogGeometry.h"
#include "dialogs/common/DialogPopup.h"
#include "dialogs/common/HeldButtonLabel.h"
#include "dialogs/userdict/AddWordsDlg.h"
#include "dialogs/userdict/NewDictDlg.h"
#include "dialogs/userdict/UserDictMerging.h"
#include "dialogs/userdict/UserDictNames.h"
#include "dialogs/userdict/UserDictSaving.h"
#include "platform/afx/AfxFileDialog.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Dialogs.h"
#include "resources/skin/SkinResourceIds.h"

#include <cassert>

BOOL deleteFileToo = FALSE;

namespace {

constexpr int IDC_USERDICT_LIST = 845;
constexpr int IDC_DICT_BUTTON_LABEL = 904;
constexpr int IDC_DELETE_FROM_DEVICE_CHECK = 811;
constexpr UINT kManagerMenuBar = 202;
constexpr UINT kManagerPopup = 205;
constexpr UINT kDeleteConfirmation = 116;
constexpr UINT ID_DICT_ADD_CMD = 321;
constexpr UINT ID_DICT_CREATE_CMD = 310;
constexpr UINT ID_DICT_PROPERTIES_CMD = 311;
constexpr UINT ID_DICT_WORDS_CMD = 305;
constexpr UINT ID_DICT_DELETE_CMD = 312;
constexpr UINT ID_TB_DICT_ADD = 613;
constexpr UINT ID_TB_DICT_CREATE = 614;
constexpr UINT ID_TB_DICT_PROPERTIES = 615;
constexpr UINT ID_TB_DICT_WORDS = 616;
constexpr UINT ID_TB_DICT_DELETE = 617;
constexpr DWORD kGridLines = 1;
constexpr DWORD kCheckBoxes = 4;
constexpr DWORD kFullRowSelect = 32;
constexpr const char16_t* kCaption = u"Talvarenix Dictionary";

INT_PTR DeleteDictionaryConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        deleteFileToo = IsDlgButtonChecked(dialog, IDC_DELETE_FROM_DEVICE_CHECK) == BST_CHECKED;
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CUserDictManagerDlg, CDialog)
BEGIN_MESSAGE_MAP(CUserDictManagerDlg, CDialog)
    ON_PLAIN_TAPS()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_APP_USERDICT_CHECKED, OnUserDictChecked)
    ON_MESSAGE(WM_APP_TOOLBAR_HOLD, OnToolBarHold)
    ON_MESSAGE(WM_APP_TOOLBAR_RELEASE, OnToolBarRelease)
    ON_COMMAND(ID_DICT_ADD_CMD, OnAddDictionary)
    ON_COMMAND(ID_TB_DICT_ADD, OnAddDictionary)
    ON_COMMAND(ID_DICT_CREATE_CMD, OnCreateDictionary)
    ON_COMMAND(ID_TB_DICT_CREATE, OnCreateDictionary)
    ON_COMMAND(ID_DICT_PROPERTIES_CMD, OnDictionaryProperties)
    ON_COMMAND(ID_TB_DICT_PROPERTIES, OnDictionaryProperties)
    ON_COMMAND(ID_DICT_WORDS_CMD, OnDictionaryWords)
    ON_COMMAND(ID_TB_DICT_WORDS, OnDictionaryWords)
    ON_COMMAND(ID_DICT_DELETE_CMD, OnDeleteDictionary)
    ON_COMMAND(ID_TB_DICT_DELETE, OnDeleteDictionary)
END_MESSAGE_MAP()

CUserDictManagerDlg::CUserDictManagerDlg(CWnd* parent)
    : CDialog(IDD_USERDICT_MANAGER, parent), screenFactor(DialogScreenFactor())
{
}

CUserDictManagerDlg::~CUserDictManagerDlg() = default;

void CUserDictManagerDlg::SetContext(CDictEngine* e, std::vector<UserDictEntry>* r, LangBase* s)
{
    engine = e;
    records = r;
    strings = s;
    list.Init(e, r, s);
}

void CUserDictManagerDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_USERDICT_LIST, list); }

void CUserDictManagerDlg::Message(UINT textId)
{
    const std::u16string text = strings != nullptr ? std::u16string(strings->GetString(textId)) : std::u16string();
    ShowCoreMessage(m_hWnd, text, kCaption, kMessageOk);
}

void CUserDictManagerDlg::CreateMenuBar()
{
    CreateDialogMenuBar(this, menuBar, kManagerMenuBar, strings, TRUE);
    const int titled = SettleMenuBarPlaceholder(menuBar, settings->oldOs);
    dictionaryMenu = MenuBarPopup(menuBar, titled);
}

BOOL CUserDictManagerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitFullScreenDialog(m_hWnd);
    CreateMenuBar();
    skipNextContextMenu = FALSE;
    list.SetSettings(settings);
    list.AddExtendedStyle(kCheckBoxes | kFullRowSelect | (settings->oldOs ? 0 : kGridLines));
    RefreshList();
    if (!CreateDialogToolBar(this, toolBar, picture,
                             {IDR_USERDICTS_TOOLBAR, IDR_USERDICTS_TOOLBAR_NORMAL, IDR_USERDICTS_TOOLBAR_DISABLED, 108,
                              18, 18},
                             settings->scale, images, disabledImages))
        return -1;
    SelectRow(0);
    UpdateCommandState();
    if (settings->listFont != nullptr)
        list.SetFont(CFont::FromHandle(settings->listFont));
    HWND label = ::GetDlgItem(m_hWnd, IDC_DICT_BUTTON_LABEL);
    LOGFONTW font{};
    if (label != nullptr &&
        GetObjectW(reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)), sizeof(font), &font) != 0) {
        const std::u16string face = settings->GetFontName(0);
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
        std::copy_n(face.begin(), std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1)), font.lfFaceName);
        labelFont = std::make_unique<CFont>();
        labelFont->CreateFontIndirect(&font);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*labelFont)), FALSE);
    }
    SendMessage(WM_SIZE);
    return TRUE;
}

void CUserDictManagerDlg::RefreshList()
{
    while (list.SendMessage(LVM_DELETECOLUMN, 0) != 0) {
    }
    list.InsertColumn(0, u"");
    const std::u16string title = strings != nullptr ? std::u16string(strings->GetString(1096)) : std::u16string();
    list.InsertColumn(1, title.c_str());
    list.Fill();
    list.SetColumnWidth(0, 20 * static_cast<int>(screenFactor));
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

void CUserDictManagerDlg::SelectRow(int row)
{
    if (row < 0 || row >= list.GetItemCount())
        return;
    // The list has single selection: the row becomes the only selected one.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
}

int CUserDictManagerDlg::SelectedRow() const { return list.m_hWnd != nullptr ? list.GetSelectionMark() : -1; }

bool CUserDictManagerDlg::IsDefaultRow(int row) const
{
    return std::u16string(list.GetItemText(row, 1).View()) == settings->GetDefaultDictName();
}

void CUserDictManagerDlg::UpdateCommandState()
{
    // Every command ends here: the records and the engine's user dictionaries still match.
    assert(records->size() + 2 == static_cast<size_t>(engine->GetSourceCount()) &&
           "record i is engine source i + 2");
    const int row = SelectedRow();
    if (row < 0 || row >= list.GetItemCount()) {
        SetCommandState(&toolBar, ID_TB_DICT_DELETE, ID_DICT_DELETE_CMD, FALSE, dictionaryMenu);
        SetCommandState(&toolBar, ID_TB_DICT_PROPERTIES, ID_DICT_PROPERTIES_CMD, FALSE, dictionaryMenu);
        SetCommandState(&toolBar, ID_TB_DICT_WORDS, ID_DICT_WORDS_CMD, FALSE, dictionaryMenu);
        return;
    }
    SetCommandState(&toolBar, ID_TB_DICT_DELETE, ID_DICT_DELETE_CMD, !IsDefaultRow(row), dictionaryMenu);
    SetCommandState(&toolBar, ID_TB_DICT_PROPERTIES, ID_DICT_PROPERTIES_CMD, TRUE, dictionaryMenu);
    SetCommandState(&toolBar, ID_TB_DICT_WORDS, ID_DICT_WORDS_CMD, TRUE, dictionaryMenu);
}

LRESULT CUserDictManagerDlg::OnUserDictChecked(WPARAM, LPARAM)
{
    UpdateCommandState();
    return 0;
}

void CUserDictManagerDlg::OnCreateDictionary()
{
    CNewDictDlg dialog;
    dialog.skinPicture.CopyContextFrom(picture);
    dialog.SetContext(engine, strings, settings, records, TRUE);
    dialog.SetName(u"");
    dialog.SetAuthor(u"");
    dialog.SetComment(u"");
    dialog.SetReadOnly(FALSE);
    if (dialog.DoModal() == IDOK) {
        const LONG n = engine->GetSourceCount();
        std::u16string name, author, comment;
        dialog.GetName(name);
        dialog.GetAuthor(author);
        dialog.GetComment(comment);
        const std::u16string folder = UserDictFolder();
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::u16string path = UserDictFilePath(folder, name);
        UserDictEntry record;
        if (!name.empty()) {
            if (!MakeUserDictEntry(path, 1, &record)) {
                SetLastError(ERROR_FILENAME_EXCED_RANGE);
                ShowLastError(m_hWnd);
            } else if (engine->CreateUserDict(path.c_str(), name.c_str()) == 1) {
                UserDictInfo info;
                engine->GetUserDictInfo(n, &info);
                std::fill(std::begin(info.name), std::end(info.name), u'\0');
                std::fill(std::begin(info.author), std::end(info.author), u'\0');
                std::fill(std::begin(info.comment), std::end(info.comment), u'\0');
                std::copy_n(name.begin(), std::min<size_t>(name.size(), 29), info.name);
                std::copy_n(author.begin(), std::min<size_t>(author.size(), 79), info.author);
                std::copy_n(comment.begin(), std::min<size_t>(comment.size(), 511), info.comment);
                info.readOnly = dialog.IsReadOnly() ? 1 : 0;
                engine->SetUserDictInfo(n, &info);
                SaveUserDictOrTell(engine, n, m_hWnd);
                engine->EnableUserDict(n);
                records->push_back(record);
                RefreshList();
            } else {
                ShowLastError(m_hWnd);
            }
        }
        SelectRow(list.GetItemCount() - 1);
    }
    UpdateCommandState();
}

BOOL CUserDictManagerDlg::RemoveDictionary(int row, bool deleteFile)
{
    const LONG s = row + 2;
    // Words that cannot be saved are not thrown away with the dictionary's object, unless
    // the file goes too.
    if (!SaveUserDictOrTell(engine, s, m_hWnd) && !deleteFile)
        return FALSE;
    UnmergeAllUserDictionaries(*records, engine);
    std::vector<UserDictEntry> kept;
    for (size_t i = 0; i < records->size(); ++i) {
        const UserDictEntry& r = (*records)[i];
        if (static_cast<int>(i) != row) {
            kept.push_back(r);
            continue;
        }
        if (r.enabled == 1)
            engine->DisableUserDict(s);
        if (deleteFile)
            DeleteFileW(r.path);
        engine->RemoveUserDict(s);
    }
    *records = kept;
    MergeEnabledUserDictionaries(*records, engine);
    return TRUE;
}

BOOL CUserDictManagerDlg::AttachWithInfo(const std::u16string& path, const UserDictInfo& info)
{
    UserDictEntry record;
    if (!MakeUserDictEntry(path, 1, &record) || engine->AttachUserDict(path.c_str()) != 0)
        return FALSE;
    const LONG m = engine->GetSourceCount() - 1;
    engine->SetUserDictInfo(m, &info);
    SaveUserDictOrTell(engine, m, m_hWnd);
    engine->EnableUserDict(m);
    records->push_back(record);
    return TRUE;
}

void CUserDictManagerDlg::OnDictionaryProperties()
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(records->size()))
        return;
    const LONG source = row + 2;
    // The engine does not tell its current source; the merged index is the one restored.
    const LONG savedSource = 0;
    engine->SelectSource(source);
    UserDictInfo info;
    engine->GetUserDictInfo(source, &info);
    CNewDictDlg dialog;
    dialog.skinPicture.CopyContextFrom(picture);
    dialog.SetContext(engine, strings, settings, records, FALSE);
    dialog.SetPropertiesSource(source);
    dialog.SetName(info.name);
    dialog.SetAuthor(info.author);
    dialog.SetComment(info.comment);
    dialog.SetReadOnly(info.readOnly);
    if (dialog.DoModal() == IDOK) {
        engine->SelectSource(savedSource);
        std::u16string name, author, comment;
        dialog.GetName(name);
        dialog.GetAuthor(author);
        dialog.GetComment(comment);
        const BYTE readOnly = dialog.IsReadOnly() ? 1 : 0;
        const bool unchanged = SameIgnoringCase(name, info.name) && SameIgnoringCase(author, info.author) &&
                               SameIgnoringCase(comment, info.comment) && readOnly == info.readOnly;
        if (!unchanged) {
            UserDictInfo edited = info;
            std::fill(std::begin(edited.name), std::end(edited.name), u'\0');
            std::fill(std::begin(edited.author), std::end(edited.author), u'\0');
            std::fill(std::begin(edited.comment), std::end(edited.comment), u'\0');
            std::copy_n(name.begin(), std::min<size_t>(name.size(), 29), edited.name);
            std::copy_n(author.begin(), std::min<size_t>(author.size(), 79), edited.author);
            std::copy_n(comment.begin(), std::min<size_t>(comment.size(), 511), edited.comment);
            edited.readOnly = readOnly;
            const bool isDefault = IsDefaultRow(row);
            const std::u16string newPath =
                UserDictFilePath(FixedUserDictFolder(), isDefault ? DefaultDictStem(*settings) : name);
            const std::u16string oldPath = UserDictEntryPath((*records)[static_cast<size_t>(row)]);
            const RenameDecision decision = DecideRename(oldPath, newPath);
            if (decision == RenameDecision::Refuse) {
                // Renaming would take another dictionary's file (or the path would not fit
                // a record): the dictionary keeps its file, header and row.
                Message(1002);
            } else if (RemoveDictionary(row, false)) {
                if (isDefault)
                    settings->DefaultDictName = name;
                bool renamed = true;
                if (decision == RenameDecision::Move)
                    renamed = MoveFileW(oldPath.c_str(), newPath.c_str()) != 0;
                // A failed rename leaves the file where it was: the dictionary is attached
                // again from there, so that it stays listed.
                const std::u16string attachPath = renamed ? newPath : oldPath;
                if (AttachWithInfo(attachPath, edited)) {
                    list.ShowWindow(SW_HIDE);
                    RefreshList();
                    SelectRow(list.GetItemCount() - 1);
                    list.ShowWindow(SW_SHOW);
                } else {
                    Message(1052);
                    RefreshList();
                    SelectRow(0);
                }
            }
        }
    }
    engine->SelectSource(savedSource);
    SelectRow(row);
    UpdateCommandState();
}

void CUserDictManagerDlg::OnDeleteDictionary()
{
    HMODULE module = strings != nullptr ? strings->GetModule() : nullptr;
    const INT_PTR answer = DialogBoxParamW(reinterpret_cast<HINSTANCE>(module), MAKEINTRESOURCEW(kDeleteConfirmation),
                                           m_hWnd, DeleteDictionaryConfirmProc, 0);
    if (answer == IDOK) {
        const int row = SelectedRow();
        if (row >= 0 && row < static_cast<int>(records->size())) {
            RemoveDictionary(row, deleteFileToo != FALSE);
            RefreshList();
        }
        SelectRow(0);
    }
    UpdateCommandState();
}

void CUserDictManagerDlg::OnAddDictionary()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"User dictionary (*.dic) |*.dic|All Files|*.*||");
    dialog.m_ofn.lpstrInitialDir = u"\\";
    if (dialog.DoModal() != IDOK) {
        UpdateCommandState();
        return;
    }
    const std::u16string path(dialog.GetPathName().View());
    bool listed = false;
    for (const UserDictEntry& r : *records)
        listed = listed || UserDictEntryPath(r) == path;
    UserDictEntry record;
    if (listed) {
        Message(1097);
        SelectRow(0);
    } else if (!MakeUserDictEntry(path, 1, &record)) {
        // A cut path would name another file: the file is not attached.
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        ShowLastError(m_hWnd);
        SelectRow(0);
    } else if (engine->AttachUserDict(path.c_str()) != 0) {
        Message(1052);
        SelectRow(0);
    } else {
        engine->EnableUserDict(engine->GetSourceCount() - 1);
        records->push_back(record);
        RefreshList();
        SelectRow(list.GetItemCount() - 1);
    }
    UpdateCommandState();
}

void CUserDictManagerDlg::OnDictionaryWords()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CAddWordsDlg dialog;
    dialog.SetContext(row + 2, engine, strings, settings);
    dialog.picture.CopyContextFrom(picture);
    dialog.DoModal();
    SelectRow(row);
    UpdateCommandState();
}

void CUserDictManagerDlg::OnContextMenu(CWnd* w, CPoint point)
{
    if (w != nullptr && w->m_hWnd == list.m_hWnd) {
        DialogPopupRequest r{this, &list, strings, kManagerPopup, POINT{point.x, point.y}, &skipNextContextMenu,
                             nullptr, [this](HMENU popup) {
                                 if (SelectedRow() >= 0)
                                     return;
                                 for (UINT id : {ID_DICT_DELETE_CMD, ID_DICT_PROPERTIES_CMD, ID_DICT_WORDS_CMD})
                                     EnableMenuItem(popup, id, MF_BYCOMMAND | MF_GRAYED);
                             }};
        const UINT command = TrackDialogPopup(r);
        if (command != 0)
            OnCommand(MAKEWPARAM(command, 0), 0);
    }
    Default();
    UpdateCommandState();
}

LRESULT CUserDictManagerDlg::OnToolBarHold(WPARAM x, LPARAM)
{
    static const HeldButtonSpan spans[] = {{3, 25, 0}, {32, 55, 1}, {58, 80, 2}, {82, 105, 3}, {107, 130, 4}};
    const std::u16string text = HeldButtonText(dictionaryMenu, spans, 5, static_cast<int>(x), screenFactor, 50);
    ShowHeldButtonLabel(::GetDlgItem(m_hWnd, IDC_DICT_BUTTON_LABEL), toolBar.m_hWnd, text, static_cast<int>(x),
                        screenFactor);
    return 0;
}

LRESULT CUserDictManagerDlg::OnToolBarRelease(WPARAM, LPARAM)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_DICT_BUTTON_LABEL), SW_HIDE);
    return 0;
}

void CUserDictManagerDlg::OnSize(UINT, int, int)
{
    Default();
    const RECT client = DialogFormRect(this, menuBar);
    const int f = static_cast<int>(screenFactor);
    if (list.m_hWnd != nullptr) {
        list.MoveWindow(5 * f, 5 * f, client.right - 10 * f, client.bottom - 35 * f, TRUE);
        list.SetColumnWidth(0, (settings != nullptr && settings->square320 ? 27 : 20) * f);
        list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    }
    if (toolBar.m_hWnd != nullptr)
        toolBar.MoveWindow(0, client.bottom - 25 * f, client.right, 25 * f, TRUE);
}
