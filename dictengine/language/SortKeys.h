#pragma once
// Sort keys of the compares: a text's key is a string of bytes such that two texts compare
// as their keys do, byte by byte as unsigned values with a key that is the start of a
// longer one sorting first (CompareSortKeys), and compare equal exactly when their keys are
// equal. A search that compares one text with many computes the keys once and compares
// bytes instead of running the language's compare each time.
//
// Only some compares have keys; the others are reached through their compare alone.

#include "dictengine/language/CompareFunction.h"
#include "dictengine/language/LanguageFunctions.h"

#include <cstddef>
#include <cstring>

// Writes the key of text into key (at most size bytes) and returns its length; -1 when
// the key does not fit. No key holds a byte 0.
using SortKeyFunction = int (*)(const char* text, BYTE* key, int size);

// The key function of a compare, or null when it has none.
SortKeyFunction SortKeyOf(CompareFunction compare);

int GermanSortKey(const char* text, BYTE* key, int size);
int RussianSortKey(const char* text, BYTE* key, int size);

// The leading bytes of a text that the German and the Russian compare (and so their keys)
// weigh: each compare cuts its copy of a text there.
constexpr size_t GermanKeyLimit = 499;
constexpr size_t RussianKeyLimit = 511;

// The length below which normalise leaves the key of every text as it is, key(normalise(x))
// == key(x), so that the compare of two normalised texts is their keys' order; 0 when the
// normaliser may change a key. It holds where the normaliser removes only bytes that the
// key's walk skips and the key weighs each byte by itself: a text shorter than the key's
// limit then loses nothing to the compare's cut, before or after.
size_t NormalisedKeyLimit(SortKeyFunction key, NormaliseFunction normalise);

// The first 8 bytes of a key as one number, the first byte highest and missing bytes 0:
// since no key byte is 0, two heads order as their keys' first 8 bytes do, a shorter key
// first, and keys of at most 8 bytes with equal heads are equal.
inline unsigned long long SortKeyHead(const BYTE* key, int length)
{
    if (length >= 8) {
        unsigned long long word;
        std::memcpy(&word, key, sizeof(word));
        return __builtin_bswap64(word);
    }
    unsigned long long head = 0;
    for (int i = 0; i < 8; ++i)
        head = (head << 8) | (i < length ? key[i] : 0u);
    return head;
}

// -1, 0 or 1 as key a of length m sorts before, with or after key b of length n.
inline LONG CompareSortKeys(const BYTE* a, int m, const BYTE* b, int n)
{
    const int c = std::memcmp(a, b, static_cast<size_t>(m < n ? m : n));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return m == n ? 0 : (m < n ? -1 : 1);
}
