#pragma once
// The object of an interface-language module: the module's texts fetched by string id,
// its language number and its handle. One static object per module, built while the
// module loads, owned by the module and never freed by a caller; "GetLangBase" hands it
// out. The three virtual operations are the module's whole interface, in slot order.
//
// Threading: one text field and no lock. A text stays valid until the next GetString on
// the same module, from whatever thread; every caller copies it at once.

#include "platform/kernel/BaseTypes.h"

class LangBase {
public:
    // Loads string id into the text field (at most 255 characters and a terminator) and
    // returns the field; an id the string table lacks gives the empty text.
    virtual const WCHAR* GetString(UINT id);
    // The module's language number (7 German ... 15 English ... 25 Russian).
    virtual int GetLanguageNumber();
    // The module's handle, from which its menus and dialog templates are loaded.
    virtual HMODULE GetModule();

    static constexpr int kTextCapacity = 256;

    LangBase(int languageNumber, LPCWSTR moduleFileName);

private:
    WCHAR text_[kTextCapacity] = {};
    HMODULE module_ = nullptr;
    int languageNumber_;
};

// The module's one export, looked up by name.
using PFN_GetLangBase = LangBase* (*)();
