// Articles of real entries of the shipped German-Russian data set, built, laid out and
// drawn headless at scale 1 and 2, with pictures written for a person to look at.
#include "controls/tests/ArticleFixture.h"
#include "controls/tests/ShippedSet.h"

#include "platform/tests/kernel/DeviceRootFixture.h"

#include <set>

namespace {

class GermanRussianArticleTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        if (!ShippedSetPresent(QX_APP_FOLDER_BUILT))
            GTEST_SKIP() << "no German-Russian data set was built";
        ASSERT_EQ(OpenShippedSet(engine, QX_APP_FOLDER_BUILT), 1);
    }
    void TearDown() override
    {
        engine.Close();
        ::unsetenv("QX_APP_FOLDER");
        DeviceRootFixture::TearDown();
    }
    LONG Find(const std::u16string& word)
    {
        LONG index = -1;
        return engine.FindWord(word.c_str(), &index) ? index : -1;
    }

    // Adds pairs to a new user dictionary "Meine Wörter" (source 2), merged into source 0.
    void AddUserPairs(const std::vector<std::pair<std::u16string, std::u16string>>& pairs,
                      const std::u16string& comment = u"")
    {
        if (engine.GetSourceCount() < 3) {
            ASSERT_EQ(engine.CreateUserDict(u"\\mine.dic", u"Meine Wörter"), 1);
        }
        ASSERT_EQ(engine.SelectSource(2), 1);
        for (auto [word, translation] : pairs) {
            WordDetails a;
            a.text = word.data();
            a.comment = comment.empty() ? nullptr : comment.c_str();
            a.commentLength = static_cast<DWORD>(comment.size());
            a.transcription = const_cast<WCHAR*>(u"");
            WordDetails b;
            b.text = translation.data();
            b.transcription = const_cast<WCHAR*>(u"");
            ASSERT_EQ(engine.AddWordPair(&a, &b, 255, 255, 8), 1) << Utf16ToUtf8(word);
        }
        ASSERT_EQ(engine.SelectSource(0), 1);
    }

    void Prepare(int scale)
    {
        PrepareSettings(settings, kGerman, kRussian, scale);
        article.settings = &settings;
        article.engine = &engine;
        article.phrasesTitle = u"Phrases";
    }

    CDictEngine engine;
    CAppSettings settings;
    CArticle article;
};


// Every translation of the model is laid out where a tap finds it, inside the text limits,
// and no tap selects anything that is not one of them.
TEST_F(GermanRussianArticleTest, EveryTranslationOfALongArticleIsPlacedWithinTheLimitsAndFoundByATap)
{
    const LONG gehen = Find(u"gehen");
    ASSERT_GE(gehen, 0);
    for (int scale : {1, 2}) {
        Prepare(scale);
        article.Build(gehen, TRUE, u"gehen");
        ASSERT_EQ(article.sources.size(), 1u);
        std::set<std::u16string> expected;
        auto squeeze = [](std::u16string t) {
            std::erase(t, u' ');
            return t;
        };
        for (const ArticlePosGroup& g : article.sources[0].groups)
            for (const std::u16string& t : g.translations)
                expected.insert(squeeze(t));
        ASSERT_GE(expected.size(), 20u);

        Canvas canvas(240 * scale, 320 * scale, settings.listFont);
        const int h = 14 * scale;
        DrawResult r;
        DrawArticle(article, canvas, scale, r, h);
        const int left = 5 * scale, top = 5 * scale, right = canvas.width - 23 * scale;
        const int height = r.totalHeight;
        EXPECT_GT(height, 10 * h) << "many lines at width " << canvas.width;

        std::set<std::u16string> found;
        for (int y = top; y < top + height - h; y += h / 3) {
            for (int x = left; x < right; x += 4 * scale) {
                DrawResult tap;
                DrawArticle(article, canvas, scale, tap, h, x, y);
                if (tap.selectedWord.empty())
                    continue;
                EXPECT_EQ(tap.totalHeight, height);
                const std::u16string word = squeeze(tap.selectedWord);
                EXPECT_TRUE(expected.count(word)) << Utf16ToUtf8(tap.selectedWord);
                found.insert(word);
                const RECT& s = tap.selectedRect;
                EXPECT_GE(s.left, left);
                EXPECT_LT(s.right, right);
                EXPECT_EQ(s.bottom - s.top, h);
                EXPECT_TRUE(x > s.left && x < s.right && y > s.top && y < s.bottom) << "the tapped line";
            }
        }
        EXPECT_EQ(found, expected) << "scale " << scale;
    }
}

TEST_F(GermanRussianArticleTest, PicturesOfRealArticles)
{
    AddUserPairs({{u"gehen: nach Hause gehen", u"идти домой"},
                  {u"gehen: es geht mir gut", u"у меня всё хорошо"},
                  {u"gehen: wie geht es dir?", u"как дела?"}});
    AddUserPairs({{u"Haus", u"жилище"}}, u"umgsp");
    struct Picture {
        const char* name;
        std::u16string word;
        DWORD phrasesOpen;
        int tapLine; // the line to tap, counted from 1 (0 none)
    };
    for (int scale : {1, 2}) {
        Prepare(scale);
        for (const Picture& p : {Picture{"noun-tisch", u"Tisch", 0, 2}, Picture{"verb-gehen", u"gehen", 1, 3},
                                 Picture{"user-haus", u"Haus", 0, 0}}) {
            const LONG index = Find(p.word);
            ASSERT_GE(index, 0) << Utf16ToUtf8(p.word);
            article.Build(index, TRUE, p.word);
            if (p.word == u"gehen") {
                EXPECT_EQ(article.phrases.size(), 3u);
            }
            if (p.word == u"Haus") {
                ASSERT_EQ(article.sources.size(), 2u);
                EXPECT_EQ(article.sources[1].sourceName, u"Meine Wörter");
                EXPECT_EQ(article.sources[1].comment, u"umgsp");
            }
            Canvas canvas(240 * scale, 320 * scale, settings.listFont);
            const int h = 14 * scale;
            DrawResult r;
            r.phrasesExpanded = p.phrasesOpen;
            DrawArticle(article, canvas, scale, r, h, p.tapLine ? 20 * scale : 0,
                        p.tapLine ? 5 * scale + (p.tapLine - 1) * h + h / 2 : 0);
            if (p.tapLine) {
                EXPECT_FALSE(r.selectedWord.empty()) << p.name;
            }
            canvas.Save(std::string(p.name) + "-scale" + std::to_string(scale));
        }
    }
}

} // namespace
