#pragma once
// The ids of the main window that the resource modules' headers do not define: its
// controls in template 101 of the skin, the buttons of tool bar 401, and the messages that
// other windows and programs send it. The menu commands (3xx) come from the
// interface-language module's header.

#include "dialogs/common/AppMessages.h"
#include "dialogs/common/EditFormDlg.h"   // IDC_BUTTON_LABEL, the held-button label
#include "dialogs/common/FieldCommands.h" // ID_TB_CLEAR, ID_TB_COPY, ID_TB_PASTE
#include "platform/kernel/BaseTypes.h"

// Controls of the main dialog's template.
constexpr UINT IDC_WORD_LIST = 820;
constexpr UINT IDC_ARTICLE = 822;
constexpr UINT IDC_WORD_ENTRY = 842;
constexpr UINT IDC_SEARCH_BUTTON = 843;
constexpr UINT IDC_DIVIDER = 844;
constexpr UINT IDC_STRIPE = 865;
constexpr UINT IDC_WORDLIST_SCROLLBAR = 879;
// The page of the word list's scroll bar, in rows.
constexpr int kWordListPage = 12;
constexpr UINT IDC_SIMILAR_WORDS = 901;

// Buttons of the main tool bar (the Say button's id, 601, is the speaker's ID_TB_SAY).
constexpr UINT ID_TB_SAY_HEADWORD = 602;
constexpr UINT ID_TB_CHANGE_DIRECTION = 604;
constexpr UINT ID_TB_RETURN = 608;
constexpr UINT ID_TB_SEARCH_MODE = 609;
constexpr UINT ID_TB_LIST_MODE3 = 610;
// The third list mode's menu command, in no shipped menu.
constexpr UINT ID_LIST_MODE3 = 322;
constexpr UINT ID_TB_MAIN_MODE = 611;
constexpr UINT ID_TB_CONCISE_ENTRY_MODE = 630;
// Appended to the "Menu" pop-up at run time by the search self-test.
constexpr UINT ID_SAVE_SEARCH_TEST_RESULTS = 352;
// The command bar's window id.
constexpr UINT IDC_COMMAND_BAR = 101;

// Messages to the main window from outside the dialog's own controls (those of the
// dialogs and the word grabber are in AppMessages.h).
constexpr UINT WM_APP_REQUEST = 0x401;             // the request window holds a new request text
constexpr UINT WM_APP_LIST_SCROLLTO = 0x41a;       // put the word list's page at a position (wParam)
constexpr UINT WM_APP_PASTE_IN_DIRECTION = 0x41b;  // a text to look up in a given direction
constexpr UINT WM_APP_RELATED_DONE = 0x631;        // a sibling program has read the exchange block
// The search worker to the dialog's thread: a result row (wParam the count so far, lParam
// the row's CString), and the end of the walk (wParam the count). Inside the process only.
constexpr UINT WM_APP_SEARCH_RESULT = 0x430;
constexpr UINT WM_APP_SEARCH_FINISHED = 0x431;

// The one data kind of WM_COPYDATA that the request window takes: a UTF-16 request text.
constexpr ULONG_PTR COPYDATA_REQUEST = 1;
