#pragma once
// The speech data compiler: reads a language build's readable sources (character classes,
// stored phoneme strings, abbreviations, letter-to-sound rules, pronunciation dictionary,
// German morphology) and compiles them
// into the tables the engine reads (speech/TranscriptionTables.h), written out as a C++
// source. Every fault in a source is collected with its file and line; the compiler
// writes nothing when there is one.

#include "speech/LanguageData.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace speechdata {

struct Faults {
    std::vector<std::string> list;
    void Add(const std::string& where, const std::string& what) { list.push_back(where + ": " + what); }
};

// The language of a build: its character code and phoneme names.
struct Language {
    bool german = false;
    const std::string_view* names = nullptr;
    int nameCount = 0;
    BYTE shift = 0;
    BYTE vowelFirst = 0, vowelLast = 0;

    static Language Russian();
    static Language German();
    // UTF-8 source text into the engine's character code; false on a character without one.
    bool ToEngine(std::string_view utf8, std::string& out) const;
    // Phoneme names separated by blanks into codes; false (and `bad` set) on an unknown name.
    bool Phonemes(std::string_view names, std::vector<BYTE>& out, std::string& bad) const;
};

// Reads a source file into lines without comments ("#" and a blank, or "#" alone, at a
// line's start) and blank lines,
// numbered from 1.
std::vector<std::pair<int, std::string>> ReadLines(const std::string& path, Faults& faults);
std::vector<std::string> Fields(std::string_view line);

CharTables CompileCharTables(const Language& lang, const std::string& path, Faults& faults);

struct CompiledTextData {
    std::vector<BYTE> pool;
    std::vector<StoredStrings::Slot> indexed, words, currency;
    std::vector<AbbreviationDictionary::Node> nodes;
    std::vector<AbbreviationDictionary::Leaf> leaves;
    std::vector<BYTE> expansions;
};
// The stored phoneme strings and, when the file exists, the abbreviation dictionary.
CompiledTextData CompileText(const Language& lang, const CharTables& chars, const std::string& stringsPath,
                             const std::string& abbreviationsPath, Faults& faults);

struct CompiledRules {
    std::array<RuleBucket, rules::kBuckets> buckets{};
    std::vector<RuleKeyPair> keys;
    std::vector<Rule> rules;
    std::vector<BYTE> patterns, outputs;
    RuleSet View() const { return {buckets, keys, rules, patterns, outputs}; }
};
CompiledRules CompileRules(const Language& lang, const std::string& path, Faults& faults);

struct CompiledMorph {
    std::vector<MorphTrieNode> nodes;
    std::array<BYTE, 256> offsets{};
    WORD prefixes = 0, suffixes = 0, onsets = 0, codas = 0, neverSplit = 0;
    std::vector<std::string> suffixList, prefixList;
    std::vector<std::string_view> suffixViews, prefixViews;
    // Members of every dictionary, as read (for the compiler's own check).
    std::map<std::string, std::vector<std::pair<std::string, int>>> members;
    MorphTables View() const;
};
CompiledMorph CompileMorph(const Language& lang, const std::string& path, Faults& faults);

struct CompiledDictionary {
    int partitions = 0;
    BYTE finalLetter = 0, mergeBelow = 0;
    std::array<WORD, 53> firstCodes{}, otherCodes{};
    std::vector<WORD> indexOffsets, index;
    std::vector<DWORD> entryOffsets;
    std::vector<BYTE> entries;
    std::array<WORD, 85> frequent{};
    std::array<WORD, 155> pairs{};
    std::array<BYTE, 64> insert{};
    std::vector<BYTE> replacements;
    int replacementWidth = 1;
    int words = 0;
    DictionaryTables View() const;
};
// Every dictionary word is given with its pronunciation; the compiler runs the rules on
// the word and stores the shortest script that turns their result into it.
CompiledDictionary CompileDictionary(const Language& lang, const TextPack& pack, const RuleSet& rules,
                                     const MorphTables* morph, const std::string& path, Faults& faults);

// The C++ source of all tables, defining `<prefix>CharTables()` and `<prefix>Transcription()`.
std::string WriteSource(const std::string& prefix, const CharTables& chars, const CompiledTextData& text,
                        const CompiledRules& rules, const CompiledDictionary& dict, const CompiledMorph* morph);

} // namespace speechdata
