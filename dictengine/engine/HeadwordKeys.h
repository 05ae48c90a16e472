#pragma once
// The sort keys (dictengine/language/SortKeys.h) of one side's main-dictionary headwords,
// computed once when the engine installs the side's compare on an opened data set, so
// that a search compares the typed text's key with the headwords' keys byte by byte
// instead of running the language's compare on every probe. With them the keys of the 256
// one-character texts, by which the similar-word search tells letters that the compare
// counts equal.
//
// With them, for each headword, whether its key also orders its normalised text: the
// headword is shorter than the normaliser's limit for the key (NormalisedKeyLimit) and
// than TextChars, and each of its bytes is a distinct byte of the side's code page
// (BytewiseCodePage), so that its normalised text converts to UTF-16 and back to the same
// bytes. The search's walk over normalised texts then compares keys as well.
//
// Empty, and not usable, when the side's compare has no keys or a headword's key does not
// fit; a key answers only for the compare it was built with. Memory: the keys' bytes (about
// a headword's length), 4 bytes of offset, the key's first 8 bytes and one bit per
// headword. Built and cleared on the engine's user-interface thread; only read otherwise.

#include "dictengine/dataset/DictDataSet.h"
#include "dictengine/language/BytewiseCodePage.h"
#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/language/SortKeys.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

class HeadwordKeys {
public:
    // Keys of every headword of the set's list of side under compare; the normalised
    // texts' bits for normalise and the table of the side's code page.
    void Build(CDictDataSet& set, int side, CompareFunction compare, NormaliseFunction normalise,
               const BytewiseCodePage& bytes);
    void Clear();

    bool Usable(CompareFunction compare) const { return function != nullptr && compare == builtFor; }
    // Whether the bits answer for the normaliser and the code page.
    bool NormalisedUsable(CompareFunction compare, NormaliseFunction normalise, CodePageId codePage) const
    {
        return Usable(compare) && normalisedLimit > 0 && normalise == normalisedFor && codePage == codePageFor;
    }
    // Whether headword index's key orders its normalised text (see above); only when
    // NormalisedUsable.
    bool OrdersNormalised(LONG index) const
    {
        const size_t i = static_cast<size_t>(index);
        return index >= 0 && i < normalisedCount && ((normalisedWords[i >> 6] >> (i & 63)) & 1) != 0;
    }
    SortKeyFunction Function() const { return function; }
    // The key of headword index and its length; null when it has none.
    const BYTE* Key(LONG index, int& length) const
    {
        if (index < 0 || static_cast<size_t>(index) + 1 >= offsets.size())
            return nullptr;
        const DWORD at = offsets[static_cast<size_t>(index)];
        length = static_cast<int>(offsets[static_cast<size_t>(index) + 1] - at);
        return keys.get() + at;
    }
    // The keys' arrays as plain pointers, for a loop of many compares.
    struct View {
        const unsigned long long* heads;
        size_t count;
        const DWORD* offsets;
        const BYTE* keys;

        // -1, 0 or 1 as the key (with its head) sorts before, with or after headword
        // index's key; 2 when the headword has no key.
        LONG CompareWith(const BYTE* key, int length, unsigned long long head, DWORD index) const
        {
            if (index >= count)
                return 2;
            const unsigned long long other = heads[index];
            if (head != other)
                return head < other ? -1 : 1;
            const DWORD at = offsets[index];
            const int otherLength = static_cast<int>(offsets[index + 1] - at);
            if (length <= 8 && otherLength <= 8)
                return 0;
            return CompareSortKeys(key, length, keys + at, otherLength);
        }
    };
    View Viewed() const { return View{heads.data(), heads.size(), offsets.data(), keys.get()}; }
    // View::CompareWith; 2 also for a negative index.
    LONG CompareWith(const BYTE* key, int length, unsigned long long head, LONG index) const
    {
        return index < 0 ? 2 : Viewed().CompareWith(key, length, head, static_cast<DWORD>(index));
    }
    // True when the compare counts the one-character texts {a} and {b} equal; only when
    // CharKeysUsable.
    bool SameChar(BYTE a, BYTE b) const { return charKeys[a] == charKeys[b]; }
    bool CharKeysUsable() const { return charKeysUsable; }
    size_t Bytes() const
    {
        return keyCapacity + 4 * offsets.capacity() + 8 * heads.capacity() + 8 * normalisedWords.capacity();
    }

private:
    // Makes the keys' block capacity bytes, of which the first used are kept; false, with
    // the block as it was, when memory is short.
    bool Reserve(size_t capacity, size_t used);

    CompareFunction builtFor = nullptr;
    SortKeyFunction function = nullptr;
    // The keys back to back, in a block that grows and shrinks in place where the
    // allocator can, so that building them copies none.
    struct FreeBlock {
        void operator()(BYTE* block) const { std::free(block); }
    };
    std::unique_ptr<BYTE[], FreeBlock> keys;
    size_t keyCapacity = 0;
    std::vector<DWORD> offsets;   // one more than the keys: the end of the last
    std::vector<unsigned long long> heads;   // SortKeyHead of each key, compared first
    NormaliseFunction normalisedFor = nullptr;
    CodePageId codePageFor = 0;
    size_t normalisedLimit = 0;
    // One bit per headword (bit i % 64 of word i / 64) for the first normalisedCount.
    std::vector<unsigned long long> normalisedWords;
    size_t normalisedCount = 0;
    // A one-character text's key of at most 3 bytes, with its length in the top byte.
    std::array<DWORD, 256> charKeys{};
    bool charKeysUsable = false;
};
