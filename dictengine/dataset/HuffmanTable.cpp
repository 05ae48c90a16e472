#include "dictengine/dataset/HuffmanTable.h"

#include <new>

bool HuffmanTable::Build(const HuffmanTree& tree)
{
    entries_.reset();
    if (!tree.nodes || tree.root < 256)
        return false;
    entries_.reset(new (std::nothrow) Entry[size_t{1} << Bits]);
    if (!entries_)
        return false;
    Put(tree, tree.root, 0, 0);
    return true;
}

// Fills the entries of every window that starts with the depth bits of code, which lead
// from the root to value. The walk stops at symbols and at depth Bits, so it visits at most
// 2^(Bits + 1) nodes also where subtrees are shared.
void HuffmanTable::Put(const HuffmanTree& tree, WORD value, DWORD code, unsigned depth)
{
    if (value < 256 || depth == Bits) {
        const unsigned free = Bits - depth;
        const Entry e{value, static_cast<BYTE>(depth)};
        for (DWORD w = code << free, last = (code + 1) << free; w < last; ++w)
            entries_[w] = e;
        return;
    }
    for (unsigned bit = 0; bit < 2; ++bit)
        Put(tree, HuffmanStep(tree, value, bit), code << 1 | bit, depth + 1);
}
