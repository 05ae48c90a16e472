#include "keyboard/CParameterisedKbdModule.h"

#include "platform/kernel/Module.h"

void CParameterisedKbdModule::AttachToLibrary()
{
    OnProcessAttach(GetModuleHandleW(parameters_.libraryName), DLL_PROCESS_ATTACH);
}
