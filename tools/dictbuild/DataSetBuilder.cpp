#include "tools/dictbuild/DataSetBuilder.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/LanguageFunctions.h"
#include "platform/kernel/WideString.h"
#include "tools/dictbuild/DictBuildError.h"
#include "tools/dictbuild/NameTableWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <numeric>
#include <set>

LONG CompareCodeUnits(const char* a, const char* b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<LONG>(*x) - static_cast<LONG>(*y);
}

BuildCompare LanguageCompare(DWORD languageId)
{
    LanguageFunctions functions;
    BYTE multiByte[2] = {};
    if (!SetLanguageFunctions(functions, multiByte, languageId, 1))
        return nullptr;
    return functions.compare1;
}

TieOrder LanguageTieOrder(DWORD languageId)
{
    constexpr DWORD Arabic = 1;
    LanguageFunctions functions;
    BYTE multiByte[2] = {};
    if (languageId == Arabic || !SetLanguageFunctions(functions, multiByte, languageId, 1))
        return CompareCodeUnits;
    const CodePageId codePage = LanguageCodePages[languageId];
    const bool multiByteSide = multiByte[0] != 0;
    // The text as the engine reads a headword: converted whole, ended after as many
    // characters as it has bytes when the side is single-byte.
    auto read = [codePage, multiByteSide](const char* text, WCHAR (&out)[256]) {
        std::fill(std::begin(out), std::end(out), 0);
        CodePageToWide(codePage, 0, text, -1, out, 256);
        out[255] = 0;
        const std::size_t length = std::strlen(text);
        if (!multiByteSide && length < 256)
            out[length] = 0;
    };
    return [read](const char* a, const char* b) -> LONG {
        WCHAR x[256];
        WCHAR y[256];
        read(a, x);
        read(b, y);
        return WideCompare(x, y);
    };
}

bool SortAsLanguages(DataSetBuildOptions& options, DWORD language1, DWORD language2)
{
    const BuildCompare compare[2] = {LanguageCompare(language1), LanguageCompare(language2)};
    if (compare[0] == nullptr || compare[1] == nullptr)
        return false;
    const DWORD languages[2] = {language1, language2};
    for (int s = 0; s < 2; ++s) {
        options.compare[s] = compare[s];
        options.tieOrder[s] = LanguageTieOrder(languages[s]);
    }
    return true;
}

namespace {

constexpr std::size_t MaxPosNames = 31;
constexpr std::size_t MaxGenderNames = 7;

// Every translation names a headword of the other side; the ones that are missing are
// added there without translations of their own.
void AddMissingTargets(std::vector<HeadwordDescription> (&sides)[2])
{
    std::set<std::string> present[2];
    for (int s = 0; s < 2; ++s)
        for (const HeadwordDescription& h : sides[s])
            present[s].insert(h.text);
    for (int s = 0; s < 2; ++s) {
        const int other = 1 - s;
        const std::size_t n = sides[s].size();
        for (std::size_t i = 0; i < n; ++i) {
            for (const TranslationDescription& t : sides[s][i].translations) {
                if (present[other].insert(t.text).second)
                    sides[other].push_back(HeadwordDescription{t.text, {}, {}});
            }
        }
    }
}

// Whether a sorts before b in a side's list: by the side's compare, texts it counts
// equal by the tie order.
bool SortsBefore(const std::string& a, const std::string& b, BuildCompare compare, const TieOrder& tieOrder)
{
    const LONG c = compare(a.c_str(), b.c_str());
    if (c != 0)
        return c < 0;
    return tieOrder(a.c_str(), b.c_str()) < 0;
}

// The list order of a side: a stable sort, so homonyms keep the order of the description.
std::vector<std::size_t> SortOrder(const std::vector<HeadwordDescription>& side, BuildCompare compare,
                                   const TieOrder& tieOrder)
{
    std::vector<std::size_t> order(side.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return SortsBefore(side[a].text, side[b].text, compare, tieOrder);
    });
    return order;
}

// Sorted, distinct texts and the index of each in them.
std::vector<std::string> SortedDistinct(std::set<std::string> texts, BuildCompare compare, const TieOrder& tieOrder,
                                        std::map<std::string, DWORD>& indexOf)
{
    std::vector<std::string> sorted(texts.begin(), texts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) {
        return SortsBefore(a, b, compare, tieOrder);
    });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        indexOf.emplace(sorted[i], static_cast<DWORD>(i));
    return sorted;
}

void CheckTags(const DataSetDescription& d, const HeadwordDescription& h, const TranslationDescription& t)
{
    if (t.pos > d.posNames.size())
        throw DictBuildError("part of speech " + std::to_string(t.pos) + " of " + h.text + " is not in the table");
    if (t.gender > d.genderNames.size())
        throw DictBuildError("gender " + std::to_string(t.gender) + " of " + h.text + " is not in the table");
}

} // namespace

BuiltDataSet BuildDataSet(const DataSetDescription& description, const DataSetBuildOptions& options)
{
    if (description.posNames.size() > MaxPosNames)
        throw DictBuildError("at most 31 part-of-speech names");
    if (description.genderNames.size() > MaxGenderNames)
        throw DictBuildError("at most 7 gender names");

    std::vector<HeadwordDescription> sides[2] = {description.sides[0], description.sides[1]};
    AddMissingTargets(sides);

    BuiltDataSet built;
    std::vector<std::size_t> order[2];
    std::map<std::string, std::vector<DWORD>> indexOf[2];  // list indices of each text, homonyms in order
    for (int s = 0; s < 2; ++s) {
        if (sides[s].empty())
            throw DictBuildError("side " + std::to_string(s + 1) + " has no headwords");
        order[s] = SortOrder(sides[s], options.compare[s], options.tieOrder[s]);
        for (std::size_t i = 0; i < order[s].size(); ++i) {
            built.headwords[s].push_back(sides[s][order[s][i]].text);
            indexOf[s][built.headwords[s].back()].push_back(static_cast<DWORD>(i));
        }
    }

    for (int s = 0; s < 2; ++s) {
        const int other = 1 - s;
        std::vector<LinkRecord> records;
        std::set<std::string> transcriptionTexts;
        for (std::size_t i : order[s]) {
            const HeadwordDescription& h = sides[s][i];
            LinkRecord record;
            for (const TranslationDescription& t : h.translations) {
                CheckTags(description, h, t);
                const std::vector<DWORD>& targets = indexOf[other].at(t.text);
                const DWORD target = targets[t.homonym < targets.size() ? t.homonym : targets.size() - 1];
                record.push_back({TranslationAttribute(t.pos, t.gender), target});
            }
            records.push_back(std::move(record));
            if (!h.transcription.empty())
                transcriptionTexts.insert(h.transcription);
        }
        const DalOptions dal{options.blockSize, options.wideThreshold};
        const DapOptions dap{options.blockSize, options.wideThreshold, options.fragments[s]};
        built.lists[s] = BuildHeadwordList(built.headwords[s], dap);
        built.links[s] = BuildLinkRecords(records, dal);

        if (transcriptionTexts.empty())
            continue;
        std::map<std::string, DWORD> transcriptionIndex;
        built.transcriptions[s] = SortedDistinct(std::move(transcriptionTexts), options.compare[s], CompareCodeUnits,
                                                 transcriptionIndex);
        std::vector<LinkRecord> transcriptionRecords;
        for (std::size_t i : order[s]) {
            const std::string& t = sides[s][i].transcription;
            transcriptionRecords.push_back(t.empty() ? LinkRecord{} : LinkRecord{{0, transcriptionIndex.at(t)}});
        }
        built.transcriptionLists[s] = BuildHeadwordList(built.transcriptions[s], {options.blockSize, options.wideThreshold, {}});
        built.transcriptionLinks[s] = BuildLinkRecords(transcriptionRecords, dal);
    }
    built.genderTable = BuildNameTable(description.genderNames);
    built.posTable = BuildNameTable(description.posNames);
    return built;
}

DataSetPaths::DataSetPaths(const std::string& prefix)
    : lists{prefix + "_l1_key.bin", prefix + "_l2_key.bin"},
      links{prefix + "_l1l2_rc.bin", prefix + "_l2l1_rc.bin"},
      transcriptionLists{prefix + "_tr_key1.bin", prefix + "_tr_key2.bin"},
      transcriptionLinks{prefix + "_tr1_rc.bin", prefix + "_tr2_rc.bin"},
      genderTable(prefix + "_sex.bin"),
      posTable(prefix + "_pofs.bin")
{
}

void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw DictBuildError("cannot write " + path);
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !ok)
        throw DictBuildError("cannot write " + path);
}

void WriteDataSet(const BuiltDataSet& built, const std::string& prefix)
{
    const DataSetPaths paths(prefix);
    for (int s = 0; s < 2; ++s) {
        WriteFileBytes(paths.lists[s], built.lists[s]);
        WriteFileBytes(paths.links[s], built.links[s]);
        if (!built.transcriptionLists[s].empty()) {
            WriteFileBytes(paths.transcriptionLists[s], built.transcriptionLists[s]);
            WriteFileBytes(paths.transcriptionLinks[s], built.transcriptionLinks[s]);
        }
    }
    WriteFileBytes(paths.genderTable, built.genderTable);
    WriteFileBytes(paths.posTable, built.posTable);
}
