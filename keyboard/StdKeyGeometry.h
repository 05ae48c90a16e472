#pragma once
// Where the 61 keys of the standard panel lie: a panel of 240 x 81 pixels at scale 1, five
// rows of keys with a pixel between them. A layout may join keys 39 and 51 into one
// L-shaped Return key (key 39 then reaches down to touch key 51) and may leave out key 56
// (the space bar then reaches over its place).

#include "platform/gdi/GdiTypes.h"

constexpr int kCapsKey = 27;
constexpr int kShiftKey = 40;
constexpr int kCtrlKey = 52;
constexpr int kAltKey = 56;

struct StdPanelShape {
    bool joinReturn;   // keys 39 and 51 form one Return key
    bool hasKey56;     // false: key 55 spans 72-167 and key 56 is empty
    bool hasAltKey;    // key 56 is the sticky alt modifier
};

// The key's rectangle at scale 1 (right and bottom exclusive); an empty one for a key the
// panel does not have.
RECT StdKeyRect(int index, const StdPanelShape& shape);
