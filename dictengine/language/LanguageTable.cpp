#include "dictengine/language/LanguageTable.h"

#include <cstdio>
#include <cstring>

// Order matters: a search takes the first record that matches, so the main record of a
// language comes before the later records that carry its name.
const LanguageRecord LanguageTable[115] = {
    {"SQ", "Albanian", "ALB", "1c"},
    {"AR", "Arabic", "ARA", "1"},
    {"HY", "Armenian", "ARM", "2b"},
    {"AZ", "Azerbaijani", "AZE", "2c"},
    {"BN", "Bengali", "BEN", "45"},
    {"BS", "Bosnian", "BOS", "fe"},
    {"BG", "Bulgarian", "BUL", "2"},
    {"ZHSM", "Chinese Simplified", "CHI(SIMP)", "f0"},
    {"ZHTR", "Chinese Traditional", "CHI(TRAD)", "ef"},
    {"HR", "Croatian", "SCR", "1a"},
    {"CS", "Czech", "CZE", "5"},
    {"DA", "Danish", "DAN", "6"},
    {"NL", "Dutch", "DUT", "13"},
    {"ENEX", "English explanatory", "ENG(EXPL)", "fb"},
    {"EN", "English", "ENG", "9"},
    {"ET", "Estonian", "EST", "25"},
    {"FA", "Persian(Farsi)", "PER", "29"},
    {"FI", "Finnish", "FIN", "b"},
    {"FR", "French", "FRE", "c"},
    {"DE", "German", "GER", "7"},
    {"EL", "Greek", "GRE", "8"},
    {"HE", "Hebrew", "HEB", "d"},
    {"HI", "Hindi", "HIN", "39"},
    {"HU", "Hungarian", "HUN", "e"},
    {"ID", "Indonesian", "IND", "21"},
    {"IT", "Italian", "ITA", "10"},
    {"JAKN", "Japanese Kana", "JPN(KANA)", "fa"},
    {"JAKJ", "Japanese Kanji", "JPN(KANJI)", "f9"},
    {"JARM", "Japanese Romaji", "JPN(ROMO)", "f8"},
    {"KO", "Korean", "KOR", "12"},
    {"LA", "Latin", "LAT", "ff"},
    {"LV", "Latvian", "LAV", "26"},
    {"LT", "Lithuanian", "LIT", "27"},
    {"NO", "Norwegian", "NOR", "14"},
    {"PL", "Polish", "POL", "15"},
    {"PT", "Portuguese", "POR", "16"},
    {"RO", "Romanian", "RUM", "18"},
    {"RU", "Russian", "RUS", "19"},
    {"SR", "Serbian", "SCC", "f7"},
    {"SK", "Slovak", "SLO", "1b"},
    {"ES", "Spanish", "SPA", "a"},
    {"SV", "Swedish", "SWE", "1d"},
    {"TL", "Tagalog", "TGL", "fd"},
    {"TH", "Thai", "THA", "1e"},
    {"TR", "Turkish", "TUR", "1f"},
    {"UK", "Ukrainian", "UKR", "22"},
    {"VI", "Vietnamese", "VIE", "2a"},
    {"YI", "Yiddish", "YID", "fc"},
    {"BE", "Belarusian", "BEL", "23"},
    {"SL", "Slovenian", "SLV", "24"},
    {"JA", "Japanese", "JPN", "11"},
    {"ZH", "Chinese", "CHI", "4"},
    {"ZHRM", "Chinese Romanized", "CHI(ROMO)", "ee"},
    {"ZHCSM", "Chinese Cantonese Simplified", "CHI(CSIMP)", "f6"},
    {"ZHCTR", "Chinese Cantonese Traditional", "CHI(CTRAD)", "f5"},
    {"ZHCRM", "Chinese Cantonese Romanized", "CHI(CROMO)", "f4"},
    {"ZHMSM", "Chinese Mandarin Simplified", "CHI(MSIMP)", "f3"},
    {"ZHMTR", "Chinese Mandarin Traditional", "CHI(MTRAD)", "f2"},
    {"ZHMRM", "Chinese Mandarin Romanized", "CHI(MROMO)", "f1"},
    {"JAKJKN", "Japanese Kanji Kana", "JPN(KANJI-KANA)", "ed"},
    {"JAKJRM", "Japanese Kanji Romaji", "JPN(KANJI-ROMO)", "ec"},
    {"RM", "Romanized", "ROM", "0"},
    {"JARMKJ", "Japanese Romaji Kanji", "JPN(ROMO-KANJI)", "eb"},
    {"JAKNRM", "Japanese Kana Romaji", "JPN(KANA-ROMO)", "ea"},
    {"ACE", "English", "ACE", "e9"},
    {"AF", "English", "AFR", "36"},
    {"AK", "English", "AKA", "e8"},
    {"ALA", "English", "ALA", "e7"},
    {"AY", "English", "AYM", "e6"},
    {"BAN", "English", "BAN", "e5"},
    {"BAR", "English", "BAR", "e4"},
    {"BAK", "Bashkir", "BAK", "e3"},
    {"EU", "Basque", "BAQ", "2d"},
    {"BTK", "English", "BTK", "e2"},
    {"BE", "Belarusian", "BEL", "23"},
    {"BIK", "English", "BIK", "e1"},
    {"BR", "English", "BRE", "e0"},
    {"BUG", "English", "BUG", "df"},
    {"BUA", "Russian", "BUA", "de"},
    {"CA", "Catalan", "CAT", "3"},
    {"CEB", "English", "CEB", "dd"},
    {"CE", "Russian", "CHE", "dc"},
    {"CHO", "English", "CHO", "db"},
    {"CTI", "English", "CTI", "da"},
    {"CUA", "English", "CUA", "d9"},
    {"CTU", "Russian", "CTU", "d8"},
    {"CV", "Russian", "CHV", "d7"},
    {"CPP", "English", "CPP", "d6"},
    {"CRH", "English", "CRH", "d5"},
    {"DAK", "English", "DAK", "d4"},
    {"DUN", "Russian", "DUN", "d3"},
    {"DYE", "English", "DYE", "d2"},
    {"EFI", "English", "EFI", "d1"},
    {"ERZ", "Russian", "ERZ", "d0"},
    {"EO", "English", "epo", "cf"},
    {"EVE", "Russian", "EVE", "ce"},
    {"EE", "English", "EWE", "cd"},
    {"FAN", "English", "FAN", "cc"},
    {"FO", "Faroese", "FAO", "cb"},
    {"FJ", "English", "FIJ", "ca"},
    {"FOC", "English", "FOC", "c9"},
    {"FY", "German", "FRY", "c8"},
    {"FUL", "English", "FUL", "c7"},
    {"GAZ", "Turkish", "GAZ", "c6"},
    {"GA", "Galician", "GAL", "56"},
    {"GAN", "English", "GAN", "c5"},
    {"LG", "English", "LUG", "c4"},
    {"GN", "Portuguese", "GRN", "c3"},
    {"HAN", "English", "HAN", "c2"},
    {"HA", "English", "HAU", "c1"},
    {"HIL", "English", "HIL", "c0"},
    {"HMN", "English", "HMN", "bf"},
    {"HNN", "English", "HNN", "be"},
    {"ZU", "English", "ZUL", "bd"},
    {nullptr, nullptr, nullptr, nullptr},
};

namespace {

enum class Key { Code3, Code, Id, Name };

const char* FieldOf(const LanguageRecord& r, Key key)
{
    switch (key) {
    case Key::Code3: return r.code3;
    case Key::Code: return r.code;
    case Key::Id: return r.id;
    case Key::Name: return r.name;
    }
    return nullptr;
}

const LanguageRecord* FindBy(Key key, const std::string& value)
{
    for (const LanguageRecord* r = LanguageTable; r->code != nullptr; ++r)
        if (value == FieldOf(*r, key))
            return r;
    return nullptr;
}

LanguageId IdOf(const LanguageRecord& r)
{
    unsigned id = 0;
    std::sscanf(r.id, "%x", &id);
    return id;
}

} // namespace

void FindLanguageRecord(LanguageQuery& query)
{
    Key key = Key::Name;
    std::string value = query.name;
    if (!query.code3.empty()) {
        key = Key::Code3;
        value = query.code3;
    } else if (!query.code.empty()) {
        key = Key::Code;
        value = query.code;
    } else if (query.name.empty()) {
        char text[16];
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(query.id));
        key = Key::Id;
        value = text;
    }
    const LanguageRecord* r = FindBy(key, value);
    if (r == nullptr)
        return;
    query.code3 = r->code3;
    query.code = r->code;
    query.name = r->name;
    if (key != Key::Id)
        query.id = IdOf(*r);
}

void LoadStringCopy(WCHAR** out, HMODULE module, UINT id, const StringResourceCalls& calls)
{
    *out = nullptr;
    const WCHAR* resource = calls.loadString(module, id);
    if (resource == nullptr)
        return;
    const WORD length = static_cast<WORD>(resource[-1]);
    auto* copy = static_cast<WCHAR*>(calls.localAlloc((length + 1) * sizeof(WCHAR)));
    if (copy == nullptr)
        return;
    std::memcpy(copy, resource, length * sizeof(WCHAR));
    copy[length] = 0;
    *out = copy;
}
