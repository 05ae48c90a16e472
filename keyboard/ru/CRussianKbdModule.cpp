// WJ_KbdRu: the Russian keyboard's parameter set and its static objects, constructed in
// the order native layout, English layout, module, and destroyed in the reverse order.

#include "keyboard/CEnglishPanel.h"
#include "keyboard/CParameterisedKbdModule.h"
#include "keyboard/ru/CRussianPanel.h"

namespace {

constexpr KbdParameterSet kRussianKeyboard = {
    u"Russian Keyboard",
    u"Talvarenix Russian Keyboard.",
    // CLSID_RussianKeyboard {BC46E12B-4C67-4FF2-875B-F05D301CEAD6}
    {0xBC46E12B, 0x4C67, 0x4FF2, {0x87, 0x5B, 0xF0, 0x5D, 0x30, 0x1C, 0xEA, 0xD6}},
    1049,
    u"Software\\Morvel\\Russian Keyboard",
    u"WJ_KbdRu.dll",
};

class CRussianKbdModule final : public CParameterisedKbdModule {
public:
    CRussianKbdModule(CRussianPanel& native, CEnglishPanel& english)
        : CParameterisedKbdModule(kRussianKeyboard, native, english)
    {
    }
};

CRussianPanel g_russianPanel;
CEnglishPanel g_englishPanel;
CRussianKbdModule g_module(g_russianPanel, g_englishPanel);
const bool g_attached = (g_module.AttachToLibrary(), true);

} // namespace

CKbdModule& KbdModule() { return g_module; }
