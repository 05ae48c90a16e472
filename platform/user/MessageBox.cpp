// MessageBox: a dialog made in code on the calling thread, laid out in pixels at the
// screen's scale: a title band, the icon, the text wrapped to the box's width and the
// buttons of the type centred below, the whole centred on the screen above every other
// window. It runs in the modal loop of dialogs, so it answers the pen and the dialog
// manager's keys.

#include "platform/user/DialogInternal.h"

#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kTextId = 0xFFFF;

struct Box {
    std::u16string text;
    std::u16string caption;
    UINT type = MB_OK;
    std::vector<int> buttons;
    int escapeAnswer = 0; // 0: Escape does nothing
};

std::vector<int> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

const WCHAR* LabelOf(int id)
{
    switch (id) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDYES: return u"Yes";
    case IDNO: return u"No";
    case IDRETRY: return u"Retry";
    default: return u"";
    }
}

int EscapeAnswerOf(const std::vector<int>& buttons)
{
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    if (buttons.size() == 1)
        return buttons[0];
    return IDNO;
}

struct Metrics {
    int s, margin, title, icon, buttonHeight, buttonWidth, gap;
};

Metrics MetricsNow()
{
    int s = ControlScale();
    return Metrics{s, 8 * s, 20 * s, 24 * s, 22 * s, 56 * s, 6 * s};
}

bool HasIcon(UINT type) { return (type & MB_ICONMASK) != 0; }

// Places the box and its items; the box's height follows from the wrapped text.
void LayOut(HWND dialog, const Box& box)
{
    Metrics m = MetricsNow();
    RECT screen = GetScreenLayout().screen;
    int width = std::min(static_cast<int>(screen.right) - 2 * m.margin, 224 * m.s);
    int textLeft = m.margin + (HasIcon(box.type) ? m.icon + m.margin : 0);
    int textWidth = width - textLeft - m.margin;
    HWND text = GetDlgItem(dialog, kTextId);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    RECT measure{0, 0, textWidth, 0};
    DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &measure, DT_WORDBREAK | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    int textHeight = std::max(static_cast<int>(measure.bottom), 1);
    int body = std::max(textHeight, HasIcon(box.type) ? m.icon : 0);
    int top = m.title + m.margin;
    MoveWindow(text, textLeft, top + (body - textHeight) / 2, textWidth, textHeight, FALSE);
    int buttonsTop = top + body + m.margin;
    int count = static_cast<int>(box.buttons.size());
    int row = count * m.buttonWidth + (count - 1) * m.gap;
    int x = (width - row) / 2;
    for (int id : box.buttons) {
        MoveWindow(GetDlgItem(dialog, id), x, buttonsTop, m.buttonWidth, m.buttonHeight, FALSE);
        x += m.buttonWidth + m.gap;
    }
    int height = buttonsTop + m.buttonHeight + m.margin + 2;
    width += 2;
    SetWindowPos(dialog, HWND_TOPMOST, (screen.right - width) / 2, (screen.bottom - height) / 2, width, height,
                 SWP_NOACTIVATE);
}

COLORREF IconColour(UINT icon)
{
    switch (icon) {
    case MB_ICONHAND: return RGB(0xC0, 0x20, 0x20);
    case MB_ICONEXCLAMATION: return RGB(0xF0, 0xC0, 0x00);
    default: return RGB(0x20, 0x50, 0xC0);
    }
}

const WCHAR* IconGlyph(UINT icon)
{
    switch (icon) {
    case MB_ICONHAND: return u"\u00D7";
    case MB_ICONQUESTION: return u"?";
    case MB_ICONEXCLAMATION: return u"!";
    default: return u"i";
    }
}

void Paint(HWND dialog, const Box& box)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    if (dc == nullptr) {
        EndPaint(dialog, &ps);
        return;
    }
    Metrics m = MetricsNow();
    RECT c;
    GetClientRect(dialog, &c);
    RECT band{0, 0, c.right, m.title};
    FillRect(dc, &band, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetBkMode(dc, TRANSPARENT);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, bold);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT title = band;
    title.left += m.margin;
    DrawTextW(dc, box.caption.c_str(), static_cast<int>(box.caption.size()), &title,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    UINT icon = box.type & MB_ICONMASK;
    if (icon != 0) {
        RECT text;
        GetWindowRect(GetDlgItem(dialog, kTextId), &text);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&text), 2);
        int top = std::min(static_cast<int>(text.top), m.title + m.margin);
        RECT r{m.margin, top, m.margin + m.icon, top + m.icon};
        HBRUSH fill = CreateSolidBrush(IconColour(icon));
        FillRect(dc, &r, fill);
        DeleteObject(fill);
        lf.lfHeight = -(m.icon * 3 / 4);
        HFONT glyph = CreateFontIndirectW(&lf);
        SelectObject(dc, glyph);
        SetTextColor(dc, icon == MB_ICONEXCLAMATION ? RGB(0, 0, 0) : RGB(0xFF, 0xFF, 0xFF));
        DrawTextW(dc, IconGlyph(icon), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        SelectObject(dc, bold);
        DeleteObject(glyph);
    }
    SelectObject(dc, old);
    DeleteObject(bold);
    EndPaint(dialog, &ps);
}

INT_PTR MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<Box*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        LayOut(dialog, *box);
        UINT def = (box->type & MB_DEFMASK) >> 8;
        int id = box->buttons[std::min<size_t>(def, box->buttons.size() - 1)];
        SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(id), 0);
        SetFocus(GetDlgItem(dialog, id));
        return FALSE;
    }
    case WM_PAINT:
        if (box == nullptr)
            return FALSE;
        Paint(dialog, *box);
        return TRUE;
    case WM_COMMAND: {
        if (box == nullptr)
            return FALSE;
        int id = LOWORD(wParam);
        if (id == IDCANCEL && lParam == 0) {
            // Escape (or closing) answers as the type says.
            if (box->escapeAnswer != 0)
                EndDialog(dialog, box->escapeAnswer);
            return TRUE;
        }
        if (std::find(box->buttons.begin(), box->buttons.end(), id) != box->buttons.end())
            EndDialog(dialog, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

DialogTemplate BoxTemplate(const Box& box)
{
    DialogTemplate d;
    d.style = WS_POPUP | WS_BORDER | DS_SETFONT | DS_MODALFRAME;
    d.exStyle = WS_EX_TOPMOST;
    d.windowClass.kind = TemplateNameOrOrdinal::Kind::Name;
    d.windowClass.name = kMessageBoxClass;
    d.title = box.caption;
    d.hasFont = true;
    d.pointSize = 8;
    d.faceName = u"MS Shell Dlg";
    DialogItemTemplate text;
    text.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    text.id = static_cast<DWORD>(kTextId);
    text.windowClass.kind = TemplateNameOrOrdinal::Kind::Ordinal;
    text.windowClass.ordinal = kDialogClassStatic;
    text.text.kind = TemplateNameOrOrdinal::Kind::Name;
    text.text.name = box.text;
    d.items.push_back(text);
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        DialogItemTemplate b;
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | BS_PUSHBUTTON;
        b.id = static_cast<DWORD>(box.buttons[i]);
        b.windowClass.kind = TemplateNameOrOrdinal::Kind::Ordinal;
        b.windowClass.ordinal = kDialogClassButton;
        b.text.kind = TemplateNameOrOrdinal::Kind::Name;
        b.text.name = LabelOf(box.buttons[i]);
        d.items.push_back(b);
    }
    return d;
}

} // namespace

LRESULT MessageBoxClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProcW(hwnd, message, wParam, lParam);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    Box box;
    box.text = text != nullptr ? text : u"";
    box.caption = caption != nullptr ? caption : u"Error";
    box.type = type;
    box.buttons = ButtonsOf(type);
    box.escapeAnswer = EscapeAnswerOf(box.buttons);
    DialogTemplate d = BoxTemplate(box);
    INT_PTR r = RunModalDialog(nullptr, d, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&box), MSGF_MESSAGEBOX);
    return r < 0 ? 0 : static_cast<int>(r);
}
