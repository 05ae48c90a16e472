#pragma once
// What the compilation of a resource script yields: resources with their type, name,
// language and data bytes in the platform's layouts.

#include "platform/kernel/BaseTypes.h"
#include "tools/qx-rc/ScriptError.h"

#include <string>
#include <vector>

// A type or name: a 16-bit number, or a text in upper case.
struct ResourceKey {
    bool isName = false;
    WORD number = 0;
    std::u16string name;

    static ResourceKey Number(WORD n) { return ResourceKey{false, n, {}}; }
    bool operator==(const ResourceKey& other) const = default;
    std::string Describe() const;
};

struct CompiledResource {
    ResourceKey type;
    ResourceKey name;
    WORD language = 0;
    std::vector<BYTE> data;
    SourcePosition position;
};
