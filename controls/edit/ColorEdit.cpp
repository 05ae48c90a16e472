// The word entry's display: its creation with the real edit, the change reports, the pen
// selection with its edge timers, the caret blink and the double-buffered paint.

#include "controls/edit/ColorEdit.h"

#include "controls/messages/ControlMessages.h"
#include "controls/paint/PaintBuffer.h"
#include "platform/afx/AfxApp.h"
#include "platform/gdi/Rects.h"
#include "platform/shell/InputMethod.h"
#include "platform/shell/InputPanel.h"

#include <cassert>

IMPLEMENT_DYNAMIC(CColorEdit, CEdit)

BEGIN_MESSAGE_MAP(CColorEdit, CEdit)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
    ON_MESSAGE(WM_APP_EDIT_CHANGED, OnEditChanged)
    ON_MESSAGE(WM_APP_ENTRY_CHANGED, OnEntryChanged)
    ON_MESSAGE(WM_APP_LIST_STEP, OnListStep)
END_MESSAGE_MAP()

namespace {

// The full width of a character in the selected font: the sum of its three ABC widths.
int CharWidth(HDC dc, WCHAR ch)
{
    ABC abc{};
    if (!GetCharABCWidthsW(dc, ch, ch, &abc))
        return 0;
    return abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
}

int TextWidth(HDC dc, const CString& text, int first, int count)
{
    int width = 0;
    for (int i = first; i < first + count && i < text.GetLength(); ++i)
        width += CharWidth(dc, text[i]);
    return width;
}

// The skin bitmap of the id stretched over the rectangle.
void StretchSkinBitmap(HDC dest, UINT id, const RECT& r)
{
    HBITMAP picture = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    if (picture == nullptr)
        return;
    BITMAP info{};
    if (GetObjectW(picture, sizeof(info), &info)) {
        HDC scratch = CreateCompatibleDC(dest);
        HGDIOBJ old = SelectObject(scratch, picture);
        StretchBlt(dest, r.left, r.top, r.right - r.left, r.bottom - r.top, scratch, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
        SelectObject(scratch, old);
        DeleteDC(scratch);
    }
    DeleteObject(picture);
}

} // namespace

CColorEdit::CColorEdit()
{
    whiteBrush.CreateSolidBrush(0xFFFFFF);
    selectionBrush.CreateSolidBrush(kEntryColour);
}

CColorEdit::~CColorEdit() = default;

void CColorEdit::RefreshFactor()
{
    if (settings != nullptr)
        screenFactor = static_cast<int>(settings->scale);
}

HFONT CColorEdit::EntryFont() const
{
    if (settings == nullptr)
        return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return settings->direct_save ? settings->inputFont : settings->listFont;
}

void CColorEdit::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, wParam, lParam);
}

BOOL CColorEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT realId)
{
    // Both windows are children of the dialog, placed in its co-ordinates.
    style |= WS_CHILD;
    if (!realEdit.Create(style, rect, parent, realId))
        return FALSE;
    realWnd = realEdit.m_hWnd;
    if (!CEdit::Create(style, rect, parent, id))
        return FALSE;
    realEdit.SetOwnerWnd(m_hWnd);
    realEdit.ShowWindow(SW_SHOW);
    ::SetWindowPos(realWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    realEdit.SetLimitText(kTextLimit);
    SetLimitText(kTextLimit);
    // The display's first resize came before it had its object: the real edit is placed now.
    PlaceRealEdit();
    return TRUE;
}

void CColorEdit::SetText(LPCWSTR value)
{
    selStart = 0;
    selEnd = 0;
    SetWindowText(value);
    text = value;
    // The real edit's own change report finds the text it already has: nothing is sent.
    realEdit.SetWindowText(value);
    changed = 1;
    const int length = realEdit.GetWindowTextLength();
    realEdit.SetSel(length, length);
    realEdit.SendMessage(EM_SCROLLCARET);
    caret = std::min(realEdit.GetCaretPos(), text.GetLength());
    Invalidate(FALSE);
}

void CColorEdit::HideSip()
{
    sipShown = FALSE;
    SipShowIM(SIPF_OFF);
}

void CColorEdit::ChangeReport(WPARAM key)
{
    const CString old = text;
    realEdit.GetWindowText(text);
    if (text != old)
        changed = 1;
    realEdit.GetSel(selStart, selEnd);
    caret = std::min(selStart, text.GetLength());
    Invalidate(FALSE);
    if (changed != 0 || key == VK_RETURN) {
        changed = 0;
        SendToParent(WM_APP_ENTRY_CHANGED, key, 0);
    }
    CheckInDebug();
}

LRESULT CColorEdit::OnEditChanged(WPARAM key, LPARAM)
{
    ChangeReport(key);
    return 0;
}

LRESULT CColorEdit::OnEntryChanged(WPARAM, LPARAM)
{
    ChangeReport(0);
    return 0;
}

LRESULT CColorEdit::OnListStep(WPARAM index, LPARAM)
{
    if (ownerWnd != nullptr)
        ::SendMessageW(ownerWnd, WM_APP_LIST_STEP, index, 0);
    return 0;
}

void CColorEdit::OnKillFocusReflect()
{
    if (ownerWnd != nullptr)
        ::SendMessageW(ownerWnd, WM_APP_CTRL_KILLFOCUS, 0, 0);
}

int CColorEdit::CharFromPoint(int x)
{
    realEdit.SetFocus();
    RefreshFactor();
    const int f = screenFactor;
    int position = firstVisible;
    if (text.IsEmpty())
        return position;
    RECT client{};
    GetClientRect(&client);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, EntryFont());
    int left = client.left + 5 * f;
    const int rightLimit = client.right - 9 * f;
    // A tap inside a character gives the position after it.
    while (position < text.GetLength() && x > left && left <= rightLimit) {
        left += CharWidth(dc, text[position]);
        ++position;
    }
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return position;
}

void CColorEdit::SelectionUpdate(int p)
{
    if (p > anchor) {
        selEnd = p;
    } else {
        if (selEnd == -1)
            selEnd = selStart;
        selStart = p;
        // A one-character selection collapses when the pen comes back to the anchor.
        if (p == anchor && selEnd - p == 1)
            selEnd = p;
    }
    caret = std::min(p, text.GetLength());
    realEdit.SetSel(selStart, selEnd);
    realEdit.SendMessage(EM_SCROLLCARET);
}

void CColorEdit::RunTimer(UINT_PTR id, bool run)
{
    DWORD& running = id == kExtendLeftTimer ? extendLeftRunning : extendRightRunning;
    if (run && running == 0) {
        SetTimer(id, kExtendMs);
        running = 1;
    } else if (!run && running != 0) {
        KillTimer(id);
        running = 0;
    }
}

void CColorEdit::OnLButtonDown(UINT, CPoint point)
{
    SendToParent(WM_APP_USER_ACTIVITY);
    SetCapture();
    if (selectAllPending != 0) {
        selectAllPending = 0;
    } else {
        selEnd = -1;
        selStart = anchor = CharFromPoint(point.x);
    }
    Invalidate(FALSE);
}

void CColorEdit::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (flags == MK_LBUTTON && selectAllPending == 0) {
        RefreshFactor();
        const int f = screenFactor;
        RECT client{};
        GetClientRect(&client);
        RunTimer(kExtendLeftTimer, point.x < client.left + 5 * f);
        RunTimer(kExtendRightTimer, point.x > client.right - 8 * f);
        const int p = CharFromPoint(point.x);
        const int oldStart = selStart;
        const int oldEnd = selEnd;
        const int oldCaret = caret;
        SelectionUpdate(p);
        if (selStart == selEnd || selStart != oldStart || selEnd != oldEnd || caret != oldCaret)
            ChangeReport(0);
    }
    POINT p = point;
    SendToParent(WM_APP_PEN_MOVE, flags, reinterpret_cast<LPARAM>(&p));
}

void CColorEdit::OnLButtonUp(UINT, CPoint point)
{
    ReleaseCapture();
    RunTimer(kExtendLeftTimer, false);
    RunTimer(kExtendRightTimer, false);
    if (selectAllPending != 0) {
        selectAllPending = 0;
    } else {
        SelectionUpdate(CharFromPoint(point.x));
        ChangeReport(0);
    }
    sipShown = TRUE;
    SipShowIM(SIPF_ON);
}

void CColorEdit::OnLButtonDblClk(UINT, CPoint)
{
    realEdit.SendMessage(WM_APP_EDIT_SELECTALL);
    selectAllPending = 1;
    Invalidate(FALSE);
    SendToParent(WM_APP_EDIT_SELECTALL);
}

void CColorEdit::OnTimer(UINT_PTR id)
{
    const int length = text.GetLength();
    switch (id) {
    case kBlinkTimer:
        InvalidateRect(&caretRect, TRUE);
        blinkTick = 1;
        break;
    case kExtendLeftTimer:
        if (firstVisible == 0) {
            RunTimer(kExtendLeftTimer, false);
        } else {
            int s = 0;
            int e = 0;
            realEdit.GetSel(s, e);
            --s;
            --selStart;
            caret = std::max(0, std::min(s, length));
            realEdit.SetSel(s, e);
            realEdit.SendMessage(EM_SCROLLCARET);
            Invalidate(FALSE);
        }
        break;
    case kExtendRightTimer: {
        int s = 0;
        int e = 0;
        realEdit.GetSel(s, e);
        if (e < length) {
            ++e;
            ++selEnd;
            caret = std::min(e, length);
            realEdit.SetSel(s, e);
            realEdit.SendMessage(EM_SCROLLCARET);
            Invalidate(FALSE);
        } else {
            RunTimer(kExtendRightTimer, false);
        }
        break;
    }
    default: break;
    }
    Default();
}

void CColorEdit::OnKeyDown(UINT key, UINT, UINT)
{
    realEdit.SetFocus();
    SendToParent(WM_APP_USER_ACTIVITY);
    realEdit.SendMessage(WM_APP_EDIT_KEYDOWN, key);
}

void CColorEdit::OnKeyUp(UINT, UINT, UINT) {}

void CColorEdit::OnSetFocus(CWnd*)
{
    Default();
    const int length = realEdit.GetWindowTextLength();
    realEdit.SetSel(length, length);
    realEdit.SendMessage(EM_SCROLLCARET);
    Invalidate(FALSE);
}

void CColorEdit::OnSize(UINT, int, int)
{
    Default();
    PlaceRealEdit();
}

void CColorEdit::PlaceRealEdit()
{
    RefreshFactor();
    const int f = screenFactor;
    if (realEdit.m_hWnd == nullptr)
        return;
    // The real edit lies under the display, one factor inside it: the display's screen
    // rectangle less the task bar's height, as co-ordinates in the dialog.
    const bool square = settings != nullptr && settings->square320;
    const int above = (square ? 34 : 25) * f;
    const int below = (square ? 37 : 27) * f;
    RECT r{};
    GetWindowRect(&r);
    realEdit.MoveWindow(r.left + f, r.top - above, r.right - (r.left + f), (r.bottom - below) - (r.top - above));
}

BOOL CColorEdit::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorEdit::OnPaint()
{
    RefreshFactor();
    const int f = screenFactor;
    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const PaintBuffer memory(paint, width, height, PaintBuffer::Start::ScreenContent);
    if (memory == nullptr)
        return;
    SetBkMode(memory, TRANSPARENT);

    ownFontHeight = static_cast<int>(settings != nullptr ? settings->GetFontSize(0) : 12) * f;
    const std::u16string face = settings != nullptr ? settings->GetFontName(0) : std::u16string(u"Arial");
    if (backgroundPictureId != 0)
        StretchSkinBitmap(memory, backgroundPictureId, client);

    CString display = text;
    if (settings != nullptr && settings->tab1_check_3 == 1)
        display.MakeLower();
    const RECT area{client.left + 5 * f, client.top + 2 * f, client.right - 9 * f, client.bottom - 2 * f};
    FillRect(memory, &area, whiteBrush);

    // The own font is rebuilt at every paint; without it nothing of the text is drawn.
    ownFont.DeleteObject();
    LOGFONTW lf{};
    lf.lfHeight = ownFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    if (ownFont.CreateFontIndirect(&lf)) {
        SelectObject(memory, EntryFont());
        SetTextColor(memory, kEntryColour);

        // Scroll sideways so that the characters up to two before the caret fit.
        if (firstVisible < caret) {
            while (firstVisible < caret && TextWidth(memory, display, firstVisible, caret - firstVisible - 1) >
                                               area.right - area.left)
                ++firstVisible;
        } else {
            firstVisible = caret;
        }
        bool caretSet = false;
        RECT newCaret{};
        if (caret == firstVisible) {
            newCaret = RECT{area.left, client.top, area.left + f, area.bottom};
            caretSet = true;
        }
        // A text that ends in an empty pair of brackets after its only "(" shows without them.
        const int bracket = text.Find(u'(');
        if (bracket >= 0 && text.Mid(bracket) == u"()")
            display = text.Left(bracket);

        int x = area.left;
        int lastRight = area.left;
        const bool selection = selStart != selEnd && selStart >= 0 && selEnd >= 0;
        for (int i = firstVisible; i < display.GetLength() && lastRight <= area.right; ++i) {
            const WCHAR ch = display[i];
            RECT cell{x, area.top, x + CharWidth(memory, ch), area.bottom};
            const bool selected = selection && selStart <= i && i < selEnd;
            if (selected) {
                FillRect(memory, &cell, selectionBrush);
                SetTextColor(memory, 0xFFFFFF);
            }
            const WCHAR shown[3] = {ch, ch, 0};
            DrawTextW(memory, shown, ch == u'&' ? 2 : 1, &cell, 0);
            if (selected)
                SetTextColor(memory, kEntryColour);
            if (i == caret - 1 && !caretSet) {
                newCaret = RECT{cell.right - f, client.top, cell.right, area.bottom};
                caretSet = true;
            }
            x = cell.right;
            lastRight = cell.right;
        }
        if (!caretSet)
            newCaret = RECT{lastRight - f, client.top, lastRight, area.bottom};

        // The caret shows for one blink period out of two, from the first tick on.
        HWND focus = ::GetFocus();
        if (focus == m_hWnd || focus == realWnd) {
            caretRect = newCaret;
            if (blinkRunning == 0) {
                SetTimer(kBlinkTimer, kBlinkMs);
                blinkRunning = 1;
                caretShown = 0;
            }
            if (blinkTick != 0) {
                caretShown = caretShown != 0 ? 0 : 1;
                if (caretShown != 0)
                    FillRect(memory, &caretRect, selectionBrush);
                blinkTick = 0;
            }
        } else if (blinkRunning != 0) {
            KillTimer(kBlinkTimer);
            blinkRunning = 0;
        }
    }

    memory.CopyToScreen();
    CheckInDebug();
}

void CColorEdit::CheckInDebug() const
{
#ifndef NDEBUG
    assert(caret >= 0 && caret <= text.GetLength());
#endif
}
