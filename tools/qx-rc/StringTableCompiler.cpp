#include "tools/qx-rc/StringTableCompiler.h"

#include "platform/resources/ResourceStringBlock.h"
#include "platform/resources/ResourceTypes.h"
#include "tools/qx-rc/ByteWriter.h"

#include <algorithm>

void StringTableCompiler::Read(ScriptReader& reader, WORD language)
{
    reader.SkipMemoryOptions();
    while (reader.AcceptCommonOption(language)) {
    }
    reader.ExpectBegin();
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end())
        languages_.push_back(language);
    std::map<WORD, Entry>& table = strings_[language];
    while (!reader.AcceptEnd()) {
        SourcePosition at = reader.Position();
        WORD id = reader.ReadWord("string id");
        reader.AcceptComma();
        std::u16string text = reader.ReadString("string");
        if (text.size() > 0xFFFF)
            throw ScriptError(at, "string " + std::to_string(id) + " is longer than 65535 units");
        auto [existing, added] = table.emplace(id, Entry{text, at});
        if (!added)
            throw ScriptError(at, "string " + std::to_string(id) + " is defined twice (first at "
                                      + existing->second.position.file + ":"
                                      + std::to_string(existing->second.position.line) + ")");
    }
}

std::vector<CompiledResource> StringTableCompiler::Blocks() const
{
    std::vector<CompiledResource> blocks;
    for (WORD language : languages_) {
        const std::map<WORD, Entry>& table = strings_.at(language);
        for (auto it = table.begin(); it != table.end();) {
            WORD block = StringBlockOfId(it->first);
            CompiledResource resource;
            resource.type = ResourceKey::Number(kResourceTypeString);
            resource.name = ResourceKey::Number(block);
            resource.language = language;
            resource.position = it->second.position;
            ByteWriter bytes;
            for (UINT index = 0; index < kStringsPerBlock; ++index) {
                UINT id = (UINT{block} - 1) * kStringsPerBlock + index;
                if (it != table.end() && it->first == id) {
                    bytes.Word(static_cast<WORD>(it->second.text.size()));
                    bytes.Units(it->second.text);
                    ++it;
                } else {
                    bytes.Word(0);
                }
            }
            resource.data = std::move(bytes.bytes());
            blocks.push_back(std::move(resource));
        }
    }
    return blocks;
}
