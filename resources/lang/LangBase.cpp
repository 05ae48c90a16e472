// The interface-language module's object and export. Every module compiles this file with
// its own language number (QX_LANG_NUMBER) and file name (QX_LANG_MODULE_NAME).

#include "resources/lang/LangBase.h"

#include "platform/kernel/Module.h"
#include "platform/resources/ResourceLoader.h"

#include <cassert>

#ifndef QX_LANG_NUMBER
#error "QX_LANG_NUMBER names the module's language number"
#endif
#ifndef QX_LANG_MODULE_NAME
#error "QX_LANG_MODULE_NAME names the module's file"
#endif

LangBase::LangBase(int languageNumber, LPCWSTR moduleFileName)
    // The loader is still loading this module, yet it already answers for it by name.
    : module_(GetModuleHandleW(moduleFileName)), languageNumber_(languageNumber)
{
}

const WCHAR* LangBase::GetString(UINT id)
{
    // LoadString copies at most capacity - 1 characters, terminates, and empties the
    // buffer for an id it does not find.
    text_[0] = 0;
    LoadStringW(module_, id, text_, kTextCapacity);
    assert(text_[kTextCapacity - 1] == 0);
    return text_;
}

int LangBase::GetLanguageNumber()
{
    return languageNumber_;
}

HMODULE LangBase::GetModule()
{
    return module_;
}

namespace {

LangBase gLangBase(QX_LANG_NUMBER, QX_LANG_MODULE_NAME);

} // namespace

extern "C" __attribute__((visibility("default"))) LangBase* GetLangBase()
{
    return &gLangBase;
}
