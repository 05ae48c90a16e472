#include "dictengine/engine/MergeView.h"

#include <algorithm>

namespace {

constexpr size_t ChunkEntries = 256;

} // namespace

MergeView::MergeView(LONG base) : baseCount(base), count(base), addedAt(static_cast<size_t>(base), -1)
{
    for (LONG first = 0; first < base || chunks.empty(); first += static_cast<LONG>(ChunkEntries)) {
        std::vector<DWORD> chunk;
        const LONG last = std::min<LONG>(base, first + static_cast<LONG>(ChunkEntries));
        for (LONG id = first; id < last; ++id)
            chunk.push_back(static_cast<DWORD>(id));
        chunks.push_back(std::move(chunk));
        starts.push_back(first);
    }
}

size_t MergeView::ChunkOf(LONG position) const
{
    // The last chunk that starts at or before the position.
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    return static_cast<size_t>(after - starts.begin()) - 1;
}

void MergeView::Insert(LONG position, Pair pair)
{
    const DWORD id = static_cast<DWORD>(baseCount) + static_cast<DWORD>(insertions.size());
    insertions.push_back({pair});
    // A position at the end goes to the last chunk; one at a chunk's start may go to the
    // end of the chunk before, which is the same place in the order.
    size_t c = position >= count ? chunks.size() - 1 : ChunkOf(position);
    std::vector<DWORD>& chunk = chunks[c];
    chunk.insert(chunk.begin() + (position - starts[c]), id);
    ++count;
    if (chunk.size() > 2 * ChunkEntries) {
        std::vector<DWORD> upper(chunk.begin() + static_cast<std::ptrdiff_t>(ChunkEntries), chunk.end());
        chunk.resize(ChunkEntries);
        chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(upper));
        starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(c) + 1, starts[c] + static_cast<LONG>(ChunkEntries));
        ++c;
    }
    for (size_t k = c + 1; k < starts.size(); ++k)
        ++starts[k];
}

void MergeView::AddPair(LONG position, Pair pair)
{
    const Item item = At(position);
    if (item.inserted >= 0)
        insertions[static_cast<size_t>(item.inserted)].push_back(pair);
    else {
        LONG& at = addedAt[static_cast<size_t>(item.base)];
        if (at < 0) {
            at = static_cast<LONG>(added.size());
            added.emplace_back();
        }
        added[static_cast<size_t>(at)].push_back(pair);
    }
    ++addedPairs;
}
