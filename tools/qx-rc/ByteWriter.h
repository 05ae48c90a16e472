#pragma once
// Writes the little-endian fields of a resource's bytes one by one.

#include "platform/kernel/BaseTypes.h"
#include "tools/qx-rc/ResourceScript.h"

#include <string>
#include <vector>

class ByteWriter {
public:
    void Byte(BYTE value) { bytes_.push_back(value); }
    void Word(WORD value)
    {
        Byte(static_cast<BYTE>(value));
        Byte(static_cast<BYTE>(value >> 8));
    }
    void Dword(DWORD value)
    {
        Word(static_cast<WORD>(value));
        Word(static_cast<WORD>(value >> 16));
    }
    // UTF-16 units without a terminator.
    void Units(const std::u16string& text)
    {
        for (char16_t unit : text)
            Word(static_cast<WORD>(unit));
    }
    // UTF-16 units and a terminating zero.
    void Text(const std::u16string& text)
    {
        Units(text);
        Word(0);
    }
    void Append(const std::vector<BYTE>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    // Zero bytes up to the next multiple of alignment.
    void Align(size_t alignment)
    {
        while (bytes_.size() % alignment != 0)
            Byte(0);
    }
    size_t size() const { return bytes_.size(); }
    std::vector<BYTE>& bytes() { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};
