#pragma once
// Files that resources are made of.

#include "platform/kernel/BaseTypes.h"
#include "tools/qx-rc/ScriptError.h"

#include <string>
#include <vector>

std::vector<BYTE> ReadWholeFile(const std::string& path, const SourcePosition& at);

// A bitmap file as the bitmap resource holds it: the 40-byte information header, the
// colour table and the rows, without the file header. Only files whose rows are
// uncompressed and whose header is 40 bytes are taken.
std::vector<BYTE> ReadBitmapFile(const std::string& path, const SourcePosition& at);
