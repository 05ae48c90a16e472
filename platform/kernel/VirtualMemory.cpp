#include "platform/kernel/VirtualMemory.h"

#include "platform/kernel/LastError.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace {

// One reservation: its size and which of its pages are committed.
struct Reservation {
    SIZE_T size = 0;
    std::vector<bool> committed;
};

struct VirtualMemoryState {
    std::mutex lock;
    std::map<std::uintptr_t, Reservation> reservations;
    SIZE_T committedBytes = 0;
    SIZE_T commitLimit = 0;
};

VirtualMemoryState& State()
{
    static VirtualMemoryState state;
    return state;
}

SIZE_T PageSize()
{
    static const SIZE_T size = static_cast<SIZE_T>(sysconf(_SC_PAGESIZE));
    return size;
}

bool ProtectionOf(DWORD protect, int& prot)
{
    switch (protect) {
    case PAGE_NOACCESS: prot = PROT_NONE; return true;
    case PAGE_READONLY: prot = PROT_READ; return true;
    case PAGE_READWRITE: prot = PROT_READ | PROT_WRITE; return true;
    default: return false;
    }
}

LPVOID Fail(DWORD error)
{
    SetLastError(error);
    return nullptr;
}

BOOL FailFree(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// The reservation holding [start, end), or the end iterator when no single one does.
std::map<std::uintptr_t, Reservation>::iterator FindReservation(VirtualMemoryState& state,
                                                                std::uintptr_t start, std::uintptr_t end)
{
    auto it = state.reservations.upper_bound(start);
    if (it == state.reservations.begin())
        return state.reservations.end();
    --it;
    if (end > it->first + it->second.size)
        return state.reservations.end();
    return it;
}

// Maps size bytes of inaccessible address space, at address when it is not 0, else at any
// multiple of the allocation granularity.
void* MapReservation(std::uintptr_t address, SIZE_T size)
{
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS;
    if (address != 0) {
        void* p = mmap(reinterpret_cast<void*>(address), size, PROT_NONE, flags | MAP_FIXED_NOREPLACE, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        if (reinterpret_cast<std::uintptr_t>(p) != address) {
            munmap(p, size);
            return nullptr;
        }
        return p;
    }
    const SIZE_T padded = size + VIRTUAL_ALLOCATION_GRANULARITY;
    void* p = mmap(nullptr, padded, PROT_NONE, flags, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const std::uintptr_t raw = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned =
        (raw + VIRTUAL_ALLOCATION_GRANULARITY - 1) & ~(VIRTUAL_ALLOCATION_GRANULARITY - 1);
    if (aligned > raw)
        munmap(p, aligned - raw);
    const std::uintptr_t tail = aligned + size;
    if (raw + padded > tail)
        munmap(reinterpret_cast<void*>(tail), raw + padded - tail);
    return reinterpret_cast<void*>(aligned);
}

LPVOID Reserve(VirtualMemoryState& state, std::uintptr_t address, SIZE_T size)
{
    const SIZE_T g = VIRTUAL_ALLOCATION_GRANULARITY;
    if (size > SIZE_MAX - 2 * g)
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    address &= ~(g - 1);
    const SIZE_T rounded = (size + g - 1) & ~(g - 1);
    void* p = MapReservation(address, rounded);
    if (p == nullptr)
        return Fail(address != 0 && errno == EEXIST ? ERROR_INVALID_ADDRESS : ERROR_NOT_ENOUGH_MEMORY);
    Reservation& r = state.reservations[reinterpret_cast<std::uintptr_t>(p)];
    r.size = rounded;
    r.committed.assign(rounded / PageSize(), false);
    return p;
}

LPVOID Commit(VirtualMemoryState& state, std::uintptr_t address, SIZE_T size, int prot)
{
    const SIZE_T page = PageSize();
    if (address > UINTPTR_MAX - size - page)
        return Fail(ERROR_INVALID_ADDRESS);
    const std::uintptr_t start = address & ~(page - 1);
    const std::uintptr_t end = (address + size + page - 1) & ~(page - 1);
    auto it = FindReservation(state, start, end);
    if (it == state.reservations.end())
        return Fail(ERROR_INVALID_ADDRESS);
    Reservation& r = it->second;
    const SIZE_T first = (start - it->first) / page;
    const SIZE_T last = (end - it->first) / page;
    SIZE_T added = 0;
    for (SIZE_T i = first; i < last; ++i)
        if (!r.committed[i])
            added += page;
    if (state.commitLimit != 0 && state.committedBytes + added > state.commitLimit)
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    if (mprotect(reinterpret_cast<void*>(start), end - start, prot) != 0)
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    for (SIZE_T i = first; i < last; ++i)
        r.committed[i] = true;
    state.committedBytes += added;
    return reinterpret_cast<void*>(start);
}

void DecommitPages(VirtualMemoryState& state, std::uintptr_t base, Reservation& r, std::uintptr_t start,
                   std::uintptr_t end)
{
    const SIZE_T page = PageSize();
    void* p = reinterpret_cast<void*>(start);
    mprotect(p, end - start, PROT_NONE);
    madvise(p, end - start, MADV_DONTNEED);
    for (SIZE_T i = (start - base) / page; i < (end - base) / page; ++i) {
        if (r.committed[i]) {
            r.committed[i] = false;
            state.committedBytes -= page;
        }
    }
}

} // namespace

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect)
{
    int prot = PROT_NONE;
    if (size == 0 || !ProtectionOf(protect, prot))
        return Fail(ERROR_INVALID_PARAMETER);
    if (allocationType == 0 || (allocationType & ~(MEM_COMMIT | MEM_RESERVE)) != 0)
        return Fail(ERROR_INVALID_PARAMETER);

    VirtualMemoryState& state = State();
    std::lock_guard guard(state.lock);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
    if (allocationType & MEM_RESERVE) {
        LPVOID base = Reserve(state, at, size);
        if (base == nullptr || !(allocationType & MEM_COMMIT))
            return base;
        // A reservation made for this commit: it is committed whole from its start.
        const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(base);
        const SIZE_T span = state.reservations[b].size;
        if (Commit(state, b, span, prot) == nullptr) {
            const DWORD error = GetLastError();
            munmap(base, span);
            state.reservations.erase(b);
            return Fail(error);
        }
        return base;
    }
    if (address == nullptr)
        return Fail(ERROR_INVALID_ADDRESS);
    return Commit(state, at, size, prot);
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType)
{
    if (address == nullptr || (freeType != MEM_DECOMMIT && freeType != MEM_RELEASE))
        return FailFree(ERROR_INVALID_PARAMETER);

    VirtualMemoryState& state = State();
    std::lock_guard guard(state.lock);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
    if (freeType == MEM_RELEASE) {
        if (size != 0)
            return FailFree(ERROR_INVALID_PARAMETER);
        auto it = state.reservations.find(at);
        if (it == state.reservations.end())
            return FailFree(ERROR_INVALID_ADDRESS);
        DecommitPages(state, it->first, it->second, it->first, it->first + it->second.size);
        munmap(address, it->second.size);
        state.reservations.erase(it);
        return TRUE;
    }

    if (size == 0) {
        auto it = state.reservations.find(at);
        if (it == state.reservations.end())
            return FailFree(ERROR_INVALID_PARAMETER);
        DecommitPages(state, it->first, it->second, it->first, it->first + it->second.size);
        return TRUE;
    }
    const SIZE_T page = PageSize();
    if (at > UINTPTR_MAX - size - page)
        return FailFree(ERROR_INVALID_ADDRESS);
    const std::uintptr_t start = at & ~(page - 1);
    const std::uintptr_t end = (at + size + page - 1) & ~(page - 1);
    auto it = FindReservation(state, start, end);
    if (it == state.reservations.end())
        return FailFree(ERROR_INVALID_ADDRESS);
    DecommitPages(state, it->first, it->second, start, end);
    return TRUE;
}

void QxSetCommitLimit(SIZE_T bytes)
{
    VirtualMemoryState& state = State();
    std::lock_guard guard(state.lock);
    state.commitLimit = bytes;
}

SIZE_T QxCommittedBytes()
{
    VirtualMemoryState& state = State();
    std::lock_guard guard(state.lock);
    return state.committedBytes;
}
