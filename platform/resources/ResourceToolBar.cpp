#include "platform/resources/ResourceToolBar.h"

#include "platform/resources/ResourceBytes.h"

bool ParseToolBarResource(const BYTE* data, size_t size, ToolBarResource& toolBar)
{
    toolBar = {};
    ResourceBytes bytes(data, size);
    WORD version, count;
    if (!bytes.ReadWord(version) || version != kToolBarResourceVersion || !bytes.ReadWord(toolBar.width)
        || !bytes.ReadWord(toolBar.height) || !bytes.ReadWord(count) || bytes.remaining() / 2 < count)
        return false;
    toolBar.ids.resize(count);
    for (WORD& id : toolBar.ids)
        bytes.ReadWord(id);
    return true;
}
