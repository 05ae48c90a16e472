#pragma once
// What the scroll-bar control and the scroll bars of WS_VSCROLL / WS_HSCROLL windows
// share: the bar's parts (two arrows, the track, the thumb), drawing them, and following
// a pen press on them into SB_ codes.

#include "platform/user/Controls.h"

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The range, page and position of a bar, kept valid: nMin <= nPos <= MaxPos().
struct ScrollValues {
    int nMin = 0;
    int nMax = 100;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
    int MaxPos() const;
    // Applies the fields of info that its mask names; the position is held in range.
    void Apply(const SCROLLINFO& info);
    void Fill(SCROLLINFO& info) const;
};

// The thumb's rectangle inside a bar of rectangle bar.
RECT ThumbRect(const RECT& bar, bool vertical, const ScrollValues& v);
ScrollPart HitScrollBar(const RECT& bar, bool vertical, const ScrollValues& v, POINT p);
void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollValues& v, bool enabled);

// A press on a bar: the part it began on and, for the thumb, where it was grabbed.
struct ScrollPress {
    ScrollPart part = ScrollPart::None;
    int grabOffset = 0; // pen position minus the thumb's start, along the bar
};
// The SB_ code of a press on a part (the thumb gives SB_THUMBTRACK).
WORD ScrollCodeOf(ScrollPart part);
// The position a thumb dragged to p stands for.
int ThumbPositionAt(const RECT& bar, bool vertical, const ScrollValues& v, POINT p, int grabOffset);
