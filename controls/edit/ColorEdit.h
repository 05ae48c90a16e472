#pragma once
// The visible word entry of the word-entry combo: a window that paints the typed text
// itself (the skin background, a white text area, the entry's colour 0x993300, its own
// selection highlight and blinking caret) over its real edit (CEditEx), a system edit of
// nearly the same place that receives the keys and holds the text, selection and caret.
// After every change the real edit reports, the display copies its text, selection and
// caret and repaints; a changed text (or Enter) goes to the parent as
// WM_APP_ENTRY_CHANGED. The pen selects on the display itself (with the selection pushed
// into the real edit), dragging past an edge extends the selection every 80 ms, and a
// double tap selects everything.
//
// Sizes are pixels times the screen factor f, the settings' scale taken at every paint,
// resize and hit test.
//
// Timers: 1 the caret blink (500 ms, while the entry has the focus), 2 and 3 the
// selection's extension to the left and the right (80 ms, while the pen drags near an
// edge).
// Invariants: 0 <= caret <= text length after every change report and paint (checked in
// the Debug build); the selection end is -1 only between a pen-down and the next
// selection update.
// Threads: user-interface thread only.
#include "appcore/settings/AppSettings.h"
#include "controls/edit/EditEx.h"
#include "platform/afx/AfxControls.h"

#include <algorithm>

class CColorEdit : public CEdit {
    DECLARE_DYNAMIC(CColorEdit)
    DECLARE_MESSAGE_MAP()
public:
    CColorEdit();
    ~CColorEdit() override;

    using CWnd::Create;
    // The real edit first (same style, rectangle and parent, id realId), then the display;
    // both limited to 255 characters, the real edit shown on top of the sibling order.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT realId);
    // Puts text into both windows with the caret at its end; repaints, sends nothing, and
    // makes the next change report reach the parent.
    virtual void SetText(LPCWSTR value);
    virtual void GetText(CString& out) { out = text; }
    void SetCaretPos(int pos) { caret = std::min(pos, text.GetLength()); }
    // The character position of the client x co-ordinate (the focus goes to the real edit).
    int CharFromPoint(int x);

    void SetSettings(CAppSettings* s) { settings = s; }
    void SetOwnerWnd(HWND owner) { ownerWnd = owner; }
    void SetBackgroundPictureId(UINT id) { backgroundPictureId = id; }
    CEditEx* GetRealEdit() { return &realEdit; }
    BOOL IsSipShown() const { return sipShown; }
    void HideSip();

    // The entry's colour (its text, selection and caret) and the edit limit.
    static constexpr COLORREF kEntryColour = 0x993300;
    static constexpr int kTextLimit = 255;
    static constexpr UINT_PTR kBlinkTimer = 1;
    static constexpr UINT kBlinkMs = 500;
    static constexpr UINT_PTR kExtendLeftTimer = 2;
    static constexpr UINT_PTR kExtendRightTimer = 3;
    static constexpr UINT kExtendMs = 80;

    // The fields, in their declared order.
    UINT backgroundPictureId = 0;
    CFont ownFont;
    int ownFontHeight = 0;
    CAppSettings* settings = nullptr;
    HWND realWnd = nullptr;
    HWND ownerWnd = nullptr;
    int selStart = 0;
    int selEnd = 0;
    int caret = 0;
    CString text;
    int firstVisible = 0;
    DWORD changed = 0;
    RECT caretRect{};
    DWORD caretShown = 0;
    DWORD blinkRunning = 0;
    DWORD blinkTick = 0;
    DWORD selectAllPending = 0;
    CBrush whiteBrush;
    CBrush selectionBrush;
    int anchor = 0;
    BOOL sipShown = FALSE;
    int screenFactor = 1;
    CEditEx realEdit;
    // Whether the edge timers 2 and 3 run.
    DWORD extendLeftRunning = 0;
    DWORD extendRightRunning = 0;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnSize(UINT type, int cx, int cy);
    void OnKillFocusReflect();
    LRESULT OnEditChanged(WPARAM key, LPARAM);
    LRESULT OnEntryChanged(WPARAM, LPARAM);
    LRESULT OnListStep(WPARAM index, LPARAM);

private:
    void RefreshFactor();
    // The real edit under the display, one factor inside it.
    void PlaceRealEdit();
    HFONT EntryFont() const;
    // Copies the real edit's text, selection and caret, repaints, and tells the parent of
    // a changed text or of Enter.
    void ChangeReport(WPARAM key);
    void SelectionUpdate(int p);
    void SendToParent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A timer started only when it is not running yet, so that pen moves do not restart it.
    void RunTimer(UINT_PTR id, bool run);
    void CheckInDebug() const;
};
