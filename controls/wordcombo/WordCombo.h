#pragma once
// The word entry at the top of the main window: a combo box of the dialog layout that
// holds the recent words (the main dialog fills its items) and shows none of its own
// parts. It paints a white field with the skin's arrow picture at its right end and lays
// two windows of its own over itself, both children of its parent: the entry
// (CColorEdit with its real edit), where the user types, and the drop-down list
// (CDropListBox, first variant), which shows up to four recent words below or above the
// combo. A tap on the arrow opens and closes the list; a tapped word goes into the entry
// and the parent is told (WM_APP_ENTRY_PICKED); Up and Down in the entry step through the
// recent words. A Hebrew source side is stored reversed with mirrored brackets: the combo
// converts between the stored and the shown form.
//
// Sizes are pixels times the screen factor f, the settings' scale taken at every paint
// and resize. The entry and the list come into being at the first paint; the list window
// is shown and hidden only by the paint. The owner sets the skin picture's module (the
// skin module) before the first paint; the arrows are decoded from it at the settings'
// scale, for the field's height, and made again when either changes or the owner hands
// over another skin (SetSkinContext, after the options changed the look).
//
// Invariants: the list holds at most kListRows rows; topIndex >= 0.
// Threads: user-interface thread only.
#include "appcore/pictures/SkinPicture.h"
#include "appcore/settings/AppSettings.h"
#include "controls/droplist/ComboLook.h"
#include "controls/droplist/DropListBox.h"
#include "controls/edit/ColorEdit.h"
#include "platform/afx/AfxControls.h"

class CWordCombo : public CComboBox, public CComboLook {
    DECLARE_DYNAMIC(CWordCombo)
    DECLARE_MESSAGE_MAP()
public:
    CWordCombo();
    ~CWordCombo() override;

    using CWnd::Create;
    // Made by code rather than from a layout: a drop-down list with owner-drawn rows of
    // variable height and strings.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The entry's text in its stored form (a Hebrew text turned back).
    virtual void GetEntryText(CString& out);
    // The text cut to 255 characters, in its shown form, into the entry.
    virtual void SetEntryText(LPCWSTR text);

    void SetSettings(CAppSettings* s) { settings = s; }
    // The skin context (module, scale) of the owner's picture loader; the arrows are made
    // from it at the next paint.
    void SetSkinContext(const CSkinPicture& picture);
    void SetListWidth(int width) { listWidth = width; }
    void SetShown(DWORD flag) { shown = flag; }
    void SetForceLayout(DWORD flag) { forceLayout = flag; }
    BOOL CanOpenList() const { return mayOpenList; }
    CSkinScrollBar* GetListScrollBar() { return list.GetScrollBar(); }
    // The row height of the list by its font, from the table of the usual sizes.
    int GetItemHeight();
    BOOL IsSipShown() const { return sipShown; }
    void HideSip();
    void ClearKeepOpen();
    void CloseList();
    void CloseListNow();
    void OpenList();
    void SetCaretPos(int pos) { entry.SetCaretPos(pos); }
    CColorEdit* GetEntry() { return &entry; }
    CDropListBox* GetDropList() { return &list; }

    // The ids of the windows the combo makes, and the skin's arrow pictures.
    static constexpr UINT kListId = 882;
    static constexpr UINT kListScrollBarId = 883;
    static constexpr UINT kEntryId = 884;
    static constexpr UINT kRealEditId = 885;
    static constexpr UINT kArrowOpenPicture = 539;
    static constexpr UINT kArrowClosedPicture = 538;
    static constexpr int kListRows = 4;
    static constexpr int kEntryLimit = 255;

    // The fields, in their declared order.
    CSkinPicture skinPicture;
    CAppSettings* settings = nullptr;
    int arrowWidth = 0;
    int listRows = 0;
    int prevListRows = -1;
    DWORD arrowTapped = 1;
    DWORD shown = 0;
    DWORD forceLayout = 0;
    int topIndex = 0;
    int screenFactor = 1;
    int listWidth = 0;
    DWORD listOpen = 0;
    DWORD keepOpenAfterScroll = 0;
    DWORD keepOpenAfterKey = 0;
    DWORD skipOnce = 0;
    BOOL mayOpenList = TRUE;
    BOOL sipShown = FALSE;
    HBITMAP arrowOpen = nullptr;
    HBITMAP arrowClosed = nullptr;
    int arrowsFieldHeight = 0; // the field height and scale the arrows were made for
    int arrowsFactor = 0;
    CColorEdit entry;
    CDropListBox list{CDropListBox::kWordEntryList};

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKillFocus(CWnd* next);
    LRESULT OnListTap(WPARAM, LPARAM);
    LRESULT OnEntryKillFocus(WPARAM, LPARAM next);
    LRESULT OnListScroll(WPARAM, LPARAM);
    LRESULT OnListStep(WPARAM index, LPARAM);
    LRESULT OnListKey(WPARAM, LPARAM);
    LRESULT OnUserActivity(WPARAM, LPARAM);

private:
    void RefreshFactor();
    bool IsHebrewSource() const;
    int FieldHeight() const;
    bool InArrowArea(int x) const;
    void PenUp(int x);
    // Tells the parent of a focus that left the combo, its list, the entry and the real edit.
    void FocusLeft(HWND next);
    void MakeArrows(HDC dc);
    void DropArrows();
    void MakeList();
    void MakeEntry();
    void FillList();
    void PlaceList();
    void SendToParent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void CheckInDebug() const;
};
