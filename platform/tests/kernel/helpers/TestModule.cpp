// A library for the module tests: its static initialisation looks itself up by its
// handheld file name, as resource modules do while the loader is still loading them.

#include "platform/kernel/Module.h"

extern "C" {

HMODULE qxTestModuleSelf = nullptr;
int qxTestModuleConstructed = 0;

int QxTestModuleAnswer()
{
    return 42;
}
}

namespace {

struct LooksItselfUp {
    LooksItselfUp()
    {
        qxTestModuleSelf = GetModuleHandleW(u"QX_Test_Module.DLL");
        ++qxTestModuleConstructed;
    }
} looksItselfUp;

} // namespace
