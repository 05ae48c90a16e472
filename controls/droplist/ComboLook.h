#pragma once
// The look the main dialog gives both skinned combos (the word entry and the similar
// words): two sets of four skin picture ids and two pairs of colours, stored as given. Of
// them only the fourth picture id of the first set is used: the word entry's background.
//
// Threads: user-interface thread only.

#include "platform/gdi/GdiTypes.h"

class CComboLook {
public:
    void SetPictureIds(UINT id1, UINT id2, UINT id3, UINT id4)
    {
        pictureIds[0] = id1;
        pictureIds[1] = id2;
        pictureIds[2] = id3;
        pictureIds[3] = id4;
    }
    void SetPictureIds2(UINT id1, UINT id2, UINT id3, UINT id4)
    {
        pictureIds2[0] = id1;
        pictureIds2[1] = id2;
        pictureIds2[2] = id3;
        pictureIds2[3] = id4;
    }
    void SetColors(COLORREF colour1, COLORREF colour2)
    {
        colours[0] = colour1;
        colours[1] = colour2;
    }
    void SetColors2(COLORREF colour1, COLORREF colour2)
    {
        colours2[0] = colour1;
        colours2[1] = colour2;
    }

    UINT pictureIds[4] = {0, 0, 0, 0};
    UINT pictureIds2[4] = {0, 0, 0, 0};
    COLORREF colours[2] = {0, 0};
    COLORREF colours2[2] = {0, 0};
};
