#include "relsw/RelatedBlockReader.h"

#include "platform/kernel/ByteOrder.h"
#include "relsw/RelatedBlock.h"
#include "relsw/RelatedSoftware.h"

#include <atomic>
#include <cstring>

DWORD RelatedBlockReader::Used() const
{
    return size_ >= kBlockUsedOffset + 4 ? ReadLe32(block_ + kBlockUsedOffset) : 0;
}

bool RelatedBlockReader::CheckedUsed(DWORD& used) const
{
    if (size_ < kBlockHeaderOffset)
        return false;
    used = ReadLe32(block_ + kBlockUsedOffset);
    // Pairs with the writer's fence: the records below the count are read after it.
    std::atomic_thread_fence(std::memory_order_acquire);
    return used <= size_;
}

bool RelatedBlockReader::FirstRecord(DWORD used, DWORD& first) const
{
    const DWORD headerLength = ReadLe32(block_ + kBlockHeaderLengthOffset);
    if (headerLength == 0)
        return false;
    const ULONGLONG end = static_cast<ULONGLONG>(kBlockHeaderOffset) + headerLength;
    if (end > used)
        return false;
    first = static_cast<DWORD>(end);
    return true;
}

DWORD RelatedBlockReader::ReadRecord(DWORD& position, DWORD* tag, void* buffer, DWORD* length) const
{
    DWORD used = 0;
    if (!CheckedUsed(used))
        return RELATED_MALFORMED;
    if (position == 0) {
        DWORD first = 0;
        if (!FirstRecord(used, first))
            return RELATED_MALFORMED;
        position = first;
    }
    if (position >= used)
        return RELATED_END_OF_DATA;
    if (tag == nullptr || length == nullptr)
        return RELATED_BAD_ARGUMENT;

    if (static_cast<ULONGLONG>(position) + kRecordHeadSize > used)
        return RELATED_MALFORMED;
    const DWORD recordTag = ReadLe32(block_ + position);
    const DWORD recordLength = ReadLe32(block_ + position + 4);
    const ULONGLONG end = static_cast<ULONGLONG>(position) + kRecordHeadSize + recordLength;
    if (end > used)
        return RELATED_MALFORMED;

    *tag = recordTag;
    if (buffer == nullptr) {
        *length = recordLength;
        return RELATED_OK;
    }
    const DWORD copied = recordLength <= *length ? recordLength : *length;
    if (copied != 0)
        std::memcpy(buffer, block_ + position + kRecordHeadSize, copied);
    if (recordLength <= *length)
        *length = recordLength;
    position = static_cast<DWORD>(end);
    return RELATED_OK;
}

DWORD RelatedBlockReader::ReadWholeRecord(DWORD& position, DWORD& tag, std::vector<BYTE>& data) const
{
    DWORD length = 0;
    DWORD status = ReadRecord(position, &tag, nullptr, &length);
    if (status != RELATED_OK)
        return status;
    // One byte more than the record, so that the buffer is never null (a length query).
    data.assign(static_cast<size_t>(length) + 1, 0);
    status = ReadRecord(position, &tag, data.data(), &length);
    if (status == RELATED_OK)
        data.resize(length);
    return status;
}

bool RelatedBlockReader::HeaderTitle(std::u16string& title) const
{
    DWORD used = 0;
    DWORD first = 0;
    if (!CheckedUsed(used) || used == 0 || !FirstRecord(used, first))
        return false;
    title.clear();
    for (DWORD offset = kBlockHeaderOffset; offset + 2 <= first; offset += 2) {
        const WCHAR c = ReadLe16(block_ + offset);
        if (c == 0)
            return !title.empty();
        title.push_back(c);
    }
    return false;
}
