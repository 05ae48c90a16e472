#pragma once
// The label of a held tool-bar button: the text of the menu item at the same position as
// the button, shown in a small hidden edit above the tool bar while the pen stays down.
//
// Threads: user-interface thread.

#include "platform/user/WinUser.h"

#include <string>

// A button's horizontal range in the tool bar, in units of the screen factor, both ends
// included, and the position of its item in the menu.
struct HeldButtonSpan {
    int from;
    int to;
    int item;
};

// The item text for the press at x (at most maxChars - 1 characters); empty when x lies in
// no span.
std::u16string HeldButtonText(HMENU menu, const HeldButtonSpan* spans, int count, int x, UINT factor, int maxChars);
// Measures the text in the label's font, places the label at x - 10 × factor (kept on the
// screen), 35 × factor above the tool bar and 16 × factor high, and shows it on top; nothing
// for an empty text.
void ShowHeldButtonLabel(HWND label, HWND toolBar, const std::u16string& text, int x, UINT factor);
