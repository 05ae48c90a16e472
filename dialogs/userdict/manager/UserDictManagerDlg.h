#pragma once
// The user-dictionary manager: the attached user dictionaries with their check boxes
// (checked: merged into the search), and the commands that create one, edit its properties
// (renaming its file with its name), delete it (optionally with its file), import a ".dic"
// file and open its words. It owns no dictionary data: it works on the main dialog's engine
// and vector of records, and every change is in both when DoModal returns (its result is
// not used; the caller re-merges with RemergeUserDictionaries).
//
// Invariant: record i of the vector is engine source i + 2 and row i of the list, before
// and after every command; a command that adds a dictionary appends it to both, one that
// removes a dictionary removes it from both.
//
// Where the user's files are at stake the manager loses and overwrites nothing:
// - Properties never rename onto another file: when a file already exists at the new path
//   (other than the dictionary's own), the edit is dropped with "Dictionary with the same
//   name already exists." and the dictionary keeps its file, header and row.
// - When the rename fails, the dictionary is attached again under its old path with the
//   edited properties, so it stays listed.
// - A chosen file whose path does not fit a record (255 characters) is not attached: a
//   cut path would name another file.
//
// Layout: skin template 109; menu bar 202 and context menu 205 of the interface-language
// module, its confirmation 116; tool bar 402 with the skin's pictures 521 and 524.
//
// Threads: user-interface thread, inside its modal loop.

#include "appcore/pictures/SkinPicture.h"
#include "appcore/settings/AppSettings.h"
#include "controls/bars/BitToolBar.h"
#include "controls/checklist/CheckListCtrl.h"
#include "controls/messages/PlainTaps.h"
#include "dialogs/userdict/UserDictEntryPaths.h"
#include "dictengine/engine/DictEngine.h"
#include "platform/afx/AfxDialog.h"
#include "platform/afx/AfxGdi.h"
#include "resources/lang/LangBase.h"

#include <memory>
#include <vector>

// Written by the delete confirmation on OK (its check box "Delete the dictionary from the
// device"), read by Delete; keeps its last value between runs.
extern BOOL deleteFileToo;

class CUserDictManagerDlg : public CDialog {
    DECLARE_DYNAMIC(CUserDictManagerDlg)
    DECLARE_MESSAGE_MAP()
    DECLARE_PLAIN_TAPS()
public:
    explicit CUserDictManagerDlg(CWnd* parent = nullptr);
    ~CUserDictManagerDlg() override;

    void SetContext(CDictEngine* engine, std::vector<UserDictEntry>* records, LangBase* strings);
    void SetSettings(CAppSettings* s) { settings = s; }

    // The skin module and scale, copied in by the caller.
    CSkinPicture picture;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSize(UINT type, int cx, int cy);
    void OnContextMenu(CWnd* w, CPoint point);
    LRESULT OnUserDictChecked(WPARAM, LPARAM);
    LRESULT OnToolBarHold(WPARAM x, LPARAM y);
    LRESULT OnToolBarRelease(WPARAM, LPARAM);
    void OnAddDictionary();
    void OnCreateDictionary();
    void OnDictionaryProperties();
    void OnDictionaryWords();
    void OnDeleteDictionary();

private:
    void CreateMenuBar();
    void RefreshList();
    void UpdateCommandState();
    void SelectRow(int row);
    int SelectedRow() const;
    bool IsDefaultRow(int row) const;
    // Saves the row's dictionary and takes it out of the engine and the records; the file
    // is deleted on the way when deleteFile is set. FALSE, and nothing removed, when the
    // save failed and the file stays (the user has been told).
    BOOL RemoveDictionary(int row, bool deleteFile);
    // Attaches path as the last source with the properties, saves and merges it and
    // appends its record; FALSE when the file cannot be attached.
    BOOL AttachWithInfo(const std::u16string& path, const UserDictInfo& info);
    void Message(UINT textId);

    CDictEngine* engine = nullptr;
    CAppSettings* settings = nullptr;
    std::vector<UserDictEntry>* records = nullptr;
    CCommandBar menuBar;
    HMENU dictionaryMenu = nullptr;
    CBitToolBar toolBar;
    CImageList images;
    CImageList disabledImages;
    BOOL skipNextContextMenu = FALSE;
    std::unique_ptr<CFont> labelFont;
    const UINT screenFactor;
    CCheckListCtrl list;
    LangBase* strings = nullptr;
};
