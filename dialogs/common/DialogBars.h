#pragma once
// The menu bar and the tool bar of a dialog. The menu bar is the framework's command bar
// holding a menu-bar template of the interface-language module (the module is the
// framework's resource module only while the template is inserted). The tool bar is a
// CBitToolBar along the bottom, loaded from a tool-bar resource of the skin, with two image
// lists cut from the skin's JPEG strips of normal and disabled buttons (black transparent).
//
// Threads: user-interface thread.

#include "appcore/pictures/SkinPicture.h"
#include "controls/bars/BitToolBar.h"
#include "platform/afx/AfxControls.h"
#include "resources/lang/LangBase.h"

// Creates the command bar over the dialog and inserts menu menuId, with the standard
// adornments when asked; FALSE when the bar or the menu fails.
BOOL CreateDialogMenuBar(CWnd* dialog, CCommandBar& bar, UINT menuId, LangBase* strings, BOOL adornments);
// The dialog's client rectangle above its command bar: the area the dialog lays out.
RECT DialogFormRect(CWnd* dialog, const CCommandBar& bar);
// The pop-up menu of the bar's menu button at index; null when there is none.
HMENU MenuBarPopup(CCommandBar& bar, int index);
// The untitled first pop-up: deleted on systems older than major version 5, else its button
// (command id 0) disabled. The index of the first titled pop-up afterwards.
int SettleMenuBarPlaceholder(CCommandBar& bar, BOOL oldSystem);

struct ToolBarPictures {
    UINT toolBarId;
    UINT normalPicture;
    UINT disabledPicture;
    UINT stripWidth;  // of the strips at scale 1
    UINT stripHeight;
    UINT cell;        // the square button picture at scale 1
};

// Decodes both strips (24-bit, so that a low-resolution skin's strip can be enlarged to
// the cells) through copies of the dialog's skin context, creates the tool bar as
// a visible child and, only when the bar and both pictures exist, loads the bar from the
// skin and gives it the two image lists (cells of cell × imageScale). FALSE when the bar or
// a picture is missing: the bar then has no buttons.
BOOL CreateDialogToolBar(CWnd* dialog, CBitToolBar& bar, const CSkinPicture& context, const ToolBarPictures& p,
                         DWORD imageScale, CImageList& normal, CImageList& disabled);

// Enables or disables a command's tool-bar button and its items in the menus given (a null
// menu is skipped).
void SetCommandState(CToolBarCtrl* bar, UINT buttonId, UINT menuId, BOOL enabled, HMENU menu1, HMENU menu2 = nullptr);
