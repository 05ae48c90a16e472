// The hidden self-test of the headword index: its prefix, its rows for headwords that the
// exact search does not find at their own place, the shipped set passing it, and the
// result file.
#include "MainWndFixture.h"

#include "mainwnd/search/SearchSelfTest.h"

#include <fstream>
#include <iterator>

namespace {

TEST(SelfTestPrefixTest, TheFifthCharacterChoosesTheCase)
{
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"&&@@")), SelfTestCase::AsStored);
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"&&@@L")), SelfTestCase::Lower);
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"&&@@l and more")), SelfTestCase::Lower);
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"&&@@U")), SelfTestCase::Upper);
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"&&@@u")), SelfTestCase::Upper);
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"&&@@x")), SelfTestCase::NotATest);
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"&&@")), SelfTestCase::NotATest);
    EXPECT_EQ(ParseSelfTestPrefix(CString(u"Haus")), SelfTestCase::NotATest);
}

class SelfTestWalkTest : public DescribedSetTest {
protected:
    int Walk(SelfTestCase testCase)
    {
        flags.searching = TRUE;
        return WalkSelfTest(engine, testCase, engine.IsDirection1() ? 1 : 2, false, flags.View(), results, sink);
    }
    TestFlags flags;
    RecordingSink sink;
    std::vector<CString> results;
};

TEST_F(SelfTestWalkTest, AConsistentIndexGivesNoRowsAndKeepsTheSource)
{
    Open("1\tHaus\t\tдом\n1\tBank\t\tбанк\n1\tBank\t\tскамья\n1\tTisch\t\tстол\n2\tдом\t\tHaus\n");
    ASSERT_EQ(engine.SelectSource(1), 1);
    EXPECT_EQ(Walk(SelfTestCase::AsStored), 0);
    EXPECT_EQ(engine.GetSource(), 1);
    EXPECT_FALSE(sink.progress.empty());
}

TEST_F(SelfTestWalkTest, HeadwordsOutsideTheScriptAreReportedAsAlphabet)
{
    // A Serbian letter among the Russian headwords cannot be searched on the Russian side.
    Open("1\tHaus\t\tдом\n2\tдом\t\tHaus\n2\tЂак\t\tTaxi\n2\tящик\t\tKiste\n");
    ASSERT_EQ(engine.SwapDirection(), 1);
    ASSERT_EQ(Walk(SelfTestCase::AsStored), 1);
    LONG taxi = -1;
    for (LONG k = 0; k < engine.GetHeadwordCount(); ++k) {
        WCHAR t[256] = {};
        engine.GetHeadword(k, t);
        if (std::u16string(t) == u"Ђак")
            taxi = k;
    }
    ASSERT_GE(taxi, 0);
    const std::string n = std::to_string(taxi);
    EXPECT_EQ(std::u16string(results[0].View()),
              u"Ђак (#" + std::u16string(n.begin(), n.end()) + u") alphabet<transcript></transcript>");
    EXPECT_EQ(sink.counts, (std::vector<int>{1}));
}

TEST_F(SelfTestWalkTest, ResultsAreWrittenAsLinesWithATerminatingZero)
{
    const std::vector<CString> rows = {CString(u"a (#0) alphabet<transcript></transcript>"),
                                       CString(u"b (#1) -instead- (#2) c<transcript></transcript>")};
    const std::u16string path = u"\\QXDERU_test_result.txt";
    ASSERT_EQ(SaveSelfTestResults(path, rows), SelfTestSave::Written);
    std::ifstream in(dir.Linux("QXDERU_test_result.txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::u16string expected = u"a (#0) alphabet\r\nb (#1) -instead- (#2) c\r\n";
    std::string wanted;
    for (char16_t c : expected) {
        wanted.push_back(static_cast<char>(c & 0xFF));
        wanted.push_back(static_cast<char>(c >> 8));
    }
    wanted.append(2, '\0');
    EXPECT_EQ(bytes, wanted);

    EXPECT_EQ(SaveSelfTestResults(path, {}), SelfTestSave::NoRows);
    EXPECT_EQ(std::filesystem::file_size(dir.Linux("QXDERU_test_result.txt")), 0u);
    EXPECT_EQ(SaveSelfTestResults(u"\\no such folder\\x.txt", rows), SelfTestSave::CannotCreate);
    EXPECT_EQ(SelfTestResultPath(u"\\Program Files\\QX\\", u"DE", u"RU"),
              u"\\Program Files\\QX\\QXDERU_test_result.txt");
}

class ShippedSelfTest : public ShippedSetTest {};

TEST_F(ShippedSelfTest, TheShippedSetPassesInBothDirections)
{
    TestFlags flags;
    RecordingSink sink;
    std::vector<CString> results;
    for (int direction = 1; direction <= 2; ++direction) {
        flags.searching = TRUE;
        EXPECT_EQ(WalkSelfTest(engine, SelfTestCase::AsStored, direction, false, flags.View(), results, sink), 0)
            << "direction " << direction << ": "
            << (results.empty() ? std::string() : Utf16ToUtf8(std::u16string(results[0].View())));
        engine.SwapDirection();
    }
}

} // namespace
