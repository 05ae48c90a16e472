#pragma once
// Menu templates (resource type RT_MENU), in the platform's layout:
//   u16 version 0, u16 header size (extra header bytes that follow, normally 0);
//   items, each u16 flags, then (not for a pop-up) u16 command id, then its text as
//   UTF-16 with a terminating zero. A pop-up's items follow it directly; the last item
//   of every level carries kMenuTemplateEnd. A separator is an item with flags 0, id 0
//   and an empty text.

#include "platform/kernel/BaseTypes.h"

#include <cstddef>
#include <string>
#include <vector>

// Item flags as the template stores them (the menu calls' MF_ values).
constexpr WORD kMenuTemplateGrayed = 0x0001;
constexpr WORD kMenuTemplateInactive = 0x0002;
constexpr WORD kMenuTemplateChecked = 0x0008;
constexpr WORD kMenuTemplatePopup = 0x0010;
constexpr WORD kMenuTemplateMenuBarBreak = 0x0020;
constexpr WORD kMenuTemplateMenuBreak = 0x0040;
constexpr WORD kMenuTemplateEnd = 0x0080;
constexpr WORD kMenuTemplateSeparator = 0x0800;
constexpr WORD kMenuTemplateHelp = 0x4000;

// Pop-ups nest at most this deep; a deeper template is refused.
constexpr int kMenuTemplateMaxDepth = 16;

struct MenuTemplateItem {
    WORD flags = 0;        // the stored flags without kMenuTemplateEnd
    WORD id = 0;           // the command id; 0 for a pop-up
    std::u16string text;
    std::vector<MenuTemplateItem> items; // a pop-up's items

    bool IsPopup() const { return (flags & kMenuTemplatePopup) != 0; }
    bool IsSeparator() const
    {
        return !IsPopup() && ((flags & kMenuTemplateSeparator) != 0 || (id == 0 && text.empty()));
    }
};

// The top-level items of a template; false when the bytes are not a whole template.
bool ParseMenuTemplate(const BYTE* data, size_t size, std::vector<MenuTemplateItem>& items);

// The module's menu template of that name, parsed; false as FindBitmapResource.
bool FindMenuTemplate(HMODULE module, LPCWSTR name, std::vector<MenuTemplateItem>& items);
