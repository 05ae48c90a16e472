#pragma once
// The building blocks of the weighted compares: a table of 256 weights of a language's
// code page, built from the language's order, and the walk over two texts that compares
// the weights (or keys) of their characters.

#include "dictengine/language/LanguageId.h"

#include <algorithm>
#include <array>
#include <string_view>

// 256 weights; every byte the language does not order weighs 255.
class WeightTable {
public:
    static constexpr int kUnordered = 255;

    explicit WeightTable(CodePageId codePage);

    // The ASCII symbols and digits that every table orders first: # $ % & ( ) * + / 0-9
    // : < = > and the at sign.
    WeightTable& Symbols();
    // Each character its own weight, in the order given.
    WeightTable& Each(std::u16string_view chars);
    // Groups separated by blanks, each one weight; "=" joins the characters of a group.
    // A group written in parentheses, such as "(CH)", is the free weight of a digraph.
    WeightTable& Order(std::u16string_view groups);
    // A weight of the row's own choosing.
    WeightTable& Set(WCHAR ch, int weight);

    int operator[](BYTE b) const { return weights_[b]; }
    // The weight of a character of the code page.
    int Of(WCHAR ch) const;

private:
    void Give(WCHAR ch, int weight);

    CodePageId codePage_;
    std::array<int, 256> weights_;
    int next_ = 10;
};

// A byte-to-byte table read once from a one-character function.
class ByteMap {
public:
    template <typename Function>
    explicit ByteMap(Function function)
    {
        for (int b = 0; b < 256; ++b)
            map_[b] = function(static_cast<BYTE>(b));
    }
    BYTE operator()(BYTE c) const { return map_[c]; }

private:
    std::array<BYTE, 256> map_{};
};

// The IsPunctuation set as a table, for the inner loops of the compares.
inline constexpr std::array<bool, 256> kPunctuationBytes = [] {
    std::array<bool, 256> t{};
    for (BYTE c : {' ', ',', '`', '\'', '"', '-', '!', '.', '?', '{', '}', '(', ')', ';'})
        t[c] = true;
    t[0xB4] = true;
    return t;
}();

inline bool IsPunctuationByte(BYTE c) { return kPunctuationBytes[c]; }

// What weighing one position of a text yields: one weight or two (a letter that counts
// as two), and the number of bytes it consumed.
struct Weighing {
    int first;
    int second = -1;
    int consumed = 1;
};

// One text's position in a walk, with the second weight of an expansion still to come.
struct WalkCursor {
    const BYTE* p;
    int pending = -1;

    bool AtEnd() const { return pending < 0 && *p == 0; }

    template <typename Skip>
    void SkipIgnorable(Skip skip)
    {
        if (pending < 0)
            while (*p != 0 && skip(*p))
                ++p;
    }

    template <typename Weigh>
    int Take(Weigh weigh)
    {
        if (pending >= 0) {
            const int w = pending;
            pending = -1;
            return w;
        }
        const Weighing r = weigh(p);
        p += r.consumed;
        pending = r.second;
        return r.first;
    }
};

// How a text that has ended compares: it sorts before the other (the weighted compare),
// or it gives the key 0 and the walk goes on (the key compares).
enum class TextEnd { SortsFirst, KeyZero };

// The walk over two texts: ignorable characters are skipped wherever they stand and the
// first two weights (or keys) that differ decide.
template <TextEnd End, typename Weigh, typename Skip>
LONG Walk(const char* a, const char* b, Weigh weigh, Skip skip)
{
    WalkCursor x{reinterpret_cast<const BYTE*>(a)};
    WalkCursor y{reinterpret_cast<const BYTE*>(b)};
    for (;;) {
        x.SkipIgnorable(skip);
        y.SkipIgnorable(skip);
        if (x.AtEnd() && y.AtEnd())
            return 0;
        if (End == TextEnd::SortsFirst && (x.AtEnd() || y.AtEnd()))
            return x.AtEnd() ? -1 : 1;
        const int wa = x.AtEnd() ? 0 : x.Take(weigh);
        const int wb = y.AtEnd() ? 0 : y.Take(weigh);
        if (wa != wb)
            return wa - wb;
    }
}

// The weighted compare: a text that is a prefix of the other sorts first.
template <typename Weigh, typename Skip>
LONG WeightedWalk(const char* a, const char* b, Weigh weigh, Skip skip)
{
    return Walk<TextEnd::SortsFirst>(a, b, weigh, skip);
}

// The walk with keys instead of weights, in which the end of a text is the key 0.
template <typename Key, typename Skip>
LONG KeyWalk(const char* a, const char* b, Key key, Skip skip)
{
    return Walk<TextEnd::KeyZero>(a, b, key, skip);
}

// The sort key of a weighted compare (WeightedWalk) whose weighing looks at one byte and
// consumes it: the weights the walk takes from one text, in order, one byte each. The walk
// takes each text's weights independently of the other's and a text that ends first sorts
// first, so comparing two keys byte by byte gives the compare's order. The table holds each
// byte's weights once, so that a key costs one look-up per byte of the text.
class ByteKeyTable {
public:
    // weigh(p) weighs the byte at p as the compare does; skip(c) tells the bytes the walk
    // passes over; the compare sees nothing from the first stop byte on (0: none).
    template <typename Weigh, typename Skip>
    ByteKeyTable(Weigh weigh, Skip skip, char stop)
    {
        entries[0].count = End;
        for (int c = 1; c < 256; ++c) {
            Entry& e = entries[static_cast<size_t>(c)];
            if (c == static_cast<BYTE>(stop)) {
                e.count = End;
                continue;
            }
            if (skip(static_cast<BYTE>(c)))
                continue;
            const BYTE text[2] = {static_cast<BYTE>(c), 0};
            const Weighing w = weigh(text);
            const bool second = w.second >= 0;
            if (w.first < 1 || w.first > 255 || (second && w.second > 255) || (second && w.second < 1)) {
                e.count = Invalid;
                continue;
            }
            e.count = second ? 2 : 1;
            e.weights[0] = static_cast<BYTE>(w.first);
            e.weights[1] = static_cast<BYTE>(second ? w.second : 0);
        }
    }

    // The key of the first limit bytes of text: its length, or -1 when a weight lies
    // outside 1 ... 255 or the key passes size bytes.
    int Key(const char* text, BYTE* key, int size, size_t limit) const
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(text);
        int n = 0;
        size_t i = 0;
        // A byte gives at most two key bytes: before size / 2 bytes are read the key cannot
        // pass size, and no check is needed.
        const size_t unchecked = size > 0 ? std::min(limit, static_cast<size_t>(size / 2)) : 0;
        for (; i < unchecked; ++i) {
            const Entry e = entries[p[i]];
            if (e.count == 1) {
                key[n++] = e.weights[0];
            } else if (e.count == End) {
                return n;
            } else if (e.count == 2) {
                key[n++] = e.weights[0];
                key[n++] = e.weights[1];
            } else if (e.count == Invalid) {
                return -1;
            }
        }
        for (; i < limit; ++i) {
            const Entry e = entries[p[i]];
            if (e.count == 1) {
                if (n >= size)
                    return -1;
                key[n++] = e.weights[0];
            } else if (e.count == End) {
                break;
            } else if (e.count == 2) {
                if (n + 1 >= size)
                    return -1;
                key[n++] = e.weights[0];
                key[n++] = e.weights[1];
            } else if (e.count == Invalid) {
                return -1;
            }
        }
        return n;
    }

private:
    static constexpr BYTE Invalid = 3;
    static constexpr BYTE End = 4;
    // count: 0 for a skipped byte, End for the terminator and the stop byte, else the
    // number of weights (Invalid: a weight that no key byte can hold).
    struct alignas(4) Entry {
        BYTE count = 0;
        BYTE weights[2] = {0, 0};
    };
    std::array<Entry, 256> entries{};
};

// Copies a text into a buffer of Size bytes, cut at Size - 1 bytes and, when stop is not
// 0, at the first stop character.
template <size_t Size>
void CopyCut(const char* text, char (&buffer)[Size], char stop = 0)
{
    size_t n = 0;
    while (n < Size - 1 && text[n] != 0 && (stop == 0 || text[n] != stop)) {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = 0;
}

// The copy of the Western and German compares: a "#" and what follows never take part in
// the order.
template <size_t Size>
void CopyBeforeHash(const char* text, char (&buffer)[Size])
{
    CopyCut(text, buffer, '#');
}
