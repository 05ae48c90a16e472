#pragma once
// Growable buffers: below 64 KB a heap block of exactly the size asked for; from 64 KB up
// reserved and committed virtual memory in whole 64 KB units, grown by moving its pages
// 64 KB at a time so that the old and the new copy are never committed whole at once.
// The capacity tells which kind a buffer is.

#include "platform/kernel/BaseTypes.h"

constexpr LONG GrowableBufferUnit = 65536;

// Allocates capacity bytes (rounded up to 64 KB units from 64 KB up). 1 ok; 0 when
// capacity < 1 or the memory is not available.
int AllocBuffer(BYTE*& buffer, LONG& capacity);
// Makes the buffer at least size bytes, keeping its contents. 1 ok; 0 when size does not
// exceed capacity or the memory is not available (the buffer then stays as it was).
int GrowBuffer(BYTE*& buffer, LONG& capacity, LONG size);
// Frees the buffer; capacity becomes 0. 0 when capacity < 1, else 1.
int FreeBuffer(BYTE*& buffer, LONG& capacity);
// Moves size bytes from one reserved region to another, 64 KB at a time: commit the next
// destination piece, copy it, decommit the source piece. 1 ok, 0 on failure.
int MoveBufferPages(BYTE* destination, BYTE* source, LONG size);
// Copies size bytes; 0 when size is 0, else 1.
int CopyBuffer(BYTE* destination, const BYTE* source, LONG size);
