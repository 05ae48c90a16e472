#pragma once
// Ids of the test module's resources, read by its script and by the tests. The script
// takes only the directives of a header, so C++ may stand here too.

#define IDR_MAIN_MENUBAR 201
#define IDR_USERDICTS_MENUBAR 202
#define IDD_OPTIONS_SEARCH 104
#define IDD_DELETE_DICTIONARY 116
#define IDD_PLAIN 150
#define IDR_MAIN_TOOLBAR 401
#define IDB_ENTRY_BACKGROUND 504
#define IDB_SCROLL_UP 513
#define IDR_SEARCH_BUTTON 502
#define IDR_INLINE_DATA 600
#define IDR_BY_LANGUAGE 601
#define IDR_ENGLISH_ONLY 602
#define IDR_BROKEN_MENU 603
#define ID_ABOUT 335
#define ID_EXIT 341
#define ID_MENUBAR_PLACEHOLDER 345

#define IDS_BASE 1000
#define IDS_WARNING (IDS_BASE + 34)
#define IDS_TOO_MANY 1033
#define IDS_JOINED 1035
#define IDS_QUOTES 1036
#define IDS_LONG 1040
#define IDS_EMPTY 1041
#define IDS_MISSING_IN_BLOCK 1042
#define IDS_RIGHT_ALIGN_MARK 1056
#define IDS_NARROW_HEX 1057
#define IDS_NARROW_HEX_TWO_DIGITS 1058
#define IDS_WIDE_HEX 1059
#define IDS_NARROW_OCTAL 1060
#define IDS_MISSING_BLOCK 1300

constexpr unsigned kTestLongStringLength = 300;
