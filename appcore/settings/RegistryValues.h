#pragma once
// Typed reads and writes of single registry values, as the settings, the history and the
// shared-folder search store them: numbers as REG_DWORD, texts as REG_SZ with their
// terminating zero. A read never trusts the stored bytes: a value of another type, of the
// wrong size or out of its range reports "absent" and leaves the field alone, so the
// caller's default stays.

#include "platform/registry/Registry.h"

#include <string>

// TRUE and *out set when the value is a REG_DWORD within [minimum, maximum].
BOOL ReadDwordValue(HKEY key, const WCHAR* name, DWORD minimum, DWORD maximum, DWORD* out);
// TRUE and *out set when the value is a REG_SZ of at most maxChars characters (its size is
// asked first and the text read at that size; a missing terminator is tolerated).
BOOL ReadTextValue(HKEY key, const WCHAR* name, std::u16string* out, DWORD maxChars = 0xFFFF);
// The value as text whatever its type (the history's reading): a REG_SZ as it stands,
// anything else as its bytes taken for UTF-16 up to the first zero; empty when missing.
std::u16string ReadAnyText(HKEY key, const WCHAR* name);

LONG WriteDwordValue(HKEY key, const WCHAR* name, DWORD value);
LONG WriteTextValue(HKEY key, const WCHAR* name, const std::u16string& text);
