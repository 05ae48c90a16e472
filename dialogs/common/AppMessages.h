#pragma once
// The private messages between the dialogs, the word grabber and the main window.

#include "platform/kernel/BaseTypes.h"

// Posted by the word grabber: take the clipboard's text and look it up (wParam 0, lParam 0).
constexpr UINT WM_APP_ACTIVATE_LOOKUP = 0x13;
// Sent by the options' third page: a new interface language (to the options dialog with the
// list's index, then to the main window with 0).
constexpr UINT WM_APP_UI_LANGUAGE_CHANGED = 0x406;
// The same for a new colour scheme.
constexpr UINT WM_APP_SKIN_CHANGED = 0x412;
// Sent by the options dialog to its parent when it is destroyed (0, 0).
constexpr UINT WM_APP_OPTIONS_CLOSED = 0x416;
