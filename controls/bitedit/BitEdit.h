#pragma once
// The article view: an edit control of the skin's dialog layout that shows no text of its
// own and never a caret. On every paint it lays out and draws the whole article through
// CArticle::Draw into a memory bitmap over the stretched skin background and copies it to
// the screen in one step; its skinned scroll bar scrolls the article by lines. A pen-down
// is reported to the parent and resolved by the next paint into a selected word (or a
// toggled block); a double tap on the selected word is reported too.
//
// Invariants: the selected rectangle is all zero when no word is selected by a tap;
// tapPoint is (0, 0) after every paint.
// Threads: user-interface thread only.

#include "appcore/settings/AppSettings.h"
#include "controls/article/Article.h"
#include "controls/scrollbar/SkinScrollBar.h"
#include "platform/afx/AfxControls.h"
#include "resources/lang/LangBase.h"

#include <string>

class CBitEdit : public CEdit {
    DECLARE_DYNAMIC(CBitEdit)
    DECLARE_MESSAGE_MAP()
public:
    CBitEdit();
    ~CBitEdit() override;

    void SetSettings(CAppSettings* s) { settings = s; }
    void SetBackgroundPicture(UINT id) { backgroundPictureId = id; }
    void SetArticle(CArticle* a);
    void ClearArticle();
    void SetConciseMode(DWORD flag);
    void ClearSelection();
    void GetSelectedWord(std::u16string& out) const { out = selectedWord; }
    void SetSelectedWord(const std::u16string& word) { selectedWord = word; }
    CSkinScrollBar* GetScrollBar() { return &scrollBar; }
    int GetLineHeight() const;
    // The resize handler; the add-words dialog also calls it after placing the view.
    void OnSize(UINT type, int cx, int cy);

    // The scroll bar's control id and window style.
    static constexpr UINT kScrollBarId = 869;
    static constexpr DWORD kScrollBarStyle = 0x50000101; // WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER
    // The interface text of the phrases heading.
    static constexpr UINT kPhrasesTitleId = 1266;

    // The fields, in their declared order.
    int totalHeight = 0;
    UINT backgroundPictureId = 0;
    int lineStep = 0;
    int screenFactor = 1;
    RECT selectedRect{};
    DWORD explanationsExpanded = 0;
    DWORD phrasesExpanded = 0;
    std::u16string selectedWord;
    CSkinScrollBar scrollBar;
    CAppSettings* settings = nullptr;
    LangBase* strings = nullptr;
    POINT tapPoint{};
    CArticle* article = nullptr;
    DWORD conciseMode = 0;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSetFocus(CWnd* previous);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    LRESULT OnScroll(WPARAM code, LPARAM byPen);

private:
    // Sizes the scroll bar from the height just laid out.
    void UpdateScrollBar(int top, int bottom);
};
