#include "tools/dictdconvert/GermanRussianSet.h"

#include "platform/kernel/WideString.h"
#include "tools/dictdconvert/AlphabetText.h"
#include "tools/dictdconvert/PhoneticEncoding.h"

#include <algorithm>
#include <cstdio>
#include <set>

const std::vector<std::string> GermanRussianPosNames = {"N",   "V",    "A",    "ADV",  "NUM", "PREP", "INTRJ",
                                                        "PRON", "SUFF", "PREF", "ABBR", "NPR", "PART"};
const std::vector<std::string> GermanRussianGenderNames = {"M", "F", "N"};

namespace {

constexpr std::size_t MaxTextBytes = 255;
constexpr std::size_t MaxTranslations = 255;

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
    const SideAlphabet german = SideAlphabet::Of(GermanRussianLanguages[0]);
    const SideAlphabet russian = SideAlphabet::Of(GermanRussianLanguages[1]);
    std::map<std::string, WORD> homonyms;              // German text -> headwords given so far
    std::map<std::string, std::size_t> russianIndex;   // Russian text -> its headword on side 2
    std::set<std::pair<std::size_t, std::pair<std::string, WORD>>> inverted;
    ConversionReport::Headwords& hw = report.headwords;
    ConversionReport::Translations& tr = report.translations;

    for (const DictdArticle& a : articles) {
        ++hw.source;
        tr.source += a.translations.size();
        const SideText head = ToSideText(german, a.headword);
        if (!head.written || head.bytes.empty()) {
            ++hw.notWritable;
            if (head.unwritable != 0)
                ++report.unwritable[head.unwritable];
            tr.headwordLost += a.translations.size();
            continue;
        }
        if (head.bytes.size() > MaxTextBytes) {
            ++hw.tooLong;
            tr.headwordLost += a.translations.size();
            continue;
        }
        const BYTE pos = PosNumberOf(a.pos);
        if (pos == 0 && !a.pos.empty())
            ++report.unmappedPos[a.pos];
        const BYTE gender = GenderNumberOf(a.gender);

        HeadwordDescription h;
        h.text = head.bytes;
        ConversionReport::Translations taken;
        std::set<std::string> seen;         // in the code page
        std::set<std::string> seenSource;   // as the source writes them
        for (const std::string& t : a.translations) {
            const bool repeated = !seenSource.insert(t).second;
            const SideText text = ToSideText(russian, t);
            if (!text.written || text.bytes.empty()) {
                ++taken.notWritable;
                if (text.unwritable != 0)
                    ++report.unwritable[text.unwritable];
            } else if (text.bytes.size() > MaxTextBytes) {
                ++taken.tooLong;
            } else if (!seen.insert(text.bytes).second) {
                ++(repeated ? taken.repeated : taken.sameWithoutAccents);
            } else if (h.translations.size() >= MaxTranslations) {
                ++taken.overLimit;
            } else {
                h.translations.push_back({text.bytes, pos, 0, 0});
                ++taken.kept;
                taken.accentsRemoved += text.accentsRemoved > 0 ? 1 : 0;
                taken.changed += text.charactersReplaced > 0 ? 1 : 0;
            }
        }
        tr.notWritable += taken.notWritable;
        tr.tooLong += taken.tooLong;
        if (h.translations.empty()) {
            ++hw.withoutTranslation;
            continue;
        }
        tr.kept += taken.kept;
        tr.repeated += taken.repeated;
        tr.sameWithoutAccents += taken.sameWithoutAccents;
        tr.overLimit += taken.overLimit;
        tr.accentsRemoved += taken.accentsRemoved;
        tr.changed += taken.changed;
        ++hw.kept;
        hw.changed += head.charactersReplaced > 0 || head.accentsRemoved > 0 ? 1 : 0;

        if (!a.transcriptions.empty()) {
            std::string encoded = EncodePhonetic(Utf8ToUtf16(a.transcriptions[0]), report.droppedPhonetic);
            if (encoded.size() <= MaxTextBytes)
                h.transcription = encoded;
            report.extraTranscriptions += a.transcriptions.size() - 1;
        }
        const WORD homonym = homonyms[h.text]++;

        // The Russian side: each translation links back to this German headword, with the
        // German word's gender, which the Russian record's item carries.
        for (const TranslationDescription& t : h.translations) {
            auto found = russianIndex.find(t.text);
            if (found == russianIndex.end()) {
                found = russianIndex.emplace(t.text, d.sides[1].size()).first;
                d.sides[1].push_back(HeadwordDescription{t.text, {}, {}});
            }
            HeadwordDescription& r = d.sides[1][found->second];
            if (!inverted.insert({found->second, {h.text, homonym}}).second)
                continue;
            if (r.translations.size() < MaxTranslations)
                r.translations.push_back({h.text, pos, gender, homonym});
            else
                ++report.linksOverLimit;
        }
        d.sides[0].push_back(std::move(h));
    }
    return d;
}

std::string DescribeReport(const ConversionReport& report)
{
    const ConversionReport::Headwords& h = report.headwords;
    const ConversionReport::Translations& t = report.translations;
    std::string out;
    auto line = [&](const char* format, auto... values) {
        char buffer[512];
        std::snprintf(buffer, sizeof(buffer), format, values...);
        out += buffer;
        out += '\n';
    };
    line("headwords: %zu in the source, %zu kept (%zu with characters put into the alphabet)", h.source, h.kept,
         h.changed);
    line("  not kept: %zu not writable in code page 1252, %zu longer than 255 bytes, %zu without a translation kept",
         h.notWritable, h.tooLong, h.withoutTranslation);
    line("translations: %zu in the source, %zu kept; present as an earlier one of their article: %zu repeated by a "
         "later sense, %zu the same once accents are removed",
         t.source, t.kept, t.repeated, t.sameWithoutAccents);
    line("  kept without stress marks: %zu; with characters put into the alphabet: %zu", t.accentsRemoved,
         t.changed);
    line("  not kept: %zu not writable in code page 1251, %zu longer than 255 bytes, %zu beyond 255 of a headword, "
         "%zu of a headword not kept",
         t.notWritable, t.tooLong, t.overLimit, t.headwordLost);
    for (const auto& [c, count] : report.unwritable)
        line("  character U+%04X kept %zu texts out", static_cast<unsigned>(c), count);
    line("links of Russian headwords beyond 255: %zu; further transcriptions not kept: %zu", report.linksOverLimit,
         report.extraTranscriptions);
    for (const auto& [name, count] : report.unmappedPos)
        line("part of speech without tag: %s (%zu)", name.c_str(), count);
    for (const auto& [symbol, count] : report.droppedPhonetic)
        line("transcription symbol U+%04X dropped %d times", static_cast<unsigned>(symbol), count);
    return out;
}
