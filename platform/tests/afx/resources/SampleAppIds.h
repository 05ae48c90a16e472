// Ids of the framework tests' sample application and their dialog templates.
#pragma once

#define IDD_SAMPLE_MAIN 100
#define IDD_SAMPLE_INNER 101
#define IDS_GREETING 200
#define IDC_WORD 1001
#define IDC_LIST 1002
#define IDC_INNER 1004
#define IDC_WORKER 1005
#define IDC_LANGUAGE 1006
#define IDC_MODE_A 1010
#define IDC_MODE_B 1011
#define IDC_STATUS 1020
#define IDC_INNER_TEXT 1030
