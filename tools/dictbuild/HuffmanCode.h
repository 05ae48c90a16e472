#pragma once
// A Huffman code over the byte values 0-255, built from symbol frequencies and written as
// the containers store a tree: its inner nodes bottom-up, the root last.

#include "tools/dictbuild/BitWriter.h"

#include <array>
#include <vector>

class HuffmanCode {
public:
    void Count(WORD symbol, std::uint64_t times = 1) { frequency.at(symbol) += times; }
    // Builds the code from the counts. Without any symbol counted the tree holds symbol 0
    // alone; one symbol gets one node whose two children are both that symbol.
    void Build();
    void WriteTree(BitWriter& out) const;
    // Writes the code of a symbol; throws when the symbol was never counted.
    void Encode(BitWriter& out, WORD symbol) const;
    std::size_t CodeLength(WORD symbol) const { return codes.at(symbol).size(); }
    std::size_t NodeCount() const { return nodes.size(); }

private:
    std::array<std::uint64_t, 256> frequency = {};
    std::vector<std::array<WORD, 2>> nodes;
    std::array<std::vector<BYTE>, 256> codes;
};
