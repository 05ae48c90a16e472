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
    // Decodes the list's entries in order. An entry that cannot be decoded ends the
    // table: it then holds the entries before it, and the others stay with the list.
    void Fill(DapReader& list);
    void Clear();

    LONG Count() const { return static_cast<LONG>(offsets.size()); }
    // The text of entry index, or null outside 0 ... Count() - 1.
    const char* Text(LONG index) const
    {
        return index >= 0 && index < Count() ? texts.data() + offsets[static_cast<size_t>(index)] : nullptr;
    }
    // The length of entry index's text, which must be one of the table's.
    size_t Length(LONG index) const
    {
        const size_t i = static_cast<size_t>(index);
        const size_t end = i + 1 < offsets.size() ? offsets[i + 1] : texts.size();
        return end - offsets[i] - 1;
    }
    // Bytes held.
    size_t Bytes() const { return texts.capacity() + 4 * offsets.capacity(); }

private:
    std::vector<char> texts;
    std::vector<DWORD> offsets;
};
