#pragma once
// The context menus of the dialogs and the rule they share: a menu closed without a choice
// makes the next context-menu request show nothing (it only clears the flag), so that the
// press-and-hold that dismissed the menu does not open it again.
//
// Threads: user-interface thread.

#include "platform/afx/AfxWnd.h"
#include "resources/lang/LangBase.h"

#include <functional>

struct DialogPopupRequest {
    CWnd* owner;        // the dialog: the menu's owner
    CWnd* target;       // gets the focus before the menu opens (may be null)
    LangBase* strings;  // the interface-language module holding the menu
    UINT menuId;
    POINT point;        // screen coordinates
    BOOL* skipNext;     // the dialog's skip flag
    HMENU* openPopup;   // set to the pop-up while it is shown (may be null)
    std::function<void(HMENU popup)> prepare; // greys items before the menu opens
};

// The chosen command; 0 when nothing was shown or nothing chosen.
UINT TrackDialogPopup(const DialogPopupRequest& request);
