#pragma once
// The skinned stripe: a static control that is one skin picture (1 × 26 before the screen
// factor) stretched over its client area. With picture id 0 it draws nothing of its own.
// The owner sets the picture id (the main window: the stripe picture) and the skin
// picture's module and scale, and repaints.
//
// Threads: user-interface thread only.
#include "appcore/pictures/SkinPicture.h"
#include "controls/messages/PlainTaps.h"
#include "platform/afx/AfxControls.h"

class CPoloska : public CStatic {
    DECLARE_DYNAMIC(CPoloska)
    DECLARE_PLAIN_TAPS()
public:
    static constexpr UINT kPictureWidth = 1;
    static constexpr UINT kPictureHeight = 26;

    UINT m_pictureId = 0;
    CSkinPicture m_skin;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
