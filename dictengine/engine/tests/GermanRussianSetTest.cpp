// The shipped German-Russian data set, converted by the build from the dictd word list,
// opened from the application folder's Data folder as the application opens it.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"

#include "dictengine/language/CodePages.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/WideString.h"
#include "tools/dictdconvert/AlphabetText.h"
#include "tools/dictdconvert/DictdSource.h"
#include "tools/dictdconvert/GermanRussianSet.h"
#include "tools/dictdconvert/PhoneticEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#if defined(QX_GERMAN_RUSSIAN_SOURCE)

namespace {

constexpr LanguageId German = 7;
constexpr LanguageId Russian = 25;

class GermanRussianSet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sourceText = new std::string(ReadCompressedText(std::string(QX_GERMAN_RUSSIAN_SOURCE) + ".dict.dz"));
    }
    static void TearDownTestSuite()
    {
        delete sourceText;
        sourceText = nullptr;
    }

    void SetUp() override
    {
        char pattern[] = "/tmp/qx-device-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        setenv("QX_APP_FOLDER", QX_APP_FOLDER_BUILT, 1);
        const std::u16string d = ApplicationFolderDevicePath() + u"\\Data\\GERRUS";
        auto f = [&](const char16_t* suffix) { return d + suffix; };
        const std::u16string endings = ApplicationFolderDevicePath() + u"\\Data\\rus_ends.bin";
        ASSERT_EQ(engine.Open(f(u"_l1_key.bin").c_str(), f(u"_l2_key.bin").c_str(), f(u"_l1l2_rc.bin").c_str(),
                              f(u"_l2l1_rc.bin").c_str(), f(u"_tr_key1.bin").c_str(), nullptr,
                              f(u"_tr1_rc.bin").c_str(), nullptr, f(u"_sex.bin").c_str(), f(u"_pofs.bin").c_str(),
                              German, Russian, nullptr, endings.c_str(), 2, 2),
                  1);
        ASSERT_EQ(engine.SelectSource(0), 1);
    }

    void TearDown() override
    {
        engine.Close();
        std::filesystem::remove_all(root);
        unsetenv("QX_DEVICE_ROOT");
        unsetenv("QX_APP_FOLDER");
    }

    LONG Find(const std::u16string& text)
    {
        LONG index = -1;
        return engine.FindWord(text.c_str(), &index) ? index : -1;
    }

    // The search self-test of the main window over the merged list of the current
    // direction: every headword's display text searched exactly; a row for each text that
    // is not found and gives another position. Beside its rows, the headwords whose text is
    // found at another position (which the self-test lets pass).
    struct SelfTest {
        std::vector<std::string> rows;
        std::vector<std::string> foundElsewhere;
    };
    SelfTest RunSearchSelfTest()
    {
        SelfTest result;
        WCHAR text[256];
        WCHAR other[256];
        char number[64];
        const LONG n = engine.GetHeadwordCount();
        for (LONG i = 0; i < n; ++i) {
            if (engine.GetHeadword(i, text) != 1) {
                result.rows.push_back("no text at " + std::to_string(i));
                continue;
            }
            LONG j = -1;
            const BOOL found = engine.FindWord(text, &j);
            if (j == i)
                continue;
            if (found) {
                result.foundElsewhere.push_back(Utf16ToUtf8(text) + " at " + std::to_string(j) + " instead of " +
                                                std::to_string(i));
                continue;
            }
            if (j == -2) {
                std::snprintf(number, sizeof(number), " (#%d) alphabet", static_cast<int>(i));
                result.rows.push_back(Utf16ToUtf8(text) + number);
                continue;
            }
            if (engine.GetHeadword(j, other) != 1)
                other[0] = 0;
            std::snprintf(number, sizeof(number), " (#%d) -instead- (#%d) ", static_cast<int>(j), static_cast<int>(i));
            result.rows.push_back(Utf16ToUtf8(other) + number + Utf16ToUtf8(text));
        }
        return result;
    }

    static std::string FirstRows(const std::vector<std::string>& rows)
    {
        std::string out;
        for (std::size_t i = 0; i < rows.size() && i < 20; ++i)
            out += rows[i] + "\n";
        return out;
    }

    // The translations of the headword at index in the current direction, from all its
    // dictionaries.
    std::vector<std::u16string> TranslationsAt(LONG index)
    {
        std::vector<std::u16string> out;
        if (engine.SelectHeadword(index) != 1)
            return out;
        for (LONG k = 0; k < engine.GetEntrySourceCount(); ++k) {
            if (engine.SelectEntrySource(k) != 1)
                continue;
            WCHAR text[256];
            TranslationItem item;
            item.text = text;
            for (LONG i = 0; i < engine.GetTranslationCount(); ++i)
                if (engine.GetTranslation(i, &item) == 1)
                    out.push_back(text);
        }
        return out;
    }

    static std::vector<DictdArticle> SourceArticles()
    {
        return ReadDictdArticles(std::string(QX_GERMAN_RUSSIAN_SOURCE) + ".index",
                                 std::string(QX_GERMAN_RUSSIAN_SOURCE) + ".dict.dz");
    }

    static std::string* sourceText;
    std::string root;
    CDictEngine engine;
};

std::string* GermanRussianSet::sourceText = nullptr;

struct CommonWord {
    const char* german;
    const char* transcription;   // as the source writes it
    const char* firstRussian;
    BYTE gender;                 // GenderTags index of the German word, 255 none
    BYTE pos;                    // PosTags index
};

const CommonWord kCommonWords[] = {
    {"Haus", "haʊ̯s", "дом", 1, 8},          {"Tisch", "tɪʃ", "стол", 0, 8},
    {"Frau", "fʁaʊ̯", "женщина", 2, 8},     {"Mann", "man", "мужчина", 0, 8},
    {"Kind", "kɪnt", "ребёнок", 1, 8},      {"Bank", "baŋk", "скамья", 2, 8},
    {"Buch", "buːx", "книга", 1, 8},        {"Stadt", "ʃtat", "город", 2, 8},
    {"Hund", "hʊnt", "пёс", 0, 8},          {"Katze", "ˈkat͡sə", "кошка", 2, 8},
    {"gehen", "ɡeːn", "идти", 255, 17},     {"sprechen", "ˈʃpʁɛçn̩", "говорить", 255, 17},
    {"gut", "ɡuːt", "хороший", 255, 0},     {"Alphabet", "alfaˈbeːt", "алфавит", 1, 8},
    {"Auto", "ˈaʊ̯to", "машина", 1, 8},
};

TEST_F(GermanRussianSet, CommonWordsHaveTheSourcesFirstTranslationAndTranscription)
{
    EXPECT_GT(engine.GetEntryCount(1), 20000);
    EXPECT_GT(engine.GetEntryCount(2), 20000);
    for (const CommonWord& w : kCommonWords) {
        // The table is the source's: its article starts with these lines.
        const std::string head = std::string("\n") + w.german + " /" + w.transcription + "/";
        const std::size_t at = sourceText->find(head);
        ASSERT_NE(at, std::string::npos) << w.german;
        const std::size_t line = sourceText->find('\n', at + 1) + 1;
        const std::string next = sourceText->substr(line, sourceText->find('\n', line) - line);
        ASSERT_FALSE(SplitTranslationLine(next).empty()) << w.german;
        EXPECT_EQ(SplitTranslationLine(next)[0], w.firstRussian) << w.german;

        const LONG index = Find(Utf8ToUtf16(w.german));
        ASSERT_GE(index, 0) << w.german;
        ASSERT_EQ(engine.SelectHeadword(index), 1);
        ASSERT_EQ(engine.SelectEntrySource(0), 1);
        ASSERT_GE(engine.GetTranslationCount(), 1) << w.german;
        WCHAR text[256];
        TranslationItem item;
        item.text = text;
        ASSERT_EQ(engine.GetTranslation(0, &item), 1);
        EXPECT_EQ(Utf16ToUtf8(text), w.firstRussian) << w.german;
        TranslationAttrs attrs;
        ASSERT_EQ(engine.GetTranslationAttrs(0, &attrs), 1);
        EXPECT_EQ(attrs.headwordGender, w.gender) << w.german;
        EXPECT_EQ(attrs.pos, w.pos) << w.german;

        // Stress marks are the encoding's apostrophe and comma.
        std::u16string expected = Utf8ToUtf16(w.transcription);
        for (char16_t& c : expected)
            c = c == u'ˈ' ? u'\'' : (c == u'ˌ' ? u',' : c);
        WCHAR transcription[256];
        WordDetails details;
        details.text = text;
        details.transcription = transcription;
        ASSERT_EQ(engine.GetHeadwordDetails(&details), 1);
        EXPECT_EQ(std::u16string(transcription), expected) << w.german;
    }
}

TEST_F(GermanRussianSet, HomonymsAndTheRussianSideLinkBack)
{
    // "sein" is a pronoun and a verb: two homonyms, and быть leads to the second.
    const LONG sein = Find(u"sein");
    ASSERT_GE(sein, 0);
    WCHAR text[256];
    ASSERT_TRUE(engine.GetHeadword(sein, text));
    EXPECT_EQ(std::u16string(text), u"sein (1)");
    ASSERT_TRUE(engine.GetHeadword(sein + 1, text));
    EXPECT_EQ(std::u16string(text), u"sein (2)");

    ASSERT_EQ(engine.SwapDirection(), 1);
    const LONG byt = Find(u"быть");
    ASSERT_GE(byt, 0);
    ASSERT_EQ(engine.SelectHeadword(byt), 1);
    ASSERT_EQ(engine.SelectEntrySource(0), 1);
    bool seinVerb = false;
    for (LONG i = 0; i < engine.GetTranslationCount(); ++i) {
        TranslationItem item;
        item.text = text;
        ASSERT_EQ(engine.GetTranslation(i, &item), 1);
        TranslationAttrs attrs;
        ASSERT_EQ(engine.GetTranslationAttrs(i, &attrs), 1);
        if (std::u16string(text) == u"sein") {
            seinVerb = std::u16string(item.pos) == u"V";
            EXPECT_EQ(attrs.pos, 17);
            // It leads to the verb, the second homonym.
            const DWORD bytList = engine.EntryField(2, engine.EntryPosition(2, byt), 3);
            const DWORD verbList = engine.EntryField(1, engine.EntryPosition(1, sein + 1), 3);
            EXPECT_EQ(DictEngineTestAccess::MainSet(engine).GetItemTarget(2, static_cast<LONG>(bytList), i), static_cast<LONG>(verbList));
        }
    }
    EXPECT_TRUE(seinVerb);

    ASSERT_EQ(engine.SelectHeadword(Find(u"дом")), 1);
    ASSERT_EQ(engine.SelectEntrySource(0), 1);
    std::map<std::u16string, std::u16string> genders;
    for (LONG i = 0; i < engine.GetTranslationCount(); ++i) {
        TranslationItem item;
        item.text = text;
        ASSERT_EQ(engine.GetTranslation(i, &item), 1);
        genders[text] = item.gender;
    }
    ASSERT_EQ(genders.count(u"Haus"), 1u);
    EXPECT_EQ(genders[u"Haus"], u"N") << "the German word's gender on the Russian record";
}

TEST_F(GermanRussianSet, RussianInflectedFormsReachTheirBaseForm)
{
    ASSERT_EQ(engine.SwapDirection(), 1);
    const char16_t* const table[][2] = {
        {u"домом", u"дом"},       {u"столы", u"стол"},         {u"женщины", u"женщина"},
        {u"книгу", u"книга"},     {u"хорошая", u"хороший"},    {u"хорошего", u"хороший"},
        {u"говорит", u"говорить"}, {u"говорил", u"говорить"},  {u"идёт", u"идти"},
        {u"городах", u"город"},   {u"собаки", u"собака"},
    };
    for (const auto& row : table) {
        const LONG base = Find(row[1]);
        ASSERT_GE(base, 0) << Utf16ToUtf8(row[1]);
        EXPECT_LT(Find(row[0]), 0) << Utf16ToUtf8(row[0]) << " is no headword itself";
        EXPECT_EQ(engine.SearchWord(row[0], TRUE), base) << Utf16ToUtf8(row[0]);
    }
}

TEST_F(GermanRussianSet, TextOutsideTheSideScriptAndSimilarWords)
{
    EXPECT_EQ(engine.SearchWord(u"дом", TRUE), -2);
    LONG index = 0;
    EXPECT_FALSE(engine.FindWord(u"дом", &index));
    EXPECT_EQ(index, -2);
    WCHAR words[20][256];
    LONG positions[20];
    const LONG n = engine.FindSimilarWords(u"Hauss", words, positions, TRUE);
    bool haus = false;
    std::vector<std::u16string> hausa;
    for (LONG i = 0; i < n; ++i) {
        haus = haus || std::u16string(words[i]) == u"Haus";
        // Each similar headword once, in index order.
        if (i > 0) {
            EXPECT_GT(positions[i], positions[i - 1]);
        }
        // A text listed twice belongs to two homonyms, told apart by their numbers.
        WCHAR display[256];
        ASSERT_TRUE(engine.GetHeadword(positions[i], display));
        if (std::u16string(words[i]) == u"Hausa")
            hausa.emplace_back(display);
    }
    EXPECT_TRUE(haus);
    EXPECT_EQ(hausa, (std::vector<std::u16string>{u"Hausa (1)", u"Hausa (2)"}));
}

TEST_F(GermanRussianSet, TheSearchSelfTestFindsEveryHeadwordAtItsOwnPositionOnBothSides)
{
    for (int side = 1; side <= 2; ++side) {
        ASSERT_GT(engine.GetHeadwordCount(), 20000);
        const SelfTest test = RunSearchSelfTest();
        EXPECT_TRUE(test.rows.empty()) << "side " << side << ": " << test.rows.size() << " rows\n"
                                       << FirstRows(test.rows);
        EXPECT_TRUE(test.foundElsewhere.empty()) << "side " << side << ": " << test.foundElsewhere.size() << "\n"
                                                 << FirstRows(test.foundElsewhere);
        ASSERT_EQ(engine.SwapDirection(), 1);
    }
    // Headwords that differ only in case, and homonyms.
    const char16_t* const german[] = {u"Borg", u"borg", u"Los", u"los (1)", u"los (2)", u"Hegemon"};
    for (const char16_t* w : german)
        EXPECT_GE(Find(w), 0) << Utf16ToUtf8(w);
    EXPECT_EQ(Find(u"los (2)"), Find(u"los (1)") + 1);
    EXPECT_EQ(Find(u"los (1)"), Find(u"Los") + 1);
    ASSERT_EQ(engine.SwapDirection(), 1);
    for (const char16_t* w : {u"Атлас", u"атлас", u"вена", u"весы", u"вес"})
        EXPECT_GE(Find(w), 0) << Utf16ToUtf8(w);
    const LONG scales = Find(u"весы");
    EXPECT_EQ(engine.SearchWord(u"весы", TRUE), scales);
}

TEST_F(GermanRussianSet, EveryArticleIsPresentWithEveryTranslationTheSidesCanWrite)
{
    const SideAlphabet german = SideAlphabet::Of(GermanRussianLanguages[0]);
    const SideAlphabet russian = SideAlphabet::Of(GermanRussianLanguages[1]);
    auto wide = [](const SideAlphabet& side, const std::string& bytes) {
        WCHAR out[256] = {};
        CodePageToWide(side.codePage, 0, bytes.c_str(), -1, out, 256);
        return std::u16string(out);
    };
    std::map<std::u16string, LONG> homonymsSoFar;
    std::map<std::u16string, std::vector<std::u16string>> germanOfRussian;
    std::size_t articles = 0;
    std::size_t translations = 0;
    std::vector<std::string> missing;
    for (const DictdArticle& a : SourceArticles()) {
        const SideText head = ToSideText(german, a.headword);
        if (!head.written || head.bytes.size() > 255)
            continue;
        std::vector<std::u16string> writable;
        for (const std::string& t : a.translations) {
            const SideText text = ToSideText(russian, t);
            if (text.written && !text.bytes.empty() && text.bytes.size() <= 255)
                writable.push_back(wide(russian, text.bytes));
        }
        if (writable.empty())
            continue;
        ++articles;
        const std::u16string word = wide(german, head.bytes);
        const LONG first = Find(word);
        const LONG index = first < 0 ? -1 : first + homonymsSoFar[word]++;
        WCHAR text[256];
        // The homonym's display text carries its number; its plain text is the word.
        if (index < 0 || engine.GetHeadword(index, text) != 1 ||
            std::u16string(text).compare(0, word.size(), word) != 0) {
            missing.push_back(a.headword + ": no headword");
            continue;
        }
        const std::vector<std::u16string> present = TranslationsAt(index);
        for (const std::u16string& t : writable) {
            ++translations;
            if (std::find(present.begin(), present.end(), t) == present.end())
                missing.push_back(a.headword + ": " + Utf16ToUtf8(t));
            germanOfRussian[t].push_back(word);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing\n" << FirstRows(missing);
    EXPECT_GT(articles, 22600u);
    EXPECT_GT(translations, 33000u);

    // Each Russian translation is a headword of side 2 that leads back to its German words.
    ASSERT_EQ(engine.SwapDirection(), 1);
    missing.clear();
    for (const auto& [russianWord, germanWords] : germanOfRussian) {
        const LONG index = Find(russianWord);
        const std::vector<std::u16string> present = index < 0 ? std::vector<std::u16string>{} : TranslationsAt(index);
        for (const std::u16string& g : germanWords)
            if (std::find(present.begin(), present.end(), g) == present.end())
                missing.push_back(Utf16ToUtf8(russianWord) + ": " + Utf16ToUtf8(g));
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " links missing\n" << FirstRows(missing);
}

TEST_F(GermanRussianSet, TheConversionReportAccountsForEverySourceHeadwordAndTranslation)
{
    ConversionReport report;
    const DataSetDescription d = DescribeGermanRussian(SourceArticles(), report);
    const ConversionReport::Headwords& h = report.headwords;
    const ConversionReport::Translations& t = report.translations;
    EXPECT_EQ(h.source, h.kept + h.notWritable + h.tooLong + h.withoutTranslation);
    EXPECT_EQ(t.source, t.kept + t.repeated + t.sameWithoutAccents + t.notWritable + t.tooLong + t.overLimit +
                            t.headwordLost);
    EXPECT_EQ(engine.GetEntryCount(1), static_cast<LONG>(h.kept));
    EXPECT_EQ(engine.GetEntryCount(2), static_cast<LONG>(d.sides[1].size()));
    // Stress marks no longer cost translations, nor headwords their articles.
    EXPECT_GT(t.accentsRemoved, 200u);
    EXPECT_LT(t.notWritable, 10u);
    EXPECT_LT(h.withoutTranslation, 5u);
    std::printf("%s", DescribeReport(report).c_str());
}

TEST_F(GermanRussianSet, NoRussianHeadwordHoldsWordsOfAGermanExplanation)
{
    // The source's translations hold Latin letters only in names and abbreviations
    // ("IP-адрес", "JavaScript", "pH"); an explanation holds small-letter German words.
    ASSERT_EQ(engine.SwapDirection(), 1);
    std::vector<std::string> found;
    WCHAR text[256];
    for (LONG i = 0; i < engine.GetHeadwordCount(); ++i) {
        ASSERT_EQ(engine.GetHeadword(i, text), 1);
        const std::u16string w = text;
        for (std::size_t k = 0; k < w.size();) {
            auto latin = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
            std::size_t end = k;
            while (end < w.size() && latin(w[end]))
                ++end;
            if (end - k >= 3 && w[k] >= u'a' && w[k] <= u'z') {
                found.push_back(Utf16ToUtf8(w));
                break;
            }
            k = end > k ? end : k + 1;
        }
    }
    EXPECT_TRUE(found.empty()) << found.size() << "\n" << FirstRows(found);
}

TEST_F(GermanRussianSet, AUserWordJoinsTheMainEntryOfItsText)
{
    const LONG borg = Find(u"borg");
    ASSERT_GE(borg, 0);
    const LONG count = engine.GetHeadwordCount();
    ASSERT_EQ(engine.CreateUserDict(u"\\mine.dic", u"mine"), 1);
    ASSERT_EQ(engine.SelectSource(2), 1);
    std::u16string word = u"borg";
    std::u16string translation = u"борг";
    WordDetails a;
    a.text = word.data();
    a.transcription = const_cast<WCHAR*>(u"");
    WordDetails b;
    b.text = translation.data();
    b.transcription = const_cast<WCHAR*>(u"");
    ASSERT_EQ(engine.AddWordPair(&a, &b, 255, 255, 255), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_EQ(engine.GetHeadwordCount(), count) << "no second entry";
    EXPECT_EQ(Find(u"borg"), borg);
    ASSERT_EQ(engine.SelectHeadword(borg), 1);
    EXPECT_EQ(engine.GetEntrySourceCount(), 2) << "the main dictionary and the user's";
    const SelfTest test = RunSearchSelfTest();
    EXPECT_TRUE(test.rows.empty()) << FirstRows(test.rows);
    EXPECT_TRUE(test.foundElsewhere.empty()) << FirstRows(test.foundElsewhere);
}

} // namespace

#endif
