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
    offsets.reserve(static_cast<size_t>(n) + 1);
    heads.reserve(static_cast<size_t>(n));
    keys.reserve(static_cast<size_t>(n) * 10);
    if (limit > 0)
        normalisedKeys.reserve(static_cast<size_t>(n));
    offsets.push_back(0);
    BYTE key[KeyBytes];
    for (LONG i = 0; i < n; ++i) {
        const char* text = set.GetHeadword(side, i);
        if (text == nullptr)
            break;   // this and the later headwords are compared without keys
        const int length = f(text, key, KeyBytes);
        if (length < 0) {
            Clear();
            return;
        }
        keys.insert(keys.end(), key, key + length);
        heads.push_back(SortKeyHead(key, length));
        offsets.push_back(static_cast<DWORD>(keys.size()));
        if (limit > 0) {
            const size_t textLength = strnlen(text, limit);
            normalisedKeys.push_back(textLength < limit && bytes.AllOf(text, textLength));
        }
    }
    keys.shrink_to_fit();
    offsets.shrink_to_fit();
    heads.shrink_to_fit();
    normalisedKeys.shrink_to_fit();
    if (limit > 0) {
        normalisedFor = normalise;
        codePageFor = bytes.CodePage();
        normalisedLimit = limit;
    }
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

void HeadwordKeys::Clear()
{
    builtFor = nullptr;
    function = nullptr;
    keys.clear();
    keys.shrink_to_fit();
    offsets.clear();
    offsets.shrink_to_fit();
    heads.clear();
    heads.shrink_to_fit();
    normalisedFor = nullptr;
    codePageFor = 0;
    normalisedLimit = 0;
    normalisedKeys.clear();
    normalisedKeys.shrink_to_fit();
    charKeysUsable = false;
}
