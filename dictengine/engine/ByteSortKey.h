#pragma once
// The sort key of a side's compare (SortKeys.h) one byte at a time, for a key that weighs
// each byte by itself (those with a NormalisedKeyLimit): the key of a text shorter than
// that limit is then the keys of its bytes one after the other, so that the key of a text
// that shares its start with another is the other's key up to there and the rest's keys.
// The base-form search builds each candidate's key that way from its stem's.
//
// A byte is served only when its own key is short and it joins a neighbour on either side
// as the function itself joins them; any other byte (one the key stops at, or one without
// a key) is left to the function. Built on the engine's user-interface thread with the
// side's compare; only read otherwise.

#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/language/SortKeys.h"

#include <array>
#include <cstring>

class ByteSortKey {
public:
    // The keys of the bytes under function, when its keys weigh each byte by itself for the
    // normaliser; empty otherwise.
    void Build(SortKeyFunction function, NormaliseFunction normalise);
    void Clear();

    // Whether the keys answer for function.
    bool BuiltFor(SortKeyFunction function) const { return function != nullptr && function == builtFor; }
    // Texts shorter than this many bytes take their key byte by byte.
    size_t Limit() const { return limit; }
    // Appends the key of byte b to the n bytes of key and returns the new length; -1 when
    // the byte is not served.
    int Append(BYTE b, BYTE* key, int n) const
    {
        const Entry& e = entries[b];
        if (e.length > MaxLength)
            return -1;
        std::memcpy(key + n, e.weights, MaxLength);
        return n + e.length;
    }

private:
    static constexpr BYTE MaxLength = 4;
    struct Entry {
        BYTE length = MaxLength + 1;   // more than MaxLength: not served
        BYTE weights[MaxLength] = {};
    };
    SortKeyFunction builtFor = nullptr;
    size_t limit = 0;
    std::array<Entry, 256> entries{};
};
