#include "platform/kernel/LocalMemory.h"

#include "platform/kernel/LastError.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// Live blocks and their sizes, so that a stray or double free is refused, not followed.
struct BlockTable {
    std::mutex lock;
    std::unordered_map<void*, SIZE_T> sizes;
};

BlockTable& Blocks()
{
    static auto* table = new BlockTable;
    return *table;
}

} // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    void* block = (flags & LMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> guard(table.lock);
    table.sizes[block] = bytes;
    return static_cast<HLOCAL>(block);
}

HLOCAL LocalFree(HLOCAL block)
{
    if (block == nullptr)
        return nullptr;
    {
        BlockTable& table = Blocks();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.sizes.find(block);
        if (it == table.sizes.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return block;
        }
        table.sizes.erase(it);
    }
    std::free(block);
    return nullptr;
}

SIZE_T LocalSize(HLOCAL block)
{
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.sizes.find(block);
    if (it == table.sizes.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return it->second;
}
