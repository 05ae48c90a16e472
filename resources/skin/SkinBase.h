#pragma once
// The object of a skin module: its only operation gives the module's handle, from which
// the application loads the dialog templates, tool bars and pictures of the skin. One
// static object per module, built while the module loads, owned by the module and never
// freed by a caller; "GetSkinBase" hands it out. The object never changes after loading,
// so any thread may read it.

#include "platform/kernel/BaseTypes.h"

//
// The application sees only the operation; the module's own class behind it keeps the
// handle.
class SkinBase {
public:
    // The module's handle, the class library's resource handle while the skin serves.
    virtual HMODULE GetModule() = 0;

protected:
    // Never freed through this interface: the module owns its object.
    ~SkinBase() = default;
};

// The module's one export, looked up by name.
using PFN_GetSkinBase = SkinBase* (*)();
