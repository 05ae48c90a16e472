// The merge's view of an index against a plain vector of the same entries: random
// insertions at the start, the end and inside chunks, and pairs added to base and new
// entries, leave every position naming the same entry with the same pairs.
#include "dictengine/engine/MergeView.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct ModelEntry {
    LONG base;                              // -1 for a new entry
    std::vector<MergeView::Pair> pairs;     // added to a base entry, or all of a new one
};

void ExpectSame(const MergeView& view, const std::vector<ModelEntry>& model)
{
    ASSERT_EQ(view.Count(), static_cast<LONG>(model.size()));
    LONG position = 0;
    view.ForEach([&](const MergeView::Item& item) {
        const ModelEntry& m = model[static_cast<size_t>(position)];
        const MergeView::Item at = view.At(position);
        ASSERT_EQ(at.base, item.base) << position;
        ASSERT_EQ(at.inserted, item.inserted) << position;
        ASSERT_EQ(item.base, m.base) << position;
        const std::vector<MergeView::Pair>* pairs =
            item.inserted >= 0 ? &view.InsertedPairs(item.inserted) : view.Added(item.base);
        ASSERT_EQ(pairs != nullptr ? pairs->size() : 0u, m.pairs.size()) << position;
        for (size_t p = 0; p < m.pairs.size(); ++p)
            ASSERT_EQ((*pairs)[p].index, m.pairs[p].index) << position;
        ++position;
    });
}

TEST(MergeView, RandomInsertionsAndPairsMatchAPlainVector)
{
    for (const LONG base : {0L, 1L, 255L, 1000L, 5000L}) {
        MergeView view(base);
        std::vector<ModelEntry> model;
        for (LONG b = 0; b < base; ++b)
            model.push_back({b, {}});
        std::mt19937 random(static_cast<unsigned>(base) + 1);
        for (DWORD step = 0; step < 3000; ++step) {
            const LONG n = static_cast<LONG>(model.size());
            const MergeView::Pair pair{2, step};
            if (n > 0 && random() % 3 == 0) {
                const LONG at = static_cast<LONG>(random() % static_cast<unsigned>(n));
                view.AddPair(at, pair);
                model[static_cast<size_t>(at)].pairs.push_back(pair);
                continue;
            }
            // Runs of insertions at one place, as a merge of neighbouring words makes them.
            const unsigned where = static_cast<unsigned>(random() % 4);
            const LONG at = where == 0 ? 0 : where == 1 ? n : static_cast<LONG>(random() % static_cast<unsigned>(n + 1));
            view.Insert(at, pair);
            model.insert(model.begin() + at, ModelEntry{-1, {pair}});
        }
        ExpectSame(view, model);
        EXPECT_EQ(view.InsertedCount() + base, view.Count());
    }
}

TEST(MergeView, AnUnchangedViewIsTheBaseIndex)
{
    const MergeView view(700);
    EXPECT_FALSE(view.Changed());
    std::vector<ModelEntry> model;
    for (LONG b = 0; b < 700; ++b)
        model.push_back({b, {}});
    ExpectSame(view, model);
}

} // namespace
