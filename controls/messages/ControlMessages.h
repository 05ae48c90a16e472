#pragma once
// The private messages between the skinned controls and the windows that own them.

#include "platform/user/WinUser.h"

constexpr UINT WM_APP_ARTICLE_DBLTAP = 0x402; // the article view: double tap on the selected word
constexpr UINT WM_APP_SKINSCROLL = 0x404;     // a skinned scroll bar moved: wParam code, lParam by pen
constexpr UINT WM_APP_ARTICLE_TAP = 0x405;    // the article view: a pen-down on the article
constexpr UINT WM_APP_PEN_DOWN = 0x40c;       // wParam key flags, lParam the address of the pen position
constexpr UINT WM_APP_PEN_MOVE = 0x410;       // wParam key flags, lParam the address of the pen position
// The search button was pressed (the owner starts the search of the typed word).
constexpr UINT WM_APP_BUTTON_DOWN = 0x411;
// The pen went down on the divider's progress bar (the owner starts dragging it).
constexpr UINT WM_APP_PROGRESS_DOWN = 0x413;
// The user touched a control (the owner restarts its idle timing): any pen-down on a control.
constexpr UINT WM_APP_USER_ACTIVITY = 0x419;
// The selection of a dictionary combo box changed.
constexpr UINT WM_APP_DICTCOMBO_CHANGE = 0x41F;
// A tool-bar button's command ran after the pen was lifted.
constexpr UINT WM_APP_TOOLBAR_CLICKED = 0x421;
// The pen has been held on the tool bar for the long-press time; wParam x, lParam y of
// the press point in the tool bar.
constexpr UINT WM_APP_TOOLBAR_HOLD = 0x422;
// The pen left the tool bar, before the button's command runs.
constexpr UINT WM_APP_TOOLBAR_RELEASE = 0x423;
// A drop-down list: a row was tapped (the owner combo takes the word of its current row).
constexpr UINT WM_APP_LIST_TAP = 0x403;
// The word list sends it too, for every pen-down and pen drag on its rows.
// A text entry's text, caret or selection may have changed; wParam the key or 0.
constexpr UINT WM_APP_EDIT_CHANGED = 0x40A;
// A drop-down list: a row was chosen (the similar-words list).
constexpr UINT WM_APP_LIST_CHOOSE = 0x417;
// A drop-down list: Left or Right was pressed; wParam the key.
constexpr UINT WM_APP_LIST_KEY = 0x41D;
// The word entry lost the focus (to its owner combo), or the focus left the combo's windows
// (to the combo's parent).
constexpr UINT WM_APP_CTRL_KILLFOCUS = 0x408;
// A key that reached the word entry's display, passed to its real edit; wParam the key.
constexpr UINT WM_APP_EDIT_KEYDOWN = 0x409;
// A double tap selected the whole text of the word entry.
constexpr UINT WM_APP_EDIT_SELECTALL = 0x40B;
// The word entry's text changed, or Enter was reported; wParam the key or 0.
constexpr UINT WM_APP_ENTRY_CHANGED = 0x40E;
// Up or Down in the word entry stepped through the recent words; wParam the new index.
constexpr UINT WM_APP_LIST_STEP = 0x41C;
// A word tapped in the word-entry combo's list was put into the entry.
constexpr UINT WM_APP_ENTRY_PICKED = 0x41E;
// The pen left the word-entry combo's arrow; wParam 1 when the list is open, else 0.
constexpr UINT WM_APP_DROPDOWN = 0x420;
// A row of the user-dictionary check list was tapped (its check may have changed).
constexpr UINT WM_APP_USERDICT_CHECKED = 0x407;
// A row of the history check list was tapped; wParam the number of checked rows.
constexpr UINT WM_APP_CHECKS_CHANGED = 0x426;
// The focus left the similar-words combo and its list.
constexpr UINT WM_APP_COMBO_KILLFOCUS = 0x418;
