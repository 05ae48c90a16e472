#pragma once
// Engine fixtures: a data set described in UTF-8 (the builder's text format), converted
// into the code pages of the two sides' languages, sorted with their collations, written
// into a temporary device root and opened by its handheld paths.

#include "dictengine/language/CodePages.h"
#include "dictengine/engine/DictEngine.h"
#include "dictengine/dataset/tests/TestFiles.h"
#include "platform/kernel/WideString.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DescriptionParser.h"
#include "tools/endbuild/EndingsWriter.h"

#include <filesystem>
#include <sstream>
#include <string>

inline std::string ToCodePage(CodePageId codePage, const std::string& utf8)
{
    const std::u16string wide = Utf8ToUtf16(utf8);
    char out[1024] = {};
    WideToCodePage(codePage, 0, wide.c_str(), -1, out, sizeof(out), nullptr, nullptr);
    return out;
}

inline std::u16string W(const char* utf8) { return Utf8ToUtf16(utf8); }
inline std::string U8(const WCHAR* text) { return Utf16ToUtf8(text); }

// Builds the description's set for the two languages and writes it as prefix.
inline void WriteEngineSet(const TempDir& dir, const std::string& prefix, const std::string& utf8Description,
                           LanguageId language1, LanguageId language2)
{
    std::istringstream in(utf8Description);
    DataSetDescription d = ParseDescription(in);
    const CodePageId cp[2] = {LanguageCodePages[language1], LanguageCodePages[language2]};
    for (int s = 0; s < 2; ++s) {
        for (HeadwordDescription& h : d.sides[s]) {
            h.text = ToCodePage(cp[s], h.text);
            for (TranslationDescription& t : h.translations)
                t.text = ToCodePage(cp[1 - s], t.text);
        }
    }
    DataSetBuildOptions options;
    options.compare[0] = LanguageCompare(language1);
    options.compare[1] = LanguageCompare(language2);
    options.blockSize = 4;
    WriteDataSet(BuildDataSet(d, options), dir.Linux(prefix));
}

inline void WriteEndings(const TempDir& dir, const std::string& name, const std::string& source)
{
    std::istringstream in(source);
    dir.Write(name, BuildEndingTable(ParseEndingSource(in)));
}

// The handheld paths of a written set.
struct EnginePaths {
    std::u16string lists[2], links[2], trLists[2], trLinks[2], gender, pos;
    EnginePaths(const TempDir& dir, const std::string& prefix)
    {
        const DataSetPaths p(dir.File(prefix));
        const DataSetPaths written(dir.Linux(prefix));
        for (int s = 0; s < 2; ++s) {
            lists[s] = Utf8ToUtf16(p.lists[s]);
            links[s] = Utf8ToUtf16(p.links[s]);
            // A side without transcriptions has no transcription files.
            if (std::filesystem::exists(written.transcriptionLists[s])) {
                trLists[s] = Utf8ToUtf16(p.transcriptionLists[s]);
                trLinks[s] = Utf8ToUtf16(p.transcriptionLinks[s]);
            }
        }
        gender = Utf8ToUtf16(p.genderTable);
        pos = Utf8ToUtf16(p.posTable);
    }
};

inline int OpenEngine(CDictEngine& engine, const EnginePaths& p, LanguageId language1, LanguageId language2,
                      const WCHAR* endings1 = nullptr, const WCHAR* endings2 = nullptr)
{
    auto orNull = [](const std::u16string& s) { return s.empty() ? nullptr : s.c_str(); };
    return engine.Open(p.lists[0].c_str(), p.lists[1].c_str(), p.links[0].c_str(), p.links[1].c_str(),
                       orNull(p.trLists[0]), orNull(p.trLists[1]), orNull(p.trLinks[0]), orNull(p.trLinks[1]),
                       p.gender.c_str(), p.pos.c_str(), language1, language2, endings1, endings2, 2, 2);
}
