#pragma once
// An inline command of the text as the input reader keeps it: a letter and two signed
// 16-bit values, stored as five bytes (values high byte first).

#include "platform/kernel/BaseTypes.h"

#include <array>

struct TextCommand {
    static constexpr size_t kBytes = 5;

    BYTE letter = 0;
    SHORT value1 = 0;
    SHORT value2 = 0;

    std::array<BYTE, kBytes> Bytes() const
    {
        auto v1 = static_cast<WORD>(value1);
        auto v2 = static_cast<WORD>(value2);
        return {letter, static_cast<BYTE>(v1 >> 8), static_cast<BYTE>(v1), static_cast<BYTE>(v2 >> 8),
                static_cast<BYTE>(v2)};
    }
    static TextCommand FromBytes(const BYTE* b)
    {
        return {b[0], static_cast<SHORT>((b[1] << 8) | b[2]), static_cast<SHORT>((b[3] << 8) | b[4])};
    }
};
