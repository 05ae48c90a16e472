#pragma once
// Local memory blocks: fixed blocks addressed by the handle itself, as the platform's
// fixed local memory is. The clipboard and FormatMessage hand such blocks over.

#include "platform/kernel/BaseTypes.h"

using HLOCAL = HANDLE;

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// A block of at least bytes bytes; null with ERROR_NOT_ENOUGH_MEMORY when there is no memory.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Null on success; the block back, with ERROR_INVALID_HANDLE, when it is not a live block.
HLOCAL LocalFree(HLOCAL block);
// The size asked for when the block was allocated; 0 for a value that is not a block.
SIZE_T LocalSize(HLOCAL block);

// The same for a block held as a plain pointer (the text pointer of a block, say).
inline HLOCAL LocalFree(void* block) { return LocalFree(static_cast<HLOCAL>(block)); }
inline HLOCAL LocalFree(std::nullptr_t) { return nullptr; }
inline SIZE_T LocalSize(void* block) { return LocalSize(static_cast<HLOCAL>(block)); }
