#pragma once
// The sort keys (dictengine/language/SortKeys.h) of one side's main-dictionary headwords,
// computed once when the engine installs the side's compare on an opened data set, so
// that a search compares the typed text's key with the headwords' keys byte by byte
// instead of running the language's compare on every probe. With them the keys of the 256
// one-character texts, by which the similar-word search tells letters that the compare
// counts equal.
//
// Empty, and not usable, when the side's compare has no keys or a headword's key does not
// fit; a key answers only for the compare it was built with. Memory: the keys' bytes (about
// a headword's length), 4 bytes of offset and the key's first 8 bytes per headword. Built and cleared on the
// engine's user-interface thread; only read otherwise.

#include "dictengine/dataset/DictDataSet.h"
#include "dictengine/language/SortKeys.h"

#include <array>
#include <vector>

class HeadwordKeys {
public:
    // Keys of every headword of the set's list of side under compare.
    void Build(CDictDataSet& set, int side, CompareFunction compare);
    void Clear();

    bool Usable(CompareFunction compare) const { return function != nullptr && compare == builtFor; }
    SortKeyFunction Function() const { return function; }
    // The key of headword index and its length; null when it has none.
    const BYTE* Key(LONG index, int& length) const
    {
        if (index < 0 || static_cast<size_t>(index) + 1 >= offsets.size())
            return nullptr;
        const DWORD at = offsets[static_cast<size_t>(index)];
        length = static_cast<int>(offsets[static_cast<size_t>(index) + 1] - at);
        return keys.data() + at;
    }
    // -1, 0 or 1 as the key (with its head) sorts before, with or after headword index's
    // key; 2 when the headword has no key.
    LONG CompareWith(const BYTE* key, int length, unsigned long long head, LONG index) const
    {
        if (index < 0 || static_cast<size_t>(index) >= heads.size())
            return 2;
        const unsigned long long other = heads[static_cast<size_t>(index)];
        if (head != other)
            return head < other ? -1 : 1;
        int otherLength = 0;
        const BYTE* otherKey = Key(index, otherLength);
        if (length <= 8 && otherLength <= 8)
            return 0;
        return CompareSortKeys(key, length, otherKey, otherLength);
    }
    // True when the compare counts the one-character texts {a} and {b} equal; only when
    // CharKeysUsable.
    bool SameChar(BYTE a, BYTE b) const { return charKeys[a] == charKeys[b]; }
    bool CharKeysUsable() const { return charKeysUsable; }
    size_t Bytes() const { return keys.capacity() + 4 * offsets.capacity() + 8 * heads.capacity(); }

private:
    CompareFunction builtFor = nullptr;
    SortKeyFunction function = nullptr;
    std::vector<BYTE> keys;
    std::vector<DWORD> offsets;   // one more than the keys: the end of the last
    std::vector<unsigned long long> heads;   // SortKeyHead of each key, compared first
    // A one-character text's key of at most 3 bytes, with its length in the top byte.
    std::array<DWORD, 256> charKeys{};
    bool charKeysUsable = false;
};
