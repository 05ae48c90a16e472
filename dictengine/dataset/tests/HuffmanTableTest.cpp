#include "dictengine/dataset/HuffmanTable.h"

#include "dictengine/dataset/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A comb of n inner nodes: symbol k (k < n) has the code of k ones and a zero, the last
// symbol n ones; codes run from 1 to n bits, on both sides of the table's width.
std::string Comb(unsigned n)
{
    std::string tree = Bits(n - 1, 8) + Leaf('A' + n - 1) + Leaf('A' + n);
    for (unsigned k = 1; k < n; ++k)
        tree += Leaf('A' + n - 1 - k) + Node(k - 1);
    return tree;
}

std::string Code(unsigned symbol, unsigned n)
{
    return symbol < n ? std::string(symbol, '1') + "0 " : std::string(n, '1') + " ";
}

// The comb of n inner nodes read back from its bits, and the table built from it.
struct CombCode {
    HuffmanTree tree;
    HuffmanTable table;
};

void ReadComb(unsigned n, CombCode& code)
{
    TempDir dir;
    BitFixture treeBits(Comb(n));
    BitStream stream;
    ASSERT_EQ(stream.Open(dir.Write("tree.bin", treeBits.bytes).c_str()), 0);
    stream.Seek(0);
    ASSERT_EQ(stream.ReadHuffmanTree(code.tree), 0);
    ASSERT_TRUE(code.table.Build(code.tree));
}

TEST(HuffmanTable, DecodesEveryCodeLengthAsTheTreeWalkDoes)
{
    // 20 inner nodes: codes of 1 ... 20 bits, shorter, as long as and longer than the table.
    const unsigned n = 20;
    std::string payload;
    std::vector<WORD> expected;
    unsigned seed = 7;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned s = (seed >> 16) % (n + 1);
        payload += Code(s, n);
        expected.push_back(static_cast<WORD>('A' + s));
    }
    // Every length once more, in order, so that none is left to chance.
    for (unsigned s = 0; s <= n; ++s) {
        payload += Code(s, n);
        expected.push_back(static_cast<WORD>('A' + s));
    }
    size_t totalBits = 0;
    for (char c : payload)
        totalBits += c == '0' || c == '1';

    CombCode code;
    ASSERT_NO_FATAL_FAILURE(ReadComb(n, code));
    const HuffmanTree& tree = code.tree;
    const HuffmanTable& table = code.table;
    for (unsigned start = 0; start < 8; ++start) {
        BitFixture f(std::string(start, '1') + payload);
        std::vector<BYTE> bytes = f.bytes;
        bytes.resize(bytes.size() + MemoryBits::Padding, 0xFF);

        MemoryBits bits(bytes.data(), start + totalBits, start);
        size_t at = start;
        for (size_t i = 0; i < expected.size(); ++i) {
            WORD symbol = 0;
            ASSERT_TRUE(table.Decode(tree, bits, symbol)) << "symbol " << i << " from bit " << start;
            ASSERT_EQ(symbol, expected[i]) << "symbol " << i << " from bit " << start;
            const unsigned s = expected[i] - 'A';
            at += s < n ? s + 1 : n;
            ASSERT_EQ(bits.Position(), at) << "exactly the code's bits are consumed";
        }
        EXPECT_TRUE(bits.AtEnd());
        WORD symbol = 0;
        EXPECT_FALSE(table.Decode(tree, bits, symbol)) << "no bits left";
    }
}

TEST(HuffmanTable, ACodeThatRunsPastTheEndFails)
{
    // The padding holds ones, so a window past the end looks like the longest code.
    const unsigned n = 14;
    CombCode code;
    ASSERT_NO_FATAL_FAILURE(ReadComb(n, code));
    const HuffmanTree& tree = code.tree;
    const HuffmanTable& table = code.table;
    struct Case {
        const char* name;
        BYTE first;       // the first byte; ones follow in the padding
        unsigned count;   // bits the string holds
        int symbol;       // -1: fails
    };
    const Case cases[] = {
        {"a short code that fits", 0xDF, 3, 'A' + 2},
        {"a short code cut", 0xDF, 2, -1},
        {"a code as long as the table cut", 0xFF, 10, -1},
        {"a long code cut at the table's width", 0xFF, 11, -1},
        {"a long code cut inside the walk", 0xFF, 13, -1},
        {"the longest code exactly", 0xFF, 14, 'A' + n},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes(8 + MemoryBits::Padding, 0xFF);
        bytes[0] = c.first;
        MemoryBits bits(bytes.data(), c.count, 0);
        WORD symbol = 0;
        EXPECT_EQ(table.Decode(tree, bits, symbol), c.symbol >= 0) << c.name;
        if (c.symbol >= 0) {
            EXPECT_EQ(symbol, c.symbol) << c.name;
        }
    }
}

TEST(HuffmanTable, ATreeWithoutNodesBuildsNoTable)
{
    HuffmanTree empty;
    HuffmanTable table;
    EXPECT_FALSE(table.Build(empty));
    EXPECT_FALSE(table.Built());
}

} // namespace
