// qx-dictbuild: writes a complete dictionary data set from a plain-text description.
//   qx-dictbuild [--block-size N] [--wide-above BYTES] [--compare upper|units]
//                [--languages ID1,ID2] DESCRIPTION PREFIX
// (--languages sorts each side with the collation of its language, texts it counts equal in
// the exact order of the language, as the engine searches it)
// writes PREFIX_l1_key.bin, PREFIX_l2_key.bin, PREFIX_l1l2_rc.bin, PREFIX_l2l1_rc.bin,
// the transcription files of each side that has transcriptions, PREFIX_sex.bin and
// PREFIX_pofs.bin.
#include "dictengine/dataset/DapReader.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DescriptionParser.h"
#include "tools/dictbuild/DictBuildError.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: qx-dictbuild [--block-size N] [--wide-above BYTES] [--compare upper|units] "
                         "[--languages ID1,ID2] DESCRIPTION PREFIX\n");
    return 2;
}

bool ParseNumber(const char* text, unsigned long max, unsigned long& out)
{
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return end != text && *end == 0 && out <= max;
}

// "7,25": the collations of the two sides' languages, ties in their exact order.
bool ParseLanguages(const char* text, DataSetBuildOptions& options)
{
    const std::string s = text;
    const std::size_t comma = s.find(',');
    unsigned long a = 0;
    unsigned long b = 0;
    if (comma == std::string::npos || !ParseNumber(s.substr(0, comma).c_str(), 255, a) ||
        !ParseNumber(s.substr(comma + 1).c_str(), 255, b))
        return false;
    return SortAsLanguages(options, static_cast<DWORD>(a), static_cast<DWORD>(b));
}

} // namespace

int main(int argc, char** argv)
{
    DataSetBuildOptions options;
    options.compare[0] = options.compare[1] = CompareUpper;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        unsigned long n = 0;
        if (option == "--block-size" && ParseNumber(argv[i + 1], 256, n)) {
            options.blockSize = static_cast<WORD>(n);
        } else if (option == "--wide-above" && ParseNumber(argv[i + 1], 0xFFFFFFFFul, n)) {
            options.wideThreshold = static_cast<DWORD>(n);
        } else if (option == "--compare" && (std::string(argv[i + 1]) == "upper" || std::string(argv[i + 1]) == "units")) {
            const BuildCompare c = std::string(argv[i + 1]) == "upper" ? CompareUpper : CompareCodeUnits;
            options.compare[0] = options.compare[1] = c;
        } else if (option == "--languages" && ParseLanguages(argv[i + 1], options)) {
        } else {
            return Usage();
        }
    }
    if (argc - i != 2)
        return Usage();

    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "qx-dictbuild: cannot read %s\n", argv[i]);
        return 1;
    }
    try {
        WriteDataSet(BuildDataSet(ParseDescription(in), options), argv[i + 1]);
    } catch (const DictBuildError& e) {
        std::fprintf(stderr, "qx-dictbuild: %s: %s\n", argv[i], e.what());
        return 1;
    }
    return 0;
}
