#include "dictengine/dataset/HeadwordTable.h"

#include <cstring>

void HeadwordTable::Fill(DapReader& list)
{
    Clear();
    const LONG n = static_cast<LONG>(list.EntryCount());
    offsets.reserve(static_cast<size_t>(n));
    // The average text is short: a first guess that one regrowth at most corrects.
    texts.reserve(static_cast<size_t>(n) * 12);
    for (LONG i = 0; i < n; ++i) {
        if (list.GetEntry(i, nullptr) != 0)
            break;
        const char* text = list.EntryText();
        const size_t length = std::strlen(text);
        offsets.push_back(static_cast<DWORD>(texts.size()));
        texts.insert(texts.end(), text, text + length + 1);
    }
    texts.shrink_to_fit();
    offsets.shrink_to_fit();
}

void HeadwordTable::Clear()
{
    texts.clear();
    texts.shrink_to_fit();
    offsets.clear();
    offsets.shrink_to_fit();
}
