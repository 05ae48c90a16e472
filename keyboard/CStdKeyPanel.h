#pragma once
// The standard base of the layouts: 61 keys on a 240 x 81 panel (every coordinate doubled
// in high resolution), the QWERTY character at each position for Ctrl shortcuts, and keys
// 27, 40, 56 and 52 as caps, shift, alt and ctrl. A layout may join keys 39 and 51 into one
// L-shaped Return key, may leave out key 56 (then key 55, Space, reaches over its place)
// and may have no alt key.

#include "keyboard/CKeyPanel.h"
#include "keyboard/StdKeyGeometry.h"

class CStdKeyPanel : public CKeyPanel {
public:
    explicit CStdKeyPanel(StdPanelShape shape) : shape_(shape) {}

    int GetKeyCount() override { return kKeyCount; }
    RECT GetKeyRect(int index) override;
    bool IsSameKey(int a, int b) override;
    WCHAR GetQwertyChar(int index) override;
    bool IsCapsKey(int index) override { return index == kCapsKey; }
    bool IsShiftKey(int index) override { return index == kShiftKey; }
    bool IsAltKey(int index) override { return shape_.hasAltKey && index == kAltKey; }
    bool IsCtrlKey(int index) override { return index == kCtrlKey; }

private:
    StdPanelShape shape_;
};
