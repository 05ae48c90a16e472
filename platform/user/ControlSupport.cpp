// What the standard controls share: the thread check of their state, the scale, fonts,
// notifications to the parent and the flat frame.

#include "platform/user/ControlSupport.h"

#include "platform/user/Screen.h"
#include "platform/user/WindowScrollBars.h"

#include "platform/kernel/Thread.h"

#include <cmath>
#include <map>
#include <mutex>

bool IsOnWindowThread(HWND hwnd)
{
    return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

int ControlScale()
{
    int s = GetScreenLayout().scale;
    return s > 0 ? s : 1;
}

HFONT DefaultControlFont()
{
    // The dialog face at 8 points on the screen's scale, one font per scale for the process.
    static std::mutex lock;
    static auto* fonts = new std::map<int, HFONT>;
    int scale = ControlScale();
    std::lock_guard<std::mutex> guard(lock);
    HFONT& f = (*fonts)[scale];
    if (f == nullptr) {
        LOGFONTW lf{};
        lf.lfHeight = -((8 * 96 * scale + 36) / 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        const char16_t face[] = u"MS Shell Dlg";
        for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i)
            lf.lfFaceName[i] = face[i];
        f = CreateFontIndirectW(&lf);
    }
    return f;
}

HFONT ControlFont(HFONT given) { return given != nullptr ? given : DefaultControlFont(); }

void NotifyParent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent == nullptr)
        return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParentOf(HWND control, NMHDR& header)
{
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    HWND parent = GetParent(control);
    return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

LRESULT NotifyParentCode(HWND control, UINT code)
{
    NMHDR header{nullptr, 0, code};
    return NotifyParentOf(control, header);
}

void NotifyParentScroll(HWND control, bool vertical, WORD code, int pos)
{
    HWND parent = GetParent(control);
    if (parent != nullptr)
        SendMessageW(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                     reinterpret_cast<LPARAM>(control));
}

bool PenTakenFromControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam, bool* pressing)
{
    if (HandleTapAndHold(control, message, wParam, lParam)) {
        if (pressing != nullptr)
            *pressing = false;
        return true;
    }
    return (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_MOUSEMOVE ||
            message == WM_LBUTTONUP) &&
           HandleScrollBarPen(control, message, wParam, lParam);
}

HBRUSH ControlColours(HWND control, HDC dc, UINT message)
{
    HWND parent = GetParent(control);
    LRESULT brush = 0;
    if (parent != nullptr)
        brush = SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    if (brush == 0)
        brush = DefWindowProcW(control, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    return reinterpret_cast<HBRUSH>(brush);
}

void DrawFlatFrame(HDC dc, const RECT& rect, int colourIndex)
{
    RECT r = rect;
    for (int i = 0; i < ControlScale(); ++i) {
        FrameRect(dc, &r, GetSysColorBrush(colourIndex));
        InflateRect(&r, -1, -1);
    }
}

std::u16string ControlText(HWND hwnd)
{
    int n = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    int got = GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

FontMeasure::FontMeasure(HFONT font) : dc_(CreateCompatibleDC(nullptr))
{
    old_ = SelectObject(dc_, ControlFont(font));
}

FontMeasure::~FontMeasure()
{
    SelectObject(dc_, old_);
    DeleteDC(dc_);
}

int FontMeasure::Width(const char16_t* text, size_t n) const
{
    SIZE size{};
    if (n > 0)
        GetTextExtentPoint32W(dc_, text, static_cast<int>(n), &size);
    return size.cx;
}

int FontMeasure::Height() const
{
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    return tm.tmHeight;
}

void PaintByOwner(HWND control, UINT controlType, UINT itemState)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(control, &ps);
    if (dc != nullptr) {
        DRAWITEMSTRUCT di{};
        di.CtlType = controlType;
        di.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = itemState;
        di.hwndItem = control;
        di.hDC = dc;
        GetClientRect(control, &di.rcItem);
        SendMessageW(GetParent(control), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    }
    EndPaint(control, &ps);
}

ControlPaint::ControlPaint(HWND hwnd, HFONT font, UINT colourMessage) : hwnd_(hwnd)
{
    BeginPaint(hwnd, &ps_);
    GetClientRect(hwnd, &client_);
    if (ps_.hdc == nullptr)
        return;
    oldFont_ = SelectObject(ps_.hdc, ControlFont(font));
    brush_ = ControlColours(hwnd, ps_.hdc, colourMessage);
    SetBkMode(ps_.hdc, TRANSPARENT);
}

ControlPaint::~ControlPaint()
{
    if (ps_.hdc != nullptr && oldFont_ != nullptr)
        SelectObject(ps_.hdc, oldFont_);
    EndPaint(hwnd_, &ps_);
}

namespace {

// A disc of the given radius around the centre of box, as one span of pixels per row.
void FillDisc(HDC dc, const RECT& box, double radius, HBRUSH brush)
{
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    for (int y = box.top; y < box.bottom; ++y) {
        const double dy = y + 0.5 - cy;
        if (dy * dy >= radius * radius)
            continue;
        const double half = std::sqrt(radius * radius - dy * dy);
        RECT row{static_cast<int>(std::lround(cx - half)), y, static_cast<int>(std::lround(cx + half)), y + 1};
        if (row.right > row.left)
            FillRect(dc, &row, brush);
    }
}

} // namespace

void DrawCheckBox(HDC dc, const RECT& box, bool checked, bool radio, bool pressed)
{
    int w = box.right - box.left;
    if (radio) {
        // A radio button is round: a ring in the frame colour, the dot when checked.
        const double r = w / 2.0;
        FillDisc(dc, box, r, GetSysColorBrush(COLOR_WINDOWFRAME));
        FillDisc(dc, box, r - ControlScale(), GetSysColorBrush(pressed ? COLOR_BTNFACE : COLOR_WINDOW));
        if (checked)
            FillDisc(dc, box, r / 2.5, GetSysColorBrush(COLOR_WINDOWTEXT));
        return;
    }
    FillRect(dc, &box, GetSysColorBrush(pressed ? COLOR_BTNFACE : COLOR_WINDOW));
    DrawFlatFrame(dc, box, COLOR_WINDOWFRAME);
    if (!checked)
        return;
    HPEN pen = CreatePen(PS_SOLID, 2 * ControlScale(), GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    POINT p[3] = {{box.left + w / 5, box.top + w / 2},
                  {box.left + w * 2 / 5, box.bottom - w / 4},
                  {box.right - w / 5, box.top + w / 5}};
    Polyline(dc, p, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
}
