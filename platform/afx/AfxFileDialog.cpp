// CFileDialog: a dialog of the framework's own template, made in memory, listing the
// device's folders and files.

#include "platform/afx/AfxFileDialog.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Files.h"
#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/user/Screen.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
    ON_LBN_SELCHANGE(kFileDialogListId, OnListChange)
    ON_LBN_DBLCLK(kFileDialogListId, OnListDoubleTap)
    ON_CBN_SELCHANGE(kFileDialogTypeId, OnTypeChange)
END_MESSAGE_MAP()

namespace {

// Writes a dialog template in the plain layout (ResourceDialogTemplate.h).
class TemplateWriter {
public:
    explicit TemplateWriter(std::vector<WORD>& out) : out_(out) {}
    void Dialog(DWORD style, short cx, short cy, LPCWSTR title, WORD items)
    {
        Long(style | kDialogStyleSetFont);
        Long(0);
        out_.push_back(items);
        for (short v : {short(0), short(0), cx, cy})
            out_.push_back(static_cast<WORD>(v));
        out_.push_back(0); // no menu
        out_.push_back(0); // the dialog class
        Text(title);
        out_.push_back(8);
        Text(u"MS Shell Dlg");
    }
    void Item(WORD classOrdinal, DWORD style, short x, short y, short cx, short cy, WORD id, LPCWSTR text)
    {
        if (out_.size() % 2 != 0)
            out_.push_back(0);
        Long(style | WS_CHILD | WS_VISIBLE);
        Long(0);
        for (short v : {x, y, cx, cy})
            out_.push_back(static_cast<WORD>(v));
        out_.push_back(id);
        out_.push_back(kTemplateOrdinalMarker);
        out_.push_back(classOrdinal);
        Text(text);
        out_.push_back(0); // no creation data
    }

private:
    std::vector<WORD>& out_;
    void Long(DWORD v)
    {
        out_.push_back(LOWORD(v));
        out_.push_back(HIWORD(v));
    }
    void Text(LPCWSTR text)
    {
        for (LPCWSTR c = text; *c != 0; ++c)
            out_.push_back(*c);
        out_.push_back(0);
    }
};

CString JoinPath(const CString& folder, const CString& name)
{
    if (folder.IsEmpty() || folder == u"\\")
        return u"\\" + name;
    return folder + u"\\" + name;
}

bool Exists(const CString& path, bool* isFolder)
{
    ResolvedPath r;
    if (!ResolveDevicePath(path.View(), r) || !r.exists)
        return false;
    *isFolder = r.isDirectory;
    return true;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent)
    : open_(openFileDialog), initialName_(fileName), defaultExtension_(defaultExtension)
{
    m_pParentWnd = parent;
    m_ofn.lStructSize = sizeof(OPENFILENAMEW);
    m_ofn.Flags = flags;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrDefExt = defaultExtension;
    // "name|patterns|name|patterns||"
    CString rest(filter);
    while (!rest.IsEmpty()) {
        const int bar = rest.Find(u'|');
        if (bar <= 0)
            break;
        Filter f{rest.Left(bar), {}};
        rest = rest.Mid(bar + 1);
        int end = rest.Find(u'|');
        CString patterns = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        while (!patterns.IsEmpty()) {
            const int semi = patterns.Find(u';');
            CString p = semi < 0 ? patterns : patterns.Left(semi);
            patterns = semi < 0 ? CString() : patterns.Mid(semi + 1);
            if (!p.Trim().IsEmpty())
                f.patterns.push_back(p);
        }
        filters_.push_back(std::move(f));
    }
    if (filters_.empty())
        filters_.push_back(Filter{u"All Files", {CString(u"*.*")}});
}

INT_PTR CFileDialog::DoModal()
{
    template_.clear();
    TemplateWriter w(template_);
    w.Dialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 160, 170, open_ ? u"Open" : u"Save As", 8);
    w.Item(kDialogClassStatic, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 4, 3, 152, 9, kFileDialogFolderId, u"");
    w.Item(kDialogClassListBox, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 4, 14, 152,
           98, kFileDialogListId, u"");
    w.Item(kDialogClassStatic, SS_LEFT, 4, 118, 26, 9, 0xFFFF, u"Name:");
    w.Item(kDialogClassEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 32, 116, 124, 12, kFileDialogNameId, u"");
    w.Item(kDialogClassStatic, SS_LEFT, 4, 134, 26, 9, 0xFFFF, u"Type:");
    w.Item(kDialogClassComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 32, 132, 124, 60, kFileDialogTypeId,
           u"");
    w.Item(kDialogClassButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 152, 74, 14, IDOK, u"OK");
    w.Item(kDialogClassButton, BS_PUSHBUTTON | WS_TABSTOP, 82, 152, 74, 14, IDCANCEL, u"Cancel");
    m_lpDialogTemplate = reinterpret_cast<LPCDLGTEMPLATE>(template_.data());
    folder_ = m_ofn.lpstrInitialDir != nullptr && m_ofn.lpstrInitialDir[0] != 0 ? CString(m_ofn.lpstrInitialDir)
                                                                                  : CString(u"\\");
    const INT_PTR r = CDialog::DoModal();
    if (r == IDOK && m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 0) {
        const int n = std::min(path_.GetLength(), static_cast<int>(m_ofn.nMaxFile) - 1);
        std::copy_n(path_.GetString(), n, m_ofn.lpstrFile);
        m_ofn.lpstrFile[n] = 0;
    }
    return r;
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    folderLabel_.SubclassDlgItem(kFileDialogFolderId, this);
    list_.SubclassDlgItem(kFileDialogListId, this);
    name_.SubclassDlgItem(kFileDialogNameId, this);
    type_.SubclassDlgItem(kFileDialogTypeId, this);
    if (m_ofn.lpstrTitle != nullptr)
        SetWindowText(m_ofn.lpstrTitle);
    for (const Filter& f : filters_)
        type_.AddString(f.name);
    const int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
    type_.SetCurSel(index >= 0 && index < static_cast<int>(filters_.size()) ? index : 0);
    name_.SetWindowText(initialName_);
    // The dialog stands at the top of the work area, below the task bar.
    CRect r;
    GetWindowRect(&r);
    const RECT work = GetScreenLayout().workArea;
    SetWindowPos(nullptr, r.left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Fill();
    list_.SetFocus();
    if (list_.GetCount() > 0)
        list_.SetCurSel(0);
    return FALSE;
}

void CFileDialog::Fill()
{
    rows_.clear();
    std::vector<Row> folders, files;
    const int typeIndex = std::max(type_.GetCurSel(), 0);
    const Filter& filter = filters_[static_cast<size_t>(std::min(typeIndex, static_cast<int>(filters_.size()) - 1))];
    WIN32_FIND_DATAW found{};
    const CString pattern = JoinPath(folder_, u"*");
    HANDLE find = FindFirstFileW(pattern, &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString name(found.cFileName);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                folders.push_back(Row{name, true, false});
                continue;
            }
            for (const CString& p : filter.patterns)
                if (MatchDeviceWildcard(p.View(), name.View())) {
                    files.push_back(Row{name, false, false});
                    break;
                }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    auto byName = [](const Row& a, const Row& b) { return a.name.CompareNoCase(b.name) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    if (folder_ != u"\\")
        rows_.push_back(Row{u"..", true, true});
    rows_.insert(rows_.end(), folders.begin(), folders.end());
    rows_.insert(rows_.end(), files.begin(), files.end());
    list_.ResetContent();
    for (const Row& r : rows_)
        list_.AddString(r.folder ? u"[" + r.name + u"]" : r.name);
    folderLabel_.SetWindowText(folder_);
}

void CFileDialog::EnterFolder(const Row& row)
{
    if (row.up) {
        const int slash = folder_.ReverseFind(u'\\');
        folder_ = slash <= 0 ? CString(u"\\") : folder_.Left(slash);
    } else {
        folder_ = JoinPath(folder_, row.name);
    }
    Fill();
    if (list_.GetCount() > 0)
        list_.SetCurSel(0);
}

void CFileDialog::OnListChange()
{
    const int i = list_.GetCurSel();
    if (i >= 0 && i < static_cast<int>(rows_.size()) && !rows_[static_cast<size_t>(i)].folder)
        name_.SetWindowText(rows_[static_cast<size_t>(i)].name);
}

void CFileDialog::OnListDoubleTap()
{
    const int i = list_.GetCurSel();
    if (i < 0 || i >= static_cast<int>(rows_.size()))
        return;
    const Row row = rows_[static_cast<size_t>(i)];
    if (row.folder)
        EnterFolder(row);
    else
        Accept(row.name);
}

void CFileDialog::OnTypeChange()
{
    Fill();
    if (list_.GetCount() > 0)
        list_.SetCurSel(0);
}

void CFileDialog::OnOK()
{
    const int i = list_.GetCurSel();
    CString typed;
    name_.GetWindowText(typed);
    typed.Trim();
    // With the focus on the list a selected folder opens; a selected file is the choice.
    if (CWnd::GetFocus() == &list_ && i >= 0 && i < static_cast<int>(rows_.size())) {
        const Row row = rows_[static_cast<size_t>(i)];
        if (row.folder) {
            EnterFolder(row);
            return;
        }
        typed = row.name;
    }
    if (typed.IsEmpty())
        return;
    Accept(typed);
}

bool CFileDialog::Accept(const CString& typedName)
{
    // A name with "\" is a path of its own (from the root); any other is in the folder shown.
    CString name = typedName;
    CString path = name.Find(u'\\') == 0 ? name : JoinPath(folder_, name);
    bool isFolder = false;
    if (Exists(path, &isFolder) && isFolder) {
        folder_ = path;
        name_.SetWindowText(u"");
        Fill();
        return false;
    }
    bool exists = Exists(path, &isFolder);
    if (!exists && !defaultExtension_.IsEmpty() && name.Find(u'.') < 0) {
        const CString withExtension = path + u"." + defaultExtension_;
        if (Exists(withExtension, &isFolder) || !open_)
            path = withExtension;
        exists = Exists(path, &isFolder);
    }
    const bool mustExist = open_ && (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0;
    if (!exists && mustExist)
        return false;
    if (!exists) {
        // The folder of the name must exist.
        const int slash = path.ReverseFind(u'\\');
        const CString parent = slash <= 0 ? CString(u"\\") : path.Left(slash);
        bool parentIsFolder = false;
        if (!Exists(parent, &parentIsFolder) || !parentIsFolder)
            return false;
    }
    path_ = path;
    EndDialog(IDOK);
    return true;
}

CString CFileDialog::GetFileName() const
{
    const int slash = path_.ReverseFind(u'\\');
    return path_.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
