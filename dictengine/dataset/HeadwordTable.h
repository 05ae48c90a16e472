#pragma once
// The decoded texts of one headword list, held once per opened list so that reading a
// headword is a memory access instead of a decode of the compressed list and a file
// read: every entry's text back to back with its NUL, and the offset of each.
//
// Memory: the texts' bytes, one NUL and 4 bytes of offset per entry. Filled once, then
// only read: any number of threads may read a filled table.

#include "dictengine/dataset/DapReader.h"
#include "platform/kernel/BaseTypes.h"

#include <vector>

class HeadwordTable {
public:
    HeadwordTable() = default;
    ~HeadwordTable() { Clear(); }
    HeadwordTable(const HeadwordTable&) = delete;
    HeadwordTable& operator=(const HeadwordTable&) = delete;

    // Decodes the list's entries in order (DapReader::DecodeAll, one pass over the list's
    // bits straight into the table's block of texts). An entry that cannot be decoded ends the
    // table: it then holds the entries before it, and the others stay with the list.
    void Fill(DapReader& list);
    void Clear();

    LONG Count() const { return static_cast<LONG>(offsets.size()); }
    // The text of entry index, or null outside 0 ... Count() - 1.
    const char* Text(LONG index) const
    {
        return index >= 0 && index < Count() ? texts + offsets[static_cast<size_t>(index)] : nullptr;
    }
    // The length of entry index's text, which must be one of the table's.
    size_t Length(LONG index) const
    {
        const size_t i = static_cast<size_t>(index);
        const size_t end = i + 1 < offsets.size() ? offsets[i + 1] : textBytes;
        return end - offsets[i] - 1;
    }
    // Every text from the first, back to back, each followed by its NUL: the next text
    // starts one byte after the end of the one before.
    const char* Texts() const { return texts; }
    // The bytes of the texts with their NULs.
    size_t TextBytes() const { return textBytes; }
    // Bytes held.
    size_t Bytes() const { return textCapacity + 4 * offsets.capacity(); }

private:
    class Appender;
    // Room for at least bytes more text bytes; false when memory is short.
    bool Reserve(size_t bytes);

    // The texts live in a block of their own that grows and shrinks in place where the
    // allocator can (a large block is remapped, not copied), with its used bytes.
    char* texts = nullptr;
    size_t textBytes = 0;
    size_t textCapacity = 0;
    std::vector<DWORD> offsets;
};
