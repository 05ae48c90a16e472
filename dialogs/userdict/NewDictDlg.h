#pragma once
// The new-dictionary dialog: the name, author, comment and "Editing not allowed" flag of a
// user dictionary, for a new one (empty fields) or for the properties of an existing one
// (the engine's current source while it runs). It edits the four values and checks the
// name; creating, renaming and saving the file is the manager's work.
//
// The name test on OK refuses an empty name (blanks only count as empty) and a name that is
// taken: its file path in the dictionaries' folder is a listed record's path, a file of that
// name exists there (in any letter case), or it is exactly the default dictionary's name.
// For properties the dictionary's present name (in any letter case) always passes.
//
// Layout: skin template 110; menu bar 203 and context menu 211 of the interface-language
// module; tool bar 403 with the skin's pictures 527 and 528.
//
// Threads: user-interface thread, inside its modal loop.

#include "controls/edit/EditNotDot.h"
#include "dialogs/common/EditFormDlg.h"
#include "dialogs/userdict/UserDictEntryPaths.h"

#include "controls/buttons/ButtonEx.h"

class CNewDictDlg : public CEditFormDlg {
    DECLARE_DYNAMIC(CNewDictDlg)
    DECLARE_MESSAGE_MAP()
public:
    explicit CNewDictDlg(CWnd* parent = nullptr);
    ~CNewDictDlg() override;

    void SetContext(CDictEngine* engine, LangBase* strings, CAppSettings* settings,
                    const std::vector<UserDictEntry>* records, BOOL newDictionary);
    // The dictionary whose properties are edited. The engine's current source is that
    // dictionary while the dialog runs, but the engine does not tell its current source,
    // so the caller names it too.
    void SetPropertiesSource(LONG source) { propertiesSource = source; }
    void SetName(const WCHAR* text) { name = text; }
    void SetAuthor(const WCHAR* text) { author = text; }
    void SetComment(const WCHAR* text) { comment = text; }
    void SetReadOnly(BOOL flag) { readOnly = flag ? 1 : 0; }

    void GetName(std::u16string& out) const { out = name; }
    void GetAuthor(std::u16string& out) const { out = author; }
    void GetComment(std::u16string& out) const { out = comment; }
    BOOL IsReadOnly() const { return readOnly != 0; }

    // The name test of OK, on the name as it stands.
    BOOL IsNameAcceptable() const;

    static constexpr int kNameLimit = 29;
    static constexpr int kAuthorLimit = 79;
    static constexpr int kCommentLimit = 511;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    int ScrollPage(int clientHeight) const override;
    void LayoutControls() override;
    void UpdateCommandState() override;
    void ReadBack() override;

private:
    const std::vector<UserDictEntry>* records = nullptr;
    BOOL newDictionary = TRUE;
    LONG propertiesSource = 0;
    std::u16string name;
    std::u16string author;
    std::u16string comment;
    DWORD readOnly = 0;
    CEditNotDot nameEdit;    // 846
    CEditNotDot authorEdit;  // 847
    CEditNotDot commentEdit; // 858
    CStaticEx nameLabel;
    CStaticEx authorLabel;
    CStaticEx commentLabel;
    CButtonEx readOnlyCheck; // 880
};
