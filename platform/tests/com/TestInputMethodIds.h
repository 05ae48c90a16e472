#pragma once
// The class of the test input method and what it tells the tests.

#include "platform/com/Guid.h"

constexpr CLSID CLSID_TestInputMethod = {0x6A0C1F60, 0x93D4, 0x4B7E, {0xA1, 0xC2, 0x0F, 0x3E, 0x5D, 0x7B, 0x9C, 0x11}};

// Calls the input method received, in order, one letter each: S Select, C RegisterCallback2,
// I GetInfo, + Showing, - Hiding, D Deselect, U SetImData with "Unload" (14 bytes), X other data.
using PFN_TestImCalls = const char* (*)();
// Where the test input method puts its panel (its GetInfo answer).
inline constexpr int kTestImWidth = 200;
inline constexpr int kTestImHeight = 60;
