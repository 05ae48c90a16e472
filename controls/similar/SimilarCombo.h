#pragma once
// The similar-words combo of the main window: a combo box of the dialog layout whose
// items the main dialog fills with up to twenty similar words of a misspelt entry, or
// with synonyms, before it opens the combo. Its own drop-down never opens: the combo
// shows its text in a white field and lays a drop-down list of its own (CDropListBox,
// second variant), a child of its parent, over the main window's width, below or above
// itself, with at most four rows from the top index on. A chosen row becomes the combo's
// text and the parent is told; the focus leaving the combo and its list is told too.
//
// Sizes are pixels times the screen factor f, the settings' scale taken at every paint
// and resize. The list comes into being at the first paint with settings; it is shown,
// placed and hidden only by the paint.
//
// Invariants (checked in the Debug build after every paint): topIndex >= 0; the list
// holds at most kListRows rows.
// Threads: user-interface thread only.

#include "appcore/settings/AppSettings.h"
#include "controls/droplist/ComboLook.h"
#include "controls/droplist/DropListBox.h"
#include "platform/afx/AfxControls.h"

class CSimilarCombo : public CComboBox, public CComboLook {
    DECLARE_DYNAMIC(CSimilarCombo)
    DECLARE_MESSAGE_MAP()
public:
    CSimilarCombo();
    ~CSimilarCombo() override;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The combo's window text.
    virtual void GetEntryText(CString& out);
    virtual void SetEntryText(const WCHAR* text);

    void SetSettings(CAppSettings* s);
    // The list's row height from its font height, by the table of the usual sizes.
    int GetItemHeight();
    void OpenList();
    void CloseList();
    void ResetList();
    CDropListBox* GetDropList() { return &list; }

    // The ids of the list and its scroll bar, and the rows the list shows at most.
    static constexpr UINT kListId = 899;
    static constexpr UINT kListScrollBarId = 900;
    static constexpr DWORD kListStyle = 0x800050;
    static constexpr int kListRows = 4;

    // The fields, in their declared order.
    CAppSettings* settings = nullptr;
    int listRows = 0;
    int prevListRows = -1;
    int topIndex = 0;
    int screenFactor = 1;
    DWORD listOpen = 0;
    DWORD keepOpen = 0;
    CDropListBox list{CDropListBox::kSimilarWordsList};

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnKillFocus(CWnd* next);
    LRESULT OnListChoose(WPARAM, LPARAM);
    LRESULT OnListScroll(WPARAM, LPARAM);
    LRESULT OnListKey(WPARAM, LPARAM);
    LRESULT OnComboKillFocus(WPARAM, LPARAM next);
    LRESULT OnListStep(WPARAM index, LPARAM);

private:
    void RefreshFactor();
    // The paint at once, outside a paint message.
    void PaintNow();
    void MakeList();
    void FillList();
    void PlaceList();
    void DrawText(HDC dc, const RECT& client);
    void FocusLeft(HWND next);
    void CheckInDebug() const;
};
