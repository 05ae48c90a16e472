#pragma once
// Scrolling a control's list of rows of one height (list box, list view) by the first row
// in view: the window's vertical scroll bar that shows it, the first rows WM_VSCROLL and a
// row to bring into view ask for, and the bounds the first row keeps to.
//
// Threading: plain arithmetic, and the scroll bar of the caller's own window.

#include "platform/user/Controls.h"

#include <optional>

// The first row a list shows with `count` rows, `rows` of them in view: at most the one
// that puts the last row at the bottom, at least 0.
int ClampTopRow(int top, int count, int rows);

// The first row after WM_VSCROLL's line, page and thumb codes (the code in LOWORD(wParam),
// a thumb's position in HIWORD), `top` and `rows` being the first row and the rows in view
// now. Nothing for the other codes.
std::optional<int> ScrolledTop(WPARAM wParam, int top, int rows);

// The first row that brings row `index` into view: `top` when it is in view already, else
// the one that shows it at the top (above) or at the bottom (below).
int TopShowingRow(int index, int top, int rows);

// Shows the rows on the window's vertical scroll bar, when it has one (WS_VSCROLL):
// the range is the rows, the page the rows in view, the position the first row.
void ShowRowsOnScrollBar(HWND hwnd, int count, int rows, int top);
