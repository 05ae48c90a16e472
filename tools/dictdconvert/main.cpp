// qx-dictdconvert: the German-Russian data set from the dictd word list.
//   qx-dictdconvert INDEX DICT PREFIX
// writes PREFIX_l1_key.bin ... PREFIX_pofs.bin and reports what it mapped and dropped.
#include "dictengine/language/LanguageId.h"
#include "tools/dictbuild/DictBuildError.h"
#include "tools/dictdconvert/GermanRussianSet.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: qx-dictdconvert INDEX DICT PREFIX\n");
        return 2;
    }
    try {
        ConversionReport report;
        const DataSetDescription d = DescribeGermanRussian(ReadDictdArticles(argv[1], argv[2]), report);
        DataSetBuildOptions options;
        options.compare[0] = LanguageCompare(7);
        options.compare[1] = LanguageCompare(25);
        WriteDataSet(BuildDataSet(d, options), argv[3]);
        std::printf("qx-dictdconvert: %zu articles, %zu German and %zu Russian headwords\n", report.articles,
                    d.sides[0].size(), d.sides[1].size());
        std::printf("  dropped: %zu headwords outside code page 1252, %zu translations outside 1251, %zu too long, "
                    "%zu articles without translation; %zu further transcriptions not kept\n",
                    report.headwordsNotInCodePage, report.translationsNotInCodePage, report.textsTooLong,
                    report.articlesWithoutTranslation, report.extraTranscriptions);
        for (const auto& [name, count] : report.unmappedPos)
            std::printf("  part of speech without tag: %s (%zu)\n", name.c_str(), count);
        for (const auto& [symbol, count] : report.droppedPhonetic)
            std::printf("  transcription symbol U+%04X dropped %d times\n", static_cast<unsigned>(symbol), count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qx-dictdconvert: %s\n", e.what());
        return 1;
    }
    return 0;
}
