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

bool HuffmanRuns::Build(const HuffmanTable& table, WORD lowest)
{
    runs_.reset();
    if (!table.Built())
        return false;
    constexpr unsigned bits = HuffmanTable::Bits;
    constexpr DWORD mask = (DWORD{1} << bits) - 1;
    runs_.reset(new (std::nothrow) Run[size_t{1} << bits]);
    if (!runs_)
        return false;
    for (DWORD window = 0; window <= mask; ++window) {
        Run r{};
        unsigned used = 0;
        // A code whose length fits the bits not yet used is decided by them alone: the
        // entry of the window shifted past the codes before it names it.
        while (r.count < MaxRun && used < bits) {
            const DWORD rest = (window << used) & mask;
            const WORD value = table.Value(rest);
            const unsigned length = table.Length(rest);
            if (value >= 256 || value < lowest || used + length > bits)
                break;
            used += length;
            r.symbols[r.count] = static_cast<BYTE>(value);
            r.ends[r.count++] = static_cast<BYTE>(used);
        }
        runs_[window] = r;
    }
    return true;
}
