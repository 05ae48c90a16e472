// qx-endbuild: writes a word-ending table from its readable source.
//   qx-endbuild SOURCE TABLE
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DictBuildError.h"
#include "tools/endbuild/EndingsWriter.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qx-endbuild SOURCE TABLE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "qx-endbuild: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        WriteFileBytes(argv[2], BuildEndingTable(ParseEndingSource(in)));
    } catch (const DictBuildError& e) {
        std::fprintf(stderr, "qx-endbuild: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
