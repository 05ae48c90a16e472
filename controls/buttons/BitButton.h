#pragma once
// The skinned picture button (the main window's search button): an owner-drawn push
// button that is nothing but one skin picture, scaled to its client area. A pen-down tells
// the parent at once (WM_APP_BUTTON_DOWN, then WM_APP_USER_ACTIVITY) and the button's own
// pen handling never runs, so it never sends a click notification.
//
// The owner writes the picture ids directly and repaints; the skin picture's module and
// scale come from the owner too (CSkinPicture::CopyContextFrom).
//
// Threads: user-interface thread only.
#include "appcore/pictures/SkinPicture.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageMap.h"

class CBitButton : public CButton {
    DECLARE_DYNAMIC(CBitButton)
public:
    // The size the picture is loaded at, before the screen factor.
    static constexpr UINT kPictureWidth = 43;
    static constexpr UINT kPictureHeight = 31;

    CSkinPicture m_skin;
    UINT m_pictureId = 0;  // the picture drawn
    UINT m_pictureId2 = 0; // set by the owner together with the first; not read

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // An owner-drawn button's reflected WM_DRAWITEM: the picture is drawn by WM_PAINT alone.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    DECLARE_MESSAGE_MAP()
};
