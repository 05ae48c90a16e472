#pragma once
// The class and interface of the test in-process server.

#include "platform/com/Unknown.h"

constexpr CLSID CLSID_TestGreeter = {0x6A0C1F52, 0x93D4, 0x4B7E, {0xA1, 0xC2, 0x0F, 0x3E, 0x5D, 0x7B, 0x9C, 0x11}};
constexpr IID IID_ITestGreeter = {0x6A0C1F53, 0x93D4, 0x4B7E, {0xA1, 0xC2, 0x0F, 0x3E, 0x5D, 0x7B, 0x9C, 0x11}};

struct ITestGreeter : IUnknown {
    virtual int Answer() = 0;

protected:
    ~ITestGreeter() = default;
};
