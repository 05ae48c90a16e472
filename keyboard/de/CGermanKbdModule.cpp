// WJ_KbdDe: the German keyboard's parameter set and its static objects, constructed in
// the order native layout, English layout, module, and destroyed in the reverse order.

#include "keyboard/CEnglishPanel.h"
#include "keyboard/CParameterisedKbdModule.h"
#include "keyboard/de/CGermanPanel.h"

namespace {

constexpr KbdParameterSet kGermanKeyboard = {
    u"German Keyboard",
    u"Talvarenix German Keyboard.",
    // CLSID_GermanKeyboard {95585EE3-F5B1-4BA5-9BDB-1781C63276FF}
    {0x95585EE3, 0xF5B1, 0x4BA5, {0x9B, 0xDB, 0x17, 0x81, 0xC6, 0x32, 0x76, 0xFF}},
    1031,
    u"Software\\Morvel\\German Keyboard",
    u"WJ_KbdDe.dll",
};

class CGermanKbdModule final : public CParameterisedKbdModule {
public:
    CGermanKbdModule(CGermanPanel& native, CEnglishPanel& english)
        : CParameterisedKbdModule(kGermanKeyboard, native, english)
    {
    }
};

CGermanPanel g_germanPanel;
CEnglishPanel g_englishPanel;
CGermanKbdModule g_module(g_germanPanel, g_englishPanel);
const bool g_attached = (g_module.AttachToLibrary(), true);

} // namespace

CKbdModule& KbdModule() { return g_module; }
