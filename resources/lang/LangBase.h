#pragma once
// The object of an interface-language module: the module's texts fetched by string id,
// its language number and its handle. One static object per module, built while the
// module loads, owned by the module and never freed by a caller; "GetLangBase" hands it
// out. The three virtual operations are the module's whole interface, in slot order.
//
// Invariant: the text field always ends within its 256 characters, so a caller's copy
// never reads past it.
//
// Threading: one text field and no lock. A text stays valid until the next GetString on
// the same module, from whatever thread; every caller copies it at once.

#include "platform/kernel/BaseTypes.h"

//
// The application sees only these operations; the module's own class behind them keeps
// the text field and the handle.
class LangBase {
public:
    // Loads string id into the text field (at most 255 characters and a terminator) and
    // returns the field; an id the string table lacks gives the empty text.
    virtual const WCHAR* GetString(UINT id) = 0;
    // The module's language number (7 German ... 15 English ... 25 Russian).
    virtual int GetLanguageNumber() = 0;
    // The module's handle, from which its menus and dialog templates are loaded.
    virtual HMODULE GetModule() = 0;

    static constexpr int kTextCapacity = 256;

protected:
    // Never freed through this interface: the module owns its object.
    ~LangBase() = default;
};

// The module's one export, looked up by name.
using PFN_GetLangBase = LangBase* (*)();
