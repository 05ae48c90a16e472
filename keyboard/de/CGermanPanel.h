#pragma once
// The German layout of WJ_KbdDe: plain, shift, AltGr and caps pages, the dead keys ^, ´
// and the grave accent, key 56 as the sticky AltGr (alt) key, key 39 a character key and
// key 51 alone the Return key.

#include "keyboard/CStdKeyPanel.h"

class CGermanPanel : public CStdKeyPanel {
public:
    CGermanPanel() : CStdKeyPanel(StdPanelShape{false, true, true}) {}

    const WCHAR* GetLabel() override { return u"De"; }
    const KeyEntry& GetKeyEntry(int index, bool shift, bool alt, bool caps) override;
};
