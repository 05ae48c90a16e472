#pragma once
// UTF-16 string helpers. The C library's wide functions work on 32-bit wchar_t on Linux,
// so the system's UTF-16 text goes through these instead.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <string_view>

// Number of code units before the terminating zero.
size_t WideLength(const WCHAR* s);

// Copies at most dstCount - 1 code units of src and always terminates dst (when dstCount
// is not 0). Returns the number of code units copied; a result smaller than src's length
// means the text was cut.
size_t WideCopy(WCHAR* dst, size_t dstCount, const WCHAR* src);

// Code-unit order: negative, 0 or positive, like strcmp.
int WideCompare(const WCHAR* a, const WCHAR* b);
// The same over at most count code units.
int WideCompareN(const WCHAR* a, const WCHAR* b, size_t count);

// 16-bit forms of the C library names, for code that reads like the platform's.
inline size_t wcslen(const WCHAR* s) { return WideLength(s); }
inline int wcscmp(const WCHAR* a, const WCHAR* b) { return WideCompare(a, b); }
inline int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count) { return WideCompareN(a, b, count); }

// UTF-8 to UTF-16. Ill-formed input (stray continuation bytes, overlong forms, encoded
// surrogates, values above U+10FFFF, a sequence cut by the end) becomes U+FFFD, one for
// each maximal ill-formed subpart; nothing is read past the end of the input.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8. A surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
