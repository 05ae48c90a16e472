// The edit class (Controls.h says what it does). The text is kept by the control; the
// caret is the window system's caret, drawn by the control's own paint. A single-line
// edit scrolls sideways to keep the caret in view (without ES_AUTOHSCROLL it refuses text
// that would not fit); a multi-line edit wraps its text into lines at word boundaries and
// scrolls by lines.

#include "platform/user/Caret.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

#include "platform/kernel/LocalMemory.h"
#include "platform/shell/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kDefaultLimit = 30000;
// The caret blinks on the clock: shown for GetCaretBlinkTime, hidden as long, and shown at
// once whenever it moves.
constexpr UINT_PTR kCaretBlinkTimer = 0xFFE2;

struct Line {
    size_t start = 0;
    size_t length = 0; // without the line break
};

struct EditState {
    std::u16string text;
    size_t anchor = 0; // the fixed end of the selection
    size_t caret = 0;  // the moving end, where the caret is
    size_t limit = kDefaultLimit;
    int scrollX = 0;       // single line: pixels scrolled off to the left
    size_t firstLine = 0;  // multi-line: the top line shown
    HFONT font = nullptr;
    bool modified = false;
    bool dragging = false;
    bool blinkOff = false; // the caret's dark half of its blink
    std::vector<Line> lines; // multi-line layout, made by Layout
};

using State = ControlState<EditState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool Multi(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }
bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }

size_t SelStart(const EditState* s) { return std::min(s->anchor, s->caret); }
size_t SelEnd(const EditState* s) { return std::max(s->anchor, s->caret); }

int Padding() { return 2 * ControlScale(); }

RECT TextArea(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -Padding(), Multi(hwnd) ? -Padding() : 0);
    return r;
}

// Breaks the text into lines: at CR LF (or LF), and where a word would cross the right
// edge; a word longer than a line is cut where it crosses.
void Layout(HWND hwnd, EditState* s)
{
    s->lines.clear();
    if (!Multi(hwnd)) {
        s->lines.push_back(Line{0, s->text.size()});
        return;
    }
    FontMeasure m(s->font);
    RECT area = TextArea(hwnd);
    int width = std::max(1, static_cast<int>(area.right - area.left));
    const std::u16string& t = s->text;
    size_t i = 0;
    while (true) {
        size_t end = i;
        while (end < t.size() && t[end] != u'\r' && t[end] != u'\n')
            ++end;
        // One paragraph [i, end): wrap it.
        size_t start = i;
        while (true) {
            size_t fit = start;
            while (fit < end && m.Width(t.data() + start, fit - start + 1) <= width)
                ++fit;
            if (fit >= end) {
                s->lines.push_back(Line{start, end - start});
                break;
            }
            size_t brk = fit;
            while (brk > start && t[brk] != u' ')
                --brk;
            if (brk == start)
                brk = std::max(fit, start + 1);
            else
                ++brk; // the space stays at the end of its line
            s->lines.push_back(Line{start, brk - start});
            start = brk;
        }
        if (end >= t.size())
            break;
        i = end + (t[end] == u'\r' && end + 1 < t.size() && t[end + 1] == u'\n' ? 2 : 1);
        if (i >= t.size()) {
            s->lines.push_back(Line{i, 0});
            break;
        }
    }
}

size_t LineOf(const EditState* s, size_t pos)
{
    for (size_t i = s->lines.size(); i-- > 0;)
        if (s->lines[i].start <= pos)
            return i;
    return 0;
}

// Where a character position is drawn, in client co-ordinates (top-left of its cell).
POINT PosOf(HWND hwnd, const EditState* s, size_t pos)
{
    FontMeasure m(s->font);
    RECT area = TextArea(hwnd);
    int h = m.Height();
    if (!Multi(hwnd)) {
        int x = area.left - s->scrollX + m.Width(s->text.data(), pos);
        int full = m.Width(s->text.data(), s->text.size());
        DWORD style = Style(hwnd);
        bool right = (style & ES_RIGHT) != 0 || (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
        if (full < area.right - area.left) {
            if (right)
                x += (area.right - area.left) - full;
            else if ((style & ES_CENTER) != 0)
                x += ((area.right - area.left) - full) / 2;
        }
        int top = area.top + ((area.bottom - area.top) - h) / 2;
        return POINT{x, top};
    }
    size_t line = LineOf(s, pos);
    const Line& l = s->lines[line];
    int x = area.left + m.Width(s->text.data() + l.start, std::min(pos, l.start + l.length) - l.start);
    int y = area.top + (static_cast<int>(line) - static_cast<int>(s->firstLine)) * h;
    return POINT{x, y};
}

// The character position nearest a client point.
size_t CharFromPoint(HWND hwnd, const EditState* s, POINT p)
{
    FontMeasure m(s->font);
    size_t line = 0;
    if (Multi(hwnd)) {
        RECT area = TextArea(hwnd);
        int row = (p.y - area.top) / std::max(1, m.Height());
        long long l = static_cast<long long>(s->firstLine) + std::max(row, 0);
        line = static_cast<size_t>(std::min<long long>(l, static_cast<long long>(s->lines.size()) - 1));
    }
    const Line& l = s->lines[line];
    size_t best = l.start;
    int bestDistance = 1 << 30;
    for (size_t i = l.start; i <= l.start + l.length; ++i) {
        int d = std::abs(PosOf(hwnd, s, i).x - p.x);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Scrolls so that the caret is in view.
void ScrollToCaret(HWND hwnd, EditState* s)
{
    if (Multi(hwnd)) {
        FontMeasure m(s->font);
        RECT area = TextArea(hwnd);
        size_t rows = static_cast<size_t>(std::max(1, static_cast<int>((area.bottom - area.top) / std::max(1, m.Height()))));
        size_t line = LineOf(s, s->caret);
        if (line < s->firstLine)
            s->firstLine = line;
        else if (line >= s->firstLine + rows)
            s->firstLine = line - rows + 1;
        return;
    }
    RECT area = TextArea(hwnd);
    int x = PosOf(hwnd, s, s->caret).x;
    int margin = 4 * ControlScale();
    if (x < area.left)
        s->scrollX = std::max(0, s->scrollX - (area.left - x) - margin);
    else if (x > area.right - ControlScale())
        s->scrollX += x - (area.right - ControlScale()) + margin;
    FontMeasure m(s->font);
    int full = m.Width(s->text.data(), s->text.size());
    int maxScroll = std::max(0, full - static_cast<int>(area.right - area.left) + ControlScale());
    s->scrollX = std::min(s->scrollX, maxScroll);
}

void PlaceCaret(HWND hwnd, EditState* s)
{
    if (GetFocus() != hwnd)
        return;
    POINT p = PosOf(hwnd, s, s->caret);
    SetCaretPos(p.x, p.y);
    s->blinkOff = false;
    SetTimer(hwnd, kCaretBlinkTimer, GetCaretBlinkTime(), nullptr);
}

int VisibleLines(HWND hwnd, const EditState* s)
{
    RECT area = TextArea(hwnd);
    return std::max(1, static_cast<int>((area.bottom - area.top) / std::max(1, FontMeasure(s->font).Height())));
}

// A multi-line edit with WS_VSCROLL shows its lines on its scroll bar.
void UpdateScrollBar(HWND hwnd, const EditState* s)
{
    if (!Multi(hwnd) || (Style(hwnd) & WS_VSCROLL) == 0)
        return;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, static_cast<int>(s->lines.size()) - 1),
                  static_cast<UINT>(VisibleLines(hwnd, s)), static_cast<int>(s->firstLine), 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void Refresh(HWND hwnd, EditState* s)
{
    Layout(hwnd, s);
    ScrollToCaret(hwnd, s);
    PlaceCaret(hwnd, s);
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void SyncWindowText(HWND hwnd, const EditState* s)
{
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
}

void Changed(HWND hwnd, EditState* s)
{
    s->modified = true;
    SyncWindowText(hwnd, s);
    Refresh(hwnd, s);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

std::u16string Filtered(HWND hwnd, std::u16string text)
{
    DWORD style = Style(hwnd);
    if (!Multi(hwnd)) {
        // A single line keeps the text up to the first line break.
        size_t brk = text.find_first_of(u"\r\n");
        if (brk != std::u16string::npos)
            text.resize(brk);
    }
    for (char16_t& c : text) {
        if ((style & ES_UPPERCASE) != 0 && c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 0x20);
        if ((style & ES_LOWERCASE) != 0 && c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 0x20);
    }
    if ((style & ES_NUMBER) != 0)
        text.erase(std::remove_if(text.begin(), text.end(), [](char16_t c) { return c < u'0' || c > u'9'; }),
                   text.end());
    return text;
}

// Replaces the selection by text, as far as the limit lets it in (byUser: typing or
// pasting, which the limit and the width bound; EM_REPLACESEL is bounded by the limit).
bool ReplaceSelection(HWND hwnd, EditState* s, std::u16string text, bool notify)
{
    text = Filtered(hwnd, std::move(text));
    size_t a = SelStart(s), b = SelEnd(s);
    size_t room = s->limit > s->text.size() - (b - a) ? s->limit - (s->text.size() - (b - a)) : 0;
    bool truncated = text.size() > room;
    if (truncated)
        text.resize(room);
    std::u16string next = s->text.substr(0, a) + text + s->text.substr(b);
    if (!Multi(hwnd) && (Style(hwnd) & ES_AUTOHSCROLL) == 0) {
        FontMeasure m(s->font);
        RECT area = TextArea(hwnd);
        while (!text.empty() && m.Width(next.data(), next.size()) > area.right - area.left) {
            text.pop_back();
            next = s->text.substr(0, a) + text + s->text.substr(b);
            truncated = true;
        }
    }
    if (truncated)
        NotifyParent(hwnd, EN_MAXTEXT);
    if (text.empty() && a == b)
        return false;
    s->text = std::move(next);
    s->anchor = s->caret = a + text.size();
    if (notify)
        Changed(hwnd, s);
    return true;
}

void Select(HWND hwnd, EditState* s, size_t anchor, size_t caret)
{
    s->anchor = std::min(anchor, s->text.size());
    s->caret = std::min(caret, s->text.size());
    ScrollToCaret(hwnd, s);
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void CopySelection(HWND hwnd, const EditState* s)
{
    size_t a = SelStart(s), b = SelEnd(s);
    if (a == b || (Style(hwnd) & ES_PASSWORD) != 0 || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    size_t n = b - a;
    HLOCAL block = LocalAlloc(LPTR, (n + 1) * sizeof(WCHAR));
    if (block != nullptr) {
        std::memcpy(block, s->text.data() + a, n * sizeof(WCHAR));
        SetClipboardData(CF_UNICODETEXT, block);
    }
    CloseClipboard();
}

void Paste(HWND hwnd, EditState* s)
{
    if (ReadOnly(hwnd) || !OpenClipboard(hwnd))
        return;
    std::u16string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const auto* p = reinterpret_cast<const WCHAR*>(data);
        size_t max = LocalSize(reinterpret_cast<HLOCAL>(data)) / sizeof(WCHAR);
        size_t n = 0;
        while (n < max && p[n] != 0)
            ++n;
        text.assign(p, n);
    }
    CloseClipboard();
    ReplaceSelection(hwnd, s, text, true);
}

bool IsWordChar(char16_t c) { return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n'; }

void SelectWordAt(HWND hwnd, EditState* s, size_t pos)
{
    size_t a = pos, b = pos;
    while (a > 0 && IsWordChar(s->text[a - 1]))
        --a;
    while (b < s->text.size() && IsWordChar(s->text[b]))
        ++b;
    Select(hwnd, s, a, b);
}

void KeyDown(HWND hwnd, EditState* s, UINT key)
{
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    size_t caret = s->caret;
    size_t line = LineOf(s, caret);
    switch (key) {
    case VK_LEFT:
        if (!shift && s->anchor != s->caret)
            caret = SelStart(s);
        else if (caret > 0)
            caret -= (caret >= 2 && s->text[caret - 1] == u'\n' && s->text[caret - 2] == u'\r') ? 2 : 1;
        break;
    case VK_RIGHT:
        if (!shift && s->anchor != s->caret)
            caret = SelEnd(s);
        else if (caret < s->text.size())
            caret += (s->text[caret] == u'\r' && caret + 1 < s->text.size() && s->text[caret + 1] == u'\n') ? 2 : 1;
        break;
    case VK_HOME:
        caret = s->lines[line].start;
        break;
    case VK_END:
        caret = s->lines[line].start + s->lines[line].length;
        break;
    case VK_UP:
    case VK_DOWN: {
        if (!Multi(hwnd))
            return;
        if ((key == VK_UP && line == 0) || (key == VK_DOWN && line + 1 >= s->lines.size()))
            return;
        POINT p = PosOf(hwnd, s, caret);
        FontMeasure m(s->font);
        p.y += key == VK_UP ? -m.Height() : m.Height();
        if (p.y < TextArea(hwnd).top) {
            --s->firstLine;
            p.y += m.Height();
        }
        caret = CharFromPoint(hwnd, s, p);
        break;
    }
    case VK_DELETE:
        if (ReadOnly(hwnd))
            return;
        if (s->anchor == s->caret && s->caret < s->text.size())
            s->anchor = s->caret + 1;
        if (shift)
            CopySelection(hwnd, s);
        ReplaceSelection(hwnd, s, u"", true);
        return;
    default:
        return;
    }
    Select(hwnd, s, shift ? s->anchor : caret, caret);
}

void Char(HWND hwnd, EditState* s, WCHAR c)
{
    switch (c) {
    case 0x01: // Ctrl+A
        Select(hwnd, s, 0, s->text.size());
        return;
    case 0x03: // Ctrl+C
        CopySelection(hwnd, s);
        return;
    case 0x16: // Ctrl+V
        Paste(hwnd, s);
        return;
    case 0x18: // Ctrl+X
        if (ReadOnly(hwnd))
            return;
        CopySelection(hwnd, s);
        ReplaceSelection(hwnd, s, u"", true);
        return;
    case 0x08: // Backspace
        if (ReadOnly(hwnd))
            return;
        if (s->anchor == s->caret && s->caret > 0)
            s->anchor = s->caret - ((s->caret >= 2 && s->text[s->caret - 1] == u'\n' && s->text[s->caret - 2] == u'\r') ? 2 : 1);
        ReplaceSelection(hwnd, s, u"", true);
        return;
    case u'\r':
        if (Multi(hwnd) && !ReadOnly(hwnd))
            ReplaceSelection(hwnd, s, u"\r\n", true);
        return;
    default:
        if (c < 0x20 && c != u'\t')
            return;
        if (ReadOnly(hwnd) || (c == u'\t' && !Multi(hwnd)))
            return;
        ReplaceSelection(hwnd, s, std::u16string(1, c), true);
        return;
    }
}

void DrawRun(HDC dc, const EditState* s, size_t from, size_t to, int x, int y, int height, bool selected)
{
    if (from >= to)
        return;
    SIZE size{};
    GetTextExtentPoint32W(dc, s->text.data() + from, static_cast<int>(to - from), &size);
    if (selected) {
        RECT r{x, y, x + size.cx, y + height};
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    COLORREF old = SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(dc));
    TextOutW(dc, x, y, s->text.data() + from, static_cast<int>(to - from));
    SetTextColor(dc, old);
}

void Paint(HWND hwnd, EditState* s)
{
    bool readOnly = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
    ControlPaint p(hwnd, s->font, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    HDC dc = p.dc();
    if (dc == nullptr)
        return;
    FillRect(dc, &p.client(), p.brush());
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT area = TextArea(hwnd);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    FontMeasure m(s->font);
    int h = m.Height();
    bool showSel = GetFocus() == hwnd || (Style(hwnd) & ES_NOHIDESEL) != 0;
    size_t a = showSel ? SelStart(s) : 0, b = showSel ? SelEnd(s) : 0;
    for (size_t i = Multi(hwnd) ? s->firstLine : 0; i < s->lines.size(); ++i) {
        const Line& l = s->lines[i];
        POINT at = PosOf(hwnd, s, l.start);
        if (at.y >= area.bottom)
            break;
        size_t end = l.start + l.length;
        size_t sa = std::clamp(a, l.start, end), sb = std::clamp(b, l.start, end);
        int x = at.x;
        DrawRun(dc, s, l.start, sa, x, at.y, h, false);
        x = PosOf(hwnd, s, sa).x;
        DrawRun(dc, s, sa, sb, x, at.y, h, true);
        x = PosOf(hwnd, s, sb).x;
        DrawRun(dc, s, sb, end, x, at.y, h, false);
    }
    RECT caret;
    if (!s->blinkOff && GetCaretRectIfShown(hwnd, &caret))
        InvertRect(dc, &caret);
}

LRESULT GetSel(EditState* s, WPARAM wParam, LPARAM lParam)
{
    auto a = static_cast<DWORD>(SelStart(s)), b = static_cast<DWORD>(SelEnd(s));
    if (wParam != 0)
        *reinterpret_cast<DWORD*>(wParam) = a;
    if (lParam != 0)
        *reinterpret_cast<DWORD*>(lParam) = b;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(a, 0xFFFF)),
                                         static_cast<WORD>(std::min<DWORD>(b, 0xFFFF))));
}

LRESULT LineMessage(HWND hwnd, EditState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto line = static_cast<long long>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(s->lines.size());
    case EM_LINEINDEX:
        if (line < 0)
            line = static_cast<long long>(LineOf(s, s->caret));
        return line < static_cast<long long>(s->lines.size()) ? static_cast<LRESULT>(s->lines[line].start) : -1;
    case EM_LINEFROMCHAR: {
        size_t pos = static_cast<INT_PTR>(wParam) < 0 ? s->caret : std::min<size_t>(wParam, s->text.size());
        return static_cast<LRESULT>(LineOf(s, pos));
    }
    case EM_LINELENGTH: {
        size_t pos = static_cast<INT_PTR>(wParam) < 0 ? s->caret : std::min<size_t>(wParam, s->text.size());
        return static_cast<LRESULT>(s->lines[LineOf(s, pos)].length);
    }
    case EM_GETLINE: {
        if (line < 0 || line >= static_cast<long long>(s->lines.size()) || lParam == 0)
            return 0;
        auto* buffer = reinterpret_cast<WCHAR*>(lParam);
        size_t max = *reinterpret_cast<WORD*>(buffer);
        size_t n = std::min(max, s->lines[line].length);
        std::memcpy(buffer, s->text.data() + s->lines[line].start, n * sizeof(WCHAR));
        return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(Multi(hwnd) ? s->firstLine : 0);
    default:
        return 0;
    }
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditState* s = State::Of(hwnd);
    if (s == nullptr && message != WM_NCCREATE)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (PenTakenFromControl(hwnd, message, wParam, lParam, s != nullptr ? &s->dragging : nullptr))
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        s = State::Make(hwnd);
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
            size_t n = 0;
            while (cs->lpszName[n] != 0)
                ++n;
            s->text.assign(cs->lpszName, n);
        }
        Layout(hwnd, s);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_NCDESTROY:
        KillTimer(hwnd, kCaretBlinkTimer);
        State::Free(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE:
        Refresh(hwnd, s);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (Multi(hwnd) && (Style(hwnd) & ES_WANTRETURN) != 0 && msg != nullptr && msg->message == WM_KEYDOWN &&
            msg->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (GetFocus() == hwnd) {
            CreateCaret(hwnd, nullptr, ControlScale(), FontMeasure(s->font).Height());
            ShowCaret(hwnd);
        }
        Refresh(hwnd, s);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        size_t n = 0;
        while (text != nullptr && text[n] != 0)
            ++n;
        s->text = Filtered(hwnd, std::u16string(text != nullptr ? text : u"", n));
        s->anchor = s->caret = 0;
        s->scrollX = 0;
        s->firstLine = 0;
        s->modified = false;
        SyncWindowText(hwnd, s);
        Refresh(hwnd, s);
        NotifyParent(hwnd, EN_UPDATE);
        NotifyParent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0)
            return 0;
        size_t n = std::min<size_t>(wParam - 1, s->text.size());
        auto* out = reinterpret_cast<WCHAR*>(lParam);
        std::memcpy(out, s->text.data(), n * sizeof(WCHAR));
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(s->text.size());
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED:
        Refresh(hwnd, s);
        return 0;
    case WM_SETFOCUS:
        CreateCaret(hwnd, nullptr, ControlScale(), FontMeasure(s->font).Height());
        PlaceCaret(hwnd, s);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_TIMER:
        if (wParam != kCaretBlinkTimer)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        s->blinkOff = !s->blinkOff;
        if (RECT caret; GetCaretRectIfShown(hwnd, &caret))
            InvalidateRect(hwnd, &caret, FALSE);
        return 0;
    case WM_KILLFOCUS:
        s->dragging = false;
        KillTimer(hwnd, kCaretBlinkTimer);
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        size_t pos = CharFromPoint(hwnd, s, p);
        bool shift = (wParam & MK_SHIFT) != 0;
        Select(hwnd, s, shift ? s->anchor : pos, pos);
        s->dragging = true;
        SetCapture(hwnd);
        TapAndHoldPenDown(hwnd, lParam);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        SelectWordAt(hwnd, s, CharFromPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_MOUSEMOVE:
        if (s->dragging && (wParam & MK_LBUTTON) != 0)
            Select(hwnd, s, s->anchor, CharFromPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (s->dragging && message == WM_LBUTTONUP && GetCapture() == hwnd)
            ReleaseCapture();
        s->dragging = false;
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, s, static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        Char(hwnd, s, static_cast<WCHAR>(wParam));
        return 0;
    case WM_VSCROLL:
        if (Multi(hwnd)) {
            long long last = std::max<long long>(0, static_cast<long long>(s->lines.size()) - VisibleLines(hwnd, s));
            long long top = static_cast<long long>(s->firstLine);
            switch (LOWORD(wParam)) {
            case SB_LINEUP: --top; break;
            case SB_LINEDOWN: ++top; break;
            case SB_PAGEUP: top -= VisibleLines(hwnd, s); break;
            case SB_PAGEDOWN: top += VisibleLines(hwnd, s); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: top = static_cast<SHORT>(HIWORD(wParam)); break;
            case SB_TOP: top = 0; break;
            case SB_BOTTOM: top = last; break;
            default: return 0;
            }
            s->firstLine = static_cast<size_t>(std::clamp(top, 0LL, last));
            PlaceCaret(hwnd, s);
            UpdateScrollBar(hwnd, s);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_COPY:
        CopySelection(hwnd, s);
        return 0;
    case WM_CUT:
        if (!ReadOnly(hwnd)) {
            CopySelection(hwnd, s);
            ReplaceSelection(hwnd, s, u"", true);
        }
        return 0;
    case WM_PASTE:
        Paste(hwnd, s);
        return 0;
    case WM_CLEAR:
        if (!ReadOnly(hwnd))
            ReplaceSelection(hwnd, s, u"", true);
        return 0;
    case EM_GETSEL:
        return GetSel(s, wParam, lParam);
    case EM_SETSEL: {
        auto a = static_cast<INT_PTR>(wParam), b = static_cast<INT_PTR>(lParam);
        if (a < 0) {
            Select(hwnd, s, s->caret, s->caret); // removes the selection
            return 0;
        }
        size_t end = b < 0 ? s->text.size() : static_cast<size_t>(b);
        Select(hwnd, s, static_cast<size_t>(a), end);
        return 0;
    }
    case EM_REPLACESEL: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        size_t n = 0;
        while (text != nullptr && text[n] != 0)
            ++n;
        ReplaceSelection(hwnd, s, std::u16string(text != nullptr ? text : u"", n), true);
        return 0;
    }
    case EM_LIMITTEXT:
        s->limit = wParam == 0 ? 0x7FFFFFFE : static_cast<size_t>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(s->limit);
    case EM_SCROLLCARET:
        ScrollToCaret(hwnd, s);
        PlaceCaret(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_GETMODIFY:
        return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        DWORD style = Style(hwnd);
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_CHARFROMPOS: {
        size_t pos = CharFromPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(LineOf(s, pos))));
    }
    case EM_POSFROMCHAR: {
        POINT p = PosOf(hwnd, s, std::min<size_t>(wParam, s->text.size()));
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
        return LineMessage(hwnd, s, message, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
