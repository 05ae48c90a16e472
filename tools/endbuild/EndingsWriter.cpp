#include "tools/endbuild/EndingsWriter.h"

#include "dictengine/language/CodePages.h"
#include "platform/kernel/WideString.h"
#include "tools/dictbuild/TextFields.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DictBuildError.h"

#include <algorithm>
#include <sstream>

namespace {

void PutWord(std::vector<BYTE>& out, std::size_t at, WORD value)
{
    out[at] = static_cast<BYTE>(value);
    out[at + 1] = static_cast<BYTE>(value >> 8);
}

} // namespace

EndingTableSource ParseEndingSource(std::istream& in)
{
    EndingTableSource source;
    std::string line;
    int number = 0;
    bool haveLanguage = false;
    while (std::getline(in, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        line = TrimBlanks(line);
        if (line.empty())
            continue;
        const std::string where = "line " + std::to_string(number);
        if (!haveLanguage) {
            std::istringstream fields(line);
            std::string key;
            unsigned long id = 0;
            if (!(fields >> key >> id) || key != "language" || id == 0 || id > 255)
                throw DictBuildError(where + ": expected \"language <id>\"");
            source.language = static_cast<DWORD>(id);
            haveLanguage = true;
            continue;
        }
        const std::size_t split = line.find_first_of("|&");
        EndingRule rule;
        rule.ending = Utf8ToUtf16(TrimBlanks(line.substr(0, split)));
        if (split != std::string::npos) {
            std::string action = line.substr(split);
            action.erase(std::remove(action.begin(), action.end(), ' '), action.end());
            rule.action = Utf8ToUtf16(action);
        }
        if (rule.ending.empty() || rule.ending.find_first_of(u" \t%|&") != std::u16string::npos)
            throw DictBuildError(where + ": an ending of letters is needed");
        if (rule.action.size() > 1 && rule.action[0] == u'&' && rule.action.find(u'|') != std::u16string::npos &&
            rule.action.find(u'%') == std::u16string::npos)
            throw DictBuildError(where + ": a replacement after conditions belongs inside a letter set");
        for (const EndingRule& r : source.rules)
            if (r.ending == rule.ending && r.action == rule.action)
                throw DictBuildError(where + ": the ending is given twice");
        source.rules.push_back(std::move(rule));
    }
    if (!haveLanguage)
        throw DictBuildError("no language line");
    if (source.rules.empty() || source.rules.size() > 0x7FFF)
        throw DictBuildError("a table holds 1 to 32767 endings");
    return source;
}

std::vector<std::u16string> EndingEntries(const EndingTableSource& source)
{
    const BuildCompare compare = LanguageCompare(source.language);
    const CodePageId codePage = LanguageCodePages[source.language & 0xFF];
    std::vector<std::u16string> entries;
    for (const EndingRule& rule : source.rules)
        entries.push_back(std::u16string(rule.ending.rbegin(), rule.ending.rend()) + rule.action);
    auto firstLetterOrder = [&](char16_t a, char16_t b) {
        if (compare == nullptr)
            return a < b ? -1 : (a > b ? 1 : 0);
        const char16_t x[2] = {a, 0};
        const char16_t y[2] = {b, 0};
        char p[8] = {};
        char q[8] = {};
        WideToCodePage(codePage, 0, x, -1, p, sizeof(p), nullptr, nullptr);
        WideToCodePage(codePage, 0, y, -1, q, sizeof(q), nullptr, nullptr);
        const LONG c = compare(p, q);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const std::u16string& a, const std::u16string& b) {
        const int c = firstLetterOrder(a[0], b[0]);
        if (c != 0 || a[0] != b[0])
            return c != 0 ? c < 0 : a[0] < b[0];
        return a.compare(1, std::u16string::npos, b, 1, std::u16string::npos) < 0;
    });
    return entries;
}

std::vector<BYTE> BuildEndingTable(const EndingTableSource& source)
{
    const std::vector<std::u16string> entries = EndingEntries(source);
    std::size_t units = 1 + entries.size();
    for (const std::u16string& e : entries)
        units += e.size() + 1;
    if (units > 0xFFFF)
        throw DictBuildError("the table is too large for 16-bit offsets");
    std::vector<BYTE> out(4 + 2 * units, 0);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<BYTE>(source.language >> (8 * i));
    PutWord(out, 4, static_cast<WORD>(entries.size()));
    std::size_t at = 1 + entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PutWord(out, 4 + 2 * (1 + i), static_cast<WORD>(at));
        for (char16_t c : entries[i])
            PutWord(out, 4 + 2 * at++, c);
        ++at;   // the terminator
    }
    return out;
}
