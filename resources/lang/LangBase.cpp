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

namespace {

// The module's object: the text of the last fetch and the module's own handle, in that
// order after the operations.
class ModuleLangBase final : public LangBase {
public:
    ModuleLangBase(int languageNumber, LPCWSTR moduleFileName)
        // The loader is still loading this module, yet it already answers for it by name.
        : module_(GetModuleHandleW(moduleFileName)), languageNumber_(languageNumber)
    {
    }

    const WCHAR* GetString(UINT id) override;
    int GetLanguageNumber() override { return languageNumber_; }
    HMODULE GetModule() override { return module_; }

private:
    WCHAR text_[kTextCapacity] = {};
    HMODULE module_ = nullptr;
    int languageNumber_;
};

const WCHAR* ModuleLangBase::GetString(UINT id)
{
    // LoadString copies at most capacity - 1 characters, terminates, and empties the
    // buffer for an id it does not find; the last character is never written but as a
    // terminator.
    text_[0] = 0;
    LoadStringW(module_, id, text_, kTextCapacity);
    assert(text_[kTextCapacity - 1] == 0);
    return text_;
}

ModuleLangBase gLangBase(QX_LANG_NUMBER, QX_LANG_MODULE_NAME);

} // namespace

extern "C" __attribute__((visibility("default"))) LangBase* GetLangBase()
{
    return &gLangBase;
}
