// The parsers of resource bytes that modules hand to the window system and the drawing
// code: menu and dialog templates, bitmaps, tool bars, string blocks and the resource
// directory itself. The first byte chooses the parser; the rest is the resource.

#include "platform/resources/ResourceBitmap.h"
#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/resources/ResourceDirectory.h"
#include "platform/resources/ResourceMenuTemplate.h"
#include "platform/resources/ResourceStringBlock.h"
#include "platform/resources/ResourceToolBar.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Resources lie 8-byte aligned in a module; so does the copy.
    std::vector<std::uint64_t> storage((size - 1 + 7) / 8 + 1);
    auto* bytes = reinterpret_cast<BYTE*>(storage.data());
    std::memcpy(bytes, data + 1, size - 1);
    size_t length = size - 1;

    switch (data[0] % 6) {
    case 0: {
        std::vector<MenuTemplateItem> items;
        ParseMenuTemplate(bytes, length, items);
        break;
    }
    case 1: {
        DialogTemplate dialog;
        if (ParseDialogTemplate(bytes, length, dialog)) {
            for (const DialogItemTemplate& item : dialog.items)
                DialogItemClassName(item.windowClass);
        }
        break;
    }
    case 2: {
        BitmapResource bitmap;
        if (ParseBitmapResource(bytes, length, bitmap) && bitmap.height > 0) {
            // The last byte of the last row must be readable.
            volatile BYTE last = bitmap.bits[size_t{bitmap.stride} * static_cast<size_t>(bitmap.height) - 1];
            (void)last;
        }
        break;
    }
    case 3: {
        ToolBarResource toolBar;
        ParseToolBarResource(bytes, length, toolBar);
        break;
    }
    case 4: {
        for (UINT index = 0; index < kStringsPerBlock; ++index) {
            const WCHAR* text;
            WORD units;
            if (FindStringBlockEntry(bytes, length, index, text, units) && units > 0) {
                volatile WCHAR last = text[units - 1];
                (void)last;
            }
        }
        break;
    }
    case 5: {
        ResourceDirectory directory = ResourceDirectory::FromBytes(bytes, length);
        for (size_t i = 0; i < directory.count(); ++i) {
            ResourceEntryView entry;
            if (!directory.Entry(i, entry))
                continue;
            ResourceKeyMatches(entry.type, u"CEUX");
            ResourceKeyMatches(entry.name, u"#7");
            if (entry.size > 0) {
                volatile BYTE last = entry.data[entry.size - 1];
                (void)last;
            }
        }
        break;
    }
    }
    return 0;
}
