#include "dictengine/engine/ByteSortKey.h"

namespace {

// The key of the bytes of text, -1 when the function gives none.
int KeyOf(SortKeyFunction function, const BYTE* text, int length, BYTE* key, int size)
{
    char bytes[4] = {};
    std::memcpy(bytes, text, static_cast<size_t>(length));
    return function(bytes, key, size);
}

} // namespace

void ByteSortKey::Build(SortKeyFunction function, NormaliseFunction normalise)
{
    Clear();
    const size_t keyLimit = function != nullptr ? NormalisedKeyLimit(function, normalise) : 0;
    if (keyLimit == 0)
        return;
    constexpr int Size = 16;
    BYTE key[Size];
    for (int b = 1; b < 256; ++b) {
        const BYTE one[1] = {static_cast<BYTE>(b)};
        const int n = KeyOf(function, one, 1, key, Size);
        if (n < 0 || n > MaxLength)
            continue;
        Entry& e = entries[static_cast<size_t>(b)];
        e.length = static_cast<BYTE>(n);
        std::memcpy(e.weights, key, static_cast<size_t>(n));
    }
    // A byte served must join a weighed neighbour before and after it as the function joins
    // them: a byte that ends or changes the key around it is left to the function.
    int neighbour = -1;
    for (int b = 1; b < 256 && neighbour < 0; ++b)
        if (entries[static_cast<size_t>(b)].length >= 1 && entries[static_cast<size_t>(b)].length <= MaxLength)
            neighbour = b;
    if (neighbour < 0) {
        Clear();
        return;
    }
    const Entry& r = entries[static_cast<size_t>(neighbour)];
    for (int b = 1; b < 256; ++b) {
        Entry& e = entries[static_cast<size_t>(b)];
        if (e.length > MaxLength)
            continue;
        for (bool before : {true, false}) {
            const BYTE two[2] = {before ? static_cast<BYTE>(b) : static_cast<BYTE>(neighbour),
                                 before ? static_cast<BYTE>(neighbour) : static_cast<BYTE>(b)};
            BYTE expected[2 * MaxLength];
            const Entry& first = before ? e : r;
            const Entry& second = before ? r : e;
            std::memcpy(expected, first.weights, first.length);
            std::memcpy(expected + first.length, second.weights, second.length);
            const int n = KeyOf(function, two, 2, key, Size);
            if (n != first.length + second.length || std::memcmp(key, expected, static_cast<size_t>(n)) != 0) {
                e.length = MaxLength + 1;
                break;
            }
        }
    }
    builtFor = function;
    limit = keyLimit;
}

void ByteSortKey::Clear()
{
    builtFor = nullptr;
    limit = 0;
    entries.fill(Entry{});
}
