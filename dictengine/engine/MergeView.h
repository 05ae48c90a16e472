#pragma once
// One side's merged index while a merge runs: the index as the merge found it (its base
// entries, still read from the pools) together with the entries and pairs the merge has
// added so far, in index order. Each word of the merge is looked up in the index as the
// words before it left it, exactly as if every step had changed the pools, but no step
// moves the pools: the merge writes the final index once at its end
// (CDictEngine::WriteMerge).
//
// Entries are kept as numbers in chunks of a few hundred, so that finding the entry at a
// position and inserting one cost little. Lives on the merging function's stack; one
// thread only.

#include "platform/kernel/BaseTypes.h"

#include <vector>

class MergeView {
public:
    struct Pair {
        DWORD source;
        DWORD index;
    };
    // What stands at a position: base entry base (then inserted is -1), or the merge's
    // new entry number inserted (then base is -1).
    struct Item {
        LONG base;
        LONG inserted;
    };

    explicit MergeView(LONG baseCount);

    LONG Count() const { return count; }
    Item At(LONG position) const
    {
        const size_t c = ChunkOf(position);
        const DWORD id = chunks[c][static_cast<size_t>(position - starts[c])];
        return id < static_cast<DWORD>(baseCount) ? Item{static_cast<LONG>(id), -1}
                                                  : Item{-1, static_cast<LONG>(id) - baseCount};
    }
    // A new entry {pair} at position (0 ... Count()).
    void Insert(LONG position, Pair pair);
    // The pair appended to the entry at position.
    void AddPair(LONG position, Pair pair);

    // The pairs the merge appended to base entry base, or null.
    const std::vector<Pair>* Added(LONG base) const
    {
        const LONG at = addedAt[static_cast<size_t>(base)];
        return at >= 0 ? &added[static_cast<size_t>(at)] : nullptr;
    }
    const std::vector<Pair>& InsertedPairs(LONG inserted) const { return insertions[static_cast<size_t>(inserted)]; }
    bool Changed() const { return !added.empty() || !insertions.empty(); }
    LONG InsertedCount() const { return static_cast<LONG>(insertions.size()); }
    LONG AddedCount() const { return addedPairs; }

    // Calls f(item) for every position in order.
    template <typename F>
    void ForEach(F f) const
    {
        for (const std::vector<DWORD>& chunk : chunks)
            for (DWORD id : chunk)
                f(id < static_cast<DWORD>(baseCount) ? Item{static_cast<LONG>(id), -1}
                                                     : Item{-1, static_cast<LONG>(id) - baseCount});
    }

private:
    size_t ChunkOf(LONG position) const;

    LONG baseCount;
    LONG count;
    std::vector<std::vector<DWORD>> chunks;
    std::vector<LONG> starts;   // the position of each chunk's first entry
    std::vector<std::vector<Pair>> insertions;
    // For each base entry the number of its list in added, or -1.
    std::vector<LONG> addedAt;
    std::vector<std::vector<Pair>> added;
    LONG addedPairs = 0;
};
