#pragma once
// The history window: the words looked up in one direction, most looked-up first with
// their counts, the switch between the two directions, deletion of the checked, the tapped
// or all words, and the hand-over of checked or all words to the flash-card program.
//
// Edits change the settings' history at once; they reach the registry only when the user
// leaves the window or switches the direction, and then only after the question "Are you
// sure you want to save the history?" when the history differs from the copy taken at
// opening or at the last switch; NO puts that copy back. OK returns the settings and the
// engine to the direction they had when the window opened.
//
// Invariant (checked in the Debug build after every command): the settings' history holds
// its fixed number of slots.
//
// Layout: skin template 119; menu bar 208, pop-up menu 209 and confirmation 120 of the
// interface-language module; tool bar 405 with the skin's pictures 532 and 533.
//
// Threads: user-interface thread, inside its modal loop.

#include "appcore/pictures/SkinPicture.h"
#include "appcore/related/RelatedSoftware.h"
#include "appcore/settings/AppSettings.h"
#include "controls/bars/BitToolBar.h"
#include "controls/checklist/CheckListWH.h"
#include "controls/messages/ControlMessages.h"
#include "controls/small/SmallControls.h"
#include "dialogs/links/SiblingHandOver.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxDialog.h"
#include "resources/lang/LangBase.h"
#include "resources/skin/SkinBase.h"

class CHistoryDlg : public CDialog {
    DECLARE_DYNAMIC(CHistoryDlg)
    DECLARE_MESSAGE_MAP()
public:
    explicit CHistoryDlg(CWnd* parent = nullptr);
    ~CHistoryDlg() override;

    // Takes the undo copy of the settings' history and rates.
    void SetContext(LangBase* strings, CAppSettings* settings, SkinBase* skin, const CSkinPicture& picture,
                    CDictEngine* engine, RelatedSoftware* related, HWND requestWindow);
    // The module with the application's own resources (the offer page's picture).
    void SetAppModule(HMODULE module) { appModule = module; }

    // Whether the settings' history differs from the undo copy, pair by pair.
    BOOL HistoryChanged() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }

    void OnSize(UINT type, int cx, int cy);
    void OnDirectionChanged();
    LRESULT OnToolBarHold(WPARAM x, LPARAM y);
    LRESULT OnToolBarRelease(WPARAM, LPARAM);
    LRESULT OnChecksChanged(WPARAM count, LPARAM);
    void OnAddSelectedToMemorix();
    void OnAddAllToMemorix();
    void OnDeleteSelected();
    void OnDeleteAll();
    void OnContextMenu(CWnd* window, CPoint point);

private:
    SiblingContext Siblings() const;
    void ConfirmAndSave();
    void TakeUndoCopy();
    void ChecksChanged() { SendMessage(WM_APP_CHECKS_CHANGED, list.GetCheckedCount(), 0); }
    void CheckInDebug() const;

    HWND requestWindow = nullptr;
    RelatedSoftware* related = nullptr;
    CDictEngine* engine = nullptr;
    CSkinPicture picture;
    CAppSettings* settings = nullptr;
    CCommandBar menuBar;
    CBitToolBar toolBar;
    LangBase* strings = nullptr;
    SkinBase* skin = nullptr;
    HMODULE appModule = nullptr;
    DWORD directionAtOpening = 1;
    BYTE engineDirection1AtOpening = 1;
    DWORD nothingChecked = 1;
    CImageList disabledImages;
    std::vector<HistoryPair> savedHistory;
    HistoryRates savedRates;
    CImageList normalImages;
    HFONT labelFont = nullptr;
    UINT screenFactor = 1;
    CCheckListWH list;
    CComboBoxPropert directionCombo;
    HMENU historyMenu = nullptr;
    BOOL skipNextContextMenu = FALSE;
};
