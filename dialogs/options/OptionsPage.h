#pragma once
// The scheme the three option pages share: a child dialog of the options' tab control that
// lays its controls out for the screen and scrolls when the page is lower than its content.
// With s the dialogs' screen factor and o the square-screen offset: when the client height
// is below the content height, a scroll bar 13s wide stands at the right (14s reserved),
// ranging over the missing height with a page of s; lines scroll by 5s, pages by the client
// height; every size change returns to the top.
//
// Threads: user-interface thread.

#include "controls/small/SmallControls.h"
#include "platform/afx/AfxDialog.h"

#include <span>

class COptionsPage : public CDialog {
    DECLARE_DYNAMIC(COptionsPage)
    DECLARE_MESSAGE_MAP()
public:
    COptionsPage(UINT templateId, UINT scrollBarId);

    int ScrollPosition() const { return position; }
    int ScrollMaximum() const { return maximum; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

    virtual int ContentHeight() const = 0;
    // Places the rows from y (the negative scroll position) within the usable width W.
    virtual void LayoutRows(int W, int y) = 0;
    // The page's controls, hidden and shown around a layout.
    virtual std::span<const int> ControlIds() const = 0;

    void Place(int id, int x, int y, int w, int h);
    void Layout();

    const int s;
    const int o;
    CScrollBarEx scrollBar;

private:
    UINT scrollBarId;
    int clientHeight = 0;
    int position = 0;
    int maximum = 0;
};
