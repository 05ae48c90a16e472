#include "platform/resources/ResourceMenuTemplate.h"

#include "platform/resources/ResourceBytes.h"

namespace {

// Reads the items of one level, up to the one that carries the end flag.
bool ParseMenuLevel(ResourceBytes& bytes, int depth, std::vector<MenuTemplateItem>& items)
{
    if (depth > kMenuTemplateMaxDepth)
        return false;
    for (;;) {
        MenuTemplateItem item;
        WORD flags;
        if (!bytes.ReadWord(flags))
            return false;
        item.flags = static_cast<WORD>(flags & ~kMenuTemplateEnd);
        if (!item.IsPopup() && !bytes.ReadWord(item.id))
            return false;
        if (!bytes.ReadZeroTerminated(item.text))
            return false;
        if (item.IsPopup() && !ParseMenuLevel(bytes, depth + 1, item.items))
            return false;
        items.push_back(std::move(item));
        if (flags & kMenuTemplateEnd)
            return true;
    }
}

} // namespace

bool ParseMenuTemplate(const BYTE* data, size_t size, std::vector<MenuTemplateItem>& items)
{
    items.clear();
    ResourceBytes bytes(data, size);
    WORD version, headerSize;
    if (!bytes.ReadWord(version) || !bytes.ReadWord(headerSize) || version != 0 || !bytes.Skip(headerSize))
        return false;
    if (ParseMenuLevel(bytes, 1, items))
        return true;
    items.clear();
    return false;
}
