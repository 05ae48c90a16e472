#pragma once
// What a skin module hands out through its export "GetSkinBase": one object per module,
// owned by the module, whose only operation gives the module's handle (the resource
// module of dialog templates, tool bars and pictures).

#include "platform/kernel/BaseTypes.h"

class SkinBase {
public:
    virtual HMODULE GetModule();

    HMODULE module = nullptr;

protected:
    ~SkinBase() = default; // never deleted through this type
};

using GetSkinBaseProc = SkinBase* (*)();
