#include "tools/dictbuild/NameTableWriter.h"

#include "tools/dictbuild/DictBuildError.h"

std::vector<BYTE> BuildNameTable(const std::vector<std::string>& names)
{
    if (names.size() > 127)
        throw DictBuildError("a name table holds at most 127 names");
    std::vector<BYTE> out(1 + 2 * names.size(), 0);
    out[0] = static_cast<BYTE>(names.size());
    for (std::size_t k = 1; k <= names.size(); ++k) {
        if (out.size() >= 128)
            throw DictBuildError("name " + std::to_string(k) + " would begin beyond byte 127");
        out[2 * k - 1] = static_cast<BYTE>(out.size());
        for (char c : names[k - 1]) {
            if (c == 0)
                throw DictBuildError("a name holds byte 0");
            out.push_back(static_cast<BYTE>(c));
        }
        out.push_back(0);
    }
    return out;
}
