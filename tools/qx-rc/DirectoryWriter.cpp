#include "tools/qx-rc/DirectoryWriter.h"

#include "platform/resources/ResourceDirectory.h"
#include "tools/qx-rc/ByteWriter.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

using namespace ResourceDirectoryFormat;

// A make-style path: blanks and the characters make treats specially are escaped.
std::string EscapeDependency(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out.push_back('\\');
        if (c == '$')
            out.push_back('$');
        out.push_back(c);
    }
    return out;
}

void PutDwordAt(std::vector<BYTE>& bytes, size_t offset, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

} // namespace

std::vector<BYTE> BuildDirectory(const std::vector<CompiledResource>& resources)
{
    ByteWriter bytes;
    for (BYTE b : kMagic)
        bytes.Byte(b);
    bytes.Dword(kVersion);
    bytes.Dword(static_cast<DWORD>(resources.size()));
    bytes.Dword(0); // the block's size, known at the end
    size_t entries = bytes.size();
    for (size_t i = 0; i < resources.size() * kEntrySize; ++i)
        bytes.Byte(0);

    auto writeKey = [&bytes](const ResourceKey& key) -> DWORD {
        if (!key.isName)
            return key.number;
        bytes.Align(2);
        DWORD offset = static_cast<DWORD>(bytes.size());
        bytes.Word(static_cast<WORD>(key.name.size()));
        bytes.Units(key.name);
        return kNameFlag | offset;
    };
    std::vector<DWORD> types, names;
    for (const CompiledResource& resource : resources) {
        if (resource.type.name.size() > 0xFFFF || resource.name.name.size() > 0xFFFF)
            throw std::runtime_error("a resource name is longer than 65535 units");
        types.push_back(writeKey(resource.type));
        names.push_back(writeKey(resource.name));
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        bytes.Align(kDataAlignment);
        size_t entry = entries + i * kEntrySize;
        PutDwordAt(bytes.bytes(), entry, types[i]);
        PutDwordAt(bytes.bytes(), entry + 4, names[i]);
        PutDwordAt(bytes.bytes(), entry + 8, resources[i].language);
        PutDwordAt(bytes.bytes(), entry + 12, static_cast<DWORD>(bytes.size()));
        PutDwordAt(bytes.bytes(), entry + 16, static_cast<DWORD>(resources[i].data.size()));
        bytes.Append(resources[i].data);
    }
    bytes.Align(kDataAlignment);
    if (bytes.size() > 0xFFFFFFFFu - kDataAlignment)
        throw std::runtime_error("the resources exceed 4 GB");
    PutDwordAt(bytes.bytes(), 12, static_cast<DWORD>(bytes.size()));
    return std::move(bytes.bytes());
}

std::string DirectorySource(const std::vector<BYTE>& directory, const std::string& script)
{
    std::string out;
    out += "// The resources of " + std::filesystem::path(script).filename().string()
        + ", written by qx-rc; the module's resource calls find them by this symbol.\n\n";
    std::string size = std::to_string(directory.size());
    out += std::string("extern \"C\" [[gnu::visibility(\"default\"), gnu::used]] alignas(16) const unsigned char ")
        + kSymbol + "[" + size + "] = {";
    char hex[8];
    for (size_t i = 0; i < directory.size(); ++i) {
        if (i % 20 == 0)
            out += "\n   ";
        std::snprintf(hex, sizeof hex, " 0x%02x,", directory[i]);
        out += hex;
    }
    out += "\n};\n";
    return out;
}

std::string DependencyList(const std::string& output, const std::vector<std::string>& inputs)
{
    std::string out = EscapeDependency(output) + ":";
    for (const std::string& input : inputs)
        out += " \\\n  " + EscapeDependency(std::filesystem::absolute(input).lexically_normal().string());
    out += "\n";
    return out;
}
