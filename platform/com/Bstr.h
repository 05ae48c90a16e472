#pragma once
// BSTR: the component model's counted text. The pointer is to the first character; the
// 32-bit length in bytes lies just before it and a terminating zero after it, so a BSTR
// also reads as an ordinary terminated text. Null is the empty text.

#include "platform/kernel/BaseTypes.h"

using BSTR = WCHAR*;

// A copy of a terminated text (null gives null).
BSTR SysAllocString(const WCHAR* text);
// A copy of length characters (text may be null: the characters are then zero).
BSTR SysAllocStringLen(const WCHAR* text, UINT length);
// Frees a BSTR; null does nothing.
void SysFreeString(BSTR text);
// Length in characters and in bytes; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
