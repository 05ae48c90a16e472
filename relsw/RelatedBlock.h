#pragma once
// The exchange block between a writer and a reader process:
//
//   0      u32  used: bytes in use, the offset just past the last record
//   4      u32  H: byte length of the header, its terminating zero included
//   8      H    header: UTF-16 title of the writer's window that gets the end message
//   8 + H       records: u32 tag, u32 length L, L data bytes, one after the other
//
// All integers little-endian.

#include "platform/kernel/BaseTypes.h"

constexpr DWORD kBlockUsedOffset = 0;
constexpr DWORD kBlockHeaderLengthOffset = 4;
constexpr DWORD kBlockHeaderOffset = 8;
constexpr DWORD kRecordHeadSize = 8;

// Characters of the buffer in which the block name is formed, terminator included.
constexpr size_t kBlockNameCapacity = 256;
