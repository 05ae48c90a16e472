// The layout primitives measured in real fonts: trimming, label colons, display order,
// line breaking in both directions and the shortened decorations of a translation.
#include "controls/article/ArticleLayout.h"

#include "controls/tests/ArticleFixture.h"

#include <numeric>

namespace {

class ArticleLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareSettings(settings, kGerman, kRussian, 1);
        article.settings = &settings;
        canvas = std::make_unique<Canvas>(240, 200, settings.listFont);
        // The separators as Draw measures them first.
        article.threeSpaces.text = u"   ";
        article.threeSpaces.width = canvas->Width(u"   ");
        ASSERT_GT(article.threeSpaces.width, 0) << "the text font measures";
        indent = left + article.threeSpaces.width;
        rtlIndent = right - article.threeSpaces.width;
    }

    // Wraps text that starts at x on the line at y, as the renderer calls it.
    struct Wrapped {
        RECT rect{};
        RECT lastRect{};
        std::u16string text;
        std::vector<std::u16string> lines;
        std::vector<RECT> lineRects;
        int retry = 0;
    };
    Wrapped Wrap(const std::u16string& text, int x, int retry = 0)
    {
        Wrapped w;
        w.text = text;
        w.retry = retry;
        w.rect = RECT{x, 20, x + canvas->Width(text), 20 + h};
        article.WrapText(w.rect, w.lastRect, w.text, w.lines, w.lineRects, left, right, canvas->dc, h, w.retry);
        return w;
    }
    Wrapped WrapRtl(const std::u16string& text, int x)
    {
        Wrapped w;
        w.text = text;
        w.rect = RECT{x - canvas->Width(text), 20, x, 20 + h};
        article.WrapTextRtl(w.rect, w.lastRect, w.text, w.lines, w.lineRects, left, right, canvas->dc, h, w.retry,
                            FALSE);
        return w;
    }

    CAppSettings settings;
    CArticle article;
    std::unique_ptr<Canvas> canvas;
    const int left = 5;
    const int right = 217;
    const int h = 14;
    int indent = 0;
    int rtlIndent = 0;
};

TEST_F(ArticleLayoutTest, TrimBlanksAndTheLabelColonFollowTheirRules)
{
    struct Case {
        std::u16string in, out;
    };
    for (const Case& c : {Case{u"  ab c  ", u"ab c"}, Case{u"    ", u""}, Case{u"x", u"x"}, Case{u"", u""}}) {
        std::u16string text = c.in;
        EXPECT_EQ(CArticle::TrimBlanks(text), c.out);
        EXPECT_EQ(text, c.out);
    }

    std::u16string head, text = u"übertr.: jemand ";
    article.TextAfterColon(head, text);
    EXPECT_EQ(head, u"übertr.: ");
    EXPECT_EQ(text, u"jemand");

    head.clear();
    text = u"ohne Doppelpunkt";
    article.TextAfterColon(head, text);
    EXPECT_EQ(head, u"");
    EXPECT_EQ(text, u"ohne Doppelpunkt");

    for (LanguageId japanese : {234u, 237u, 248u, 250u}) {
        settings.lang[1].id = japanese;
        head.clear();
        text = u"a: b";
        article.TextAfterColon(head, text);
        EXPECT_EQ(text, u"a: b") << japanese;
        EXPECT_EQ(head, u"");
    }
}

TEST_F(ArticleLayoutTest, ReverseRtlRunReversesUnlessMirroringOnlyAndAlwaysExchangesBrackets)
{
    std::u16string text = u"ab(c)<d>[e]";
    ReverseRtlRun(text, FALSE, FALSE);
    EXPECT_EQ(text, u"[e]<d>(c)ba");
    text = u"\u05d0(\u05d1)";
    ReverseRtlRun(text, TRUE, TRUE);
    EXPECT_EQ(text, u"\u05d0)\u05d1(") << "Hebrew keeps its order";
}

TEST_F(ArticleLayoutTest, ATextThatFitsIsLeftAsItIs)
{
    const Wrapped w = Wrap(u"kurz", indent);
    EXPECT_TRUE(w.lines.empty());
    EXPECT_TRUE(SameRect(w.lastRect, w.rect));
    EXPECT_EQ(w.text, u"kurz");
}

TEST_F(ArticleLayoutTest, AWideTextBreaksAtTheLastBlankWhosePrefixFitsAndContinuesAtTheIndent)
{
    const std::u16string text = u"eine sehr lange Übersetzung mit vielen Wörtern, die nicht auf eine Zeile passt";
    const int start = 80;
    const Wrapped w = Wrap(text, start);
    ASSERT_GE(w.lines.size(), 2u);
    ASSERT_EQ(w.lines.size(), w.lineRects.size());
    std::u16string joined;
    for (size_t k = 0; k < w.lines.size(); ++k) {
        joined += (k ? u" " : u"") + w.lines[k];
        const RECT& r = w.lineRects[k];
        EXPECT_EQ(r.left, k == 0 ? start : indent) << k;
        EXPECT_EQ(r.top, 20 + static_cast<int>(k) * h) << k;
        EXPECT_EQ(r.right - r.left, canvas->Width(w.lines[k])) << k;
        EXPECT_LT(r.right, right) << k;
        // The break is the last one possible: the next word would not have fitted.
        if (k + 1 < w.lines.size()) {
            const std::u16string next = w.lines[k + 1].substr(0, w.lines[k + 1].find(u' '));
            EXPECT_GE(r.left + canvas->Width(w.lines[k] + u" " + next), right) << k;
        }
    }
    EXPECT_EQ(joined, text);
    EXPECT_TRUE(SameRect(w.rect, w.lineRects.back()));
}

TEST_F(ArticleLayoutTest, AWordWithoutBlankBreaksAfterAnInnerHyphenButNotAfterAFinalOne)
{
    const Wrapped w = Wrap(u"Donaudampfschifffahrts-gesellschaftskapitän", 150);
    ASSERT_EQ(w.lines.size(), 2u);
    EXPECT_EQ(w.lines[0], u"Donaudampfschifffahrts-");
    EXPECT_EQ(w.lines[1], u"gesellschaftskapitän");
    EXPECT_EQ(w.lineRects[1].left, indent);

    // A final hyphen is no break: the word moves whole to the next line.
    const Wrapped moved = Wrap(u"Donaudampfschiff-", 180);
    EXPECT_TRUE(moved.lines.empty());
    EXPECT_EQ(moved.lastRect.left, indent);
    EXPECT_EQ(moved.lastRect.top, 20 + h);
}

TEST_F(ArticleLayoutTest, AnUnbreakableTextAtTheIndentIsHalvedUntilTheFirstPartFits)
{
    const std::u16string text(60, u'w');
    const Wrapped w = Wrap(text, indent);
    ASSERT_GE(w.lines.size(), 2u);
    // 60 -> 30 -> 15 ... : the first piece is a halving of the text.
    size_t expected = 60;
    while (indent + canvas->Width(text.substr(0, expected)) >= right)
        expected /= 2;
    expected = std::max<size_t>(expected, 1);
    EXPECT_EQ(w.lines[0].size(), expected == 60 ? 30u : expected);
    std::u16string joined;
    for (size_t k = 0; k < w.lines.size(); ++k) {
        joined += w.lines[k];
        EXPECT_LT(w.lineRects[k].right, right) << k;
        EXPECT_EQ(w.lineRects[k].left, indent);
    }
    EXPECT_EQ(joined, text);
}

// A word wider than the line that starts after other text, or follows blanks, has no
// break: it must still be placed, line by line, and the wrapping must end.
TEST_F(ArticleLayoutTest, AWordWiderThanTheLineIsPlacedInPiecesWhereverItStarts)
{
    const std::u16string word(70, u'm');
    for (const std::u16string& text : {word, u"vor " + word, u"vor " + word + u" nach"}) {
        const Wrapped w = Wrap(text, 60);
        ASSERT_FALSE(w.lines.empty());
        std::u16string joined;
        for (size_t k = 0; k < w.lines.size(); ++k) {
            joined += w.lines[k];
            EXPECT_LT(w.lineRects[k].right, right) << k;
            if (k > 0) {
                EXPECT_EQ(w.lineRects[k].top, w.lineRects[k - 1].top + h);
            }
        }
        std::u16string withoutBlanks = text;
        std::erase(withoutBlanks, u' ');
        std::erase(joined, u' ');
        EXPECT_EQ(joined, withoutBlanks);
    }
}

TEST_F(ArticleLayoutTest, TheThirdAttemptBreaksAFittingTextAtItsLastBlank)
{
    const Wrapped w = Wrap(u"zwei Worte", indent, 2);
    ASSERT_EQ(w.lines.size(), 2u);
    EXPECT_EQ(w.lines[0], u"zwei");
    EXPECT_EQ(w.lines[1], u"Worte");
    EXPECT_EQ(w.retry, 0);
}

TEST_F(ArticleLayoutTest, RightToLeftTextKeepsItsRightHandPartAndContinuesRightAligned)
{
    // Display order: the logical beginning is the right-hand end of the string.
    const std::u16string text = u"gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron";
    const int start = 150;
    const Wrapped w = WrapRtl(text, start);
    ASSERT_GE(w.lines.size(), 2u);
    EXPECT_EQ(w.lineRects[0].right, start);
    EXPECT_EQ(text.substr(text.size() - w.lines[0].size()), w.lines[0]) << "the right-hand part stays";
    std::u16string joined;
    for (size_t k = 0; k < w.lines.size(); ++k) {
        joined = w.lines[k] + (k ? u" " : u"") + joined;
        EXPECT_GT(w.lineRects[k].left, left) << k;
        if (k > 0) {
            EXPECT_EQ(w.lineRects[k].right, rtlIndent) << k;
        }
    }
    EXPECT_EQ(joined, text);

    const Wrapped unbreakable = WrapRtl(std::u16string(70, u'm'), 100);
    for (const RECT& r : unbreakable.lineRects)
        EXPECT_GT(r.left, left);
}

TEST_F(ArticleLayoutTest, AShortenedGenderLosesACharacterAndEndsInDotsOrIsDropped)
{
    ArticlePosGroup group;
    group.translations = {u"x"};
    group.genders = {u"MNPL"};
    group.transcriptions = {u""};
    for (int end : {right - 12, right - 2}) {
        std::u16string gender, transcription;
        RECT genderRect{}, transcriptionRect{};
        RECT rect{end, 20, end, 20 + h};
        BOOL truncate = TRUE;
        article.ComposeTranslationLine(group, gender, transcription, genderRect, transcriptionRect, rect, canvas->dc,
                                       0, FALSE, truncate, left, right);
        EXPECT_FALSE(truncate);
        EXPECT_TRUE(transcription.empty());
        if (!gender.empty()) {
            EXPECT_TRUE(gender.ends_with(u"...")) << end;
            EXPECT_LT(gender.size() - 3, std::u16string(u" MNPL").size());
        }
        EXPECT_LT(genderRect.right, right) << end;
    }
    // With room the decoration is the gender with its blank, and the rectangle reserves the
    // slant of the italic letters.
    std::u16string gender, transcription;
    RECT genderRect{}, transcriptionRect{};
    RECT rect{50, 20, 50, 20 + h};
    group.transcriptions = {u"iks"};
    BOOL truncate = FALSE;
    article.ComposeTranslationLine(group, gender, transcription, genderRect, transcriptionRect, rect, canvas->dc, 0,
                                   FALSE, truncate, left, right);
    EXPECT_EQ(gender, u" MNPL");
    EXPECT_EQ(transcription, u" (iks)");
    EXPECT_EQ(genderRect.left, 50);
    EXPECT_EQ(transcriptionRect.left, genderRect.right);
    EXPECT_EQ(rect.left, transcriptionRect.right);
}

} // namespace
