#pragma once
// Ids of the window-system tests' resources, read by their script and by the tests.

#define IDD_SAMPLE 100
#define IDD_INNER 101
#define IDD_WIDE 102
#define IDM_POPUP 200
#define IDC_LABEL 1001
#define IDC_NAME 1002
#define IDC_CHECK 1003
#define IDC_RADIO_A 1004
#define IDC_RADIO_B 1005
#define IDC_KIND 1006
#define IDC_WORDS 1007
#define IDC_GROUP 1008
#define IDC_INNER_BUTTON 1010
#define ID_POPUP_OPEN 301
#define ID_POPUP_SAVE 302
#define ID_POPUP_GREY 303
#define ID_POPUP_SUB_ONE 304
#define IDR_TOOLBAR 400
#define ID_TOOL_FIRST 601
#define ID_TOOL_SECOND 602
#define ID_TOOL_THIRD 603
