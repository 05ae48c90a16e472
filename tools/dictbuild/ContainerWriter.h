#pragma once
// The part of the two container formats that headword lists and link records share: the
// signature and header, the block table with its bit addresses in the normal or the wide
// form, the code tables behind it and the entries as one bit stream in index order.

#include "tools/dictbuild/BitWriter.h"
#include "tools/dictbuild/HuffmanCode.h"

#include <functional>
#include <vector>

// The normal address form covers files up to 2 MiB.
constexpr DWORD NormalFormLimit = 2 * 1024 * 1024;

// One field of an entry: a symbol of one of the format's trees, or raw bits.
struct Token {
    static constexpr BYTE Raw = 0xFF;
    BYTE tree;   // index into the format's codes, or Raw
    BYTE bits;   // width of a raw field
    DWORD value;
};

// The entries of a container as fields, entry by entry.
struct EncodedEntries {
    std::vector<Token> tokens;
    std::vector<std::size_t> starts;  // first token of each entry

    void BeginEntry() { starts.push_back(tokens.size()); }
    void Symbol(BYTE tree, WORD value) { tokens.push_back({tree, 0, value}); }
    void Raw(DWORD value, BYTE bits) { tokens.push_back({Token::Raw, bits, value}); }
    DWORD Count() const { return static_cast<DWORD>(starts.size()); }
};

struct ContainerLayout {
    const char* signature = nullptr;
    BYTE flags = 0;                 // format flags other than the wide-address bit
    WORD blockSize = 0;             // 2-256, a power of two
    DWORD wideThreshold = NormalFormLimit;
    // Writes the format's code tables behind the block table.
    std::function<void(BitWriter&)> writeTables;
    const std::vector<HuffmanCode>* codes = nullptr;
    const EncodedEntries* entries = nullptr;
};

// The block size to use: requested when it is a power of two from 2 to 256 (0 chooses
// 64, or larger when the list needs it to stay within 32,767 blocks). Throws when the
// request is not a block size or no block size can hold count entries.
WORD ChooseBlockSize(DWORD count, WORD requested);

// Counts the entries' symbols into the codes of their trees.
void CountSymbols(const EncodedEntries& entries, std::vector<HuffmanCode>& codes);

// The whole container file. It takes the wide address form when the file would pass
// min(wideThreshold, 2 MiB) in the normal form.
std::vector<BYTE> WriteContainer(const ContainerLayout& layout);
