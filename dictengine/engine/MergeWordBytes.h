#pragma once
// The side bytes (as the engine's ToSideBytes converts them) and sort keys of the words of
// one user dictionary on one side, converted once when a merge of that dictionary starts,
// so that the merge's many compares against entries ending in one of its words compare
// bytes or keys instead of converting the word every time. Only the merge that built it
// reads it; it is cleared when that merge ends. Built and read on the engine's
// user-interface thread.

#include "dictengine/language/SortKeys.h"

#include <string>
#include <vector>

class MergeWordBytes {
public:
    // Takes each word's bytes and, with a key function, its key (a word whose key does not
    // fit has none and is compared by its bytes).
    void Start(DWORD source, std::vector<std::string> words, SortKeyFunction keyFunction);
    void Clear();

    // The bytes of word index of source, or null when this merge holds none for it.
    const std::string* Bytes(DWORD source, LONG index) const
    {
        if (source != forSource || source == 0 || index < 0 || static_cast<size_t>(index) >= bytes.size())
            return nullptr;
        return &bytes[static_cast<size_t>(index)];
    }
    // -1, 0 or 1 as the key sorts before, with or after the word's key; 2 when the word has
    // no key here.
    LONG CompareWith(const BYTE* key, int length, unsigned long long head, DWORD source, LONG index) const
    {
        if (source != forSource || source == 0 || index < 0 || static_cast<size_t>(index) >= heads.size())
            return 2;
        const size_t i = static_cast<size_t>(index);
        if (!hasKey[i])
            return 2;
        const int otherLength = static_cast<int>(keyOffsets[i + 1] - keyOffsets[i]);
        if (head != heads[i])
            return head < heads[i] ? -1 : 1;
        if (length <= 8 && otherLength <= 8)
            return 0;
        return CompareSortKeys(key, length, keys.data() + keyOffsets[i], otherLength);
    }

private:
    DWORD forSource = 0;
    std::vector<std::string> bytes;
    std::vector<BYTE> keys;
    std::vector<DWORD> keyOffsets;   // one more than the words
    std::vector<unsigned long long> heads;
    std::vector<bool> hasKey;
};
