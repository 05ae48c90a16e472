#pragma once
// Reading an exchange block that another process wrote and may still be changing. Every
// call reads the fields it needs once and checks each length and offset against the
// block's used count and the bytes actually mapped before it reads anything by them.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

class RelatedBlockReader {
public:
    RelatedBlockReader(const BYTE* block, size_t size) : block_(block), size_(size) {}

    // The used count as the block states it; 0 when the block cannot hold one.
    DWORD Used() const;

    // The record at position (0: before the header, which is passed first). With a null
    // buffer only the record's tag and length are stored and the position stays; otherwise
    // at most *length bytes are copied, *length becomes the record's length when that is
    // not larger, and the position moves past the whole record. RELATED_OK,
    // RELATED_END_OF_DATA, RELATED_BAD_ARGUMENT (null tag or length) or RELATED_MALFORMED.
    DWORD ReadRecord(DWORD& position, DWORD* tag, void* buffer, DWORD* length) const;

    // The next record's data as ReadRecord gives it after a length query.
    DWORD ReadWholeRecord(DWORD& position, DWORD& tag, std::vector<BYTE>& data) const;

    // The header text up to its zero; false when the head is malformed, the text has no
    // zero within the header, or it is empty (no window can be meant then).
    bool HeaderTitle(std::u16string& title) const;

private:
    // The used count when the head is sound (used and the header within the block).
    bool CheckedUsed(DWORD& used) const;
    // The offset of the first record; false when the header length is 0 or runs past used.
    bool FirstRecord(DWORD used, DWORD& first) const;

    const BYTE* block_;
    size_t size_;
};
