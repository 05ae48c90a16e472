#pragma once
// STRINGTABLE statements. The strings of all of them are gathered per language and
// written as blocks of 16 counted strings: string id goes into block (id >> 4) + 1 at
// entry id & 15 (platform/resources/ResourceStringBlock.h).

#include "tools/qx-rc/ResourceScript.h"
#include "tools/qx-rc/ScriptReader.h"

#include <map>
#include <vector>

class StringTableCompiler {
public:
    // One statement, after its keyword; language is the one in force.
    void Read(ScriptReader& reader, WORD language);
    // The blocks of every language, languages in the order they first appeared.
    std::vector<CompiledResource> Blocks() const;

private:
    struct Entry {
        std::u16string text;
        SourcePosition position;
    };
    std::vector<WORD> languages_;
    std::map<WORD, std::map<WORD, Entry>> strings_;
};
