#pragma once
// The drop-down list of the two skinned combos: a small owner-drawn list box, a child of
// the main dialog, that the owner combo fills with the rows it shows (never more) and
// places below or above itself. The combo keeps the position in its own items and uses
// the list's skinned scroll bar as the position control. The list paints itself
// double-buffered (white rows, the current row 0x993300 with white text) and reports
// taps, choices, keys, drags and scrolls to its owner combo.
//
// Two variants share the class: the word-entry combo's list (kWordEntryList) reports a
// tap and moves its current row under the pen; the similar-words combo's list
// (kSimilarWordsList) reports a choice (pen-up, selection change, Enter), may show words
// of the other direction in the other side's font, and paints and resizes only once it
// has settings.
//
// Sizes are pixels times the screen factor f, the settings' scale taken at every paint
// and resize.
//
// Invariants: after a resize the current row is -1 or below the page rows; the list box's
// own top index stays 0 (the owner copies in the rows it shows).
// Threads: user-interface thread only.

#include "appcore/settings/AppSettings.h"
#include "controls/scrollbar/SkinScrollBar.h"
#include "platform/afx/AfxControls.h"

class CDropListBox : public CListBox {
    DECLARE_DYNAMIC(CDropListBox)
    DECLARE_MESSAGE_MAP()
public:
    enum Variant {
        kWordEntryList,    // the word-entry combo's list
        kSimilarWordsList, // the similar-words combo's list
    };

    explicit CDropListBox(Variant v = kWordEntryList);
    ~CDropListBox() override;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetSettings(CAppSettings* s) { settings = s; }
    void SetOwnerWnd(HWND owner) { ownerWnd = owner; }
    void SetScrollBarId(UINT id) { scrollBarId = id; }
    void SetColors(COLORREF even, COLORREF odd)
    {
        evenColour = even;
        oddColour = odd;
    }
    void SetRowCount(int rows) { rowCount = rows; }
    void SetNotifyOnPenUp(DWORD flag) { notifyOnPenUp = flag; }
    void SetName(const CString& text) { name = text; }
    // The second variant: the rows are words of the other direction, in the other side's font.
    void SetOtherSide(DWORD flag) { otherSide = flag; }

    CSkinScrollBar* GetScrollBar() { return &scrollBar; }
    int GetFontHeight() const { return fontHeight; }
    // The height the combos give a row of this list at screen factor f: a table of font
    // sizes (the font height is its size times the factor), 4 more than the size elsewhere.
    int RowHeightAt(int f) const;

    // The current row, 0 when there is none.
    virtual int GetCurRow();
    // Current row = max(row, 0), repainted with erase; returns it.
    int SelectRow(int row);
    // A row >= 0 becomes the current row, a negative one makes it 0; no repaint.
    void SetCurRow(int row) { curRow = row >= 0 ? row : 0; }
    // The list box's select-string result from start; the current row becomes it, or 0.
    virtual int SelectString(int start, LPCWSTR text);
    virtual int SetFirstDrawnItem(int index);
    virtual int GetFirstDrawnItem() { return firstDrawn; }
    // out emptied, then the item's text when index >= 0 and the item exists.
    virtual void GetItemText(int index, CString& out);
    // The list box's get-text result; -1 for a negative index.
    virtual int GetText(int index, WCHAR* buffer);
    using CListBox::GetText;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // The colours of the rows.
    static constexpr COLORREF kEvenRowColour = 0xC6CFDE;
    static constexpr COLORREF kOddRowColour = 0xFFFFFF;
    static constexpr COLORREF kCurrentTextColour = 0xFFFFFF;
    static constexpr COLORREF kCurrentBackColour = 0x993300; // also the other rows' text
    // The scroll bar's window style (child, visible, notify) and width before the factor.
    static constexpr DWORD kScrollBarStyle = 0x50000101;
    static constexpr int kScrollBarWidth = 15;

    // The fields, in their declared order.
    DWORD notifyOnPenUp = 0;
    COLORREF evenColour = kEvenRowColour;
    COLORREF oddColour = kOddRowColour;
    COLORREF currentTextColour = kCurrentTextColour;
    COLORREF currentBackColour = kCurrentBackColour;
    int fontHeight = 0;
    CSkinScrollBar scrollBar;
    UINT scrollBarId = 0;
    HWND ownerWnd = nullptr;
    int firstDrawn = 0;
    int curRow = -1;
    int prevCurRow = -1;
    DWORD userTouched = 0;
    int pageRows = 0;
    RECT lastClient{};
    RECT workRect{};
    int screenFactor = 1;
    DWORD justScrolled = 0;
    CString name;
    int rowCount = 0;
    CAppSettings* settings = nullptr;
    DWORD otherSide = 0;
    const Variant variant;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* next);
    void OnSelChange();
    LRESULT OnEditChanged(WPARAM key, LPARAM);
    LRESULT OnSkinScroll(WPARAM, LPARAM);

private:
    // The settings' font index of the rows: the current direction's source side, the
    // other side while the second variant shows the other direction's words.
    int FontIndex() const;
    HFONT RowFont() const;
    void RefreshFactor();
    void Keys(UINT key);
    void Choice();
    void SendToOwner(UINT message, WPARAM wParam = 0) const;
    void DrawRow(HDC dc, const CString& text, const RECT& row);
    void CheckInDebug() const;
};
