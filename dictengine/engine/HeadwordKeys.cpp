#include "dictengine/engine/HeadwordKeys.h"

namespace {

constexpr int KeyBytes = 512;

} // namespace

void HeadwordKeys::Build(CDictDataSet& set, int side, CompareFunction compare)
{
    Clear();
    const SortKeyFunction f = SortKeyOf(compare);
    if (f == nullptr || !set.IsOpened())
        return;
    const LONG n = set.HeadwordCount(side);
    if (n < 0)
        return;
    offsets.reserve(static_cast<size_t>(n) + 1);
    heads.reserve(static_cast<size_t>(n));
    keys.reserve(static_cast<size_t>(n) * 10);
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
    }
    keys.shrink_to_fit();
    offsets.shrink_to_fit();
    heads.shrink_to_fit();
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
    charKeysUsable = false;
}
