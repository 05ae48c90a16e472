#pragma once
// Class ids written as braced GUID texts of 38 characters, as the hook's string 1 lists
// the package's keyboards.

#include "platform/com/Guid.h"

constexpr size_t kGuidTextChars = 38;

// Reads the first 38 characters of text as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in
// hexadecimal digits of either case; false for anything else (missing braces or
// separators, fewer or more digits, a text shorter than 38 characters).
bool ParseGuidText(const WCHAR* text, GUID& guid);
