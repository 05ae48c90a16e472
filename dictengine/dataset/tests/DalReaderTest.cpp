#include "dictengine/dataset/DalReader.h"

#include "dictengine/dataset/tests/TestFiles.h"
#include "tools/dictbuild/DalWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Five records in blocks of four, written bit by bit.
// Codes: run count 0 00, 1 01, 128 1; run length 1 0, 3 1; attribute 0x41 0, 0x20 1;
// kind 0 000, 1 001, 3 010, 64 011, 128 10, 192 11.
//   0: one run of 3 x 0x41; absolute k=3 (0x34, nibbles 2, 1) = 0x1234, step down s=0, step up s=0
//   1: empty
//   2: 128 (the list of record 0); repeat, absolute k=1 (7), absolute k=0 (255)
//   3: one run of 1 x 0x20; repeat
//   4: (block 1) one run of 1 x 0x41; absolute k=0 (5)
struct HandRecords {
    std::string runCount1 = Leaf(1);
    std::string runLength1 = Leaf(1);
    std::string runLength3 = Leaf(3);
    std::string kind3Bits = Leaf(3);

    std::vector<BYTE> Bytes() const
    {
        const std::string head = Bits('D', 8) + Bits('A', 8) + Bits('L', 8) + Bits('"', 8) + Bits(0, 8) +
                                 Bits(11, 24) + Bits(5, 24) + Bits(4, 8) + Bits(0, 48);
        const std::string trees = Bits(1, 8) + Leaf(0) + runCount1 + Node(0) + Leaf(128) +
                                  Bits(0, 8) + runLength1 + runLength3 +
                                  Bits(0, 8) + Leaf(0x41) + Leaf(0x20) +
                                  Bits(4, 8) + Leaf(0) + Leaf(1) + kind3Bits + Leaf(64) + Leaf(128) + Leaf(192) +
                                  Node(0) + Node(1) + Node(3) + Node(2);
        const std::string records =
            "<r0> 01 1 0   010 " + Bits(0x34, 8) + "0010 0001   011   10 "
            "00 "
            "1   11   001 " + Bits(7, 8) + " 000 " + Bits(255, 8) +
            "01 0 1   11 "
            "<r4> 01 0 0   000 " + Bits(5, 8);
        BitFixture f(head + trees + records);
        f.Put24(12, f.Address("r0"));
        f.Put24(15, f.Address("r4"));
        return f.bytes;
    }
};

class DalReaderTest : public ::testing::Test {
protected:
    int Open(const std::vector<BYTE>& bytes) { return reader.Open(dir.Write("links.bin", bytes).c_str()); }

    TempDir dir;
    DalReader reader;
};

std::vector<std::pair<BYTE, DWORD>> Items(const DalRecord* r)
{
    std::vector<std::pair<BYTE, DWORD>> items;
    for (unsigned i = 0; r != nullptr && i < r->itemCount; ++i)
        items.emplace_back(r->attributes[i], r->values[i]);
    return items;
}

using ItemList = std::vector<std::pair<BYTE, DWORD>>;

TEST_F(DalReaderTest, HandMadeRecordsDecodeRunsRepeatsAndEveryIntegerKind)
{
    ASSERT_EQ(Open(HandRecords().Bytes()), 0);
    EXPECT_EQ(reader.EntryCount(), 5u);
    const ItemList expected[] = {
        {{0x41, 0x1234}, {0x41, 0x1233}, {0x41, 0x1234}},
        {},
        {{0x41, 0x1234}, {0x41, 7}, {0x41, 255}},
        {{0x20, 255}},
        {{0x41, 5}},
    };
    for (LONG i = 0; i < 5; ++i)
        EXPECT_EQ(Items(reader.GetRecord(i)), expected[i]) << "record " << i;
    EXPECT_TRUE(reader.Empty() == false);
    EXPECT_TRUE(Items(reader.GetRecord(1)).empty());
    EXPECT_TRUE(reader.Empty());
    // Backwards and by jumps: every record again.
    for (LONG i = 4; i >= 0; --i)
        EXPECT_EQ(Items(reader.GetRecord(i)), expected[i]) << "record " << i;
    EXPECT_EQ(Items(reader.GetRecord(2)), expected[2]) << "r = 128 after an empty record";
    EXPECT_EQ(reader.GetRecord(5), nullptr);
    EXPECT_EQ(reader.GetRecord(-1), nullptr);
}

TEST_F(DalReaderTest, RecordsThatBreakTheRulesAreRejected)
{
    HandRecords zeroRun;
    zeroRun.runLength3 = Leaf(0);
    ASSERT_EQ(Open(zeroRun.Bytes()), 0);
    EXPECT_EQ(reader.GetRecord(0), nullptr) << "a run of length 0";
    EXPECT_EQ(Items(reader.GetRecord(4)), (ItemList{{0x41, 5}})) << "other blocks still decode";

    HandRecords wide;
    wide.kind3Bits = Leaf(9);
    ASSERT_EQ(Open(wide.Bytes()), 0);
    EXPECT_EQ(reader.GetRecord(0), nullptr) << "an absolute integer of more than 32 bits";

    // Record 0 read as two runs of 200 and 100 items.
    HandRecords tooMany;
    tooMany.runCount1 = Leaf(2);
    tooMany.runLength1 = Leaf(100);
    tooMany.runLength3 = Leaf(200);
    ASSERT_EQ(Open(tooMany.Bytes()), 0);
    EXPECT_EQ(reader.GetRecord(0), nullptr) << "more than 255 items";
}

TEST_F(DalReaderTest, OpenRefusesWhatIsNoLinkFile)
{
    std::vector<BYTE> bytes = HandRecords().Bytes();
    std::vector<BYTE> wrong = bytes;
    wrong[2] = 'P';
    EXPECT_EQ(Open(wrong), 1);
    std::vector<BYTE> zero = bytes;
    zero[10] = 0;
    EXPECT_EQ(Open(zero), 1);
    for (std::size_t size = 0; size < 30; ++size)
        EXPECT_EQ(Open(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(size))), 1) << size;
}

TEST_F(DalReaderTest, SameIndexDecodesNothingAndNextInBlockReadsOn)
{
    std::vector<LinkRecord> records;
    for (DWORD i = 0; i < 40; ++i)
        records.push_back({{static_cast<BYTE>(i % 3), i * 5}});
    ASSERT_EQ(Open(BuildLinkRecords(records, {8, NormalFormLimit})), 0);
    ASSERT_NE(reader.GetRecord(3), nullptr);
    const BYTE* at = reader.stream.current;
    const BYTE bits = reader.stream.bitsLeft;
    ASSERT_NE(reader.GetRecord(3), nullptr);
    EXPECT_EQ(reader.stream.current, at);
    EXPECT_EQ(reader.stream.bitsLeft, bits);
    EXPECT_EQ(Items(reader.GetRecord(4)), (ItemList{{1, 20}}));
    EXPECT_EQ(Items(reader.GetRecord(8)), (ItemList{{2, 40}})) << "the next block's first record repositions";
}

struct LinkCase {
    const char* name;
    std::vector<LinkRecord> records;
    WORD blockSize;
    DWORD wideThreshold;
};

std::vector<LinkCase> LinkCases()
{
    std::mt19937 random(3);
    std::vector<LinkRecord> translations;
    for (int i = 0; i < 3000; ++i) {
        LinkRecord r;
        const int n = static_cast<int>(random() % 5);
        DWORD base = random() % 100000;
        for (int k = 0; k < n; ++k) {
            // Neighbouring translations are close; now and then far apart or repeated.
            base = random() % 7 == 0 ? static_cast<DWORD>(random()) : base + random() % 40 - 10;
            r.push_back({static_cast<BYTE>(random() % 4 == 0 ? 0x41 : 0x22), base});
        }
        translations.push_back(std::move(r));
    }
    std::vector<LinkRecord> repeats;
    for (int i = 0; i < 50; ++i)
        repeats.push_back(i % 3 == 1 ? LinkRecord{} : LinkRecord{{0x21, DWORD(i)}, {0x21, DWORD(i)}, {0x42, 0}});
    LinkRecord full;
    for (DWORD i = 0; i < 255; ++i)
        full.push_back({static_cast<BYTE>(i / 2), 0xFFFFFFFFu - i * 77777u});
    LinkRecord runs128;
    for (DWORD i = 0; i < 128; ++i)
        runs128.push_back({static_cast<BYTE>(i % 2), i});
    runs128.push_back({1, 5});
    return {
        {"one record", {{{0x41, 7}}}, 0, NormalFormLimit},
        {"empty records only", std::vector<LinkRecord>(10), 4, NormalFormLimit},
        {"translations over many blocks", translations, 16, NormalFormLimit},
        {"block size 256", translations, 256, NormalFormLimit},
        {"wide addresses", translations, 32, 0},
        {"repeated attribute lists and empty records", repeats, 8, NormalFormLimit},
        {"255 items with 32-bit values", {full, full, {}}, 2, NormalFormLimit},
        {"128 neighbouring runs", {runs128}, 2, NormalFormLimit},
    };
}

class DalRoundTripTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DalRoundTripTest, EveryRecordReadsBack)
{
    const LinkCase& c = GetParam();
    TempDir dir;
    DalReader reader;
    const std::vector<BYTE> bytes = BuildLinkRecords(c.records, {c.blockSize, c.wideThreshold});
    EXPECT_EQ(bytes[4] & 1, c.wideThreshold == 0 ? 1 : 0);
    ASSERT_EQ(reader.Open(dir.Write("links.bin", bytes).c_str()), 0);
    ASSERT_EQ(reader.EntryCount(), c.records.size());
    auto expect = [&](std::size_t i) {
        ItemList want;
        for (const LinkItem& item : c.records[i])
            want.emplace_back(item.attribute, item.value);
        ASSERT_EQ(Items(reader.GetRecord(static_cast<LONG>(i))), want) << "record " << i;
    };
    for (std::size_t i = 0; i < c.records.size(); ++i)
        expect(i);
    for (std::size_t i = c.records.size(); i-- > 0;)
        expect(i);
    std::mt19937 random(5);
    for (int k = 0; k < 300; ++k)
        expect(random() % c.records.size());
}

INSTANTIATE_TEST_SUITE_P(Links, DalRoundTripTest, ::testing::ValuesIn(LinkCases()),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
