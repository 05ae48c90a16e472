#pragma once
// The private messages between the skinned controls and the windows that own them.

#include "platform/user/WinUser.h"

constexpr UINT WM_APP_ARTICLE_DBLTAP = 0x402; // the article view: double tap on the selected word
constexpr UINT WM_APP_SKINSCROLL = 0x404;     // a skinned scroll bar moved: wParam code, lParam by pen
constexpr UINT WM_APP_ARTICLE_TAP = 0x405;    // the article view: a pen-down on the article
constexpr UINT WM_APP_PEN_DOWN = 0x40c;       // wParam key flags, lParam the address of the pen position
constexpr UINT WM_APP_PEN_MOVE = 0x410;       // wParam key flags, lParam the address of the pen position
constexpr UINT WM_APP_USER_ACTIVITY = 0x419;  // any pen-down on a control
