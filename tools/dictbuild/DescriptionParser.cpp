#include "tools/dictbuild/DescriptionParser.h"

#include "tools/dictbuild/DictBuildError.h"

#include <string>

namespace {

std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

BYTE NumberOf(const std::vector<std::string>& names, const std::string& name, const char* what, std::size_t line)
{
    if (name.empty())
        return 0;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name)
            return static_cast<BYTE>(k + 1);
    throw DictBuildError("line " + std::to_string(line) + ": unknown " + what + " \"" + name + "\"");
}

} // namespace

DataSetDescription ParseDescription(std::istream& in)
{
    DataSetDescription d;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = Split(line, '\t');
        const std::string& kind = fields[0];
        if (kind == "pos" || kind == "gender") {
            if (fields.size() != 2 || fields[1].empty())
                throw DictBuildError("line " + std::to_string(number) + ": " + kind + " takes one name");
            (kind == "pos" ? d.posNames : d.genderNames).push_back(fields[1]);
            continue;
        }
        if ((kind != "1" && kind != "2") || fields.size() < 2 || fields[1].empty())
            throw DictBuildError("line " + std::to_string(number) + ": expected pos, gender, 1 or 2 and a headword");
        HeadwordDescription h;
        h.text = fields[1];
        if (fields.size() > 2)
            h.transcription = fields[2];
        for (std::size_t f = 3; f < fields.size(); ++f) {
            if (fields[f].empty())
                continue;
            const std::vector<std::string> parts = Split(fields[f], '|');
            if (parts.size() > 3 || parts[0].empty())
                throw DictBuildError("line " + std::to_string(number) + ": bad translation \"" + fields[f] + "\"");
            TranslationDescription t;
            t.text = parts[0];
            if (parts.size() > 1)
                t.pos = NumberOf(d.posNames, parts[1], "part of speech", number);
            if (parts.size() > 2)
                t.gender = NumberOf(d.genderNames, parts[2], "gender", number);
            h.translations.push_back(std::move(t));
        }
        d.sides[kind == "1" ? 0 : 1].push_back(std::move(h));
    }
    return d;
}
