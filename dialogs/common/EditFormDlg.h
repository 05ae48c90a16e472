#pragma once
// The base of the editing dialogs (new dictionary, word editor, translation editor): a
// full-screen form of text fields whose rows the dialog places from its client rectangle,
// with the framework's command bar holding an "Edit" menu, a skinned tool bar of the five
// field commands (and the dialog's own), the context menu of the fields, the label of a
// held tool-bar button (control 903), the form scroll bar and help.
//
// What every such form shares:
// - the command states are recomputed before every pen and key message, after each
//   command, after a size change and before a context menu opens (UpdateCommandState);
// - the fields' values reach the dialog's members when WM_CANCELMODE arrives and again when
//   OK ends the dialog (ReadBack), so that a caller reading the members after IDOK always
//   sees the final contents of the fields;
// - every size change scrolls the form back to the top and lays it out again.
//
// Threads: user-interface thread, inside the dialog's modal loop.

#include "appcore/pictures/SkinPicture.h"
#include "appcore/settings/AppSettings.h"
#include "controls/bars/BitToolBar.h"
#include "controls/messages/PlainTaps.h"
#include "controls/small/SmallControls.h"
#include "dialogs/common/DialogBars.h"
#include "dialogs/common/FieldCommands.h"
#include "dialogs/common/FormScroll.h"
#include "dialogs/common/HeldButtonLabel.h"
#include "dictengine/engine/DictEngine.h"
#include "platform/afx/AfxDialog.h"
#include "platform/afx/AfxGdi.h"
#include "resources/lang/LangBase.h"

#include <memory>
#include <string>
#include <vector>

constexpr UINT ID_CANCEL_CMD = 307;
constexpr int IDC_BUTTON_LABEL = 903;

class CEditFormDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
    DECLARE_PLAIN_TAPS()
public:
    CEditFormDlg(UINT templateId, CWnd* parent);
    ~CEditFormDlg() override;

    void SetContext(CDictEngine* e, LangBase* s, CAppSettings* a)
    {
        engine = e;
        strings = s;
        settings = a;
    }

    // The skin module and scale, copied in by the caller.
    CSkinPicture skinPicture;

protected:
    // Places the rows at the form scroll bar's position.
    virtual void LayoutControls() = 0;
    virtual void UpdateCommandState() = 0;
    // Copies the controls into the members.
    virtual void ReadBack() = 0;
    // The form's height; the scroll bar's page at a client height.
    int FormHeight() const { return 250 * static_cast<int>(factor) + 14 * squareOffset; }
    virtual int ScrollPage(int clientHeight) const;
    // The tool-bar buttons' ranges and their items in the "Edit" menu.
    virtual std::vector<HeldButtonSpan> ButtonSpans() const;
    // Runs a command chosen in a field's context menu.
    virtual void RunContextCommand(UINT command);
    // The context menu for a request on window w (the dialog loads and tracks it).
    virtual UINT ContextMenuFor(CWnd* w) const;

    // The command bar with menuId of the interface-language module; editMenu is the pop-up of
    // its first button.
    void CreateMenuBar(UINT menuId);
    // The tool bar and its images; FALSE when the bar or a picture is missing.
    BOOL CreateToolBar(const ToolBarPictures& pictures);
    // side1Font and side2Font from the model's font with the faces of text fonts 0 and 1.
    void MakeSideFonts(CWnd& model);
    CFont* SideFont(int side) const { return side == 1 ? side1Font.get() : side2Font.get(); }
    // The source side of the engine's current direction (1 or 2) and the other one.
    int SourceSide() const { return engine != nullptr && !engine->IsDirection1() ? 2 : 1; }
    int TargetSide() const { return SourceSide() == 1 ? 2 : 1; }
    // Applies the field-command states; paste needs pasteAllowed besides clipboard text.
    void ApplyFieldCommandStates(BOOL pasteAllowed);
    // Places control id at (x, y, w, h), hidden while it moves.
    void PlaceControl(int id, int x, int y, int w, int h);
    // A message box over the dialog: an interface string with an interface caption.
    void ShowMessage(UINT textId, UINT captionId);
    std::u16string String(UINT id) const;
    // The area above the command bar that the form lays out in.
    RECT FormRect() { return DialogFormRect(this, menuBar); }
    // Fits the form scroll bar to the area and lays the form out (after every size change
    // and once the bars exist).
    void Relayout();
    // Hides, moves and shows the tool bar along the bottom, over the whole width given.
    void PlaceToolBar(int width, int clientHeight);

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    LRESULT OnCancelModeMessage(WPARAM, LPARAM);
    LRESULT OnHelpMessage(WPARAM, LPARAM);
    LRESULT OnToolBarHold(WPARAM x, LPARAM y);
    LRESULT OnToolBarRelease(WPARAM, LPARAM);
    void OnContextMenu(CWnd* w, CPoint point);
    void OnCopy();
    void OnPaste();
    void OnCut();
    void OnClear();
    void OnSelectAll();
    void OnCancelCommand();

    CDictEngine* engine = nullptr;
    LangBase* strings = nullptr;
    CAppSettings* settings = nullptr;
    CBitToolBar toolBar;
    CImageList images;
    CImageList disabledImages;
    CCommandBar menuBar;
    HMENU editMenu = nullptr;
    HMENU popupMenu = nullptr; // the context menu while it is open
    BOOL skipContextMenu = FALSE;
    CScrollBarEx formScrollBar;
    FormScroll form;
    const UINT factor;
    const int squareOffset;
    FieldCommands fields;
    std::unique_ptr<CFont> side1Font;
    std::unique_ptr<CFont> side2Font;
};
