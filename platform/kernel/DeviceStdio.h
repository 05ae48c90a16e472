#pragma once
// C stdio on handheld paths. The engine names its files with 8-bit paths in the
// platform's default code page (1252) and reads them with the C library's stream
// functions; these open such a path in the device's file system and hand back an
// ordinary FILE stream (fread, fseek, ftell, fclose as usual). The open file counts as
// in use on the device (Files.h) until it is closed.

#include "platform/kernel/BaseTypes.h"

#include <cstdio>
#include <string>

// mode as for fopen ("rb", "wb", "r+b", "ab" ...). Null with errno set (and the last
// error) when the path is refused, missing, a folder, or in sole use elsewhere.
std::FILE* DeviceFopen(const char* path, const char* mode);
// The same with a UTF-16 path and mode.
std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode);

// Code page 1252 to UTF-16 (the default code page of the device's 8-bit paths).
std::u16string DefaultCodePageToUtf16(const char* text);
