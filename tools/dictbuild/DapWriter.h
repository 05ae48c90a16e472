#pragma once
// Writes a headword list ("DAP " container): sorted 8-bit texts, front-coded against the
// previous entry, their symbols Huffman-coded, optionally with a table of fragments that
// entries refer to by number.

#include "platform/kernel/BaseTypes.h"
#include "tools/dictbuild/ContainerWriter.h"

#include <string>
#include <vector>

struct DapOptions {
    WORD blockSize = 0;                      // 0 chooses
    DWORD wideThreshold = NormalFormLimit;   // file size from which wide addresses are used
    // Byte strings (2 to 127 bytes) that entries refer to instead of spelling them out;
    // at most 256. Without any, the list has no fragment table.
    std::vector<std::string> fragments;
};

// The list file for texts in the order given (the caller sorts them). Every text is at
// most 255 bytes and holds neither byte 0 nor byte 1; throws DictBuildError otherwise.
std::vector<BYTE> BuildHeadwordList(const std::vector<std::string>& texts, const DapOptions& options = {});
