// The article view: double-buffered painting of the whole article, the scroll bar, taps
// and double taps.

#include "controls/bitedit/BitEdit.h"

#include "controls/messages/ControlMessages.h"
#include "controls/paint/PaintBuffer.h"
#include "platform/afx/AfxApp.h"
#include "platform/resources/ResourceTypes.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBitEdit, CEdit)

BEGIN_MESSAGE_MAP(CBitEdit, CEdit)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(WM_APP_SKINSCROLL, OnScroll)
END_MESSAGE_MAP()

CBitEdit::CBitEdit() = default;
CBitEdit::~CBitEdit() = default;

void CBitEdit::SetArticle(CArticle* a)
{
    article = a;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CBitEdit::ClearArticle()
{
    if (article != nullptr)
        article->Clear();
}

void CBitEdit::SetConciseMode(DWORD flag)
{
    conciseMode = flag;
    scrollBar.SetPos(0);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CBitEdit::ClearSelection()
{
    selectedWord.clear();
    scrollBar.SetPos(0);
    selectedRect = RECT{};
}

int CBitEdit::GetLineHeight() const
{
    if (settings == nullptr)
        return 12;
    return static_cast<int>(settings->GetFontSize(settings->direct_save ? 1 : 0)) * screenFactor;
}

void CBitEdit::OnPaint()
{
    if (settings != nullptr)
        screenFactor = static_cast<int>(settings->scale);
    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // The screen content first: it stays the background where no skin picture covers it.
    const PaintBuffer memory(paint, width, height, PaintBuffer::Start::ScreenContent);
    if (memory == nullptr)
        return;
    lineStep = GetLineHeight();

    if (backgroundPictureId != 0) {
        HBITMAP background = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(backgroundPictureId));
        BITMAP info{};
        if (background != nullptr && GetObjectW(background, sizeof(info), &info)) {
            HDC scratch = CreateCompatibleDC(paint);
            HGDIOBJ old = SelectObject(scratch, background);
            StretchBlt(memory, 0, 0, width, height, scratch, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            SelectObject(scratch, old);
            DeleteDC(scratch);
        }
        if (background != nullptr)
            DeleteObject(background);
    }

    SetBkMode(memory, TRANSPARENT);
    const int left = client.left + 5 * screenFactor;
    const int top = client.top + 5 * screenFactor;
    const int right = client.right - 23 * screenFactor;
    const int bottom = client.bottom - 5 * screenFactor;
    if (settings != nullptr)
        SelectObject(memory, settings->direct_save ? settings->listFont : settings->inputFont);
    SetTextColor(memory, 0);

    if (article != nullptr) {
        // Lines scrolled above the text area would show their lower halves in the top
        // margin: the article is drawn below the margin only.
        IntersectClipRect(memory, client.left, top, client.right, client.bottom);
        const int pos = scrollBar.GetPos();
        article->phrasesTitle = strings != nullptr ? std::u16string(strings->GetString(kPhrasesTitleId)) : u"";
        const BOOL showExplanation = settings != nullptr ? settings->tab1_check_5 : FALSE;
        article->Draw(memory, left, top, right, bottom, lineStep, pos + 1, tapPoint.x, tapPoint.y, selectedWord,
                      selectedRect, explanationsExpanded, totalHeight, conciseMode, phrasesExpanded, showExplanation);
        UpdateScrollBar(top, bottom);
    }

    HideCaret(m_hWnd);
    memory.CopyToScreen();
    // A tap is resolved by exactly one paint.
    tapPoint = POINT{0, 0};
}

void CBitEdit::UpdateScrollBar(int top, int bottom)
{
    if (scrollBar.m_hWnd == nullptr || lineStep <= 0)
        return;
    if (totalHeight > bottom)
        scrollBar.ShowWindow(SW_SHOW);
    else if (scrollBar.GetPos() == 0)
        scrollBar.ShowWindow(SW_HIDE);
    const int visible = (bottom - top) / lineStep;
    const int hidden = (totalHeight - top) / lineStep - visible;
    scrollBar.SetPage(std::min(hidden, visible));
    scrollBar.SetRange(0, hidden);
    scrollBar.InvalidateRect(nullptr, FALSE);
}

BOOL CBitEdit::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CBitEdit::OnSetCursor(WPARAM, LPARAM) { return TRUE; }

void CBitEdit::OnLButtonDown(UINT flags, CPoint point)
{
    tapPoint = point;
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
        POINT position = point;
        parent->SendMessage(WM_APP_PEN_DOWN, flags, reinterpret_cast<LPARAM>(&position));
        parent->SendMessage(WM_APP_ARTICLE_TAP, 0, 0);
    }
    Default();
    Invalidate(FALSE);
}

void CBitEdit::OnLButtonDblClk(UINT, CPoint point)
{
    const RECT& r = selectedRect;
    if (point.x > r.left && point.x < r.right && point.y > r.top && point.y < r.bottom) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_APP_ARTICLE_DBLTAP, 0, 0);
    }
    Invalidate(TRUE);
}

void CBitEdit::OnMouseMove(UINT flags, CPoint point)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_MOUSEMOVE, flags,
                            MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CBitEdit::OnSetFocus(CWnd*)
{
    Default();
    HideCaret(m_hWnd);
}

void CBitEdit::OnKeyDown(UINT, UINT, UINT) { Default(); }

void CBitEdit::OnKeyUp(UINT, UINT, UINT) {}

LRESULT CBitEdit::OnScroll(WPARAM, LPARAM)
{
    // The selected word's rectangle follows the scrolled text.
    const int d = scrollBar.GetLastDelta();
    selectedRect.top -= d * lineStep;
    selectedRect.bottom -= d * lineStep;
    Invalidate(TRUE);
    return 0;
}

void CBitEdit::OnSize(UINT type, int cx, int cy)
{
    if (settings != nullptr)
        screenFactor = static_cast<int>(settings->scale);
    if (scrollBar.m_hWnd == nullptr)
        scrollBar.Create(kScrollBarStyle, this, nullptr, kScrollBarId);
    // Called directly as well as for WM_SIZE, so the edit's own handling is called by name.
    CEdit::DefWindowProc(WM_SIZE, type, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
    RECT window{};
    GetWindowRect(&window);
    ScreenToClient(&window);
    scrollBar.SetScale(screenFactor);
    const int width = 15 * screenFactor;
    scrollBar.MoveWindow(window.right - width, 0, width, window.bottom);
    scrollBar.Invalidate(FALSE);
    scrollBar.UpdateWindow();
}
