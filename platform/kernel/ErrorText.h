#pragma once
// The system's English texts for its error numbers, as FormatMessage hands them out.

#include "platform/kernel/BaseTypes.h"

#include <cstdarg>

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;

// Only the system table is served (FORMAT_MESSAGE_FROM_SYSTEM), its texts without inserts.
// With FORMAT_MESSAGE_ALLOCATE_BUFFER, buffer is really an LPWSTR* that receives a
// LocalAlloc block (free it with LocalFree) and size is the least number of characters.
// Returns the number of characters written, without the terminator; 0 with
// ERROR_MR_MID_NOT_FOUND for an unknown number, ERROR_INSUFFICIENT_BUFFER when the text
// does not fit, ERROR_INVALID_PARAMETER for other sources.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments);
inline DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                           va_list* arguments)
{
    return FormatMessageW(flags, source, messageId, languageId, buffer, size, arguments);
}

// The text alone (no line end) for an error number; null when there is none.
const char16_t* SystemErrorText(DWORD error);
