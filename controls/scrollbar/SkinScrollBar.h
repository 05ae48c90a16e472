#pragma once
// The skinned vertical scroll bar of the article view, the word list and the drop-down
// lists: a static control that paints itself from four skin bitmaps (arrows, thumb,
// track) of the framework's resource module, handles the pen itself (arrow presses with
// auto-repeat, paging while the pen is held on the track, thumb dragging) and reports
// every change of its position to its parent with WM_APP_SKINSCROLL. The owner places it
// 15 pixels times the screen factor wide and tells it that factor (SetScale): the arrows
// and the thumb are drawn at their pictures' size times it, the track over the whole bar.
//
// Invariants: min <= pos <= max after every scroll, and max >= 1.
// Threads: user-interface thread only; the repeat runs on the bar's window timers
// (1 repeat every 100 ms, 2 the first delay of 150 ms, 3 the held thumb, 50 ms).

#include "platform/afx/AfxControls.h"

class CSkinScrollBar : public CStatic {
    DECLARE_MESSAGE_MAP()
public:
    CSkinScrollBar();
    ~CSkinScrollBar() override;

    // Creates the bar as a child of owner, 15 pixels wide at owner's right edge; the
    // owner then places it. The third argument is not used.
    BOOL Create(DWORD style, CWnd* owner, CWnd* unused, UINT id);
    void SetPos(int position) { pos = position; }
    int GetPos() const { return pos; }
    void SetRange(int minimum, int maximum);
    void GetRange(int& minimum, int& maximum) const;
    void SetPage(int n) { page = n; }
    void SetRangeSlack(int n) { slack = n; }
    void SetScale(int factor) { scale = factor < 1 ? 1 : factor; }
    int GetLastDelta() const { return lastDelta; }
    BOOL WasScrolledForward() const { return scrolledForward; }
    BOOL WasScrolledBack() const { return scrolledBack; }
    void Scroll(UINT code, int newPos);
    void LineUp() { Scroll(SB_LINEUP, 0); }
    void LineDown() { Scroll(SB_LINEDOWN, 0); }
    // Kills timer id; timer 1 also ends every hold and shows the normal thumb.
    virtual void KillTimers(UINT_PTR id);

    // Timer ids and their periods.
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT kRepeatMs = 100;
    static constexpr UINT_PTR kDelayTimer = 2;
    static constexpr UINT kDelayMs = 150;
    static constexpr UINT_PTR kThumbTimer = 3;
    static constexpr UINT kThumbMs = 50;

    // The fields, in their declared order.
    UINT upPicture;
    UINT thumbPicture;
    UINT downPicture;
    UINT trackPicture;
    int upBottom = 0;
    int downTop = 0;
    int thumbTop = 0;
    int thumbBottom = 0;
    POINT pressPoint{};
    CWnd* owner = nullptr;
    int pos = 0;
    int min = 0;
    int max = 1;
    int slack = 0;
    int page = 10;
    BOOL dragging = FALSE;
    BOOL holdLineUp = FALSE;
    BOOL holdLineDown = FALSE;
    BOOL holdPageUp = FALSE;
    BOOL holdPageDown = FALSE;
    BOOL fromPenMove = FALSE;
    BOOL scrolledForward = FALSE;
    BOOL scrolledBack = FALSE;
    BOOL penDown = FALSE;
    int lastDelta = 0;
    RECT oldThumbRect{};
    RECT thumbRect{};
    BOOL byPen = FALSE;
    int scale = 1; // the screen factor the pictures are drawn at

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    LRESULT OnPenMove(WPARAM flags, LPARAM point);

private:
    // Nothing to scroll: the page covers the range.
    bool NothingToScroll() const { return page > max + slack; }
    bool WithinWidth(CPoint clientPoint) const;
    void ShowNormalPictures();
    void InvalidateStrip(int top, int bottom);
    void CheckInDebug() const;
};
