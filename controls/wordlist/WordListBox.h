#pragma once
// The alphabetical word list of the main window: an owner-drawn list box that holds only
// the page of headwords its owner filled in, each row "headword<transcript> (ipa)</transcript>"
// with an optional "<comment>…</comment>" field. It paints the page double-buffered with
// alternating row colours and the current row highlighted, and carries a skinned scroll
// bar that stands for the whole headword list: the owner sets the bar's range, page and
// position, and refills the rows when the list reports a scroll. Taps, drags, scrolls and
// the loss of the focus go to the owner as private messages.
//
// Every size is in pixels times the settings' scale, read again at every paint, resize
// and pen-down; without settings the factor stays 1.
//
// Invariants (checked in the Debug build after every pen-down, key and resize):
// - currentItem is -1 (none) or an index >= 0; firstDrawnItem >= 0 unless the owner set
//   it otherwise (a negative first item hides the scroll bar);
// - screenFactor >= 1.
// Threads: user-interface thread only; the owner refills the rows from the search worker
// through window messages, never by calling the list from another thread.

#include "appcore/settings/AppSettings.h"
#include "controls/scrollbar/SkinScrollBar.h"
#include "platform/afx/AfxControls.h"

#include <string>

class CWordListBox : public CListBox {
    DECLARE_DYNAMIC(CWordListBox)
    DECLARE_MESSAGE_MAP()
public:
    CWordListBox();
    ~CWordListBox() override;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // ---- Operations the list adds after the list box's own ----
    virtual int SetFirstDrawnItem(int index);
    virtual int GetFirstDrawnItem() const { return firstDrawnItem; }
    // The current item, 0 when there is none.
    virtual int GetCurSel() const { return currentItem < 0 ? 0 : currentItem; }
    // The best item beginning with text (see the source); it becomes the current item.
    virtual int FindPrefix(int start, const CString& text);
    // Emptied, then the item's text when index names an item.
    virtual void GetItemText(int index, CString& out) const;
    // The same for the dialogs that pass the text's address.
    void GetItemText(int index, CString* out) const
    {
        if (out != nullptr)
            GetItemText(index, *out);
    }
    // The list box's get-text result into buffer; -1 for a negative index.
    virtual int GetText(int index, WCHAR* buffer) const;
    using CListBox::GetText;
    // The first index from start upwards whose text equals text exactly; -1 when none.
    virtual int FindExact(int start, const CString& text) const;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // ---- For the owner ----
    void SetSettings(CAppSettings* s) { settings = s; }
    void SetOwnerWnd(HWND owner) { ownerWnd = owner; }
    void SetScrollBarId(UINT id) { scrollBarId = id; }
    void SetTranscriptionFace(const WCHAR* face) { transcriptionFace = face != nullptr ? face : u""; }
    CSkinScrollBar* GetScrollBar() { return &scrollBar; }
    int GetPageRows() const { return pageRows; }
    int GetTappedItem() const { return tappedRow; }
    const WCHAR* GetLastFace() const { return lastFace.c_str(); }
    // The list font's size (font 0 with the direction-1 flag, else font 1) times the
    // factor; 10 without settings.
    int GetFontHeight() const;
    void CalcPageRows();
    int SetCurSel(int index);
    void SelectItem(int index) { SetCurSel(index); }
    // 1 when the item cannot be shown whole in its row (the owner then offers the full
    // word), else 0.
    BOOL IsItemTooWide(int index);

    // Colours (COLORREF, 0x00BBGGRR).
    static constexpr COLORREF kFirstEvenRowColour = 0xC6CFDE;
    static constexpr COLORREF kOddRowColour = 0xFFFFFF;
    static constexpr COLORREF kCurrentTextColour = 0xFFFFFF;
    static constexpr COLORREF kCurrentBackColour = 0x993300;
    static constexpr COLORREF kTranscriptionColour = 0x307B19;
    // The scroll bar's width before the factor, and the window style it is made with.
    static constexpr int kScrollBarWidth = 15;
    static constexpr DWORD kScrollBarStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    static constexpr LanguageId kEnglish = 9;
    static constexpr LanguageId kHebrew = 13;

    // The fields, in their declared order.
    DWORD notifyOnPenUp = 0;
    COLORREF evenRowColour = kFirstEvenRowColour;
    COLORREF oddRowColour = kOddRowColour;
    COLORREF currentTextColour = kCurrentTextColour;
    COLORREF currentBackColour = kCurrentBackColour;
    int itemFontHeight = 0;
    CSkinScrollBar scrollBar;
    UINT scrollBarId = 0;
    HWND ownerWnd = nullptr;
    int firstDrawnItem = 0;
    int currentItem = -1;
    int previousRow = -1;
    DWORD userTouched = 0;
    int pageRows = 0;
    RECT lastClient{};
    RECT workRect{};
    UINT screenFactor = 1;
    std::u16string transcriptionFace = u"SILDoulosUnicodeIPA";
    std::u16string lastFace;
    DWORD justScrolled = 0;
    DWORD direction1 = 1;
    int tappedRow = -1;
    CAppSettings* settings = nullptr;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    LRESULT OnSkinScroll(WPARAM code, LPARAM byPen);
    LRESULT OnUserActivity(WPARAM, LPARAM);

private:
    // The item's text drawn into its row (ampersands literal, a head too wide cut with
    // "...", then the transcription in its own font and colour when the head is whole).
    void DrawItemText(HDC dc, const CString& itemText, const RECT& row);
    // Fills a row up to fillRight with its colour (current or even/odd) and draws its text.
    void DrawRow(HDC dc, int index, const RECT& row, int fillRight, bool current);
    // Row i's rectangle as drawn: the list box's rectangle moved up by the rows above the
    // first drawn item.
    RECT DrawnRowRect(int index, int rowHeight) const;
    void ReadFactor();
    HFONT ListFont() const;
    HFONT TranscriptionFont() const;
    LanguageId ListLanguage() const;
    bool ListIsRightToLeft() const;
    int ScrollBarWindowWidth() const;
    void NotifyOwner(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void CheckInDebug() const;
};
