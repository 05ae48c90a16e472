#pragma once
// The one place where the engine opens its read-only data files by their 8-bit paths.

#include <cstdio>

// Opens the file for binary reading; null when it cannot be opened.
std::FILE* OpenDataFile(const char* path);
