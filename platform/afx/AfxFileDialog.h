#pragma once
// CFileDialog: the framework's dialog for choosing a file to open (or a name to save
// under). It lists the current folder of the device: "[..]" for the folder above (not
// in "\"), then the folders as "[name]", then the files that match the chosen filter,
// each group sorted without regard to case. A tap on a file puts its name in the name
// field; a double tap on a row, or OK (also Enter) with a folder selected, opens that
// folder; OK with a name given ends the dialog with IDOK when the name is a file (or, for a
// save dialog or without OFN_FILEMUSTEXIST, a name in an existing folder). Changing the
// type shows the files of that filter.
//
// The filter is given as the framework takes it: pairs of a shown name and its patterns
// (several patterns separated by ";"), each field ended by "|", the whole by "||".
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxDialog.h"

#include <vector>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCWSTR lpstrFilter;
    DWORD nFilterIndex; // 1-based, as the platform counts it
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    LPCWSTR lpstrDefExt;
};
using OPENFILENAME = OPENFILENAMEW;

// The ids of the dialog's items, for tests and tools that drive it.
constexpr int kFileDialogFolderId = 1101;
constexpr int kFileDialogListId = 1102;
constexpr int kFileDialogNameId = 1103;
constexpr int kFileDialogTypeId = 1104;

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
    DECLARE_MESSAGE_MAP()
public:
    CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                CWnd* parent = nullptr);

    OPENFILENAMEW m_ofn{};
    INT_PTR DoModal() override;
    // The chosen file's full handheld path, its name, and its extension without the dot.
    CString GetPathName() const { return path_; }
    CString GetFileName() const;
    CString GetFileExt() const;
    // The folder shown now.
    CString GetFolder() const { return folder_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    struct Filter {
        CString name;
        std::vector<CString> patterns;
    };
    struct Row {
        CString name;
        bool folder;
        bool up; // the "[..]" row
    };
    BOOL open_;
    std::vector<Filter> filters_;
    std::vector<Row> rows_;
    std::vector<WORD> template_;
    CString folder_;
    CString path_;
    CString initialName_;
    CString defaultExtension_;
    CStatic folderLabel_;
    CListBox list_;
    CEdit name_;
    CComboBox type_;

    void Fill();
    void EnterFolder(const Row& row);
    void OnListChange();
    void OnListDoubleTap();
    void OnTypeChange();
    bool Accept(const CString& name);
};
