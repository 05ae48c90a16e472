#include "dictengine/dataset/BitStream.h"

#include "dictengine/dataset/tests/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class BitStreamTest : public ::testing::Test {
protected:
    BitStream& OpenBytes(const std::vector<BYTE>& bytes)
    {
        EXPECT_EQ(stream.Open(dir.Write("stream.bin", bytes).c_str()), 0);
        return stream;
    }

    TempDir dir;
    BitStream stream;
};

TEST_F(BitStreamTest, OpenAndCloseReportWhetherAFileIsOpen)
{
    EXPECT_EQ(stream.Open(dir.File("missing.bin").c_str()), 1);
    EXPECT_EQ(stream.Close(), 1);
    OpenBytes({1, 2, 3});
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_EQ(stream.Close(), 1);
}

TEST_F(BitStreamTest, AddressBitPartSelectsTheFirstBitRead)
{
    //                   byte 5 = 111 0 1011
    OpenBytes({0, 0, 0, 0, 0, 0xEB, 0xC0});
    stream.Seek(5 | (3u << NormalBitShift));
    EXPECT_EQ(stream.ReadBits(4), 0x5u) << "bit part 3 starts at bit 4 of the byte";
    EXPECT_EQ(stream.ReadBits(1), 1u);
    EXPECT_EQ(stream.ReadBits(2), 3u) << "a read across the byte boundary";

    stream.Seek(5);
    EXPECT_EQ(stream.ReadBits(3), 7u) << "bit part 0 starts at the most significant bit";

    stream.SetWideAddresses();
    stream.Seek(5 | (3u << WideBitShift));
    EXPECT_EQ(stream.ReadBits(4), 0x5u) << "the wide form keeps its bit part in bits 29-31";
}

TEST_F(BitStreamTest, ByteReadWithEightBitsLeftTakesTheByteWholeAndMovesOn)
{
    OpenBytes({0xAB, 0xCD, 0xEF});
    stream.Seek(0);
    EXPECT_EQ(stream.ReadByte(), 0xABu);
    EXPECT_EQ(stream.bitsLeft, 0);
    EXPECT_EQ(stream.ReadBits(3), 0x6u) << "the next read starts at the following byte (110 of CD)";
    EXPECT_EQ(stream.ReadByte(), 0x6Fu) << "01101 of CD and 111 of EF";
    EXPECT_EQ(stream.ReadNibbles(), 0x7u);
    EXPECT_FALSE(stream.Overrun());
    stream.ReadByte();
    EXPECT_TRUE(stream.Overrun()) << "reading past the file is noticed";
}

TEST_F(BitStreamTest, MultiByteFieldsAreBigEndianAtAnyBitPosition)
{
    // 4 bits of padding, then 0x123456 and 0x89ABCDEF.
    OpenBytes({0x01, 0x23, 0x45, 0x68, 0x9A, 0xBC, 0xDE, 0xF0});
    stream.Seek(0);
    stream.ReadNibbles();
    EXPECT_EQ(stream.Read24(), 0x123456u);
    EXPECT_EQ(stream.Read32(), 0x89ABCDEFu);
}

TEST_F(BitStreamTest, RefillsAcrossTheBufferReadTheFileOn)
{
    std::vector<BYTE> bytes(700);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 7);
    OpenBytes(bytes);
    EXPECT_EQ(stream.Seek(300), 256u);
    for (std::size_t i = 300; i < 700; ++i)
        ASSERT_EQ(stream.ReadByte(), static_cast<BYTE>(i * 7)) << i;
    EXPECT_FALSE(stream.Overrun());
    EXPECT_EQ(stream.Seek(690), 10u) << "a short read near the end";
}

TEST_F(BitStreamTest, TreeChildrenAreNineBitFieldsAndDecodeByWalkingFromTheRoot)
{
    // Node 0: leaf 5 and leaf 6; node 1 (root): node 0 and leaf 7. Then the codes
    // 00 (5), 01 (6), 1 (7), 1 (7), 00 (5).
    BitFixture f(Bits(1, 8) + Leaf(5) + Leaf(6) + Node(0) + Leaf(7) + "00 01 1 1 00");
    EXPECT_EQ(f.bytes.size(), 7u);
    OpenBytes(f.bytes);
    stream.Seek(0);
    HuffmanTree tree;
    ASSERT_EQ(stream.ReadHuffmanTree(tree), 0);
    EXPECT_EQ(tree.root, 257);
    EXPECT_EQ(tree.nodes[1].child[0], 256) << "1 0000 0000 is node 0";
    EXPECT_EQ(tree.nodes[0].child[0], 5) << "0 0000 0101 is the symbol 5";
    for (WORD expected : {5, 6, 7, 7, 5})
        EXPECT_EQ(stream.DecodeSymbol(tree), expected);
}

TEST_F(BitStreamTest, OneSymbolTreeDecodesEveryBitToItsSymbol)
{
    BitFixture f(Bits(0, 8) + Leaf('x') + Leaf('x') + "0 1 1 0");
    OpenBytes(f.bytes);
    stream.Seek(0);
    HuffmanTree tree;
    ASSERT_EQ(stream.ReadHuffmanTree(tree), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stream.DecodeSymbol(tree), 'x');
    EXPECT_EQ(stream.bitsLeft, 8 - (8 + 18 + 4) % 8) << "one bit per symbol";
}

TEST_F(BitStreamTest, TableDecodingMatchesTheBitByBitWalkSymbolForSymbolAndInState)
{
    // A comb of 11 inner nodes: symbol k has a code of k + 1 ones-then-zero bits, so codes
    // run from 1 to 11 bits and straddle bytes and the 256-byte buffer. Node k's children
    // are symbol 'a' + k and node k - 1; node 0 holds the two longest codes.
    std::string tree = Bits(10, 8) + Leaf('a') + Leaf('z');
    for (unsigned k = 1; k <= 10; ++k)
        tree += Leaf('a' + k) + Node(k - 1);
    std::string payload;
    unsigned seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        payload += Bits((seed >> 16) & 0xFF, 8);
    }
    BitFixture f(tree + payload);
    OpenBytes(f.bytes);
    BitStream plain;
    ASSERT_EQ(plain.Open(dir.File("stream.bin").c_str()), 0);
    stream.Seek(0);
    plain.Seek(0);
    HuffmanTree fast;
    HuffmanTree slow;
    ASSERT_EQ(stream.ReadHuffmanTree(fast), 0);
    ASSERT_EQ(plain.ReadHuffmanTree(slow), 0);
    ASSERT_TRUE(fast.lookup);
    slow.lookup.reset();
    int decoded = 0;
    bool sawLong = false;
    while (!(stream.Overrun() && plain.Overrun()) || decoded % 50 != 0) {
        const WORD a = stream.DecodeSymbol(fast);
        const WORD b = plain.DecodeSymbol(slow);
        ASSERT_EQ(a, b) << "symbol " << decoded;
        ASSERT_EQ(stream.position, plain.position) << "symbol " << decoded;
        ASSERT_EQ(stream.bitsLeft, plain.bitsLeft) << "symbol " << decoded;
        ASSERT_EQ(stream.current - stream.buffer, plain.current - plain.buffer);
        ASSERT_EQ(stream.Overrun(), plain.Overrun()) << "symbol " << decoded;
        sawLong = sawLong || a == 'z';
        ++decoded;
    }
    EXPECT_GT(decoded, 3000);
    EXPECT_TRUE(sawLong) << "the 11-bit code was decoded";
}

TEST_F(BitStreamTest, MalformedTreesAreRejected)
{
    struct Case {
        const char* name;
        std::string bits;
    };
    const Case cases[] = {
        {"child names a node beyond n", Bits(1, 8) + Leaf(1) + Node(2) + Node(0) + Leaf(3)},
        {"root refers to itself", Bits(0, 8) + Leaf(1) + Node(0)},
        {"two nodes in a cycle", Bits(2, 8) + Leaf(1) + Leaf(2) + Node(2) + Leaf(3) + Node(1) + Leaf(4)},
    };
    for (const Case& c : cases) {
        BitFixture f(c.bits);
        OpenBytes(f.bytes);
        stream.Seek(0);
        HuffmanTree tree;
        EXPECT_EQ(stream.ReadHuffmanTree(tree), 1) << c.name;
        EXPECT_EQ(tree.nodes, nullptr) << c.name;
    }
    // A shared subtree is no cycle.
    BitFixture shared(Bits(1, 8) + Leaf(1) + Leaf(2) + Node(0) + Node(0) + "0 0 1 1");
    OpenBytes(shared.bytes);
    stream.Seek(0);
    HuffmanTree tree;
    EXPECT_EQ(stream.ReadHuffmanTree(tree), 0);
}

TEST(BitsFor, IsTheShiftOfTheBlockSize)
{
    EXPECT_EQ(BitsFor(2), 1);
    EXPECT_EQ(BitsFor(3), 1);
    EXPECT_EQ(BitsFor(4), 2);
    EXPECT_EQ(BitsFor(64), 6);
    EXPECT_EQ(BitsFor(256), 8);
}

// A container head: signature, flags, table address 11, count, block size, addresses.
std::vector<BYTE> Head(const char* signature, BYTE flags, DWORD count, BYTE blockSize, std::vector<DWORD> addresses,
                       unsigned width)
{
    std::vector<BYTE> b(signature, signature + 4);
    b.push_back(flags);
    for (DWORD v : {DWORD(11), count})
        for (int k = 2; k >= 0; --k)
            b.push_back(static_cast<BYTE>(v >> (8 * k)));
    b.push_back(blockSize);
    for (DWORD a : addresses)
        for (int k = static_cast<int>(width) - 1; k >= 0; --k)
            b.push_back(static_cast<BYTE>(a >> (8 * k)));
    b.resize(b.size() + 40, 0);
    return b;
}

TEST_F(BitStreamTest, BlockTableReadsSizeZeroAs256AndBothAddressForms)
{
    std::vector<DWORD> four = {30, 31 | (5u << 21), 32, 33};
    OpenBytes(Head("DAP ", 0, 1000, 0, four, 3));
    ASSERT_EQ(stream.CheckSignature("DAP "), 0);
    EXPECT_EQ(stream.CheckSignature("DAL\""), 1);
    std::unique_ptr<DWORD[]> addresses;
    WORD size = 0;
    BYTE flags = 0xFF;
    EXPECT_EQ(stream.ReadBlockTable(addresses, size, flags), 1000u);
    EXPECT_EQ(size, 256);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(addresses[1], 31 | (5u << 21));
    EXPECT_EQ(addresses[3], 33u);

    std::vector<DWORD> wide = {40 | (7u << 29), 41};
    OpenBytes(Head("DAL\"", 1, 1024, 0, {40, 41, 42, 43}, 4));
    EXPECT_EQ(stream.ReadBlockTable(addresses, size, flags), 1024u);
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(stream.addressWidth, 4);
    EXPECT_EQ(addresses[3], 43u);
}

TEST_F(BitStreamTest, BlockTablesThatDoNotFitAreRefused)
{
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> tableBeyondEnd = Head("DAP ", 0, 4, 2, {20, 21}, 3);
    tableBeyondEnd[7] = 200;
    const Case cases[] = {
        {"entry count 0", Head("DAP ", 0, 0, 2, {20}, 3)},
        {"block address beyond the end", Head("DAP ", 0, 4, 2, {20, 5000}, 3)},
        {"table address beyond the end", tableBeyondEnd},
        {"block size not a power of two", Head("DAP ", 0, 6, 3, {20, 21}, 3)},
        {"block size 1", Head("DAP ", 0, 2, 1, {20, 21}, 3)},
        {"more than 32767 blocks", Head("DAP ", 0, 0xFFFFFF, 2, {20}, 3)},
        {"file ends inside the table", {'D', 'A', 'P', ' ', 0, 0, 0, 11, 0, 0, 9, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        OpenBytes(c.bytes);
        std::unique_ptr<DWORD[]> addresses;
        WORD size = 0;
        BYTE flags = 0;
        EXPECT_EQ(stream.ReadBlockTable(addresses, size, flags), 0u) << c.name;
        EXPECT_EQ(addresses, nullptr) << c.name;
    }
}

} // namespace
