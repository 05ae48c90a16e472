#pragma once
// The resource directory of a module: one block of bytes that the resource compiler
// (tools/qx-rc) writes into a generated source as an exported data symbol, and that the
// resource calls find through the module's handle. All numbers are little-endian.
//
//   header   16 bytes: "QXRS", u32 version (1), u32 entry count, u32 size of the block
//   entries  20 bytes each, in script order:
//            u32 type, u32 name   a number below 0x10000, or kNameFlag | offset of a
//                                 counted text (u16 length, then UTF-16 units, upper case)
//            u32 language         the resource language in the low 16 bits
//            u32 offset, u32 size of the data in the block (offsets are 8-byte aligned)
//   texts and data follow the entries.

#include "platform/kernel/BaseTypes.h"
#include "platform/resources/ResourceTypes.h"

#include <cstddef>
#include <string_view>

namespace ResourceDirectoryFormat {
inline constexpr char kSymbol[] = "qx_resource_directory";
inline constexpr BYTE kMagic[4] = {'Q', 'X', 'R', 'S'};
inline constexpr DWORD kVersion = 1;
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kEntrySize = 20;
inline constexpr DWORD kNameFlag = 0x80000000u;
inline constexpr size_t kDataAlignment = 8;
} // namespace ResourceDirectoryFormat

// A resource type or name as the directory stores it.
struct ResourceKeyView {
    bool isName = false;
    WORD number = 0;
    std::u16string_view name; // upper case; valid while the module is loaded
};

// One resource of a directory.
struct ResourceEntryView {
    ResourceKeyView type;
    ResourceKeyView name;
    WORD language = 0;
    const BYTE* data = nullptr;
    DWORD size = 0;
};

class ResourceDirectory {
public:
    // The directory of a loaded module (null: the program itself). Empty when the module
    // defines none or the block is not a directory.
    static ResourceDirectory OfModule(HMODULE module);
    // A directory over bytes already in memory.
    static ResourceDirectory FromBytes(const BYTE* block, size_t size);

    bool empty() const { return count_ == 0; }
    size_t count() const { return count_; }

    // Entry i; false when its fields point outside the block.
    bool Entry(size_t index, ResourceEntryView& entry) const;

    // The entry whose handle is resource, or false when the handle is not one of this
    // directory's entries.
    bool EntryOf(HRSRC resource, ResourceEntryView& entry) const;
    HRSRC HandleOf(size_t index) const;

private:
    bool ReadKey(DWORD field, ResourceKeyView& key) const;

    const BYTE* block_ = nullptr;
    size_t size_ = 0;
    size_t count_ = 0;
};

// True when the stored key matches a type or name as the resource calls take it: a
// number from MAKEINTRESOURCE, "#<decimal>" for a number, or a text compared without
// regard to the case of ASCII letters.
bool ResourceKeyMatches(const ResourceKeyView& key, LPCWSTR query);
