#pragma once
// The platform's code-page converters between 8-bit text and UTF-16. Every Windows
// single-byte code page the system's languages use (874, 1250-1258), the DOS pages
// (437, 737, 775, 850, 852, 855, 857, 860-866, 869), the ISO 8859 pages, KOI8-R/U, the
// double-byte pages 932, 936, 949, 950 and 1361, and UTF-8 convert both ways.
//
// Unmappable characters never make a conversion fail: a byte or byte pair without a
// character becomes U+003F ("?"), a character without bytes becomes the default
// character ("?" unless the caller gives one) and sets *lpUsedDefaultChar. Only
// MB_ERR_INVALID_CHARS turns an undefined byte sequence into a failure.

#include "platform/kernel/BaseTypes.h"

constexpr UINT CP_ACP = 0;      // the default 8-bit code page: 1252
constexpr UINT CP_OEMCP = 1;    // the default OEM code page: 437
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_PRECOMPOSED = 0x00000001;
constexpr DWORD MB_COMPOSITE = 0x00000002;
constexpr DWORD MB_USEGLYPHCHARS = 0x00000004;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

constexpr DWORD WC_COMPOSITECHECK = 0x00000200;
constexpr DWORD WC_DISCARDNS = 0x00000010;
constexpr DWORD WC_SEPCHARS = 0x00000020;
constexpr DWORD WC_DEFAULTCHAR = 0x00000040;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

// Converts cbMultiByte bytes (-1: up to and including the terminator) to UTF-16.
// cchWideChar 0 asks for the size needed. Result: characters written (or needed);
// 0 on failure with GetLastError() = ERROR_INVALID_PARAMETER (unknown code page, bad
// arguments), ERROR_INSUFFICIENT_BUFFER or ERROR_NO_UNICODE_TRANSLATION.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

// Converts cchWideChar characters (-1: up to and including the terminator) to bytes.
// cbMultiByte 0 asks for the size needed. lpDefaultChar (one byte, or null for "?")
// replaces characters the code page lacks; lpUsedDefaultChar, when not null, tells
// whether that happened. For CP_UTF8 both must be null. A lone surrogate has no bytes
// in any code page and becomes the default character (U+FFFD in UTF-8).
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

// The default 8-bit code page that CP_ACP stands for.
UINT GetACP();
