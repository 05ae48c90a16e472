// The search worker's walk over the headword index: whole words and subwords, letter
// case, the row form, the limit of a hundred results, the stop signals and the progress.
#include "MainWndFixture.h"

#include "dictengine/engine/tests/SyntheticSet.h"


namespace {

const char* const Words =
    "pos\tN\n"
    "gender\tM\n"
    "1\tHaus\thaʊs\tдом|N|M\n"
    "1\tHausbau\t\tстроительство\n"
    "1\tzu Hause\t\tдома\n"
    "1\tRathaus\t\tратуша\n"
    "1\tTisch\t\tстол\n"
    "2\tдом\t\tHaus\n"
    "2\tдома\t\tzu Hause\n";

class SearchWalkTest : public DescribedSetTest {
protected:
    void SetUp() override { Open(Words); }

    std::vector<std::u16string> Search(const char16_t* text, bool wholeWord)
    {
        SearchWalkOptions options;
        options.wholeWord = wholeWord;
        options.sourceSide = engine.IsDirection1() ? 1 : 2;
        flags.searching = TRUE;
        sink = RecordingSink();
        const int count = WalkHeadwordsContaining(engine, CString(text), options, flags.View(), results, sink);
        EXPECT_EQ(count, static_cast<int>(results.size()));
        std::vector<std::u16string> words;
        for (CString row : results)
            words.push_back(std::u16string(row.View()));
        return words;
    }

    TestFlags flags;
    RecordingSink sink;
    std::vector<CString> results;
};

using Rows = std::vector<std::u16string>;

TEST_F(SearchWalkTest, WholeWordsAndSubwordsRegardlessOfCase)
{
    const Rows whole = Search(u"haus", true);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], u"Haus<transcript> (haʊs)</transcript>");
    const Rows sub = Search(u"HAUS", false);
    EXPECT_EQ(sub, (Rows{u"Haus<transcript> (haʊs)</transcript>", u"Hausbau<transcript></transcript>",
                         u"Rathaus<transcript></transcript>", u"zu Hause<transcript></transcript>"}));
    EXPECT_EQ(sink.counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Search(u"Baum", false).empty());
}

TEST_F(SearchWalkTest, TheOtherDirectionWalksItsOwnSide)
{
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(Search(u"ДОМ", false), (Rows{u"дом<transcript></transcript>", u"дома<transcript></transcript>"}));
}

TEST_F(SearchWalkTest, ModeThreeWalksWithoutTesting)
{
    SearchWalkOptions options;
    options.listMode = 3;
    flags.searching = TRUE;
    EXPECT_EQ(WalkHeadwordsContaining(engine, CString(u"Haus"), options, flags.View(), results, sink), 0);
    EXPECT_FALSE(sink.progress.empty());
}

TEST_F(SearchWalkTest, NothingIsWalkedWhenStoppedOrAskedForAgain)
{
    SearchWalkOptions options;
    flags.searching = FALSE;
    results.push_back(CString(u"old"));
    EXPECT_EQ(WalkHeadwordsContaining(engine, CString(u"Haus"), options, flags.View(), results, sink), 0);
    EXPECT_TRUE(results.empty());
    flags.searching = TRUE;
    flags.searchPending = TRUE;
    EXPECT_EQ(WalkHeadwordsContaining(engine, CString(u"Haus"), options, flags.View(), results, sink), 0);
    EXPECT_TRUE(sink.progress.empty());
}

// A sink that clears the stop flag after the second result, as the search button does.
class StoppingSink : public RecordingSink {
public:
    explicit StoppingSink(TestFlags& f) : flags(f) {}
    void OnResult(const CString& row, int count) override
    {
        RecordingSink::OnResult(row, count);
        if (count == 2)
            flags.searching = FALSE;
    }
    TestFlags& flags;
};

TEST_F(SearchWalkTest, AStopKeepsTheResultsFoundSoFar)
{
    StoppingSink stopping(flags);
    SearchWalkOptions options;
    options.wholeWord = false;
    flags.searching = TRUE;
    EXPECT_EQ(WalkHeadwordsContaining(engine, CString(u"a"), options, flags.View(), results, stopping), 2);
    EXPECT_EQ(results.size(), 2u);
}

class LargeSearchWalkTest : public ::testing::Test {
protected:
    TempDir dir;
    CDictEngine engine;
};

TEST_F(LargeSearchWalkTest, AtMostAHundredResultsAndAboutAHundredProgressSteps)
{
    WriteSyntheticSet(dir.Linux("Syn"), 5000, kGerman, kRussian);
    ASSERT_EQ(OpenEngine(engine, EnginePaths(dir, "Syn"), kGerman, kRussian), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    TestFlags flags;
    flags.searching = TRUE;
    RecordingSink sink;
    std::vector<CString> results;
    SearchWalkOptions options;
    options.wholeWord = false;
    EXPECT_EQ(WalkHeadwordsContaining(engine, CString(u"hau"), options, flags.View(), results, sink), kMaxSearchResults);
    EXPECT_EQ(results.size(), 100u);
    // A walk to the end moves the bar at every hundredth headword and at the last one.
    results.clear();
    sink = RecordingSink();
    const int found = WalkHeadwordsContaining(engine, CString(u"zzz"), options, flags.View(), results, sink);
    EXPECT_EQ(found, 0);
    EXPECT_GE(sink.progress.size(), 100u);
    EXPECT_LE(sink.progress.size(), 102u);
    EXPECT_EQ(sink.progress.front(), -1);
    EXPECT_EQ(sink.progress.back(), engine.GetHeadwordCount() - 2);
}

// A sink that asks for a new search at the first progress report, as typing a new
// search text does while a walk runs.
class RestartingSink : public RecordingSink {
public:
    explicit RestartingSink(TestFlags& f) : flags(f) {}
    void OnProgress(LONG position) override
    {
        RecordingSink::OnProgress(position);
        flags.searchPending = TRUE;
    }
    TestFlags& flags;
};

TEST_F(SearchWalkTest, ANewSearchRequestStopsTheWalkAfterTheHeadwordInHand)
{
    RestartingSink restarting(flags);
    SearchWalkOptions options;
    options.wholeWord = false;
    flags.searching = TRUE;
    // The first headword (Haus) matches and is kept; the walk stops before the second.
    EXPECT_EQ(WalkHeadwordsContaining(engine, CString(u"a"), options, flags.View(), results, restarting), 1);
    EXPECT_EQ(restarting.progress, (std::vector<LONG>{-1}));
}

} // namespace
