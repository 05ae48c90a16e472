#include "dictengine/dataset/GrowableBuffer.h"

#include "platform/kernel/VirtualMemory.h"

#include <gtest/gtest.h>

namespace {

constexpr LONG Unit = GrowableBufferUnit;

void FillPattern(BYTE* b, LONG n)
{
    for (LONG i = 0; i < n; ++i)
        b[i] = static_cast<BYTE>(i * 31 + i / 65536);
}

bool HasPattern(const BYTE* b, LONG n)
{
    for (LONG i = 0; i < n; ++i)
        if (b[i] != static_cast<BYTE>(i * 31 + i / 65536))
            return false;
    return true;
}

struct CommitLimit {
    explicit CommitLimit(SIZE_T bytes) { QxSetCommitLimit(bytes); }
    ~CommitLimit() { QxSetCommitLimit(0); }
};

TEST(GrowableBuffer, AllocBufferUsesTheHeapBelow64KAndWholeUnitsAbove)
{
    struct Case {
        LONG asked;
        int result;
        LONG capacity;
    };
    const Case cases[] = {{0, 0, 0}, {-5, 0, -5}, {1, 1, 1}, {65535, 1, 65535}, {65536, 1, 65536}, {65537, 1, 131072}};
    for (const Case& c : cases) {
        BYTE* buffer = nullptr;
        LONG capacity = c.asked;
        const SIZE_T before = QxCommittedBytes();
        EXPECT_EQ(AllocBuffer(buffer, capacity), c.result) << c.asked;
        EXPECT_EQ(capacity, c.capacity) << c.asked;
        if (c.result == 0)
            continue;
        EXPECT_EQ(QxCommittedBytes() - before, c.capacity >= Unit ? SIZE_T(c.capacity) : 0u) << c.asked;
        FillPattern(buffer, capacity);
        EXPECT_EQ(FreeBuffer(buffer, capacity), 1);
        EXPECT_EQ(capacity, 0);
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(QxCommittedBytes(), before);
    }
    BYTE* none = nullptr;
    LONG zero = 0;
    EXPECT_EQ(FreeBuffer(none, zero), 0);
}

TEST(GrowableBuffer, GrowsThroughTheHeapIntoVirtualMemoryKeepingTheContents)
{
    BYTE* buffer = nullptr;
    LONG capacity = 0;
    struct Step {
        LONG size;
        int result;
        LONG capacity;
    };
    const Step steps[] = {
        {30000, 1, 30000},    // no buffer yet: a heap block
        {40000, 1, 40000},    // a larger heap block
        {30000, 0, 40000},    // not larger: nothing changes
        {70000, 1, 131072},   // into virtual memory
        {140000, 1, 196608},  // a larger reservation
        {196608, 0, 196608},
    };
    LONG filled = 0;
    for (const Step& s : steps) {
        const BYTE* before = buffer;
        EXPECT_EQ(GrowBuffer(buffer, capacity, s.size), s.result) << s.size;
        EXPECT_EQ(capacity, s.capacity) << s.size;
        if (s.result == 0) {
            EXPECT_EQ(buffer, before) << s.size;
        }
        EXPECT_TRUE(HasPattern(buffer, filled)) << s.size;
        FillPattern(buffer, capacity);
        filled = capacity;
    }
    EXPECT_EQ(FreeBuffer(buffer, capacity), 1);

    BYTE* fresh = nullptr;
    LONG none = 0;
    ASSERT_EQ(GrowBuffer(fresh, none, 100000), 1) << "no buffer yet, 64 KB or more";
    EXPECT_EQ(none, 131072);
    EXPECT_EQ(GrowBuffer(fresh, none, 0x7FFFFFFF), 0) << "beyond a 32-bit capacity in whole units";
    EXPECT_EQ(none, 131072);
    FreeBuffer(fresh, none);
}

TEST(GrowableBuffer, GrowingMovesPagesSoTheTwoCopiesAreNeverCommittedWhole)
{
    BYTE* buffer = nullptr;
    LONG capacity = 2 * Unit;
    ASSERT_EQ(AllocBuffer(buffer, capacity), 1);
    FillPattern(buffer, capacity);
    // Old copy (2 units) plus one piece in flight, then 3 units: a copy of the whole
    // would need 5 units at once.
    CommitLimit limit(QxCommittedBytes() + Unit);
    ASSERT_EQ(GrowBuffer(buffer, capacity, 3 * Unit), 1);
    EXPECT_EQ(capacity, 3 * Unit);
    EXPECT_TRUE(HasPattern(buffer, 2 * Unit));
    FreeBuffer(buffer, capacity);
}

TEST(GrowableBuffer, AFailedGrowthLeavesTheBufferAsItWas)
{
    BYTE* buffer = nullptr;
    LONG capacity = 2 * Unit;
    ASSERT_EQ(AllocBuffer(buffer, capacity), 1);
    FillPattern(buffer, capacity);
    BYTE* const old = buffer;
    {
        // Enough to move the pages, not enough for the larger region.
        CommitLimit limit(QxCommittedBytes() + Unit);
        EXPECT_EQ(GrowBuffer(buffer, capacity, 4 * Unit), 0);
        EXPECT_EQ(buffer, old);
        EXPECT_EQ(capacity, 2 * Unit);
        EXPECT_TRUE(HasPattern(buffer, capacity)) << "the pages moved back";
    }
    {
        CommitLimit limit(QxCommittedBytes());
        EXPECT_EQ(GrowBuffer(buffer, capacity, 3 * Unit), 0) << "not even one piece can move";
        EXPECT_TRUE(HasPattern(buffer, capacity));
        BYTE* heap = nullptr;
        LONG small = 1000;
        ASSERT_EQ(AllocBuffer(heap, small), 1);
        FillPattern(heap, small);
        EXPECT_EQ(GrowBuffer(heap, small, 70000), 0) << "a heap buffer that cannot move to virtual memory";
        EXPECT_EQ(small, 1000);
        EXPECT_TRUE(HasPattern(heap, small));
        FreeBuffer(heap, small);
        BYTE* none = nullptr;
        LONG zero = 100000;
        EXPECT_EQ(AllocBuffer(none, zero), 0);
    }
    EXPECT_EQ(FreeBuffer(buffer, capacity), 1);
}

TEST(GrowableBuffer, MoveAndCopyReportWhatTheyDid)
{
    BYTE* source = static_cast<BYTE*>(VirtualAlloc(nullptr, 3 * Unit, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    BYTE* destination = static_cast<BYTE*>(VirtualAlloc(nullptr, 3 * Unit, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(destination, nullptr);
    FillPattern(source, 3 * Unit);
    const SIZE_T before = QxCommittedBytes();
    ASSERT_EQ(MoveBufferPages(destination, source, 3 * Unit - 100), 1);
    EXPECT_TRUE(HasPattern(destination, 3 * Unit - 100));
    EXPECT_EQ(QxCommittedBytes(), before) << "every piece committed at the destination left the source";
    VirtualFree(source, 0, MEM_RELEASE);
    VirtualFree(destination, 0, MEM_RELEASE);

    BYTE a[4] = {1, 2, 3, 4};
    BYTE b[4] = {};
    EXPECT_EQ(CopyBuffer(b, a, 0), 0);
    EXPECT_EQ(CopyBuffer(b, a, 4), 1);
    EXPECT_EQ(b[3], 4);
}

} // namespace
