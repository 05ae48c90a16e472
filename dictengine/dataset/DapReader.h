#pragma once
// The headword-list reader: a "DAP " container of sorted, front-coded 8-bit texts (the
// headwords or transcriptions of one side). Entries are fetched by index or found by text
// with a binary search over the block heads and a scan of one block.

#include "dictengine/dataset/BitStream.h"
#include "dictengine/language/CompareFunction.h"
#include "platform/kernel/BaseTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

// The default order: bytes as signed values, a-z upper-cased.
LONG CompareUpper(const char* a, const char* b);

constexpr char DapSignature[5] = "DAP ";
// The prefix symbol of an entry that repeats the previous entry's text.
constexpr WORD DapSamePrefix = 223;
// The character symbol that refers to a fragment.
constexpr WORD DapFragmentSymbol = 1;
constexpr BYTE DapFlagWide = 0x01;
constexpr BYTE DapFlagFragments = 0x02;

// Receives the entries of DapReader::DecodeAll, in order.
class DapEntrySink {
public:
    virtual ~DapEntrySink() = default;
    // An entry's text up to its first NUL, with that length; false stops the decoding.
    virtual bool Put(const char* text, size_t length) = 0;
};

class DapReader {
public:
    DapReader() = default;
    ~DapReader() { Close(); }
    DapReader(const DapReader&) = delete;
    DapReader& operator=(const DapReader&) = delete;

    // 0 ok, 1 failed (file, signature, entry count 0, allocation or a malformed head).
    int Open(const char* path);
    // Replaces the compare function; null keeps the one in use.
    void SetCompare(CompareFunction function);
    // Decodes entry index into entryText and copies it to buffer (L + 1 bytes) when one is
    // given. 0 ok; 1 when index is outside 0 ... N - 1 or the entry cannot be decoded
    // (buffer then receives an empty text).
    int GetEntry(LONG index, char* buffer);
    // Index of the first entry at or after text, held in entryText and copied to buffer;
    // exact tells whether it equals text. -1 when text is null or decoding failed.
    LONG Find(const char* text, char* buffer);
    // Decodes the next entry of the stream; entryText, or null when it cannot be decoded.
    const char* NextEntry();
    // Decodes the entries from the first on, in order, as GetEntry(0), GetEntry(1), ... would,
    // and hands each to sink; stops at the first entry that cannot be decoded or that sink
    // refuses, and leaves the list as those calls would leave it (after an entry that cannot
    // be decoded it holds none, and the next GetEntry or Find repositions). The list's bits are read
    // into memory once and each symbol decoded by one table look-up (HuffmanTable). The
    // number of entries sink took.
    DWORD DecodeAll(DapEntrySink& sink);
    // The result of BitStream::Close.
    int Close();

    DWORD EntryCount() const { return entryCount; }
    BYTE MaxLength() const { return maxLength; }
    bool Exact() const { return exact != 0; }
    const char* EntryText() const { return entryText.get(); }
    LONG Current() const { return current; }

    HuffmanTree characterTree;
    HuffmanTree countTree;
    HuffmanTree fragmentTree;
    WORD fragmentCount = 0;
    std::vector<std::unique_ptr<BYTE[]>> fragments;  // each: m, the m bytes, a NUL
    HuffmanTree prefixTree;
    BYTE exact = 0;
    DWORD entryCount = 0;
    LONG current = -1;
    std::unique_ptr<DWORD[]> blockTable;
    WORD blockSize = 0;
    BYTE blockMask = 0;
    BYTE blockShift = 0;
    WORD blockCount = 0;
    BYTE maxLength = 0;
    std::unique_ptr<char[]> entryText;
    CompareFunction compare = CompareUpper;
    BitStream stream;

private:
    int ReadFragments();
    bool DecodeEntry();
    bool DecodeCharacters(unsigned count);
    bool DecodeEntries(DWORD count);
    bool DecodeFromBlock(DWORD block, DWORD count);
    DWORD BlockEntries(DWORD block) const;
    void Forget();
    void CopyOut(char* buffer) const;
    DWORD DecodeAllPlain(DapEntrySink& sink);
    // DecodeAll through the tables; false, with nothing handed, when they or the memory for
    // the list's bits cannot be had.
    bool DecodeAllFast(DapEntrySink& sink, DWORD& taken);

    BYTE entryLength = 0;
};
