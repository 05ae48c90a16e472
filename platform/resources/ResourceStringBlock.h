#pragma once
// A string-table resource: the strings with ids 16 * (block - 1) to 16 * block - 1 form
// block number (id >> 4) + 1, and each of its 16 entries is a 16-bit length followed by
// that many UTF-16 units without a terminator (a missing string has length 0).

#include "platform/kernel/BaseTypes.h"

#include <cstddef>

constexpr UINT kStringsPerBlock = 16;

constexpr WORD StringBlockOfId(UINT id)
{
    return static_cast<WORD>((id >> 4) + 1);
}

// The entry index (0 to 15) of the block; text points at its units inside the block and
// length counts them. False when the block ends before the entry does.
bool FindStringBlockEntry(const BYTE* block, size_t size, UINT index, const WCHAR*& text, WORD& length);
