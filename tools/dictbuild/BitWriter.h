#pragma once
// Writes a bit stream the way the data-set containers are read: most significant bit of
// each byte first, multi-byte values big-endian, fields packed without padding.

#include "platform/kernel/BaseTypes.h"

#include <cstdint>
#include <vector>

class BitWriter {
public:
    // The low count bits of value (count <= 32), the most significant first.
    void WriteBits(DWORD value, unsigned count);
    void WriteByte(DWORD value) { WriteBits(value & 0xFF, 8); }
    void Write24(DWORD value) { WriteBits(value & 0xFFFFFF, 24); }
    void Write32(DWORD value) { WriteBits(value, 32); }
    void WriteNibble(DWORD value) { WriteBits(value & 0xF, 4); }

    // Bits written so far.
    std::uint64_t BitPosition() const { return bits; }
    // Replaces a whole byte already written.
    void PatchByte(std::size_t offset, BYTE value) { bytes[offset] = value; }

    // The bytes written; an unfinished last byte is padded with zero bits.
    const std::vector<BYTE>& Bytes() const { return bytes; }
    std::vector<BYTE> Take() { return std::move(bytes); }

private:
    std::vector<BYTE> bytes;
    std::uint64_t bits = 0;
};
