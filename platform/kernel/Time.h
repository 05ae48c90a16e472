#pragma once
// Tick count, Sleep and calendar time on the current clock (platform/kernel/Clock.h).
// FILETIME counts 100-nanosecond units since 1 January 1601 (UTC unless said local).

#include "platform/kernel/BaseTypes.h"

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;
using PFILETIME = FILETIME*;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// Milliseconds of the clock, 32 bits: wraps after about 49.7 days.
DWORD GetTickCount();
// Suspends the calling thread; Sleep(0) only yields.
void Sleep(DWORD milliseconds);

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
// FALSE with ERROR_INVALID_PARAMETER for a field out of range (month 13, 30 February ...).
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

// The 64-bit count of a FILETIME and back.
constexpr ULONGLONG FileTimeValue(const FILETIME& t)
{
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}
constexpr FILETIME MakeFileTime(ULONGLONG v)
{
    return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

// 100-nanosecond units between 1601-01-01 and the Unix epoch 1970-01-01.
constexpr LONGLONG kUnixEpochFileTime = 116444736000000000LL;
