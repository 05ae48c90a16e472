#pragma once
// Ids of the shell tests' menu bar template.

#define IDM_MENUBAR 300
#define ID_FILE_NEW 301
#define ID_FILE_CLOSE 302
#define ID_EDIT_COPY 311
#define ID_EDIT_PASTE 312
