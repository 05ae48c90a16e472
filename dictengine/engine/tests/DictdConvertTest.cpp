// The pieces of the German-Russian conversion: reading an article of the dictd format,
// splitting translation lines, the tag names, and IPA in the transcription encoding.
#include "dictengine/language/CodePages.h"
#include "platform/kernel/WideString.h"
#include "tools/dictdconvert/DictdSource.h"
#include "tools/dictdconvert/GermanRussianSet.h"
#include "tools/dictdconvert/PhoneticEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DictdArticle, HeadwordTranscriptionsTagsAndTranslations)
{
    const DictdArticle a = ParseDictdArticle("Bank /baŋk/ <n, fem>\n"
                                             "1. скамья, скамейка, лавка\n"
                                             "Sitz- oder Ablagegelegenheit für mehrere Personen\n"
                                             "2. банк 2.\n"
                                             "Geldinstitut\n"
                                             " 3.\n"
                                             "Glücksspiellokal, so bezeichnet\n");
    EXPECT_EQ(a.headword, "Bank");
    EXPECT_EQ(a.transcriptions, (std::vector<std::string>{"baŋk"}));
    EXPECT_EQ(a.pos, "n");
    EXPECT_EQ(a.gender, "fem");
    EXPECT_EQ(a.translations, (std::vector<std::string>{"скамья", "скамейка", "лавка", "банк"}));

    const DictdArticle b = ParseDictdArticle("Alte Welt /ˈaltə ˈvɛlt/ /x/ <masc>\nстарый свет\n");
    EXPECT_EQ(b.headword, "Alte Welt");
    EXPECT_EQ(b.transcriptions, (std::vector<std::string>{"ˈaltə ˈvɛlt", "x"}));
    EXPECT_EQ(b.pos, "");
    EXPECT_EQ(b.gender, "masc");

    const DictdArticle c = ParseDictdArticle("und/oder\nи/или\n");
    EXPECT_EQ(c.headword, "und/oder");
    EXPECT_TRUE(c.transcriptions.empty());
    EXPECT_EQ(c.translations, (std::vector<std::string>{"и/или"}));
}

TEST(DictdArticle, TranslationLines)
{
    struct Case {
        const char* line;
        std::vector<std::string> translations;
    };
    const Case cases[] = {
        {"1. идти, ходить, пойти", {"идти", "ходить", "пойти"}},
        {"ребёнок, дитя 2.", {"ребёнок", "дитя"}},
        {"цикламен 2.", {"цикламен"}},
        {"вода (питьевая, чистая); лёд", {"вода (питьевая, чистая)", "лёд"}},
        {"Geldinstitut, Bank", {}},
        {" 3.", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTranslationLine(c.line), c.translations) << c.line;
}

TEST(DictdArticle, SourceTagsBecomeTheEngineTagNames)
{
    EXPECT_EQ(GermanRussianPosNames[PosNumberOf("n") - 1], "N");
    EXPECT_EQ(GermanRussianPosNames[PosNumberOf("v") - 1], "V");
    EXPECT_EQ(GermanRussianPosNames[PosNumberOf("adj") - 1], "A");
    EXPECT_EQ(GermanRussianPosNames[PosNumberOf("Adverb") - 1], "ADV");
    EXPECT_EQ(GermanRussianPosNames[PosNumberOf("pn") - 1], "NPR");
    EXPECT_EQ(PosNumberOf("unknownThing"), 0);
    EXPECT_EQ(GermanRussianGenderNames[GenderNumberOf("neut") - 1], "N");
    EXPECT_EQ(GenderNumberOf(""), 0);
}

TEST(PhoneticEncoding, IpaReadsBackThroughTheTranscriptionCodePage)
{
    struct Case {
        const char16_t* ipa;
        const char16_t* shown;   // as the engine decodes the stored bytes
        int dropped;
    };
    const Case cases[] = {
        {u"haʊ̯s", u"haʊ̯s", 0},
        {u"tɪʃ", u"tɪʃ", 0},                 // ʃ is the byte 0x93
        {u"baŋk", u"baŋk", 0},               // ŋ is 0x87
        {u"ˈalpm̩ˌʃtʁant", u"'alpm̩,ʃtʁant", 0},  // stress marks as apostrophe and comma
        {u"ɡəˈʃprɛç", u"ɡə'ʃprɛç", 0},
        {u"œ", u"", 1},                       // its UTF-8 holds a mapped byte
        {u"ʔa", u"a", 1},
    };
    for (const Case& c : cases) {
        std::map<char16_t, int> dropped;
        const std::string bytes = EncodePhonetic(c.ipa, dropped);
        WCHAR out[256] = {};
        CodePageToWide(kCodePagePhonetic, 0, bytes.c_str(), -1, out, 256);
        EXPECT_EQ(std::u16string(out), c.shown) << Utf16ToUtf8(c.ipa);
        int n = 0;
        for (const auto& [symbol, count] : dropped)
            n += count;
        EXPECT_EQ(n, c.dropped) << Utf16ToUtf8(c.ipa);
    }
}

} // namespace
