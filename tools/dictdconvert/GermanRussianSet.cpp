#include "tools/dictdconvert/GermanRussianSet.h"

#include "dictengine/language/CodePages.h"
#include "platform/kernel/WideString.h"
#include "tools/dictdconvert/PhoneticEncoding.h"

#include <algorithm>
#include <set>

const std::vector<std::string> GermanRussianPosNames = {"N",   "V",    "A",    "ADV",  "NUM", "PREP", "INTRJ",
                                                        "PRON", "SUFF", "PREF", "ABBR", "NPR", "PART"};
const std::vector<std::string> GermanRussianGenderNames = {"M", "F", "N"};

namespace {

constexpr std::size_t MaxTextBytes = 255;

const std::map<std::string, std::string> kPosOfSource = {
    {"n", "N"},           {"v", "V"},
    {"adj", "A"},         {"adv", "ADV"},
    {"Adverb", "ADV"},    {"pronominalAdverb", "ADV"},
    {"numeral", "NUM"},   {"preposition", "PREP"},
    {"postposition", "PREP"}, {"interjection", "INTRJ"},
    {"indefinitePronoun", "PRON"}, {"demonstrativePronoun", "PRON"},
    {"suffix", "SUFF"},   {"prefix", "PREF"},
    {"abbreviation", "ABBR"}, {"pn", "NPR"},
    {"particle", "PART"}, {"letter", "N"},
};

BYTE NumberIn(const std::vector<std::string>& names, const std::string& name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : static_cast<BYTE>(it - names.begin() + 1);
}

// The text in the code page; false when a character has no byte there.
bool ToCodePage(CodePageId codePage, const std::string& utf8, std::string& out)
{
    const std::u16string wide = Utf8ToUtf16(utf8);
    std::string bytes;
    for (char16_t c : wide) {
        const int b = SingleByteOf(codePage, c);
        if (b <= 0)
            return false;
        bytes += static_cast<char>(b);
    }
    out = bytes;
    return true;
}

} // namespace

BYTE PosNumberOf(const std::string& sourceName)
{
    const auto it = kPosOfSource.find(sourceName);
    return it == kPosOfSource.end() ? 0 : NumberIn(GermanRussianPosNames, it->second);
}

BYTE GenderNumberOf(const std::string& sourceName)
{
    if (sourceName == "masc")
        return NumberIn(GermanRussianGenderNames, "M");
    if (sourceName == "fem")
        return NumberIn(GermanRussianGenderNames, "F");
    if (sourceName == "neut")
        return NumberIn(GermanRussianGenderNames, "N");
    return 0;
}

std::vector<DictdArticle> ReadDictdArticles(const std::string& indexPath, const std::string& dictPath)
{
    std::vector<DictdIndexEntry> index = ReadDictdIndex(indexPath);
    const std::string text = ReadCompressedText(dictPath);
    std::sort(index.begin(), index.end(),
              [](const DictdIndexEntry& a, const DictdIndexEntry& b) { return a.offset < b.offset; });
    std::vector<DictdArticle> articles;
    std::size_t last = static_cast<std::size_t>(-1);
    for (const DictdIndexEntry& e : index) {
        if (e.offset == last || e.offset >= text.size())
            continue;
        last = e.offset;
        articles.push_back(ParseDictdArticle(text.substr(e.offset, std::min(e.length, text.size() - e.offset))));
    }
    return articles;
}

DataSetDescription DescribeGermanRussian(const std::vector<DictdArticle>& articles, ConversionReport& report)
{
    DataSetDescription d;
    d.posNames = GermanRussianPosNames;
    d.genderNames = GermanRussianGenderNames;
    std::map<std::string, WORD> homonyms;              // German text -> headwords given so far
    std::map<std::string, std::size_t> russianIndex;   // Russian text -> its headword on side 2
    std::set<std::pair<std::size_t, std::pair<std::string, WORD>>> inverted;

    for (const DictdArticle& a : articles) {
        ++report.articles;
        std::string german;
        if (!ToCodePage(1252, a.headword, german) || german.empty()) {
            ++report.headwordsNotInCodePage;
            continue;
        }
        if (german.size() > MaxTextBytes) {
            ++report.textsTooLong;
            continue;
        }
        const BYTE pos = PosNumberOf(a.pos);
        if (pos == 0 && !a.pos.empty())
            ++report.unmappedPos[a.pos];
        const BYTE gender = GenderNumberOf(a.gender);

        HeadwordDescription h;
        h.text = german;
        std::set<std::string> seen;
        for (const std::string& t : a.translations) {
            std::string russian;
            if (!ToCodePage(1251, t, russian)) {
                ++report.translationsNotInCodePage;
                continue;
            }
            if (russian.size() > MaxTextBytes) {
                ++report.textsTooLong;
                continue;
            }
            if (seen.insert(russian).second && h.translations.size() < 255)
                h.translations.push_back({russian, pos, 0, 0});
        }
        if (h.translations.empty()) {
            ++report.articlesWithoutTranslation;
            continue;
        }
        if (!a.transcriptions.empty()) {
            std::string encoded = EncodePhonetic(Utf8ToUtf16(a.transcriptions[0]), report.droppedPhonetic);
            if (encoded.size() <= MaxTextBytes)
                h.transcription = encoded;
            report.extraTranscriptions += a.transcriptions.size() - 1;
        }
        const WORD homonym = homonyms[german]++;

        // The Russian side: each translation links back to this German headword, with the
        // German word's gender, which the Russian record's item carries.
        for (const TranslationDescription& t : h.translations) {
            auto found = russianIndex.find(t.text);
            if (found == russianIndex.end()) {
                found = russianIndex.emplace(t.text, d.sides[1].size()).first;
                d.sides[1].push_back(HeadwordDescription{t.text, {}, {}});
            }
            HeadwordDescription& r = d.sides[1][found->second];
            if (r.translations.size() < 255 && inverted.insert({found->second, {german, homonym}}).second)
                r.translations.push_back({german, pos, gender, homonym});
        }
        d.sides[0].push_back(std::move(h));
    }
    return d;
}
