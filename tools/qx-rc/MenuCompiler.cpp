#include "tools/qx-rc/MenuCompiler.h"

#include "platform/resources/ResourceMenuTemplate.h"
#include "tools/qx-rc/ByteWriter.h"

namespace {

using MenuItem = MenuTemplateItem;

struct MenuOption {
    const char* keyword;
    WORD flag;
};

constexpr MenuOption kMenuOptions[] = {
    {"CHECKED", kMenuTemplateChecked},         {"GRAYED", kMenuTemplateGrayed},
    {"HELP", kMenuTemplateHelp},               {"INACTIVE", kMenuTemplateInactive},
    {"MENUBARBREAK", kMenuTemplateMenuBarBreak}, {"MENUBREAK", kMenuTemplateMenuBreak},
};

// The options after an item, each after a comma or a blank.
WORD ReadOptions(ScriptReader& reader)
{
    WORD flags = 0;
    for (;;) {
        size_t ahead = reader.AtComma() ? 1 : 0;
        const MenuOption* found = nullptr;
        for (const MenuOption& option : kMenuOptions) {
            if (reader.AtKeyword(option.keyword, ahead))
                found = &option;
        }
        if (found == nullptr)
            return flags;
        if (ahead)
            reader.AcceptComma();
        reader.Next();
        flags |= found->flag;
    }
}

std::vector<MenuItem> ReadItems(ScriptReader& reader, int depth)
{
    if (depth > kMenuTemplateMaxDepth)
        reader.Fail("pop-ups nested more than " + std::to_string(kMenuTemplateMaxDepth) + " deep");
    std::vector<MenuItem> items;
    while (!reader.AcceptEnd()) {
        MenuItem item;
        if (reader.AcceptKeyword("MENUITEM")) {
            if (!reader.AcceptKeyword("SEPARATOR")) {
                item.text = reader.ReadString("item text");
                reader.ExpectComma("command id");
                item.id = reader.ReadWord("command id");
                item.flags = ReadOptions(reader);
            }
        } else if (reader.AcceptKeyword("POPUP")) {
            SourcePosition at = reader.Position();
            item.text = reader.ReadString("pop-up title");
            item.flags = static_cast<WORD>(ReadOptions(reader) | kMenuTemplatePopup);
            reader.ExpectBegin();
            item.items = ReadItems(reader, depth + 1);
            if (item.items.empty())
                throw ScriptError(at, "a pop-up needs at least one item");
        } else {
            reader.Fail(reader.AtEnd() ? "expected MENUITEM or POPUP"
                                       : "expected MENUITEM or POPUP, found " + Describe(*reader.Peek()));
        }
        items.push_back(std::move(item));
    }
    return items;
}

void WriteItems(ByteWriter& bytes, const std::vector<MenuItem>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        bool last = i + 1 == items.size();
        bytes.Word(static_cast<WORD>(item.flags | (last ? kMenuTemplateEnd : 0)));
        if (!item.IsPopup())
            bytes.Word(item.id);
        bytes.Text(item.text);
        if (item.IsPopup())
            WriteItems(bytes, item.items);
    }
}

} // namespace

std::vector<BYTE> CompileMenu(ScriptReader& reader, WORD& language)
{
    reader.SkipMemoryOptions();
    while (reader.AcceptCommonOption(language)) {
    }
    SourcePosition at = reader.Position();
    reader.ExpectBegin();
    std::vector<MenuItem> items = ReadItems(reader, 1);
    if (items.empty())
        throw ScriptError(at, "a menu needs at least one item");
    ByteWriter bytes;
    bytes.Word(0); // version
    bytes.Word(0); // no extra header
    WriteItems(bytes, items);
    return std::move(bytes.bytes());
}
