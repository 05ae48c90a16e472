#pragma once
// Ids of the program's own resources: the About window's template, controls, pictures and
// texts, the splash picture and the offer page's pictures. Only directives stand here.

#define IDD_ABOUT 20113
#define IDC_ABOUT_LEGAL 20100
#define IDC_ABOUT_SUPPORT_LINK 20101
#define IDC_ABOUT_SUPPORT_TEXT 20102
#define IDC_ABOUT_TITLE 20103
#define IDC_ABOUT_LOGO 20104
#define IDC_ABOUT_LOGO_HIGH 20105
#define IDC_ABOUT_RELATED_LINK 20107
#define IDC_ABOUT_SITE_LINK 20108
#define IDC_ABOUT_PRODUCT_ID 20110
#define IDC_ABOUT_PRODUCT_ID_LABEL 20111
#define IDC_ABOUT_SIDE 20130
#define IDC_ABOUT_SIDE_HIGH 20131

#define IDB_ABOUT_LOGO 1001
#define IDB_ABOUT_SIDE 1002
#define IDB_ABOUT_LOGO_HIGH 1003
#define IDB_ABOUT_SIDE_HIGH 1004
#define IDB_ABOUT_MARKER 1005
#define IDB_ABOUT_MARKER_HIGH 1006
#define IDB_SPLASH 1011
#define IDB_OFFER 536
#define IDB_OFFER_HIGH 537

// The About window's texts: a base per interface language, and at it the word for
// version (+ 0), the related-products link (+ 3), the support sentence (+ 4), the legal
// notice (+ 5) and the product ID's label (+ 6).
#define IDS_ABOUT_ENGLISH 20200
#define IDS_ABOUT_GERMAN 20210
#define IDS_ABOUT_SPANISH 20220
#define IDS_ABOUT_FRENCH 20230
#define IDS_ABOUT_RUSSIAN 20240
#define IDS_ABOUT_DUTCH 20320
#define IDS_ABOUT_ITALIAN 20330
#define IDS_ABOUT_POLISH 20340
#define IDS_ABOUT_PORTUGUESE 20350
#define IDS_ABOUT_TURKISH 20360
