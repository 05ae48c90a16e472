#pragma once
// The one place where the engine opens its read-only data files by their 8-bit paths:
// handheld paths in the platform's default code page, mapped into the device's file system.

#include <cstdio>

// Opens the file for binary reading; null when it cannot be opened.
std::FILE* OpenDataFile(const char* path);
