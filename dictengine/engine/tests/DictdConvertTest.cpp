// The pieces of the German-Russian conversion: reading an article of the dictd format,
// splitting translation lines, texts put into a side's alphabet and code page, what the
// conversion keeps and counts, the tag names, and IPA in the transcription encoding.
#include "dictengine/language/CodePages.h"
#include "platform/kernel/WideString.h"
#include "tools/dictdconvert/AlphabetText.h"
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

    // A blank before the closing slash still closes the transcription.
    const DictdArticle hegemon = ParseDictdArticle("Hegemon /heɡeˈmoːn / /ˈheːɡemɔn/ <n, masc>\nгегемон\nHerrscher\n");
    EXPECT_EQ(hegemon.headword, "Hegemon");
    EXPECT_EQ(hegemon.transcriptions, (std::vector<std::string>{"heɡeˈmoːn", "ˈheːɡemɔn"}));
    EXPECT_EQ(hegemon.translations, (std::vector<std::string>{"гегемон"}));
}

TEST(DictdArticle, OnlyTheTranslationLinesGiveTranslations)
{
    struct Case {
        const char* name;
        const char* article;
        std::vector<std::string> translations;
    };
    const Case cases[] = {
        {"explanations quoting Russian words after a numbered one",
         "Brandenburger Tor /x/ <n, neut>\n"
         "Бранденбургские ворота 2.\n"
         "Tor in Berlin\n"
         " 3.\n"
         "Tor in Kaliningrad (deutsch: Königsberg), Russland, russisch: Бранденбургские ворота)\n",
         {"Бранденбургские ворота"}},
        {"an explanation quoting a Russian word after the only translation line",
         "Tschernobyl <n, neut>\nЧернобыль\nrussische Schreibweise der Stadt Tschornobyl (Чорнобиль)\n",
         {"Чернобыль"}},
        {"an explanation that begins with a number",
         "Akkusativ <n, masc>\nвинительный падеж, аккузатив\n4. Fall (Kasus) der Deklination\n",
         {"винительный падеж", "аккузатив"}},
        {"numbered senses with an explanation each, the last one quoting Russian",
         "Bank <n, fem>\n1. скамья, лавка\nSitzgelegenheit\n2. банк 2.\nGeldinstitut\n 3.\nSpiellokal\n"
         "3. прилавок\nFormation «е» („je“)\n",
         {"скамья", "лавка", "банк", "прилавок"}},
        {"a translation in Latin letters", "ASCII <abbreviation>\nASCII\ngenormter Code\n", {"ASCII"}},
        {"blank lines at the end", "Haus <n>\nдом\nGebäude\n\n", {"дом"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDictdArticle(c.article).translations, c.translations) << c.name;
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
        {"1. витамин B", {"витамин B"}},
        {"HTML5", {"HTML5"}},
        {"ез-, ес-, е-", {"ез-", "ес-", "е-"}},
        {"Гашербрум II 12.", {"Гашербрум II"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTranslationLine(c.line), c.translations) << c.line;
}

TEST(AlphabetText, AccentsRemovedAndCharactersPutIntoTheSidesAlphabet)
{
    struct Case {
        LanguageId language;
        const char* text;
        const char* stored;   // as the side reads its bytes back; null: not written
        int accentsRemoved;
        int replaced;
    };
    const Case cases[] = {
        {25, "ба́нковский слу́жащий", "банковский служащий", 2, 0},   // stress marks U+0301
        {25, "IP-а́дрес", "IP-адрес", 1, 0},
        {25, "е\u0308ж и\u0306од", "ёж йод", 0, 0},           // marks that make letters of the alphabet
        {25, "ёж йод", "ёж йод", 0, 0},
        {25, "альфа — бета – гамма…", "альфа - бета - гамма...", 0, 3},
        {25, "«ёлка» d’Azur", "\"ёлка\" d'Azur", 0, 3},
        {25, "№ 5", "№ 5", 0, 0},                               // outside the alphabet, inside 1251
        {25, "ß", nullptr, 0, 0},
        {25, "α-частица", nullptr, 0, 0},
        {7, "Bogotá", "Bogota", 0, 1},                          // á is in 1252 but not in the alphabet
        {7, "Café Müller", "Café Müller", 0, 0},
        {7, "Mu\u0308ller", "Müller", 0, 0},
        {7, "x\u0301", "x", 1, 0},
        {7, "\u01D8", "ü", 0, 1},                               // ü with acute: its nearest form ü
        {7, "Białystok Chișinău", "Bialystok Chisinau", 0, 3},
        {7, "ǃXóõ", "!Xoo", 0, 3},
        {7, "entweder … oder, N’Djamena", "entweder ... oder, N'Djamena", 0, 2},
        {7, "Ωmega", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const SideAlphabet side = SideAlphabet::Of(c.language);
        const SideText t = ToSideText(side, c.text);
        ASSERT_EQ(t.written, c.stored != nullptr) << c.text;
        if (!t.written) {
            EXPECT_NE(t.unwritable, 0) << c.text;
            continue;
        }
        WCHAR back[256] = {};
        CodePageToWide(side.codePage, 0, t.bytes.c_str(), -1, back, 256);
        EXPECT_EQ(Utf16ToUtf8(back), c.stored) << c.text;
        EXPECT_EQ(t.accentsRemoved, c.accentsRemoved) << c.text;
        EXPECT_EQ(t.charactersReplaced, c.replaced) << c.text;
    }
    EXPECT_EQ(ToSideText(SideAlphabet::Of(25), "ß").unwritable, u'ß');
}

TEST(GermanRussianConversion, KeepsWhatTheSidesCanWriteAndCountsWhyTheRestIsNot)
{
    auto article = [](const char* headword, std::vector<std::string> translations) {
        DictdArticle a;
        a.headword = headword;
        a.pos = "n";
        a.translations = std::move(translations);
        return a;
    };
    std::vector<std::string> many;
    for (int i = 0; i < 256; ++i)
        many.push_back("слово " + std::to_string(i));
    std::string long1251;   // 256 bytes in code page 1251
    for (int i = 0; i < 256; ++i)
        long1251 += "я";
    const std::vector<DictdArticle> articles = {
        article("Bank", {"скамья", "ба́нк", "банк", "скамья", "α-банк"}),
        article("Bogotá", {"Богота́"}),
        article("ß", {"ß"}),
        article("Ωmega", {"омега", "омега"}),
        article(std::string(256, 'a').c_str(), {"а"}),
        article("Wort", {long1251}),
        article("Wörter", many),
    };
    ConversionReport report;
    const DataSetDescription d = DescribeGermanRussian(articles, report);
    const ConversionReport::Headwords& h = report.headwords;
    EXPECT_EQ(h.source, 7u);
    EXPECT_EQ(h.kept, 3u);
    EXPECT_EQ(h.changed, 1u) << "Bogotá";
    EXPECT_EQ(h.notWritable, 1u) << "Ωmega";
    EXPECT_EQ(h.tooLong, 1u);
    EXPECT_EQ(h.withoutTranslation, 2u) << "ß and Wort";
    const ConversionReport::Translations& t = report.translations;
    EXPECT_EQ(t.source, 5u + 1 + 1 + 2 + 1 + 1 + 256);
    EXPECT_EQ(t.kept, 2u + 1 + 255);
    EXPECT_EQ(t.repeated, 1u) << "скамья given twice";
    EXPECT_EQ(t.sameWithoutAccents, 1u) << "банк after ба́нк";
    EXPECT_EQ(t.accentsRemoved, 2u) << "ба́нк and Богота́";
    EXPECT_EQ(t.notWritable, 2u) << "α-банк and ß";
    EXPECT_EQ(t.tooLong, 1u);
    EXPECT_EQ(t.overLimit, 1u);
    EXPECT_EQ(t.headwordLost, 3u) << "Ωmega's two and the long headword's one";
    EXPECT_EQ(t.source, t.kept + t.repeated + t.sameWithoutAccents + t.notWritable + t.tooLong + t.overLimit +
                            t.headwordLost);
    EXPECT_EQ(h.source, h.kept + h.notWritable + h.tooLong + h.withoutTranslation);
    EXPECT_EQ(report.unwritable.at(u'α'), 1u);
    EXPECT_EQ(report.unwritable.at(u'Ω'), 1u);

    ASSERT_EQ(d.sides[0].size(), h.kept);
    auto cp1251 = [](const char* utf8) { return ToSideText(SideAlphabet::Of(25), utf8).bytes; };
    EXPECT_EQ(d.sides[0][0].text, "Bank");
    ASSERT_EQ(d.sides[0][0].translations.size(), 2u);
    EXPECT_EQ(d.sides[0][0].translations[0].text, cp1251("скамья"));
    EXPECT_EQ(d.sides[0][0].translations[1].text, cp1251("банк"));
    EXPECT_EQ(d.sides[0][1].text, "Bogota");
    EXPECT_EQ(d.sides[0][1].translations[0].text, cp1251("Богота"));
    EXPECT_EQ(d.sides[0][2].text, "W\xF6rter");
    EXPECT_EQ(d.sides[0][2].translations.size(), 255u);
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
