#include "platform/shell/StandardKeyboard.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rects.h"
#include "platform/user/ControlSupport.h"

#include <string_view>

namespace {

constexpr std::u16string_view kRows[] = {u"1234567890-=", u"qwertyuiop[]", u"asdfghjkl;'", u"zxcvbnm,./"};
constexpr int kRowCount = 5;   // the four character rows and the bottom row
constexpr int kColumns = 12;   // key widths per row

// The bottom row: backspace (3 widths), space (6), Enter (3).
struct BottomKey {
    int firstColumn;
    int columns;
    StandardKey key;
    const char16_t* label;
};
constexpr BottomKey kBottom[] = {
    {0, 3, {0, VK_BACK}, u"\u2190"},
    {3, 6, {u' ', 0}, u"space"},
    {9, 3, {0, VK_RETURN}, u"Enter"},
};

RECT Cell(const RECT& c, int row, int column, int columns)
{
    const int w = c.right - c.left;
    const int h = c.bottom - c.top;
    RECT r;
    r.left = c.left + w * column / kColumns;
    r.right = c.left + w * (column + columns) / kColumns;
    r.top = c.top + h * row / kRowCount;
    r.bottom = c.top + h * (row + 1) / kRowCount;
    return r;
}

void DrawKey(HDC dc, RECT r, const char16_t* label, int length)
{
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWTEXT));
    DrawTextW(dc, label, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

void PaintStandardKeyboard(HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    // The controls' face, on the screen's scale.
    HGDIOBJ oldFont = SelectObject(dc, DefaultControlFont());
    for (int row = 0; row < 4; ++row)
        for (size_t i = 0; i < kRows[row].size(); ++i)
            DrawKey(dc, Cell(client, row, static_cast<int>(i), 1), &kRows[row][i], 1);
    for (const BottomKey& k : kBottom)
        DrawKey(dc, Cell(client, 4, k.firstColumn, k.columns), k.label, -1);
    SelectObject(dc, oldFont);
}

bool StandardKeyAt(const RECT& client, POINT at, StandardKey& key)
{
    for (int row = 0; row < 4; ++row)
        for (size_t i = 0; i < kRows[row].size(); ++i) {
            const RECT cell = Cell(client, row, static_cast<int>(i), 1);
            if (PtInRect(&cell, at)) {
                key = StandardKey{kRows[row][i], 0};
                return true;
            }
        }
    for (const BottomKey& k : kBottom) {
        const RECT cell = Cell(client, 4, k.firstColumn, k.columns);
        if (PtInRect(&cell, at)) {
            key = k.key;
            return true;
        }
    }
    return false;
}
