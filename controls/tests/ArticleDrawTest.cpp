// Articles of hand-made models drawn headless at scale 1 and 2, checked by their layout:
// where lines start, the height returned, what a tap selects and what it toggles.
#include "controls/tests/ArticleFixture.h"

#include "controls/article/ArticleLayout.h"

namespace {

ArticlePosGroup Group(std::vector<std::u16string> translations, std::u16string pos = u"",
                      std::u16string headwordGender = u"", std::vector<std::u16string> genders = {})
{
    ArticlePosGroup g;
    g.pos = std::move(pos);
    g.headwordGender = std::move(headwordGender);
    g.translations = std::move(translations);
    g.genders = genders.empty() ? std::vector<std::u16string>(g.translations.size()) : std::move(genders);
    g.transcriptions.assign(g.translations.size(), u"");
    return g;
}

class ArticleDrawTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { Prepare(kGerman, kRussian); }

    void Prepare(LanguageId language1, LanguageId language2, bool rtl2 = false)
    {
        scale = GetParam();
        PrepareSettings(settings, language1, language2, scale, false, rtl2);
        article.settings = &settings;
        article.phrasesTitle = u"Phrases";
        h = 14 * scale;
        canvas = std::make_unique<Canvas>(240 * scale, 320 * scale, settings.listFont);
        left = top = 5 * scale;
        right = canvas->width - 23 * scale;
        indent = left + canvas->Width(u"   ");
        rtlIndent = right - canvas->Width(u"   ");
    }

    void Draw(int tapX = 0, int tapY = 0, int scroll = 0, BOOL concise = FALSE)
    {
        canvas->Clear();
        DrawArticle(article, *canvas, scale, result, h, tapX, tapY, scroll, concise);
    }
    // The line box of line k (0 = the first line at scroll position 0).
    int LineTop(int k) const { return top + k * h; }

    int scale = 1;
    CAppSettings settings;
    CArticle article;
    std::unique_ptr<Canvas> canvas;
    DrawResult result;
    int h = 14;
    int left = 5;
    int top = 5;
    int right = 217;
    int indent = 0;
    int rtlIndent = 0;
};

TEST_P(ArticleDrawTest, AnArticleWithoutAnythingIsOneLineHigh)
{
    Draw();
    EXPECT_EQ(result.totalHeight, h);
    EXPECT_FALSE(canvas->Inked(RECT{0, 0, canvas->width, canvas->height}));
}

TEST_P(ArticleDrawTest, TheFirstTranslationStartsOnTheFirstLineAtTheIndentAndATapSelectsIt)
{
    article.sources.push_back(ArticleSource{u"", {Group({u"дом", u"здание"})}, u""});
    Draw(indent + 2, LineTop(0) + h / 2);
    EXPECT_EQ(result.selectedWord, u"дом");
    EXPECT_TRUE(SameRect(result.selectedRect, RECT{indent, LineTop(0), indent + canvas->Width(u"дом"), LineTop(0) + h}));
    EXPECT_TRUE(canvas->HasColour(result.selectedRect, 0x993300)) << "highlighted";
    // The second follows after ", ".
    const int second = indent + canvas->Width(u"дом") + canvas->Width(u", ");
    Draw(second + 2, LineTop(0) + 2);
    EXPECT_EQ(result.selectedWord, u"здание");
    EXPECT_EQ(result.selectedRect.left, second);
    // The source's comment line (with a trunc(0.3 h) gap) is empty: one line and the gap.
    EXPECT_EQ(result.totalHeight, 2 * h + static_cast<int>(0.3 * h));
    // Scrolled by one line the translations are above the text area.
    const RECT before = result.selectedRect;
    Draw(second + 2, LineTop(0) + 2, 1);
    EXPECT_TRUE(SameRect(result.selectedRect, before)) << "nothing there to tap";
}

TEST_P(ArticleDrawTest, ALabelIsSetApartAndOnlyCountsForTheSelectedWord)
{
    article.sources.push_back(ArticleSource{u"", {Group({u"übertr.: Kopf"})}, u""});
    Draw(indent + 2, LineTop(0) + 2);
    EXPECT_EQ(result.selectedWord, u"übertr.: Kopf");
    EXPECT_EQ(result.selectedRect.right - result.selectedRect.left, canvas->Width(u"Kopf"));
}

TEST_P(ArticleDrawTest, GroupHeadersSourceNamesAndCommentsTakeTheirLines)
{
    ArticleSource main{u"", {Group({u"дом"}, u"N", u"M"), Group({u"жить"}, u"V")}, u"Kommentar"};
    ArticleSource user{u"Meine Wörter", {Group({u"хата"})}, u""};
    article.sources = {main, user};
    const int gap = static_cast<int>(0.3 * h);
    // Line 0: " N (M)"; line 1: дом; gap; line: " V"; line: жить; gap; comment line.
    Draw(indent + 2, LineTop(1) + 2);
    EXPECT_EQ(result.selectedWord, u"дом");
    EXPECT_TRUE(canvas->HasColour(RECT{left, LineTop(0), right, LineTop(0) + h}, 0x307B19)) << "green pos";
    Draw(indent + 2, LineTop(3) + gap + 2);
    EXPECT_EQ(result.selectedWord, u"жить");
    const int commentTop = LineTop(4) + 2 * gap;
    EXPECT_TRUE(canvas->HasColour(RECT{indent, commentTop, right, commentTop + h}, 0x646464));
    // The user dictionary: its name trunc(1.3 h) below, then trunc(0.3 h), then хата.
    const int nameTop = commentTop + static_cast<int>(1.3 * h);
    EXPECT_TRUE(canvas->HasColour(RECT{left, nameTop, right, nameTop + h}, 0x969696));
    const int userLine = nameTop + gap + h;
    Draw(indent + 2, userLine + 2);
    EXPECT_EQ(result.selectedWord, u"хата");
    EXPECT_EQ(result.selectedRect.top, userLine);
    EXPECT_EQ(result.totalHeight, userLine + h + gap - top + h) << "with the second source's empty comment";
}

TEST_P(ArticleDrawTest, ConciseModeShowsThreeTranslationsAndNothingElse)
{
    article.sources.push_back(ArticleSource{u"", {Group({u"a1", u"b2", u"c3", u"d4", u"e5"})}, u"Kommentar"});
    article.phrases = {u"eine Wendung"};
    Draw(0, 0, 0, TRUE);
    EXPECT_EQ(result.totalHeight, 2 * h) << "the line above the first and one line: no comment, no phrases";
    int x = indent;
    for (const char16_t* t : {u"a1", u"b2", u"c3"}) {
        Draw(x + 1, LineTop(0) + 2, 0, TRUE);
        EXPECT_EQ(result.selectedWord, t);
        x += canvas->Width(t) + canvas->Width(u", ");
    }
    result.selectedWord.clear();
    Draw(x + 1, LineTop(0) + 2, 0, TRUE);
    EXPECT_EQ(result.selectedWord, u"") << "the fourth is not shown";
    EXPECT_FALSE(canvas->Inked(RECT{x - canvas->Width(u", "), LineTop(0), right, LineTop(0) + h}));
}

TEST_P(ArticleDrawTest, ATranslationWhoseGenderDoesNotFitMovesToTheNextLine)
{
    // The first translation fills most of the line; the second's gender has no room after it.
    std::u16string filler = u"x";
    while (indent + canvas->Width(filler + u"x, Hausfrau") < right)
        filler += u"x";
    article.sources.push_back(
        ArticleSource{u"", {Group({filler, u"Hausfrau"}, u"", u"", {u"", u"F"})}, u""});
    Draw(indent + 2, LineTop(1) + 2);
    EXPECT_EQ(result.selectedWord, u"Hausfrau");
    EXPECT_EQ(result.selectedRect.left, indent);
    EXPECT_TRUE(canvas->HasColour(RECT{result.selectedRect.right, LineTop(1), right, LineTop(1) + h}, 0x993300))
        << "the gender follows on the new line";
}

TEST_P(ArticleDrawTest, ATapOnTheSecondLineOfABrokenTranslationSelectsAllOfIt)
{
    const std::u16string text = u"eine lange Übersetzung, die über zwei Zeilen geht und weiter bis in die dritte";
    article.sources.push_back(ArticleSource{u"", {Group({text})}, u""});
    Draw(indent + 2, LineTop(1) + h / 2);
    EXPECT_EQ(result.selectedWord, text + u" ");
    EXPECT_EQ(result.selectedRect.top, LineTop(1));
    EXPECT_EQ(result.selectedRect.left, indent);
    EXPECT_TRUE(canvas->HasColour(RECT{indent, LineTop(0), right, LineTop(0) + h}, 0x993300));
    EXPECT_TRUE(canvas->HasColour(RECT{indent, LineTop(1), right, LineTop(1) + h}, 0x993300));
    EXPECT_GE(result.totalHeight, 3 * h);

    // A word after other text breaks after its hyphen, and that line is joined without a
    // blank.
    article.sources[0].groups[0] = Group({u"kurz", u"Dampfschifffahrts-gesellschaft"});
    Draw(indent + 2, LineTop(1) + h / 2);
    EXPECT_EQ(result.selectedWord, u"Dampfschifffahrts-gesellschaft ");
    EXPECT_EQ(result.selectedRect.left, indent);
}

TEST_P(ArticleDrawTest, AnUnbreakableTranslationWiderThanTheLineIsPlacedAndTheDrawingEnds)
{
    article.sources.push_back(ArticleSource{u"", {Group({u"kurz", std::u16string(90, u'W')}, u"", u"", {u"", u"M"})}, u""});
    Draw(indent + 2, LineTop(1) + h / 2);
    // Its pieces are joined with blanks, as the lines of every broken translation.
    std::u16string word = result.selectedWord;
    EXPECT_GE(std::erase(word, u' '), 2u);
    EXPECT_EQ(word, std::u16string(90, u'W'));
    EXPECT_GE(result.totalHeight, 3 * h);
    EXPECT_LT(result.selectedRect.right, right);
}

TEST_P(ArticleDrawTest, ATapOnThePhrasesHeadingOpensAndClosesTheBlock)
{
    article.sources.push_back(ArticleSource{u"", {Group({u"стол"})}, u""});
    article.phrases = {u"- am Tisch", u"zu Tisch"};
    Draw();
    const int closedHeight = result.totalHeight;
    const int headingTop = LineTop(1) + static_cast<int>(0.3 * h) + static_cast<int>(1.4 * h) - h;
    EXPECT_TRUE(canvas->HasColour(RECT{left, headingTop, right, headingTop + h}, 0x993300));
    Draw(left + 1, headingTop + 1);
    EXPECT_EQ(result.phrasesExpanded, 1u);
    EXPECT_EQ(result.totalHeight, closedHeight + 2 * h + h / 2);
    // The phrases follow on their own lines; a tap selects one, marked as a phrase.
    Draw(indent + 2, headingTop + h + 2);
    EXPECT_EQ(result.selectedWord, u"- am Tisch");
    Draw(indent + 2, headingTop + 2 * h + 2);
    EXPECT_EQ(result.selectedWord, u"- zu Tisch");
    EXPECT_EQ(result.selectedRect.top, headingTop + 2 * h);
    // Open, the heading shows no text, only the box.
    const int box = std::min(8 * scale, h) & ~1;
    EXPECT_FALSE(canvas->Inked(RECT{left + box + canvas->Width(u" "), headingTop, right, headingTop + h}));
    Draw(left + 1, headingTop + 1);
    EXPECT_EQ(result.phrasesExpanded, 0u);
    EXPECT_EQ(result.totalHeight, closedHeight);
}

TEST_P(ArticleDrawTest, TheExplanatoryHeadingPreviewsTheFirstLineAndATapOnItOpensTheBlock)
{
    article.sources.push_back(ArticleSource{u"", {Group({u"стоп"})}, u""});
    article.explanations = {ArticleExplanation{u"verb", {u"to cease mov", u"second line"}},
                            ArticleExplanation{u"noun", {u"a place"}}};
    Draw();
    const int closedHeight = result.totalHeight;
    // The heading's right edge, which a tap may touch: the 12 characters and " ...".
    const int box = std::min(8 * scale, 12 * scale) & ~1;
    const int space = canvas->Width(u" ");
    SelectObject(canvas->dc, settings.listSmallFont);
    const int headingRight = left + space + box + canvas->Width(u"to cease mov ...");
    SelectObject(canvas->dc, settings.listFont);
    Draw(headingRight + 1, LineTop(0) + 1);
    EXPECT_EQ(result.explanationsExpanded, 0u) << "past the heading";
    Draw(headingRight, LineTop(0) + 1);
    EXPECT_EQ(result.explanationsExpanded, 1u);
    const int hPrime = 12 * scale;
    EXPECT_EQ(result.totalHeight, closedHeight + 5 * hPrime + h / 2) << "two headings, three lines";
    Draw(0, 0, 0, FALSE);
    EXPECT_EQ(result.explanationsExpanded, 1u) << "the block stays open";
    // Hidden when the option is off.
    canvas->Clear();
    DrawArticle(article, *canvas, scale, result, h, 0, 0, 0, FALSE, FALSE);
    EXPECT_EQ(result.totalHeight, closedHeight - h);
}

TEST_P(ArticleDrawTest, ADictionaryNameWithArabicLettersIsRightAligned)
{
    article.sources.push_back(ArticleSource{u"\u0642\u0627\u0645\u0648\u0633", {Group({u"a"})}, u""});
    Draw();
    const int nameTop = top - h + static_cast<int>(1.3 * h);
    const RECT line{0, nameTop, canvas->width, nameTop + h};
    EXPECT_TRUE(canvas->Inked(line));
    EXPECT_FALSE(canvas->Inked(RECT{0, nameTop, right / 2, nameTop + h}));
    article.sources[0].sourceName = u"Mein Buch";
    Draw();
    EXPECT_TRUE(canvas->Inked(RECT{left, nameTop, left + 10 * scale, nameTop + h}));
}

INSTANTIATE_TEST_SUITE_P(Scales, ArticleDrawTest, ::testing::Values(1, 2));

// A Hebrew translation side: translations from the right, the selected word in logical order.
class ArticleDrawRtlTest : public ArticleDrawTest {
protected:
    void SetUp() override { Prepare(kEnglish, kHebrewId, true); }
};

TEST_P(ArticleDrawRtlTest, HebrewTranslationsStartAtTheMirroredIndentAndBreakToTheRight)
{
    const std::u16string shalom = u"\u05e9\u05dc\u05d5\u05dd";
    const std::u16string bayit = u"\u05d1\u05d9\u05ea";
    article.sources.push_back(ArticleSource{u"", {Group({shalom, bayit})}, u""});
    Draw(rtlIndent - 2, LineTop(0) + h / 2);
    EXPECT_EQ(result.selectedWord, shalom);
    EXPECT_EQ(result.selectedRect.right, rtlIndent);
    EXPECT_EQ(result.selectedRect.left, rtlIndent - MeasureTextWidth(canvas->dc, shalom, TRUE));
    const int second = result.selectedRect.left - canvas->Width(u", ");
    Draw(second - 2, LineTop(0) + h / 2);
    EXPECT_EQ(result.selectedWord, bayit);
    EXPECT_EQ(result.selectedRect.right, second);
    EXPECT_FALSE(canvas->Inked(RECT{left, LineTop(0), result.selectedRect.left - canvas->Width(u", "), LineTop(0) + h}));

    // A long one breaks; continuation lines end at the mirrored indent.
    std::u16string longText;
    for (int i = 0; i < 14; ++i)
        longText += (i ? u" " : u"") + shalom;
    article.sources[0].groups[0] = Group({longText});
    Draw(rtlIndent - 2, LineTop(1) + h / 2);
    EXPECT_EQ(result.selectedRect.right, rtlIndent);
    EXPECT_EQ(result.selectedRect.top, LineTop(1));
    EXPECT_EQ(result.selectedWord, longText + u" ") << "logical order";
    EXPECT_GT(result.selectedRect.left, left);
    canvas->Save("hebrew-scale" + std::to_string(scale));
}

INSTANTIATE_TEST_SUITE_P(Scales, ArticleDrawRtlTest, ::testing::Values(1, 2));

} // namespace
