// The article model built from engines of small fixtures: sources and their names,
// part-of-speech groups, comments, the phrase walk and the explanatory lines.
#include "controls/tests/ArticleFixture.h"

#include "dictengine/language/CodePages.h"

namespace {

const char* const GermanRussian =
    "pos\tN\n"
    "pos\tV\n"
    "gender\tM\n"
    "gender\tF\n"
    "gender\tN\n"
    "1\tHaus\thaʊs\tдом|N|M\tжить|V\tздание|N|N\n"
    "2\tдом\t\tHaus|N|N\n"
    "2\tздание\t\tHaus|N|M\n"
    "1\tTisch\t\tстол|N|M\n"
    "1\tTisch!\t\tстоп\n"
    "1\tTisch: am Tisch\t\tза столом\n"
    "1\tTischler\t\tстоляр|N|M\n"
    "1\tTischlerei\t\tстолярня|N|F\n"
    "1\tTisch: zu Tisch\t\tк столу\n"
    "1\tTisch: Tischrunde\t\tкруг\n"
    // Past the end of the unlimited walk: one headword within ten of the word, one beyond.
    "1\tTor\t\tворота\n"
    "1\tTuch\t\tплаток\n"
    "1\tUfer Tisch: neun\t\tберег\n"
    "1\tUhr Tisch: zehn\t\tчасы\n"
    "1\tZug\t\tпоезд|N|M\n"
    "1\tZug: a01\t\tа\n1\tZug: a02\t\tа\n1\tZug: a03\t\tа\n1\tZug: a04\t\tа\n"
    "1\tZug: a05\t\tа\n1\tZug: a06\t\tа\n1\tZug: a07\t\tа\n1\tZug: a08\t\tа\n"
    "1\tZug: a09\t\tа\n1\tZug: a10\t\tа\n1\tZug: a11\t\tа\n1\tZug: a12\t\tа\n";

class ArticleBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteEngineSet(dir, "GerRus", GermanRussian, kGerman, kRussian);
        ASSERT_EQ(OpenEngine(engine, EnginePaths(dir, "GerRus"), kGerman, kRussian), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
        PrepareSettings(settings, kGerman, kRussian, 1);
        article.settings = &settings;
        article.engine = &engine;
    }

    LONG Find(const std::u16string& word)
    {
        LONG index = -1;
        return engine.FindWord(word.c_str(), &index) ? index : -1;
    }

    std::vector<std::u16string> Headwords()
    {
        std::vector<std::u16string> out;
        for (LONG i = 0; i < engine.GetHeadwordCount(); ++i) {
            WCHAR text[256] = {};
            engine.GetHeadword(i, text);
            out.push_back(text);
        }
        return out;
    }

    TempDir dir;
    CDictEngine engine;
    CAppSettings settings;
    CArticle article;

    // Adds a pair to the user dictionary in source s; the comment as the add-words
    // dialog stores it, directly before the transcription.
    void AddUserPair(LONG s, std::u16string word, std::u16string translation, BYTE pos,
                     const std::u16string& comment = u"")
    {
        ASSERT_EQ(engine.SelectSource(s), 1);
        std::u16string storage = comment + u"trn";
        WordDetails a;
        a.text = word.data();
        a.comment = comment.empty() ? nullptr : storage.c_str();
        a.commentLength = static_cast<DWORD>(comment.size());
        a.transcription = storage.data() + comment.size();
        WordDetails b;
        b.text = translation.data();
        b.transcription = const_cast<WCHAR*>(u"");
        ASSERT_EQ(engine.AddWordPair(&a, &b, 0, 255, pos), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
    }
};

TEST_F(ArticleBuildTest, TranslationsAreGroupedByPartOfSpeechInTheOrderTheyFirstOccur)
{
    article.Build(Find(u"Haus"), TRUE, u"");
    ASSERT_EQ(article.sources.size(), 1u);
    const ArticleSource& main = article.sources[0];
    EXPECT_EQ(main.sourceName, u"");
    EXPECT_EQ(main.comment, u"");
    ASSERT_EQ(main.groups.size(), 2u);
    EXPECT_EQ(main.groups[0].pos, u"N");
    EXPECT_EQ(main.groups[0].translations, (std::vector<std::u16string>{u"дом", u"здание"}));
    EXPECT_EQ(main.groups[0].genders, (std::vector<std::u16string>{u"M", u"N"}));
    // The headword's gender as the first translation records it; the second's M is ignored.
    EXPECT_EQ(main.groups[0].headwordGender, u"N");
    EXPECT_EQ(main.groups[1].pos, u"V");
    EXPECT_EQ(main.groups[1].translations, (std::vector<std::u16string>{u"жить"}));
    EXPECT_EQ(main.groups[1].headwordGender, u"");
    EXPECT_EQ(article.CheckInvariants(), nullptr);
    EXPECT_TRUE(article.phrases.empty()) << "no word, no phrases";
    EXPECT_TRUE(article.explanations.empty());
}

TEST_F(ArticleBuildTest, AHeadwordOfTheMainAndTwoUserDictionariesGivesThreeNamedSources)
{
    ASSERT_EQ(engine.CreateUserDict(u"\\eins.dic", u"Erstes"), 1);
    ASSERT_EQ(engine.CreateUserDict(u"\\zwei.dic", u"Zweites"), 1);
    AddUserPair(2, u"Haus", u"хата", 8, u"umgsp");
    AddUserPair(3, u"Haus", u"изба", 8);
    const LONG index = Find(u"Haus");
    article.Build(index, TRUE, u"Haus");
    ASSERT_EQ(article.sources.size(), 3u);
    EXPECT_EQ(article.sources[0].sourceName, u"");
    EXPECT_EQ(article.sources[1].sourceName, u"Erstes");
    EXPECT_EQ(article.sources[2].sourceName, u"Zweites");
    EXPECT_EQ(article.sources[1].comment, u"umgsp") << "exactly the comment's five characters";
    EXPECT_EQ(article.sources[2].comment, u"");
    ASSERT_EQ(article.sources[1].groups.size(), 1u);
    EXPECT_EQ(article.sources[1].groups[0].translations, (std::vector<std::u16string>{u"хата"}));
    EXPECT_EQ(article.sources[1].groups[0].pos, u"N");
    // The selection is back on the headword and its first source.
    WCHAR text[256] = {};
    WordDetails details;
    details.text = text;
    WCHAR transcription[256] = {};
    details.transcription = transcription;
    ASSERT_EQ(engine.GetHeadwordDetails(&details), 1);
    EXPECT_EQ(std::u16string(text), u"Haus");
    TranslationItem item;
    WCHAR translation[256] = {};
    item.text = translation;
    ASSERT_EQ(engine.GetTranslation(0, &item), 1);
    EXPECT_EQ(std::u16string(translation), u"дом");

    // One source only, as the add-words dialog builds it.
    ASSERT_EQ(engine.SelectSource(2), 1);
    LONG userIndex = -1;
    ASSERT_TRUE(engine.FindWord(u"Haus", &userIndex));
    article.Build(userIndex, FALSE, u"");
    ASSERT_EQ(article.sources.size(), 1u);
    ASSERT_EQ(article.sources[0].groups.size(), 1u);
    EXPECT_EQ(article.sources[0].groups[0].translations, (std::vector<std::u16string>{u"хата"}));
}

TEST_F(ArticleBuildTest, ThePhraseWalkPassesOverAddsPhrasesAndEndsTenHeadwordsAfterTheWord)
{
    const LONG index = Find(u"Tisch");
    ASSERT_EQ(Headwords()[index + 5], u"Tischler") << "the word that ends the unlimited walk";
    ASSERT_EQ(Headwords()[index + 9], u"Ufer Tisch: neun");
    ASSERT_EQ(Headwords()[index + 10], u"Uhr Tisch: zehn");
    article.Build(index, TRUE, u"Tisch");
    // "Tisch!" is passed over; the headword at index + 9 contains the phrase mark and is
    // taken as the walk takes it (its first characters cut); index + 10 is beyond the walk.
    EXPECT_EQ(article.phrases,
              (std::vector<std::u16string>{u"am Tisch", u"Tischrunde", u"zu Tisch", u"sch: neun"}));
    ASSERT_EQ(article.sources.size(), 1u);
    EXPECT_EQ(article.sources[0].groups[0].translations, (std::vector<std::u16string>{u"стол"}));
}

TEST_F(ArticleBuildTest, ConsecutivePhrasesAreAllAddedHoweverFarTheyReach)
{
    article.Build(Find(u"Zug"), TRUE, u"Zug");
    ASSERT_EQ(article.phrases.size(), 12u);
    EXPECT_EQ(article.phrases.front(), u"a01");
    EXPECT_EQ(article.phrases.back(), u"a12");
    article.Build(Find(u"Zug"), TRUE, u"");
    EXPECT_TRUE(article.phrases.empty());
}

// An English pair with the explanatory data set open: its lines grouped by part of speech.
TEST(ArticleExplanations, TheExplanatoryLinesAreGroupedByPartOfSpeechWhenTheSetIsOpen)
{
    TempDir dir;
    WriteEngineSet(dir, "EngRus", "pos\tN\n1\tstop\t\tостановка|N\n", kEnglish, kRussian);
    WriteEngineSet(dir, "EngEngExp",
                   "pos\tnoun\npos\tverb\n1\tstop\t\tto cease moving|verb\ta place where buses halt|noun\t"
                   "to prevent|verb\n",
                   kEnglish, kEnglish);
    CDictEngine engine;
    ASSERT_EQ(OpenEngine(engine, EnginePaths(dir, "EngRus"), kEnglish, kRussian), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    const EnginePaths e(dir, "EngEngExp");
    CAppSettings settings;
    PrepareSettings(settings, kEnglish, kRussian, 1);
    CArticle article;
    article.settings = &settings;
    article.engine = &engine;
    LONG index = -1;
    ASSERT_TRUE(engine.FindWord(u"stop", &index));
    article.Build(index, TRUE, u"stop");
    EXPECT_TRUE(article.explanations.empty()) << "explanationsOpen 0";

    article.explanationsOpen = engine.OpenExplanatory(e.lists[0].c_str(), e.lists[1].c_str(), e.links[0].c_str(),
                                                      e.links[1].c_str(), e.pos.c_str());
    ASSERT_EQ(article.explanationsOpen, 1u);
    ASSERT_TRUE(engine.FindWord(u"stop", &index));
    article.Build(index, TRUE, u"stop");
    ASSERT_EQ(article.explanations.size(), 2u);
    EXPECT_EQ(article.explanations[0].pos, u"verb");
    EXPECT_EQ(article.explanations[0].lines, (std::vector<std::u16string>{u"to cease moving", u"to prevent"}));
    EXPECT_EQ(article.explanations[1].pos, u"noun");
    EXPECT_EQ(article.explanations[1].lines, (std::vector<std::u16string>{u"a place where buses halt"}));
}

} // namespace
