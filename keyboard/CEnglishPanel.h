#pragma once
// The English layout of both keyboards: plain, shift, caps and caps-with-shift pages, no
// alt key and no key 56 (the space bar reaches over its place).

#include "keyboard/CStdKeyPanel.h"

class CEnglishPanel : public CStdKeyPanel {
public:
    CEnglishPanel() : CStdKeyPanel(StdPanelShape{true, false, false}) {}

    const WCHAR* GetLabel() override { return u"En"; }
    const WCHAR* GetFontFace() override { return u"Tahoma"; }
    const KeyEntry& GetKeyEntry(int index, bool shift, bool alt, bool caps) override;
};

const KeyTable& EnglishKeyTable();
