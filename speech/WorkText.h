#pragma once
// The front end's working buffer: up to 255 characters of engine code and a zero.

#include "platform/kernel/BaseTypes.h"

#include <array>

struct WorkText {
    static constexpr size_t kMaxChars = 255;
    std::array<BYTE, kMaxChars + 1> bytes{};
    size_t length = 0;

    bool Full() const { return length >= kMaxChars; }
    void Append(BYTE b) { bytes[length++] = b; }
    void Terminate() { bytes[length] = 0; }
    const BYTE* Data() const { return bytes.data(); }
};
