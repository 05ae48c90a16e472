#pragma once
// The order of a language's NUL-terminated 8-bit texts, by which headword lists are sorted
// and searched.

#include "platform/kernel/BaseTypes.h"

// Negative when a sorts first, 0 when the language counts the texts equal, positive otherwise.
using CompareFunction = LONG (*)(const char* a, const char* b);
