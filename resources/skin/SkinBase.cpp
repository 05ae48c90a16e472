// The skin module's object and export. Every skin module compiles this file with its own
// file name (QX_SKIN_MODULE_NAME).

#include "resources/skin/SkinBase.h"

#include "platform/kernel/Module.h"

#ifndef QX_SKIN_MODULE_NAME
#error "QX_SKIN_MODULE_NAME names the module's file"
#endif

namespace {

// The module's object: its own handle after the operation.
class ModuleSkinBase final : public SkinBase {
public:
    explicit ModuleSkinBase(LPCWSTR moduleFileName)
        // The loader is still loading this module, yet it already answers for it by name.
        : module_(GetModuleHandleW(moduleFileName))
    {
    }

    HMODULE GetModule() override { return module_; }

private:
    HMODULE module_ = nullptr;
};

ModuleSkinBase gSkinBase(QX_SKIN_MODULE_NAME);

} // namespace

extern "C" __attribute__((visibility("default"))) SkinBase* GetSkinBase()
{
    return &gSkinBase;
}
