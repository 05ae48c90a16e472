#include "tools/speechdata/SpeechData.h"

#include <sstream>

namespace speechdata {

namespace {

template <typename T>
void Array(std::ostringstream& o, const char* type, const std::string& name, const T& values)
{
    o << "constexpr " << type << " " << name << "[] = {";
    size_t i = 0;
    for (const auto& v : values) {
        o << (i % 16 == 0 ? "\n    " : " ") << static_cast<long long>(v) << ",";
        ++i;
    }
    if (i == 0)
        o << "0";
    o << "\n};\n";
}

void Bytes(std::ostringstream& o, const std::string& name, const ByteTable& t)
{
    o << "constexpr ByteTable " << name << " = {";
    for (size_t i = 0; i < t.size(); ++i)
        o << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(t[i]) << ",";
    o << "\n};\n";
}

std::string Quoted(const std::string& s)
{
    std::ostringstream o;
    o << '"';
    for (unsigned char c : s)
        o << "\\x" << std::hex << static_cast<int>(c) << std::dec << "\" \"";
    o << '"';
    return o.str();
}

} // namespace

std::string WriteSource(const std::string& prefix, const CharTables& chars, const CompiledTextData& text,
                        const CompiledRules& rules,
                        const CompiledDictionary& dict, const CompiledMorph* morph)
{
    std::ostringstream o;
    o << "// Written by the speech data compiler (tools/speechdata) from the sources of the build; do not edit.\n"
      << "#include \"speech/LanguageData.h\"\n\n#include <string_view>\n\nnamespace {\n\n";
    Bytes(o, "kClasses", chars.classes);
    Bytes(o, "kLowerCase", chars.lowerCase);
    Bytes(o, "kLetterIndex", chars.letterIndex);
    o << "constexpr CharTables kChars{kClasses, kLowerCase, kLetterIndex};\n\n";
    Array(o, "BYTE", "kPool", text.pool);
    for (auto [name, slots] : {std::pair{"kIndexed", &text.indexed}, std::pair{"kWords", &text.words},
                               std::pair{"kCurrency", &text.currency}}) {
        o << "constexpr StoredStrings::Slot " << name << "[] = {";
        for (size_t i = 0; i < slots->size(); ++i)
            o << (i % 8 == 0 ? "\n    " : " ") << "{" << (*slots)[i].offset << ", " << int((*slots)[i].length) << "},";
        o << "\n};\n";
    }
    o << "constexpr AbbreviationDictionary::Node kAbbreviationNodes[] = {";
    for (size_t i = 0; i < text.nodes.size(); ++i)
        o << (i % 8 == 0 ? "\n    " : " ") << "{" << text.nodes[i].base << ", " << int(text.nodes[i].check) << "},";
    o << "\n};\nconstexpr AbbreviationDictionary::Leaf kAbbreviationLeaves[] = {";
    for (size_t i = 0; i < text.leaves.size(); ++i)
        o << (i % 8 == 0 ? "\n    " : " ") << "{" << text.leaves[i].base << ", " << text.leaves[i].expansion << "},";
    if (text.leaves.empty())
        o << "{}";
    o << "\n};\n";
    Array(o, "BYTE", "kExpansions", text.expansions);
    o << "constexpr CompiledText kText{kPool, kIndexed, kWords, kCurrency, kAbbreviationNodes, "
      << "std::span<const AbbreviationDictionary::Leaf>(kAbbreviationLeaves, " << text.leaves.size()
      << "), std::span<const BYTE>(kExpansions, " << text.expansions.size() << ")};\n\n";

    o << "constexpr RuleBucket kBuckets[] = {";
    for (size_t i = 0; i < rules.buckets.size(); ++i)
        o << (i % 8 == 0 ? "\n    " : " ") << "{" << rules.buckets[i].start << ", " << int(rules.buckets[i].count) << "},";
    o << "\n};\nconstexpr RuleKeyPair kKeys[] = {";
    for (size_t i = 0; i < rules.keys.size(); ++i)
        o << (i % 8 == 0 ? "\n    " : " ") << "{" << rules.keys[i].key << ", " << rules.keys[i].firstRule << "},";
    o << "\n};\nconstexpr Rule kRules[] = {";
    for (size_t i = 0; i < rules.rules.size(); ++i) {
        const Rule& r = rules.rules[i];
        o << (i % 4 == 0 ? "\n    " : " ") << "{" << int(r.number) << ", " << r.next << ", " << r.pattern << ", " << r.output
          << "},";
    }
    o << "\n};\n";
    Array(o, "BYTE", "kPatterns", rules.patterns);
    Array(o, "BYTE", "kOutputs", rules.outputs);
    o << "constexpr RuleSet kRuleSet{kBuckets, kKeys, kRules, kPatterns, kOutputs};\n\n";

    Array(o, "WORD", "kFirstCodes", dict.firstCodes);
    Array(o, "WORD", "kOtherCodes", dict.otherCodes);
    Array(o, "WORD", "kIndexOffsets", dict.indexOffsets);
    Array(o, "WORD", "kIndex", dict.index);
    Array(o, "DWORD", "kEntryOffsets", dict.entryOffsets);
    Array(o, "BYTE", "kEntries", dict.entries);
    Array(o, "WORD", "kFrequent", dict.frequent);
    Array(o, "WORD", "kPairs", dict.pairs);
    Array(o, "BYTE", "kInsert", dict.insert);
    Array(o, "BYTE", "kReplacements", dict.replacements);
    o << "constexpr DictionaryTables kDictionary{" << dict.partitions << ", " << int(dict.finalLetter) << ", "
      << int(dict.mergeBelow)
      << ", kFirstCodes, kOtherCodes, kIndexOffsets, kIndex, kEntryOffsets, std::span<const BYTE>(kEntries, "
      << dict.entries.size() << "), kFrequent, kPairs, kInsert, kReplacements, " << dict.replacementWidth << "};\n\n";

    if (morph != nullptr) {
        o << "constexpr MorphTrieNode kNodes[] = {";
        for (size_t i = 0; i < morph->nodes.size(); ++i) {
            const MorphTrieNode& n = morph->nodes[i];
            o << (i % 6 == 0 ? "\n    " : " ") << "{" << int(n.check) << ", " << int(n.final) << ", " << n.base << "},";
        }
        o << "\n};\n";
        Array(o, "BYTE", "kOffsets", morph->offsets);
        o << "constexpr std::string_view kSuffixList[] = {";
        for (const std::string& s : morph->suffixList)
            o << "\n    " << Quoted(s) << ",";
        o << "\n};\nconstexpr std::string_view kPrefixList[] = {";
        for (const std::string& s : morph->prefixList)
            o << "\n    " << Quoted(s) << ",";
        o << "\n};\n";
        o << "constexpr MorphTables kMorph{kNodes, kOffsets, " << morph->prefixes << ", " << morph->suffixes << ", "
          << morph->onsets << ", " << morph->codas << ", " << morph->neverSplit << ", kSuffixList, kPrefixList};\n";
        o << "constexpr TranscriptionTables kTranscription{kRuleSet, kDictionary, &kMorph};\n";
    } else {
        o << "constexpr TranscriptionTables kTranscription{kRuleSet, kDictionary, nullptr};\n";
    }
    o << "\n} // namespace\n\n";
    o << "const CharTables& " << prefix << "CharTables()\n{\n    return kChars;\n}\n\n";
    o << "const CompiledText& " << prefix << "CompiledText()\n{\n    return kText;\n}\n\n";
    o << "const TranscriptionTables& " << prefix << "Transcription()\n{\n    return kTranscription;\n}\n";
    return o.str();
}

} // namespace speechdata
