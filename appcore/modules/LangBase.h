#pragma once
// What an interface-language module hands out through its export "GetLangBase": one
// object per module, owned by the module and never freed by the application. Its three
// operations are called through the object's table of virtual operations, in this slot
// order, so the declaration here and the modules' definitions must keep it.
//
// Threads: one text field per module and no lock; a text returned by GetString is valid
// until the next GetString on the same object, from whatever thread.

#include "platform/kernel/BaseTypes.h"

class LangBase {
public:
    // The string-table entry id of the module, at most 255 characters, in the object's
    // text field; every caller copies it before the next fetch.
    virtual const WCHAR* GetString(UINT id);
    // The module's language number (the English module gives 15).
    virtual int GetLanguageNumber();
    virtual HMODULE GetModule();

    WCHAR text[256] = {};
    HMODULE module = nullptr;

protected:
    ~LangBase() = default; // never deleted through this type
};

using GetLangBaseProc = LangBase* (*)();
