#include "platform/kernel/VirtualMemory.h"

#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr SIZE_T KB64 = VIRTUAL_ALLOCATION_GRANULARITY;

BYTE* Bytes(LPVOID p) { return static_cast<BYTE*>(p); }

// Restores an unlimited device memory however a test ends.
struct CommitLimit {
    explicit CommitLimit(SIZE_T bytes) { QxSetCommitLimit(bytes); }
    ~CommitLimit() { QxSetCommitLimit(0); }
};

TEST(VirtualMemory, ReserveIsAlignedAndCommittedPagesReadZeroAndHoldData)
{
    LPVOID base = VirtualAlloc(nullptr, 3 * KB64 + 1, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(base) % KB64, 0u);

    // The rounded-up size is all inside the reservation: a commit of its last 64 KB works,
    // one byte beyond it does not.
    ASSERT_NE(VirtualAlloc(Bytes(base) + 3 * KB64, KB64, MEM_COMMIT, PAGE_READWRITE), nullptr);
    SetLastError(0);
    EXPECT_EQ(VirtualAlloc(Bytes(base) + 3 * KB64, KB64 + 1, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);

    LPVOID page = VirtualAlloc(Bytes(base) + 100, 10, MEM_COMMIT, PAGE_READWRITE);
    ASSERT_EQ(page, base) << "a commit starts at the page the address lies in";
    EXPECT_EQ(Bytes(base)[0], 0);
    std::memset(base, 0x5A, 4096);
    // Committing a committed page again keeps its contents.
    ASSERT_NE(VirtualAlloc(base, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(Bytes(base)[4095], 0x5A);

    // Decommitted pages come back as zero when committed again.
    ASSERT_TRUE(VirtualFree(base, 4096, MEM_DECOMMIT));
    ASSERT_NE(VirtualAlloc(base, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(Bytes(base)[0], 0);
    EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
}

TEST(VirtualMemory, CommittedBytesFollowCommitDecommitAndRelease)
{
    const SIZE_T before = QxCommittedBytes();
    LPVOID base = VirtualAlloc(nullptr, 2 * KB64, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(QxCommittedBytes(), before + 2 * KB64);
    ASSERT_TRUE(VirtualFree(Bytes(base) + KB64, KB64, MEM_DECOMMIT));
    EXPECT_EQ(QxCommittedBytes(), before + KB64);
    ASSERT_TRUE(VirtualFree(base, 0, MEM_DECOMMIT)) << "size 0 at the base decommits the whole reservation";
    EXPECT_EQ(QxCommittedBytes(), before);
    ASSERT_NE(VirtualAlloc(base, KB64, MEM_COMMIT, PAGE_READWRITE), nullptr);
    ASSERT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    EXPECT_EQ(QxCommittedBytes(), before);
}

TEST(VirtualMemory, ReserveAtAGivenAddressRoundsDownAndRefusesATakenOne)
{
    LPVOID base = VirtualAlloc(nullptr, 4 * KB64, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    LPVOID again = VirtualAlloc(Bytes(base) + 1000, KB64, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_EQ(again, base);
    SetLastError(0);
    EXPECT_EQ(VirtualAlloc(base, KB64, MEM_RESERVE, PAGE_NOACCESS), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    EXPECT_TRUE(VirtualFree(again, 0, MEM_RELEASE));
}

struct BadCall {
    const char* name;
    SIZE_T size;
    DWORD type;
    DWORD protect;
    bool atReservation;
    DWORD error;
};

TEST(VirtualMemory, BadCallsFailWithTheirErrors)
{
    LPVOID base = VirtualAlloc(nullptr, KB64, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(base, nullptr);
    const BadCall calls[] = {
        {"size 0", 0, MEM_RESERVE, PAGE_READWRITE, false, ERROR_INVALID_PARAMETER},
        {"no type", KB64, 0, PAGE_READWRITE, false, ERROR_INVALID_PARAMETER},
        {"release as type", KB64, MEM_RELEASE, PAGE_READWRITE, false, ERROR_INVALID_PARAMETER},
        {"unknown protection", KB64, MEM_RESERVE, 0x80, false, ERROR_INVALID_PARAMETER},
        {"commit without address", KB64, MEM_COMMIT, PAGE_READWRITE, false, ERROR_INVALID_ADDRESS},
        {"commit beyond reservation", 2 * KB64, MEM_COMMIT, PAGE_READWRITE, true, ERROR_INVALID_ADDRESS},
    };
    for (const BadCall& c : calls) {
        SetLastError(0);
        EXPECT_EQ(VirtualAlloc(c.atReservation ? base : nullptr, c.size, c.type, c.protect), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }

    SetLastError(0);
    EXPECT_FALSE(VirtualFree(base, KB64, MEM_RELEASE)) << "release takes size 0";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(VirtualFree(Bytes(base) + 4096, 0, MEM_RELEASE)) << "release needs the base";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    EXPECT_FALSE(VirtualFree(base, 0, MEM_DECOMMIT | MEM_RELEASE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(VirtualFree(Bytes(base) + KB64 - 4096, 2 * 4096, MEM_DECOMMIT));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    ASSERT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    EXPECT_FALSE(VirtualFree(base, 0, MEM_RELEASE)) << "released twice";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
}

TEST(VirtualMemory, CommitBeyondTheDeviceMemoryFailsAndChangesNothing)
{
    const SIZE_T before = QxCommittedBytes();
    CommitLimit limit(before + 2 * KB64);
    LPVOID base = VirtualAlloc(nullptr, 4 * KB64, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(VirtualAlloc(base, 2 * KB64, MEM_COMMIT, PAGE_READWRITE), nullptr);
    SetLastError(0);
    EXPECT_EQ(VirtualAlloc(Bytes(base) + KB64, 2 * KB64, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(QxCommittedBytes(), before + 2 * KB64);
    // Reserving and committing at once fails whole: no reservation is left behind.
    EXPECT_EQ(VirtualAlloc(nullptr, KB64, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    ASSERT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    EXPECT_EQ(QxCommittedBytes(), before);
}

} // namespace
