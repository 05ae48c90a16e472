#include "dictengine/dataset/DapReader.h"

#include "dictengine/dataset/tests/DecodeAllCheck.h"
#include "dictengine/dataset/tests/TestFiles.h"
#include "tools/dictbuild/DapWriter.h"
#include "tools/dictbuild/DataSetBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A list written bit by bit: four entries in blocks of two, a fragment "bc".
//   0 "abc"  prefix 0, two symbols: 'a' and fragment 0
//   1 "abc"  prefix 223, the same text
//   2 "abd"  prefix 0 (a block head), three symbols
//   3 "ab"   prefix 2, no symbols
// Codes: character a 000, b 001, c 010, d 011, fragment escape 1; count 0 00, 2 01,
// 3 1; prefix 0 00, 223 01, 2 1; the fragment tree has one symbol.
struct HandList {
    unsigned maxLength = 3;
    unsigned prefixTwo = 2;
    std::string characterTree = Bits(3, 8) + Leaf('a') + Leaf('b') + Leaf('c') + Leaf('d') + Node(0) + Node(1) +
                                Node(2) + Leaf(1);
    std::string entry3 = "1 00";

    std::vector<BYTE> Bytes() const
    {
        const std::string head = Bits('D', 8) + Bits('A', 8) + Bits('P', 8) + Bits(' ', 8) + Bits(2, 8) +
                                 Bits(11, 24) + Bits(4, 24) + Bits(2, 8) + Bits(0, 48);
        const std::string tables = Bits(maxLength, 8) + characterTree +
                                   Bits(1, 8) + Leaf(0) + Leaf(2) + Node(0) + Leaf(3) +        // count tree
                                   Bits(1, 8) + Leaf(0) + Leaf(223) + Node(0) + Leaf(prefixTwo) + // prefix tree
                                   Bits(1, 8) + Bits(0, 8) + Leaf(0) + Leaf(0) +               // one fragment
                                   "01 001 010";                                               // "bc"
        const std::string entries = "<e0> 00 01 000 1 0   01   <e2> 00 1 000 001 011 " + entry3;
        BitFixture f(head + tables + entries);
        f.Put24(12, f.Address("e0"));
        f.Put24(15, f.Address("e2"));
        return f.bytes;
    }
};

class DapReaderTest : public ::testing::Test {
protected:
    int Open(const std::vector<BYTE>& bytes) { return reader.Open(dir.Write("list.bin", bytes).c_str()); }
    std::string Entry(LONG i)
    {
        char buffer[256];
        EXPECT_EQ(reader.GetEntry(i, buffer), 0) << i;
        return buffer;
    }

    TempDir dir;
    DapReader reader;
};

TEST_F(DapReaderTest, HandMadeListDecodesPrefixesHomonymsAndFragments)
{
    ASSERT_EQ(Open(HandList().Bytes()), 0);
    EXPECT_EQ(reader.EntryCount(), 4u);
    EXPECT_EQ(reader.MaxLength(), 3);
    EXPECT_EQ(reader.fragmentCount, 1);
    EXPECT_EQ(Entry(0), "abc") << "a fragment counts as one symbol and inserts all its bytes";
    EXPECT_EQ(Entry(1), "abc") << "prefix 223 repeats the previous entry";
    EXPECT_EQ(Entry(2), "abd");
    EXPECT_EQ(Entry(3), "ab") << "prefix 2 and no symbols";
    EXPECT_EQ(Entry(0), "abc") << "going back repositions";
    EXPECT_EQ(Entry(3), "ab") << "another block repositions";
}

TEST_F(DapReaderTest, HandMadeListsThatBreakTheRulesStopCleanly)
{
    HandList tooShort;
    tooShort.maxLength = 2;
    ASSERT_EQ(Open(tooShort.Bytes()), 0);
    char buffer[256] = "x";
    EXPECT_EQ(reader.GetEntry(0, buffer), 1) << "an entry longer than the maximum length";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(reader.Current(), -1);
    EXPECT_EQ(reader.GetEntry(1, buffer), 1) << "its homonym is decoded through it";
    EXPECT_EQ(reader.GetEntry(3, buffer), 1) << "its block head is too long as well";

    HandList longPrefix;
    longPrefix.prefixTwo = 5;
    ASSERT_EQ(Open(longPrefix.Bytes()), 0);
    EXPECT_EQ(Entry(2), "abd");
    EXPECT_EQ(reader.GetEntry(3, buffer), 1) << "a prefix longer than the previous entry";
    EXPECT_EQ(Entry(2), "abd") << "the reader recovers by repositioning";

    HandList badTree;
    badTree.characterTree = Bits(3, 8) + Leaf('a') + Leaf('b') + Leaf('c') + Node(3) + Node(0) + Node(1) +
                            Node(2) + Leaf(1);
    EXPECT_EQ(Open(badTree.Bytes()), 1) << "inner nodes in a cycle";
    HandList beyond;
    beyond.characterTree = Bits(3, 8) + Leaf('a') + Leaf('b') + Leaf('c') + Node(9) + Node(0) + Node(1) +
                           Node(2) + Leaf(1);
    EXPECT_EQ(Open(beyond.Bytes()), 1) << "a child beyond the last node";
}

TEST_F(DapReaderTest, DecodeAllCutsATextAtAZeroCharacterWhosePrefixStillCounts)
{
    // Character d is the symbol 0: entry 2 is "ab", NUL; entry 3 keeps its three bytes and
    // adds "cc", and still reads as "ab".
    HandList zero;
    zero.maxLength = 5;
    zero.prefixTwo = 3;
    zero.characterTree = Bits(3, 8) + Leaf('a') + Leaf('b') + Leaf('c') + Leaf(0) + Node(0) + Node(1) + Node(2) +
                         Leaf(1);
    zero.entry3 = "1 01 010 010";
    const std::string path = dir.Write("list.bin", zero.Bytes());
    ASSERT_EQ(reader.Open(path.c_str()), 0);
    CollectingSink sink;
    EXPECT_EQ(reader.DecodeAll(sink), 4u);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"abc", "abc", "ab", "ab"}));
    ExpectDecodeAllIsThePlainReads(path, "zero character");
    // The cut of entry 3 ends before the zero: the bytes after the cut are the new ones.
    zero.prefixTwo = 2;
    zero.entry3 = "1 01 010 010";
    ExpectDecodeAllIsThePlainReads(dir.Write("list2.bin", zero.Bytes()), "cut before the zero");
}

TEST_F(DapReaderTest, OpenRefusesWhatIsNoList)
{
    std::vector<BYTE> bytes = HandList().Bytes();
    std::vector<BYTE> wrong = bytes;
    wrong[3] = '!';
    EXPECT_EQ(Open(wrong), 1) << "wrong signature";
    std::vector<BYTE> zero = bytes;
    zero[8] = zero[9] = zero[10] = 0;
    EXPECT_EQ(Open(zero), 1) << "entry count 0";
    EXPECT_EQ(reader.Open(dir.File("missing").c_str()), 1);
    for (std::size_t size = 0; size < 40; ++size) {
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        EXPECT_EQ(Open(cut), 1) << "cut after " << size << " bytes, inside the head";
    }
}

// Texts for the round trips.
std::vector<std::string> Words(std::size_t n, unsigned seed, std::size_t maxLength = 12)
{
    std::mt19937 random(seed);
    std::vector<std::string> words;
    const char* syllables[] = {"an", "be", "ch", "de", "er", "ge", "haus", "in", "\xE4", "\xFC", "st", "un", "z"};
    while (words.size() < n) {
        std::string w;
        const std::size_t parts = 1 + random() % 4;
        for (std::size_t p = 0; p < parts; ++p)
            w += syllables[random() % 13];
        if (w.size() > maxLength)
            w.resize(maxLength);
        words.push_back(w);
    }
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return CompareCodeUnits(a.c_str(), b.c_str()) < 0; });
    return words;
}

struct RoundTrip {
    const char* name;
    std::vector<std::string> texts;
    WORD blockSize;
    DWORD wideThreshold;
    std::vector<std::string> fragments;
};

std::vector<RoundTrip> RoundTrips()
{
    std::vector<std::string> homonyms = {"a", "a", "a", "b", "b"};
    std::vector<std::string> longest = {std::string(255, 'q'), std::string(254, 'q') + "r", std::string(255, 'r')};
    std::string prefix223(223, 'm');
    std::vector<std::string> shared223 = {prefix223, prefix223 + "a", prefix223 + "b"};
    return {
        {"one entry", {"Haus"}, 0, NormalFormLimit, {}},
        {"one empty entry", {""}, 0, NormalFormLimit, {}},
        {"tiny list", {"a", "b"}, 2, NormalFormLimit, {}},
        {"exactly one block", Words(64, 1), 64, NormalFormLimit, {}},
        {"many blocks", Words(1000, 2), 8, NormalFormLimit, {}},
        {"last block not full", Words(1000, 3), 0, NormalFormLimit, {}},
        {"block size 256 written as 0", Words(1000, 4), 256, NormalFormLimit, {}},
        {"wide addresses", Words(500, 5), 4, 0, {}},
        {"homonyms", homonyms, 2, NormalFormLimit, {}},
        {"one symbol tree", {"x", "xx", "xxx", "xxxx"}, 2, NormalFormLimit, {}},
        {"longest entries", longest, 2, NormalFormLimit, {}},
        {"shared prefix of 223", shared223, 4, NormalFormLimit, {}},
        {"fragments", Words(300, 6), 16, NormalFormLimit, {"haus", "ge", "st", "\xE4\xFC"}},
        {"256 fragments", Words(300, 7), 16, NormalFormLimit, [] {
             std::vector<std::string> f;
             for (int i = 0; i < 256; ++i)
                 f.push_back(std::string(1, static_cast<char>('a' + i % 26)) + std::string(1 + i / 26, 'e'));
             return f;
         }()},
    };
}

class DapRoundTripTest : public ::testing::TestWithParam<RoundTrip> {
protected:
    TempDir dir;
    DapReader reader;
};

TEST_P(DapRoundTripTest, EveryEntryReadsBackInEveryOrderOfAccess)
{
    const RoundTrip& c = GetParam();
    const std::vector<BYTE> bytes = BuildHeadwordList(c.texts, {c.blockSize, c.wideThreshold, c.fragments});
    ASSERT_EQ(reader.Open(dir.Write("list.bin", bytes).c_str()), 0);
    EXPECT_EQ(bytes[4] & 1, c.wideThreshold == 0 ? 1 : 0);
    EXPECT_EQ((bytes[4] & 2) != 0, !c.fragments.empty());
    EXPECT_EQ(reader.fragmentCount, c.fragments.size()) << "a count byte of 0 is 256 fragments";
    if (c.blockSize == 256) {
        EXPECT_EQ(bytes[11], 0);
    }
    ASSERT_EQ(reader.EntryCount(), c.texts.size());
    std::vector<char> buffer(reader.MaxLength() + 1u);
    // Forward (reading on across blocks), backward (repositioning), and at random.
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        ASSERT_EQ(reader.GetEntry(static_cast<LONG>(i), buffer.data()), 0);
        ASSERT_EQ(buffer.data(), c.texts[i]) << "forward " << i;
    }
    for (std::size_t i = c.texts.size(); i-- > 0;) {
        ASSERT_EQ(reader.GetEntry(static_cast<LONG>(i), buffer.data()), 0);
        ASSERT_EQ(buffer.data(), c.texts[i]) << "backward " << i;
    }
    std::mt19937 random(9);
    for (int k = 0; k < 200; ++k) {
        const LONG i = static_cast<LONG>(random() % c.texts.size());
        ASSERT_EQ(reader.GetEntry(i, buffer.data()), 0);
        ASSERT_EQ(buffer.data(), c.texts[static_cast<std::size_t>(i)]) << "at random " << i;
    }
    EXPECT_EQ(reader.GetEntry(static_cast<LONG>(c.texts.size()), buffer.data()), 1);
    EXPECT_STREQ(buffer.data(), "");
    EXPECT_EQ(reader.GetEntry(-1, nullptr), 1);
}

TEST_P(DapRoundTripTest, FindReturnsTheFirstEntryAtOrAfterTheText)
{
    const RoundTrip& c = GetParam();
    ASSERT_EQ(reader.Open(dir.Write("list.bin", BuildHeadwordList(c.texts, {c.blockSize, c.wideThreshold, c.fragments})).c_str()), 0);
    reader.SetCompare(CompareCodeUnits);
    std::vector<char> buffer(reader.MaxLength() + 1u);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        const LONG found = reader.Find(c.texts[i].c_str(), buffer.data());
        ASSERT_GE(found, 0);
        EXPECT_TRUE(reader.Exact()) << c.texts[i];
        EXPECT_EQ(buffer.data(), c.texts[i]);
        // Equal entries may straddle a block boundary: then any of them is a right answer.
        EXPECT_EQ(c.texts[static_cast<std::size_t>(found)], c.texts[i]);
        const std::size_t first = static_cast<std::size_t>(std::lower_bound(c.texts.begin(), c.texts.end(), c.texts[i]) - c.texts.begin());
        EXPECT_TRUE(static_cast<std::size_t>(found) == first || found % reader.blockSize == 0)
            << "the first of equal entries, or a block head among them: " << found;
        // A text just after this entry and before the next finds the next one.
        const std::string between = c.texts[i] + "\x7F";
        if (between.size() <= 255 && (i + 1 == c.texts.size() || CompareCodeUnits(between.c_str(), c.texts[i + 1].c_str()) < 0)) {
            const LONG next = reader.Find(between.c_str(), nullptr);
            if (i + 1 == c.texts.size()) {
                EXPECT_EQ(next, static_cast<LONG>(i)) << "after the last entry: the last one";
            } else {
                EXPECT_EQ(next, static_cast<LONG>(i + 1)) << between;
            }
            EXPECT_FALSE(reader.Exact());
        }
    }
    EXPECT_EQ(reader.Find(nullptr, nullptr), -1);
}

TEST_P(DapRoundTripTest, DecodeAllHandsEveryEntryAndLeavesTheListAsThePlainReadsDo)
{
    const RoundTrip& c = GetParam();
    const std::string path = dir.Write("list.bin", BuildHeadwordList(c.texts, {c.blockSize, c.wideThreshold, c.fragments}));
    ASSERT_EQ(reader.Open(path.c_str()), 0);
    CollectingSink sink;
    EXPECT_EQ(reader.DecodeAll(sink), c.texts.size());
    EXPECT_EQ(sink.texts, c.texts);
    ExpectDecodeAllIsThePlainReads(path, "whole list");
    // A sink that stops: at the first entry, inside a block, at a block's last entry.
    const std::size_t n = c.texts.size();
    for (std::size_t limit : {std::size_t{0}, n / 2, std::size_t{reader.blockSize} - 1})
        if (limit < n)
            ExpectDecodeAllIsThePlainReads(path, "stopped after " + std::to_string(limit), limit);
}

INSTANTIATE_TEST_SUITE_P(Lists, DapRoundTripTest, ::testing::ValuesIn(RoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return name;
                         });

TEST_F(DapReaderTest, FindAtTheEdgesOfTheListAndOfItsBlocks)
{
    std::vector<std::string> texts;
    for (char c = 'b'; c <= 'y'; ++c)
        texts.push_back(std::string(2, c));   // bb cc ... yy: 24 entries, blocks of 4
    ASSERT_EQ(Open(BuildHeadwordList(texts, {4, NormalFormLimit, {}})), 0);
    reader.SetCompare(CompareCodeUnits);
    struct Case {
        const char* text;
        LONG index;
        bool exact;
    };
    const Case cases[] = {
        {"a", 0, false},     // before the first entry
        {"zz", 23, false},   // after the last
        {"ff", 4, true},     // a block head
        {"ee", 3, true},     // the last entry of a block
        {"ef", 4, false},    // between the last of block 0 and the first of block 1
        {"gg", 5, true},
        {"g", 5, false},
        {"yy", 23, true},
    };
    char buffer[8];
    for (const Case& c : cases) {
        EXPECT_EQ(reader.Find(c.text, buffer), c.index) << c.text;
        EXPECT_EQ(reader.Exact(), c.exact) << c.text;
        EXPECT_EQ(reader.Current(), c.index) << c.text;
        EXPECT_EQ(std::string(buffer), texts[static_cast<std::size_t>(c.index)]);
    }
}

TEST_F(DapReaderTest, SequentialAccessReadsOnWithoutRepositioning)
{
    const std::vector<std::string> texts = Words(40, 11);
    ASSERT_EQ(Open(BuildHeadwordList(texts, {8, NormalFormLimit, {}})), 0);
    ASSERT_EQ(reader.GetEntry(7, nullptr), 0);
    const BYTE* before = reader.stream.current;
    const BYTE bits = reader.stream.bitsLeft;
    ASSERT_EQ(reader.GetEntry(7, nullptr), 0);
    EXPECT_EQ(reader.stream.current, before) << "the same index twice decodes nothing";
    EXPECT_EQ(reader.stream.bitsLeft, bits);
    // Entry 8 opens block 1: reading on must give the same text as a jump there.
    ASSERT_EQ(reader.GetEntry(8, nullptr), 0);
    EXPECT_EQ(reader.EntryText(), texts[8]);
    EXPECT_GT(reader.stream.current, before) << "read on in the buffer, no repositioning";
}

TEST(CompareUpper, FoldsAsciiLettersOnlyAndTakesBytesAsSigned)
{
    EXPECT_EQ(CompareUpper("haus", "HAUS"), 0);
    EXPECT_LT(CompareUpper("Haus", "Hausaufgabe"), 0);
    EXPECT_GT(CompareUpper("b", "A"), 0);
    EXPECT_LT(CompareUpper("\xE4", "a"), 0) << "bytes 128-255 sort before ASCII";
    EXPECT_NE(CompareUpper("\xE4", "\xC4"), 0) << "only a-z are upper-cased";
    EXPECT_EQ(CompareUpper("[", "{"), '[' - '{');
    EXPECT_GT(CompareUpper("a", "a\xE4"), 0) << "the end of a text counts as the byte 0, after bytes 128-255";
}

} // namespace
