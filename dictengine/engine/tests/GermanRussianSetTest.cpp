// The shipped German-Russian data set, converted by the build from the dictd word list,
// opened from the application folder's Data folder as the application opens it.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/WideString.h"
#include "tools/dictdconvert/DictdSource.h"
#include "tools/dictdconvert/PhoneticEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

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
    for (LONG i = 0; i < n; ++i)
        haus = haus || std::u16string(words[i]) == u"Haus";
    EXPECT_TRUE(haus);
}

} // namespace

#endif
