#pragma once
// Decoding a Huffman tree's symbols from bits held in memory, one table look-up per symbol:
// the table has an entry for every window of HuffmanTable::Bits bits, giving the symbol
// whose code starts the window and the code's length, or, for a code longer than the
// window, the inner node the walk reaches after all its bits (the walk then goes on bit by
// bit). Decoding consumes exactly the bits of each code, as the tree walk does, and fails
// where a code needs bits past the end.
//
// Built from a tree once, then only read: any number of threads may read a built table.
// A MemoryBits reader belongs to one thread.

#include "dictengine/dataset/BitStream.h"
#include "platform/kernel/BaseTypes.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>

// A bit string in memory, read most significant bit first from a bit position. The bytes
// must be followed by at least MemoryBits::Padding readable bytes (their bits are never
// consumed, only looked at). The next bits are held in a register-sized word that is
// reloaded from memory only when fewer are left in it than a look at them needs: the first
// held_ bits of word_ are always the string's bits from at_ on, and a skip never passes
// them (checked in the Debug build).
class MemoryBits {
public:
    static constexpr size_t Padding = 8;

    MemoryBits(const BYTE* bytes, size_t bitCount, size_t position) : bytes_(bytes), end_(bitCount), at_(position)
    {
        Load();
    }

    // The next count bits (1 ... 57) without consuming them; bits past the end read as
    // whatever the padding holds.
    DWORD Peek(unsigned count)
    {
        if (held_ < count)
            Load();
        return static_cast<DWORD>(word_ >> (64 - count));
    }
    // Consumes count bits, at most as many as the last Peek looked at.
    void Skip(unsigned count)
    {
        assert(count <= held_ && count < 64);
        word_ <<= count;
        held_ -= count;
        at_ += count;
    }
    // The next bit, consumed; the caller checks first that one is left.
    unsigned Bit()
    {
        if (held_ == 0)
            Load();
        const unsigned bit = static_cast<unsigned>(word_ >> 63);
        Skip(1);
        return bit;
    }
    // False once more bits were consumed than the string holds.
    bool Inside() const { return at_ <= end_; }
    bool AtEnd() const { return at_ >= end_; }
    size_t Position() const { return at_; }

private:
    // The word of the bits from bit position at on: a function of values, so that a reader
    // never has its address taken and stays in registers.
    static unsigned long long WordAt(const BYTE* bytes, size_t at)
    {
        unsigned long long word;
        std::memcpy(&word, bytes + (at >> 3), sizeof(word));
        return __builtin_bswap64(word) << (at & 7);
    }
    void Load()
    {
        word_ = WordAt(bytes_, at_);
        held_ = 64 - static_cast<unsigned>(at_ & 7);
    }

    const BYTE* bytes_;
    size_t end_;
    size_t at_;
    unsigned long long word_ = 0;
    unsigned held_ = 0;
};

class HuffmanTable {
public:
    static constexpr unsigned Bits = 11;

    // False when the tree has no nodes or memory is short (the table is then empty).
    bool Build(const HuffmanTree& tree);
    bool Built() const { return entries_ != nullptr; }

    // The next symbol of the tree the table was built from; false, with the bits consumed
    // so far, when the code runs past the end of the bits.
    bool Decode(const HuffmanTree& tree, MemoryBits& bits, WORD& symbol) const
    {
        assert(entries_ != nullptr);
        const Entry e = entries_[bits.Peek(Bits)];
        bits.Skip(e.length);
        WORD v = e.value;
        while (v >= 256) {
            if (bits.AtEnd())
                return false;
            v = HuffmanStep(tree, v, bits.Bit());
        }
        symbol = v;
        return bits.Inside();
    }

    // The entry of a window: a symbol (below 256) and its code's length, or the inner node
    // reached after Bits bits.
    WORD Value(DWORD window) const { return entries_[window].value; }
    BYTE Length(DWORD window) const { return entries_[window].length; }

private:
    struct Entry {
        WORD value;
        BYTE length;
    };
    void Put(const HuffmanTree& tree, WORD value, DWORD code, unsigned depth);

    std::unique_ptr<Entry[]> entries_;
};

// Runs of up to MaxRun symbols per look-up, for a window of HuffmanTable::Bits bits whose
// first codes are all of symbols from lowest up (the symbols below have a meaning of their
// own to the caller, which decodes them one by one). Built from a built HuffmanTable.
class HuffmanRuns {
public:
    static constexpr unsigned MaxRun = 3;

    struct Run {
        BYTE count;               // symbols in the run, 0 when the window starts otherwise
        BYTE ends[MaxRun];        // the bits consumed after 1, 2, 3 symbols
        BYTE symbols[MaxRun + 1];   // padded so that the symbols copy as 4 bytes
    };

    // False when memory is short or the table is not built.
    bool Build(const HuffmanTable& table, WORD lowest);
    const Run& At(MemoryBits& bits) const { return runs_[bits.Peek(HuffmanTable::Bits)]; }

private:
    std::unique_ptr<Run[]> runs_;
};
