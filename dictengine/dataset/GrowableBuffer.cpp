#include "dictengine/dataset/GrowableBuffer.h"

#include "platform/kernel/VirtualMemory.h"

#include <cstdlib>
#include <cstring>

namespace {

// size rounded up to whole units; 0 when that does not fit a signed 32-bit capacity.
LONG RoundToUnits(LONG size)
{
    const long long r = (static_cast<long long>(size) + GrowableBufferUnit - 1) / GrowableBufferUnit
                        * GrowableBufferUnit;
    return r > 0x7FFFFFFFLL ? 0 : static_cast<LONG>(r);
}

BYTE* ReserveAndCommit(LONG size)
{
    void* p = VirtualAlloc(nullptr, static_cast<SIZE_T>(size), MEM_RESERVE, PAGE_NOACCESS);
    if (p == nullptr)
        return nullptr;
    if (VirtualAlloc(p, static_cast<SIZE_T>(size), MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        VirtualFree(p, 0, MEM_RELEASE);
        return nullptr;
    }
    return static_cast<BYTE*>(p);
}

void Release(BYTE* region)
{
    VirtualFree(region, 0, MEM_DECOMMIT);
    VirtualFree(region, 0, MEM_RELEASE);
}

// Moves whole pieces until one fails; the number of bytes moved.
LONG MovePieces(BYTE* destination, BYTE* source, LONG size)
{
    LONG moved = 0;
    while (moved < size) {
        const LONG piece = size - moved < GrowableBufferUnit ? size - moved : GrowableBufferUnit;
        if (VirtualAlloc(destination + moved, static_cast<SIZE_T>(piece), MEM_COMMIT, PAGE_READWRITE) == nullptr)
            return moved;
        std::memcpy(destination + moved, source + moved, static_cast<size_t>(piece));
        VirtualFree(source + moved, static_cast<SIZE_T>(piece), MEM_DECOMMIT);
        moved += piece;
    }
    return moved;
}

// Grows a virtual-memory buffer by moving it into a larger reservation.
BYTE* GrowVirtual(BYTE* old, LONG capacity, LONG rounded)
{
    BYTE* region = static_cast<BYTE*>(VirtualAlloc(nullptr, static_cast<SIZE_T>(rounded), MEM_RESERVE, PAGE_NOACCESS));
    if (region == nullptr)
        return nullptr;
    const LONG moved = MovePieces(region, old, capacity);
    // The rest is committed before the old reservation goes, so that a failure can still
    // move the contents back where they were.
    if (moved == capacity
        && VirtualAlloc(region + capacity, static_cast<SIZE_T>(rounded - capacity), MEM_COMMIT, PAGE_READWRITE) != nullptr) {
        VirtualFree(old, 0, MEM_RELEASE);
        return region;
    }
    MovePieces(old, region, moved);
    Release(region);
    return nullptr;
}

} // namespace

int AllocBuffer(BYTE*& buffer, LONG& capacity)
{
    if (capacity < 1)
        return 0;
    if (capacity < GrowableBufferUnit) {
        BYTE* p = static_cast<BYTE*>(std::malloc(static_cast<size_t>(capacity)));
        if (p == nullptr)
            return 0;
        buffer = p;
        return 1;
    }
    const LONG rounded = RoundToUnits(capacity);
    BYTE* p = rounded != 0 ? ReserveAndCommit(rounded) : nullptr;
    if (p == nullptr)
        return 0;
    buffer = p;
    capacity = rounded;
    return 1;
}

int GrowBuffer(BYTE*& buffer, LONG& capacity, LONG size)
{
    // A size the buffer already holds is no growth, and one beyond what 64 KB units can
    // count cannot be reserved.
    if (size <= capacity)
        return 0;
    const LONG rounded = RoundToUnits(size);
    if (size >= GrowableBufferUnit && rounded == 0)
        return 0;
    // Without a buffer yet, growing is allocating.
    if (capacity <= 0) {
        LONG c = size;
        if (AllocBuffer(buffer, c) == 0)
            return 0;
        capacity = c;
        return 1;
    }
    // A virtual-memory buffer moves into a larger reservation.
    if (capacity >= GrowableBufferUnit) {
        BYTE* p = GrowVirtual(buffer, capacity, rounded);
        if (p == nullptr)
            return 0;
        buffer = p;
        capacity = rounded;
        return 1;
    }
    // A heap buffer becomes virtual memory from 64 KB up, or else a larger heap block.
    const bool toVirtual = size >= GrowableBufferUnit;
    BYTE* p = toVirtual ? ReserveAndCommit(rounded) : static_cast<BYTE*>(std::malloc(static_cast<size_t>(size)));
    if (p == nullptr)
        return 0;
    CopyBuffer(p, buffer, capacity);
    std::free(buffer);
    buffer = p;
    capacity = toVirtual ? rounded : size;
    return 1;
}

int FreeBuffer(BYTE*& buffer, LONG& capacity)
{
    if (capacity < 1)
        return 0;
    if (capacity < GrowableBufferUnit)
        std::free(buffer);
    else
        Release(buffer);
    buffer = nullptr;
    capacity = 0;
    return 1;
}

int MoveBufferPages(BYTE* destination, BYTE* source, LONG size)
{
    return MovePieces(destination, source, size) == size ? 1 : 0;
}

int CopyBuffer(BYTE* destination, const BYTE* source, LONG size)
{
    if (size <= 0)
        return 0;
    std::memmove(destination, source, static_cast<size_t>(size));
    return 1;
}
