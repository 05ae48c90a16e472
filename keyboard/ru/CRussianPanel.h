#pragma once
// The Russian layout of WJ_KbdRu: the standard arrangement on pages 0, 1, 4, 5 and the
// phonetic one on pages 2, 3, 6, 7, chosen by key 56 (which toggles the arrangement and
// then sends its virtual key, VK_MENU, as an ordinary key). Keys 39 and 51 form one
// L-shaped Return key; there is no alt key.

#include "keyboard/CStdKeyPanel.h"

class CRussianPanel : public CStdKeyPanel {
public:
    CRussianPanel() : CStdKeyPanel(StdPanelShape{true, true, false}) {}

    const WCHAR* GetLabel() override { return u"Ru"; }
    // Ignores alt: the second selector is the phonetic flag.
    const KeyEntry& GetKeyEntry(int index, bool shift, bool alt, bool caps) override;
    void PressKey(int index, bool upStroke) override;
    // The library carries no glyph for key 56; it shows the arrangement as text.
    UINT GetSpecialGlyph(int index, bool shift, bool caps) override;
    const WCHAR* GetFunctionLabel(int index) override;

    bool Phonetic() const { return phonetic_; }

private:
    bool phonetic_ = false;  // kept while the library is loaded, across layout switches
};

constexpr int kPhoneticKey = 56;
