#include "dictengine/engine/HeadwordKeys.h"

#include "dictengine/engine/DictEngineInternal.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int KeyBytes = 512;

} // namespace

void HeadwordKeys::Build(CDictDataSet& set, int side, CompareFunction compare, NormaliseFunction normalise,
                         const BytewiseCodePage& bytes)
{
    Clear();
    const SortKeyFunction f = SortKeyOf(compare);
    if (f == nullptr || !set.IsOpened())
        return;
    const LONG n = set.HeadwordCount(side);
    if (n < 0)
        return;
    // A headword shorter than this orders its normalised text by its key (the engine cuts
    // a text at TextBytes - 1 bytes and converts at most TextChars - 1 of them).
    const size_t limit = std::min<size_t>(NormalisedKeyLimit(f, normalise), TextChars);
    const size_t count = static_cast<size_t>(n);
    offsets.resize(count + 1);
    heads.resize(count);
    if (limit > 0)
        normalisedWords.assign((count + 63) / 64, 0);
    // The keys are written in place, with room for the longest one kept after the last;
    // a key is about as long as its text.
    const HeadwordTable& table = set.decoded[side - 1];
    if (!Reserve(table.TextBytes() + count * 2 + KeyBytes, 0))
        return;
    size_t used = 0;
    DWORD* offset = offsets.data();
    unsigned long long* head = heads.data();
    unsigned long long* normalised = normalisedWords.data();
    offset[0] = 0;
    // The decoded table's texts, one after the other; the list's own reads where the table
    // ends or the plain path is asked for.
    const LONG fromTable = set.plainHeadwords ? 0 : std::min(n, table.Count());
    const char* next = table.Texts();
    LONG i = 0;
    for (; i < n; ++i) {
        const char* text = nullptr;
        size_t textLength = 0;
        if (i < fromTable) {
            text = next;
            textLength = table.Length(i);
            next += textLength + 1;
        } else {
            text = set.GetHeadword(side, i);
            if (text == nullptr)
                break;   // this and the later headwords are compared without keys
            textLength = std::strlen(text);
        }
        if (keyCapacity - used < KeyBytes && !Reserve(2 * keyCapacity, used)) {
            Clear();
            return;
        }
        BYTE* key = keys.get() + used;
        const int length = f(text, key, KeyBytes);
        if (length < 0) {
            Clear();
            return;
        }
        head[i] = SortKeyHead(key, length);
        used += static_cast<size_t>(length);
        offset[i + 1] = static_cast<DWORD>(used);
        if (limit > 0 && textLength < limit && bytes.AllOf(text, textLength))
            normalised[static_cast<size_t>(i) >> 6] |= 1ULL << (i & 63);
    }
    const size_t built = static_cast<size_t>(i);
    Reserve(used, used);
    offsets.resize(built + 1);
    offsets.shrink_to_fit();
    heads.resize(built);
    heads.shrink_to_fit();
    normalisedCount = limit > 0 ? built : 0;
    normalisedWords.resize((normalisedCount + 63) / 64);
    normalisedWords.shrink_to_fit();
    if (limit > 0) {
        normalisedFor = normalise;
        codePageFor = bytes.CodePage();
        normalisedLimit = limit;
    }
    BYTE key[KeyBytes];
    charKeysUsable = true;
    for (int c = 0; c < 256; ++c) {
        const char text[2] = {static_cast<char>(c), 0};
        const int length = f(text, key, KeyBytes);
        if (length < 0 || length > 3) {
            charKeysUsable = false;
            break;
        }
        DWORD packed = static_cast<DWORD>(length) << 24;
        for (int k = 0; k < length; ++k)
            packed |= static_cast<DWORD>(key[k]) << (8 * k);
        charKeys[static_cast<size_t>(c)] = packed;
    }
    builtFor = compare;
    function = f;
}

bool HeadwordKeys::Reserve(size_t capacity, size_t used)
{
    if (capacity < used)
        return false;
    // A block of 0 bytes is kept as one, so that an empty set of keys still has a block.
    BYTE* block = static_cast<BYTE*>(std::realloc(keys.get(), capacity > 0 ? capacity : 1));
    if (block == nullptr)
        return false;
    keys.release();
    keys.reset(block);
    keyCapacity = capacity;
    return true;
}

void HeadwordKeys::Clear()
{
    builtFor = nullptr;
    function = nullptr;
    keys.reset();
    keyCapacity = 0;
    offsets.clear();
    offsets.shrink_to_fit();
    heads.clear();
    heads.shrink_to_fit();
    normalisedFor = nullptr;
    codePageFor = 0;
    normalisedLimit = 0;
    normalisedWords.clear();
    normalisedWords.shrink_to_fit();
    normalisedCount = 0;
    charKeysUsable = false;
}
