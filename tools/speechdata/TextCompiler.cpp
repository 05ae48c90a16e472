// The text side's stored phoneme strings ("char", "number", "word" or "currency", the
// index, the phoneme names) and the abbreviation dictionary ("key = expansion"), compiled
// with the engine's own builders into the tables the module holds.

#include "tools/speechdata/SpeechData.h"

#include <fstream>

namespace speechdata {

namespace {

const std::map<std::string, Word> kWords = {
    {"Zero", Word::Zero},
    {"ZeroSecond", Word::ZeroSecond},
    {"OneHundred", Word::OneHundred},
    {"HundredAfterDigit", Word::HundredAfterDigit},
    {"ThousandAfterDigit", Word::ThousandAfterDigit},
    {"DecimalPoint", Word::DecimalPoint},
    {"Minus", Word::Minus},
    {"Range", Word::Range},
    {"FullHour", Word::FullHour},
    {"Joiner", Word::Joiner},
    {"TwentyCompound", Word::TwentyCompound},
    {"Second", Word::Second},
    {"Seconds", Word::Seconds},
    {"Control", Word::Control},
    {"CapitalLong", Word::CapitalLong},
    {"CapitalShort", Word::CapitalShort},
    {"Factorial", Word::Factorial},
    {"Times", Word::Times},
    {"Divided", Word::Divided},
    {"Tilde", Word::Tilde},
    {"Exponent", Word::Exponent},
    {"Power", Word::Power},
    {"Tab", Word::Tab},
    {"LineFeed", Word::LineFeed},
    {"CarriageReturn", Word::CarriageReturn},
    {"Blank", Word::Blank},
    {"AsIn", Word::AsIn},
    {"LeadIn", Word::LeadIn},
    {"Separator1", Word::Separator1},
    {"Separator2", Word::Separator2},
    {"Clock", Word::Clock},
};

const std::map<std::string, int> kCurrency = {
    {"Dollar", currency::kDollar},   {"Dollars", currency::kDollars},       {"DollarsFew", currency::kDollarsFew},
    {"DollarCents00", currency::kDollarCents00}, {"OneCent", currency::kOneCent}, {"Cents", currency::kCents},
    {"CentsFew", currency::kCentsFew}, {"Pound", currency::kPound},         {"Pounds", currency::kPounds},
    {"Other00", currency::kOther00}, {"OtherCents", currency::kOtherCents}, {"Other", currency::kOther},
};

std::string Rest(const std::string& line, size_t fields)
{
    size_t pos = 0;
    for (size_t i = 0; i < fields; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

} // namespace

CompiledTextData CompileText(const Language& lang, const CharTables& chars, const std::string& stringsPath,
                             const std::string& abbreviationsPath, Faults& faults)
{
    const BYTE wordCode = static_cast<BYTE>(80 + lang.shift);
    std::vector<std::string> texts; // the names, kept alive for the sources
    std::vector<StoredStrings::Source> sources;
    const auto lines = ReadLines(stringsPath, faults);
    texts.reserve(lines.size());
    for (const auto& [n, line] : lines) {
        const std::string where = stringsPath + ":" + std::to_string(n);
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 3) {
            faults.Add(where, "a string is: table index names");
            continue;
        }
        StoredStrings::Source s{StoredStrings::Table::Indexed, -1, nullptr};
        if (f[0] == "char") {
            std::string e;
            if (!lang.ToEngine(f[1], e) || e.size() != 1) {
                faults.Add(where, "not one character: " + f[1]);
                continue;
            }
            s.index = strings::CharNameIndex(static_cast<BYTE>(e[0]));
        } else if (f[0] == "number") {
            s.index = std::stoi(f[1]);
        } else if (f[0] == "word" && kWords.count(f[1])) {
            s.table = StoredStrings::Table::Word;
            s.index = static_cast<int>(kWords.at(f[1]));
        } else if (f[0] == "currency" && kCurrency.count(f[1])) {
            s.table = StoredStrings::Table::Currency;
            s.index = kCurrency.at(f[1]);
        } else {
            faults.Add(where, "unknown table or name");
            continue;
        }
        texts.push_back(Rest(line, 2));
        s.names = texts.back().c_str();
        sources.push_back(s);
    }
    const StoredStrings strings(sources, lang.names, lang.nameCount, wordCode);
    for (const std::string& f : strings.Faults())
        faults.Add(stringsPath, f);

    std::vector<std::string> keys, expansions;
    std::vector<AbbreviationDictionary::Source> abbreviations;
    if (std::ifstream(abbreviationsPath)) {
        const auto abbr = ReadLines(abbreviationsPath, faults);
        keys.reserve(abbr.size());
        expansions.reserve(abbr.size());
        for (const auto& [n, line] : abbr) {
            const size_t eq = line.find(" = ");
            std::string key;
            if (eq == std::string::npos || !lang.ToEngine(line.substr(0, eq), key)) {
                faults.Add(abbreviationsPath + ":" + std::to_string(n), "an abbreviation is: key = expansion");
                continue;
            }
            keys.push_back(key);
            expansions.push_back(line.substr(eq + 3));
            abbreviations.push_back({keys.back().c_str(), expansions.back().c_str()});
        }
    }
    const AbbreviationDictionary dict(abbreviations, chars.letterIndex, {lang.names, lang.nameCount, wordCode});
    for (const std::string& f : dict.Faults())
        faults.Add(abbreviationsPath, f);

    CompiledTextData out;
    out.pool.assign(strings.Pool().begin(), strings.Pool().end());
    for (auto [table, v] : {std::pair{StoredStrings::Table::Indexed, &out.indexed},
                            std::pair{StoredStrings::Table::Word, &out.words},
                            std::pair{StoredStrings::Table::Currency, &out.currency}})
        v->assign(strings.Slots(table).begin(), strings.Slots(table).end());
    out.nodes.assign(dict.Nodes().begin(), dict.Nodes().end());
    out.leaves.assign(dict.Leaves().begin(), dict.Leaves().end());
    out.expansions.assign(dict.ExpansionBytes().begin(), dict.ExpansionBytes().end());
    return out;
}

} // namespace speechdata
