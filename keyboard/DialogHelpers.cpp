#include "keyboard/DialogHelpers.h"

#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/Dialogs.h"

#include <algorithm>

namespace {

// Up-down control alignment styles.
constexpr DWORD kUdsAlignRight = 0x0004;
constexpr DWORD kUdsAlignLeft = 0x0008;

constexpr COLORREF kHeaderColour = 0x9C0000;

bool SameClass(const WCHAR* a, const WCHAR* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        auto lower = [](WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c + 32) : c; };
        if (lower(*a) != lower(*b))
            return false;
    }
    return *a == *b;
}

DWORD MirroredStyle(const WCHAR* className, DWORD style)
{
    if (SameClass(className, u"static") || SameClass(className, u"TTSTATIC")) {
        if ((style & SS_CENTER) == 0)
            style ^= SS_RIGHT;
    } else if (SameClass(className, u"button") || SameClass(className, u"TTBUTTON")) {
        const bool left = (style & BS_LEFT) != 0;
        const bool right = (style & BS_RIGHT) != 0;
        if (!left && !right) {
            style |= BS_RIGHT;
        } else if (left != right) {
            style ^= BS_LEFT | BS_RIGHT;
        }
        style ^= BS_LEFTTEXT;
    } else if (SameClass(className, u"Edit") || SameClass(className, u"CAPEDIT")) {
        if ((style & ES_CENTER) == 0)
            style ^= ES_RIGHT;
    } else if (SameClass(className, u"msctls_updown32")) {
        const DWORD both = kUdsAlignRight | kUdsAlignLeft;
        if ((style & both) != 0 && (style & both) != both)
            style ^= both;
    }
    return style;
}

int AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM combo)
{
    SendMessageW(reinterpret_cast<HWND>(combo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    return 1;
}

} // namespace

BOOL PaintDialogHeader(const WCHAR* text, HWND dialog)
{
    const bool high = std::min(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480;
    const int s = high ? 2 : 1;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
    font.lfWeight = 700;
    HFONT bold = CreateFontIndirectW(&font);
    HGDIOBJ oldFont = SelectObject(dc, bold);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT strip{0, 0, 240 * s, 26 * s};
    DrawEdge(dc, &strip, EDGE_RAISED, BF_BOTTOM);
    const COLORREF oldColour = SetTextColor(dc, kHeaderColour);
    RECT box{8 * s, 0, 240 * s, 24 * s};
    DrawTextW(dc, text, -1, &box, DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    DeleteObject(bold);
    EndPaint(dialog, &ps);
    return TRUE;
}

void SetDialogTexts(HWND dialog, int dialogId, DWORD language, const DialogTextTable& table)
{
    for (size_t r = 0; r < table.count; ++r) {
        const DialogTextRow& row = table.rows[r];
        if (row.language != language)
            continue;
        for (size_t i = 0; i < row.count; ++i) {
            const DialogText& t = row.texts[i];
            if (t.controlId == dialogId)
                SetWindowTextW(dialog, t.text);
            else
                SetDlgItemTextW(dialog, t.controlId, t.text);
        }
        return;
    }
}

void MirrorDialogControls(HWND dialog)
{
    RECT client{};
    GetClientRect(dialog, &client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(child, nullptr, client.right - r.right, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        WCHAR className[64] = {};
        GetClassNameW(child, className, 64);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        const DWORD mirrored = MirroredStyle(className, style);
        if (mirrored != style)
            SetWindowLongW(child, GWL_STYLE, static_cast<LONG>(mirrored));
    }
}

void FillFontCombo(HDC dc, HWND combo)
{
    EnumFontsW(dc, nullptr, AddFace, reinterpret_cast<LPARAM>(combo));
}
