#include "relsw/RelatedExchange.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/NamedObjects.h"
#include "platform/kernel/WideString.h"
#include "platform/kernel/ByteOrder.h"
#include "relsw/MappedViewSize.h"
#include "relsw/RelatedBlock.h"
#include "relsw/RelatedBlockReader.h"
#include "relsw/RelatedWordRecord.h"
#include "relsw/ViewCopy.h"

#include <atomic>
#include <cstring>
#include <string>

namespace {

// "%s_RELATED_MEMORY" in a buffer of 256 characters; false when the name does not fit.
bool BlockName(LPCWSTR name, std::u16string& out)
{
    out = std::u16string(name) + u"_RELATED_MEMORY";
    return out.size() < kBlockNameCapacity;
}

} // namespace

RelatedExchange::~RelatedExchange()
{
    Close();
}

void RelatedExchange::Close()
{
    if (state_.view != nullptr)
        UnmapViewOfFile(state_.view);
    if (state_.mapping != nullptr)
        CloseHandle(state_.mapping);
    state_ = State{};
}

DWORD RelatedExchange::Init(LPCWSTR header, LPCWSTR name, DWORD sizeInCharacters)
{
    if (sizeInCharacters == 0 || header == nullptr || name == nullptr)
        return RELATED_BAD_ARGUMENT;
    if (IsReader())
        return RELATED_WRONG_MODE;
    if (IsWriter()) {
        // A further hand-over: the same block and header, the records start again.
        state_.position = state_.firstRecord;
        SetWriterUsed(state_.position);
        return RELATED_OK;
    }

    Close();
    std::u16string blockName;
    const ULONGLONG capacity = 2ull * sizeInCharacters;
    const ULONGLONG headerLength = 2ull * (WideLength(header) + 1);
    if (!BlockName(name, blockName) || capacity > 0xFFFFFFFFull || kBlockHeaderOffset + headerLength > capacity)
        return RELATED_BAD_ARGUMENT;

    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(capacity), blockName.c_str());
    if (mapping == nullptr)
        return RELATED_NOT_OPEN;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another writer holds the name: its block is left alone.
        CloseHandle(mapping);
        return RELATED_WRONG_MODE;
    }
    auto* view = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (view == nullptr) {
        CloseHandle(mapping);
        return RELATED_NOT_OPEN;
    }

    state_.mapping = mapping;
    state_.view = view;
    state_.viewSize = static_cast<SIZE_T>(capacity);
    WriteLe32(view + kBlockHeaderLengthOffset, static_cast<DWORD>(headerLength));
    const size_t characters = static_cast<size_t>(headerLength / 2);
    for (size_t i = 0; i < characters; ++i)
        WriteLe16(view + kBlockHeaderOffset + 2 * i, header[i]); // the last is the zero
    state_.firstRecord = static_cast<DWORD>(kBlockHeaderOffset + headerLength);
    state_.position = state_.firstRecord;
    SetWriterUsed(state_.position);
    state_.flags = kWriter;
    return RELATED_OK;
}

DWORD RelatedExchange::Open(LPCWSTR name)
{
    if (name == nullptr)
        return RELATED_BAD_ARGUMENT;
    if (IsWriter())
        return RELATED_WRONG_MODE;
    if (IsReader()) {
        state_.position = 0;
        return RELATED_OK;
    }

    Close();
    std::u16string blockName;
    if (!BlockName(name, blockName))
        return RELATED_BAD_ARGUMENT;
    // Only an existing block is opened: without a writer holding the name there is nothing to read.
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, blockName.c_str());
    if (mapping == nullptr)
        return RELATED_NOT_OPEN;
    auto* view = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    const SIZE_T viewSize = view != nullptr ? MappedViewSize(view) : 0;
    if (view == nullptr || viewSize == 0) {
        if (view != nullptr)
            UnmapViewOfFile(view);
        CloseHandle(mapping);
        return RELATED_NOT_OPEN;
    }
    state_.mapping = mapping;
    state_.view = view;
    state_.viewSize = viewSize;
    state_.position = 0;
    state_.flags = kReader;
    return RELATED_OK;
}

std::vector<BYTE> RelatedExchange::ReaderCopy() const
{
    BYTE head[kBlockHeaderOffset];
    if (state_.viewSize < kBlockHeaderOffset || CopyFromView(state_.view, kBlockHeaderOffset, head) < kBlockHeaderOffset)
        return {};
    const DWORD used = ReadLe32(head + kBlockUsedOffset);
    // Pairs with the writer's fence: the records below the count are copied after it.
    std::atomic_thread_fence(std::memory_order_acquire);
    const size_t wanted = used < kBlockHeaderOffset ? kBlockHeaderOffset : (used < state_.viewSize ? used : state_.viewSize);
    std::vector<BYTE> copy(wanted);
    copy.resize(CopyFromView(state_.view, wanted, copy.data()));
    // The copy stands for the block as it was when the count was read; a later count in
    // the copied bytes may speak of records the copy does not hold.
    if (copy.size() >= kBlockHeaderOffset)
        WriteLe32(copy.data() + kBlockUsedOffset, used);
    return copy;
}

void RelatedExchange::SetWriterUsed(DWORD used)
{
    WriteLe32(state_.view + kBlockUsedOffset, used);
}

DWORD RelatedExchange::WriteRecord(const BYTE* data, DWORD length, DWORD tag)
{
    const ULONGLONG end = static_cast<ULONGLONG>(state_.position) + kRecordHeadSize + length;
    if (end > state_.viewSize)
        return RELATED_NOT_OPEN;
    BYTE* record = state_.view + state_.position;
    WriteLe32(record, tag);
    WriteLe32(record + 4, length);
    std::memcpy(record + kRecordHeadSize, data, length);
    // The used count last, so that a reader never sees a record before its bytes; the
    // fence keeps the compiler and the processor from moving the count's store earlier.
    state_.position = static_cast<DWORD>(end);
    std::atomic_thread_fence(std::memory_order_release);
    SetWriterUsed(state_.position);
    return RELATED_OK;
}

DWORD RelatedExchange::AddData(LPCVOID data, DWORD length, DWORD tag)
{
    if (!IsWriter())
        return RELATED_NOT_OPEN;
    if (data == nullptr || length == 0)
        return RELATED_BAD_ARGUMENT;
    return WriteRecord(static_cast<const BYTE*>(data), length, tag);
}

DWORD RelatedExchange::AddWord(const RelatedWord* word, DWORD tag)
{
    if (!IsWriter())
        return RELATED_NOT_OPEN;
    if (word == nullptr)
        return RELATED_BAD_ARGUMENT;
    const std::vector<BYTE> data = BuildWordRecord(*word);
    if (data.size() > state_.viewSize)
        return RELATED_NOT_OPEN;
    return WriteRecord(data.data(), static_cast<DWORD>(data.size()), tag);
}

DWORD RelatedExchange::GetData(DWORD* tag, LPVOID buffer, DWORD* length)
{
    if (!IsReader())
        return RELATED_NOT_OPEN;
    const std::vector<BYTE> block = ReaderCopy();
    return RelatedBlockReader(block.data(), block.size()).ReadRecord(state_.position, tag, buffer, length);
}

DWORD RelatedExchange::GetWord(RelatedWord* word, DWORD* tag)
{
    if (!IsReader())
        return RELATED_NOT_OPEN;
    if (word == nullptr || tag == nullptr)
        return RELATED_BAD_ARGUMENT;
    std::vector<BYTE> data;
    const std::vector<BYTE> block = ReaderCopy();
    const DWORD status = RelatedBlockReader(block.data(), block.size()).ReadWholeRecord(state_.position, *tag, data);
    if (status != RELATED_OK)
        return status;
    return ParseWordRecord(data.data(), data.size(), *word);
}

DWORD RelatedExchange::Flush()
{
    if (state_.view == nullptr)
        return RELATED_NOT_OPEN;
    if (IsWriter()) {
        state_.position = state_.firstRecord;
        SetWriterUsed(state_.position);
    } else {
        state_.position = 0;
    }
    return RELATED_OK;
}

DWORD RelatedExchange::DataInMemory() const
{
    if (state_.view == nullptr)
        return 0;
    if (IsWriter())
        return state_.position;
    const std::vector<BYTE> block = ReaderCopy();
    return RelatedBlockReader(block.data(), block.size()).Used();
}

void RelatedExchange::ReportEnd()
{
    const std::vector<BYTE> copy = ReaderCopy();
    const RelatedBlockReader block(copy.data(), copy.size());
    std::u16string title;
    if (block.HeaderTitle(title))
        endReport_.PostDone(title, block.Used());
    // Done once per block, whether or not a window took the message.
    state_.flags |= kEndReported;
}

DWORD RelatedExchange::SetEnd()
{
    if (!IsReader())
        return RELATED_NOT_OPEN;
    if ((state_.flags & kEndReported) == 0)
        ReportEnd();
    return RELATED_OK;
}

DWORD RelatedExchange::End()
{
    if (!IsWriter() && !IsReader())
        return RELATED_NOT_OPEN;
    if (IsReader() && (state_.flags & kEndReported) == 0)
        ReportEnd();
    Close();
    return RELATED_OK;
}
