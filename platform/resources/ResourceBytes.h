#pragma once
// Reads the little-endian fields of a resource's bytes one by one, never past the end.
// Every read reports failure instead of reading beyond the data.

#include "platform/kernel/BaseTypes.h"

#include <cstddef>
#include <string>

class ResourceBytes {
public:
    ResourceBytes(const BYTE* data, size_t size) : data_(data), size_(size) {}

    size_t offset() const { return offset_; }
    size_t remaining() const { return size_ - offset_; }
    const BYTE* here() const { return data_ + offset_; }

    bool ReadByte(BYTE& value);
    bool ReadWord(WORD& value);
    bool ReadShort(SHORT& value);
    bool ReadDword(DWORD& value);
    bool ReadLong(LONG& value);
    // UTF-16 text up to and including its terminating zero (not kept).
    bool ReadZeroTerminated(std::u16string& text);
    bool Skip(size_t count);
    // Moves on to the next multiple of alignment, counted from the start of the data.
    bool AlignTo(size_t alignment);

private:
    const BYTE* data_;
    size_t size_;
    size_t offset_ = 0;
};

// The same fields read at a fixed offset.
WORD ReadWordAt(const BYTE* p);
DWORD ReadDwordAt(const BYTE* p);
