#pragma once
// The add/edit-words dialog: the words of one user dictionary in the current direction
// (each with its transcription) above the article of the selected one, as the main window
// draws it. New and Edit run the word editor fixed to this dictionary, Delete removes the
// selected headword at once, Change direction switches the engine's direction and refills
// the list. Every change reaches the dictionary's file at once.
//
// While it is open the engine's current source is this dictionary (a dictionary that was
// not merged is merged for the while; its record's flag stays, and the main dialog's
// re-merge after the manager makes the engine follow the flag again). OK puts the
// direction back to the one at opening. An edited word is deleted and stored again; when
// the new entry cannot be stored, the old one is stored back, so an edit never loses the
// word.
//
// Layout: skin template 113; menu bar 212 and context menu 206 of the interface-language
// module; tool bar 404 with the skin's pictures 522 and 525.
//
// Threads: user-interface thread, inside its modal loop.

#include "appcore/pictures/SkinPicture.h"
#include "appcore/settings/AppSettings.h"
#include "controls/article/Article.h"
#include "controls/bars/BitToolBar.h"
#include "controls/bitedit/BitEdit.h"
#include "controls/messages/PlainTaps.h"
#include "controls/small/SmallControls.h"
#include "dialogs/userdict/TranslationRecords.h"
#include "dictengine/engine/DictEngine.h"
#include "platform/afx/AfxDialog.h"
#include "platform/afx/AfxGdi.h"
#include "resources/lang/LangBase.h"

#include <memory>

class CAddWordsDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
    DECLARE_PLAIN_TAPS()
public:
    explicit CAddWordsDlg(CWnd* parent = nullptr);
    ~CAddWordsDlg() override;

    void SetContext(LONG source, CDictEngine* engine, LangBase* strings, CAppSettings* settings);

    // The skin module and scale, copied in by the caller.
    CSkinPicture picture;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnWordSelChanged();
    void OnContextMenu(CWnd* w, CPoint point);
    LRESULT OnToolBarHold(WPARAM x, LPARAM y);
    LRESULT OnToolBarRelease(WPARAM, LPARAM);
    LRESULT OnHelpMessage(WPARAM, LPARAM);
    void OnChangeDirection();
    void OnNewWord();
    void OnEditWord();
    void OnDeleteWord();

private:
    struct EntrySnapshot {
        std::u16string word;
        std::u16string transcription;
        std::u16string comment;
        std::vector<TranslationRecord> translations;
        HeadwordGenderMap headwordGenders;
    };

    void CreateMenuBar();
    void SetCaptionName();
    void ApplyFonts();
    void FillWordList();
    void ShowSelectedArticle();
    void UpdateCommandState();
    void DeleteSelectedWord(bool refill);
    EntrySnapshot SnapshotOfSelected(int row);
    void SelectRowBeginningWith(const std::u16string& word);
    int SourceSide() const { return engine->IsDirection1() ? 1 : 2; }
    int TargetSide() const { return engine->IsDirection1() ? 2 : 1; }
    std::u16string String(UINT id) const;

    CDictEngine* engine = nullptr;
    CListBox wordList;          // 855
    CBitEdit articleView;       // 824
    CStaticEx dictionaryCaption;  // 857
    CStaticEx translationCaption; // 859
    LONG source = 0;
    LONG savedSource = 0;
    CCommandBar menuBar;
    HMENU wordsMenu = nullptr;
    CBitToolBar toolBar;
    CImageList images;
    CImageList disabledImages;
    LangBase* strings = nullptr;
    BOOL skipNextContextMenu = FALSE;
    BOOL openedInDirection1 = TRUE;
    CAppSettings* settings = nullptr;
    CArticle article;
    const UINT screenFactor;
    const int offset320;
    std::unique_ptr<CFont> sideFont1;
    std::unique_ptr<CFont> sideFont2;
};
