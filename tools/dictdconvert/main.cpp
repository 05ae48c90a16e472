// qx-dictdconvert: the German-Russian data set from the dictd word list.
//   qx-dictdconvert INDEX DICT PREFIX
// writes PREFIX_l1_key.bin ... PREFIX_pofs.bin and reports what it kept and why it left
// the rest.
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
        SortAsLanguages(options, GermanRussianLanguages[0], GermanRussianLanguages[1]);
        WriteDataSet(BuildDataSet(d, options), argv[3]);
        std::printf("qx-dictdconvert: %zu German and %zu Russian headwords\n%s", d.sides[0].size(),
                    d.sides[1].size(), DescribeReport(report).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qx-dictdconvert: %s\n", e.what());
        return 1;
    }
    return 0;
}
