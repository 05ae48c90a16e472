// The resources that the window system and the drawing code read from a module, found
// and parsed in one step.

#include "platform/kernel/LastError.h"
#include "platform/resources/ResourceBitmap.h"
#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceMenuTemplate.h"
#include "platform/resources/ResourceToolBar.h"

namespace {

template <typename Result, typename Parse>
bool FindParsed(HMODULE module, LPCWSTR name, LPCWSTR type, Result& result, Parse parse)
{
    const BYTE* data = nullptr;
    DWORD size = 0;
    if (!FindResourceBytes(module, name, type, data, size))
        return false;
    if (parse(data, size, result))
        return true;
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return false;
}

} // namespace

bool FindBitmapResource(HMODULE module, LPCWSTR name, BitmapResource& bitmap)
{
    return FindParsed(module, name, RT_BITMAP, bitmap, ParseBitmapResource);
}

bool FindMenuTemplate(HMODULE module, LPCWSTR name, std::vector<MenuTemplateItem>& items)
{
    return FindParsed(module, name, RT_MENU, items, ParseMenuTemplate);
}

bool FindDialogTemplate(HMODULE module, LPCWSTR name, DialogTemplate& dialog)
{
    return FindParsed(module, name, RT_DIALOG, dialog, ParseDialogTemplate);
}

bool FindToolBarResource(HMODULE module, LPCWSTR name, ToolBarResource& toolBar)
{
    return FindParsed(module, name, RT_TOOLBAR, toolBar, ParseToolBarResource);
}
