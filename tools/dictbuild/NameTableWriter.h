#pragma once
// Writes a gender or part-of-speech name table: the number of names, an offset byte and an
// unused byte per name, then the NUL-terminated names, every one beginning below byte 128.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

std::vector<BYTE> BuildNameTable(const std::vector<std::string>& names);
