#pragma once
// Resource ids of the keyboard libraries, shared by the resource scripts and the code.

#define IDD_KBD_OPTIONS 2520
#define IDC_KBD_DELAY 2000
#define IDC_KBD_RATE 2001
#define IDC_KBD_REPEAT 2002
#define IDC_KBD_DELAY_LABEL 2004
#define IDC_KBD_RATE_LABEL 2005
#define IDC_KBD_LONG 2006
#define IDC_KBD_SHORT 2007
#define IDC_KBD_SLOW 2008
#define IDC_KBD_FAST 2009
#define IDC_KBD_COLORED 2010
#define IDC_KBD_TITLE 2011
#define IDC_KBD_AUTOBIND 2012
#define IDC_KBD_FONT 2022
#define IDC_KBD_FONT_SIZE 2023
#define IDC_KBD_FONT_GROUP 2024

// SIP button images: narrow and wide, low and high resolution.
#define IDB_SIP_NARROW 2503
#define IDB_SIP_WIDE 2504
#define IDB_SIP_NARROW_HI 2911
#define IDB_SIP_WIDE_HI 2910

// The raised cap of a key in high resolution.
#define IDB_KEY_CAP 2869

// Function-key glyphs, low / high resolution.
#define IDB_BACKSPACE 2511
#define IDB_BACKSPACE_HI 2872
#define IDB_DELETE 2510
#define IDB_DELETE_HI 2883
#define IDB_TAB 2512
#define IDB_TAB_HI 2878
#define IDB_CAPS 2513
#define IDB_CAPS_HI 2873
#define IDB_SHIFT 51
#define IDB_SHIFT_HI 2879
#define IDB_RETURN 2526
#define IDB_RETURN_HI 2876
#define IDB_CTRL 2517
#define IDB_CTRL_HI 2874
#define IDB_ALT 2525
#define IDB_ALT_HI 2882
#define IDB_DOWN 2518
#define IDB_DOWN_HI 2875
#define IDB_UP 2519
#define IDB_UP_HI 2877
#define IDB_LEFT 2522
#define IDB_LEFT_HI 2881
#define IDB_RIGHT 2524
#define IDB_RIGHT_HI 2880
