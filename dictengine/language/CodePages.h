#pragma once
// The code page of each dictionary language and the two converters through which every
// text passes between the data sets' 8-bit strings and UTF-16.

#include "dictengine/language/LanguageId.h"

#include <array>

// The code page of every LanguageId (0 for the languages without an entry).
extern const std::array<CodePageId, 256> LanguageCodePages;

// UTF-16 -> 8-bit. length -1 converts up to the terminator. Flags, default character and
// its flag go to the platform's converter only. The output is terminated. Result: the
// number of bytes written (0 for the double-byte code pages).
int WideToCodePage(CodePageId codePage, DWORD flags, const WCHAR* text, int length, char* out, int outSize,
                   const char* defaultChar, BOOL* usedDefaultChar);

// 8-bit -> UTF-16. The output is terminated (code page 1255 leaves that to the caller).
// Result: what the converter of the code page reports: characters written for most,
// 0 for the double-byte code pages and 1253, 1 or 0 for the phonetic encoding.
int CodePageToWide(CodePageId codePage, DWORD flags, const char* text, int length, WCHAR* out, int outSize);

// The character of one byte of the code page, 0 when it has none.
WCHAR CharOfSingleByte(CodePageId codePage, BYTE b);
// The byte of a character that the code page holds in one byte, -1 when it has none.
int SingleByteOf(CodePageId codePage, WCHAR ch);

// The table converters. Decoders take a length (-1: up to the terminator) and write at
// most outSize - 1 characters and the terminator; encoders write at most outSize - 1
// bytes and the terminator and return the number of bytes. Unmappable characters become
// "?" (0x7F / U+007F in Shift-JIS).
int GreekToWide(const char* text, int length, WCHAR* out, int outSize);
int AzeriToWide(const char* text, int length, WCHAR* out, int outSize);
int ThaiToWide(const char* text, int length, WCHAR* out, int outSize);
int VietnameseToWide(const char* text, int length, WCHAR* out, int outSize);
int ArmenianToWide(const char* text, int length, WCHAR* out, int outSize);
int WideToGreek(const WCHAR* text, int length, char* out, int outSize);
int WideToAzeri(const WCHAR* text, int length, char* out, int outSize);
int WideToThai(const WCHAR* text, int length, char* out, int outSize);
int WideToVietnamese(const WCHAR* text, int length, char* out, int outSize);
int WideToArmenian(const WCHAR* text, int length, char* out, int outSize);

int Big5ToWide(const char* text, int length, WCHAR* out, int outSize);
int GbToWide(const char* text, int length, WCHAR* out, int outSize);
int KoreanToWide(const char* text, int length, WCHAR* out, int outSize);
int ShiftJisToWide(const char* text, int length, WCHAR* out, int outSize);
int WideToBig5(const WCHAR* text, int length, char* out, int outSize);
int WideToGb(const WCHAR* text, int length, char* out, int outSize);
int WideToKorean(const WCHAR* text, int length, char* out, int outSize);
int WideToShiftJis(const WCHAR* text, int length, char* out, int outSize);

// The number of records of the Shift-JIS encoding table (the round-trip characters of
// code page 932 from U+0080 up).
size_t ShiftJisEncodingSize();
