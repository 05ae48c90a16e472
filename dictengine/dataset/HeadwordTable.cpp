#include "dictengine/dataset/HeadwordTable.h"

#include <cstdlib>
#include <cstring>

bool HeadwordTable::Reserve(size_t bytes)
{
    if (textBytes + bytes <= textCapacity)
        return true;
    size_t capacity = textCapacity > 0 ? 2 * textCapacity : 4096;
    while (capacity < textBytes + bytes)
        capacity *= 2;
    char* grown = static_cast<char*>(std::realloc(texts, capacity));
    if (grown == nullptr)
        return false;
    texts = grown;
    textCapacity = capacity;
    return true;
}

// Appends each entry of the list to the table.
class HeadwordTable::Appender : public DapEntrySink {
public:
    explicit Appender(HeadwordTable& table) : table_(table) {}
    bool Put(const char* text, size_t length) override
    {
        if (table_.textBytes + length + 1 > table_.textCapacity && !table_.Reserve(length + 1))
            return false;
        table_.offsets.push_back(static_cast<DWORD>(table_.textBytes));
        std::memcpy(table_.texts + table_.textBytes, text, length + 1);   // with its NUL
        table_.textBytes += length + 1;
        return true;
    }

private:
    HeadwordTable& table_;
};

void HeadwordTable::Fill(DapReader& list)
{
    Clear();
    const LONG n = static_cast<LONG>(list.EntryCount());
    offsets.reserve(static_cast<size_t>(n));
    // The average text is short: a first guess that one regrowth at most corrects.
    if (!Reserve(static_cast<size_t>(n) * 12))
        return;
    Appender appender(*this);
    list.DecodeAll(appender);
    // The unused room goes back; a shrink that fails keeps it.
    if (textBytes > 0 && textBytes < textCapacity) {
        if (char* fitted = static_cast<char*>(std::realloc(texts, textBytes))) {
            texts = fitted;
            textCapacity = textBytes;
        }
    }
    offsets.shrink_to_fit();
}

void HeadwordTable::Clear()
{
    std::free(texts);
    texts = nullptr;
    textBytes = 0;
    textCapacity = 0;
    offsets.clear();
    offsets.shrink_to_fit();
}
