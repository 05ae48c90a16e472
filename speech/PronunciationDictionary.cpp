#include "speech/PronunciationDictionary.h"

#include <algorithm>
#include <cassert>

namespace {

int Nibble(const BYTE* bytes, int position)
{
    const BYTE b = bytes[position / 2];
    return position % 2 == 0 ? b >> 4 : b & 0x0F;
}

int CodeLength(WORD code)
{
    return code < 0x10 ? 1 : code < 0x100 ? 2 : 3;
}

// The parsed head of one entry.
struct EntryHead {
    int length = 0;      // bytes
    int shared = 0;      // leading nibbles shared with the entry before
    int keyNibble = 0;   // nibble position of the key rest
};

EntryHead ReadHead(const BYTE* e)
{
    EntryHead h;
    int pos;
    if (e[0] < 0xF0) {
        h.length = (e[0] >> 4) + 2;
        pos = 1;
    } else if (e[0] < 0xFF) {
        h.length = (e[0] & 0x0F) + 17;
        pos = 2;
    } else {
        h.length = (e[1] >> 4) + 32;
        pos = 3;
    }
    h.shared = Nibble(e, pos++);
    if (h.shared == 15)
        h.shared += Nibble(e, pos++);
    h.keyNibble = pos;
    return h;
}

// The end of the script's whole bytes: one byte early in the 0xFF form.
int DecodeEnd(const BYTE* e, const EntryHead& h)
{
    return e[0] == 0xFF ? h.length - 1 : h.length;
}

// Compares the key from nibble `from` with the entry's key rest; returns the position of
// the first difference and its sign (0 when the key matched to its end).
int Compare(const WordKey& key, int from, const BYTE* e, const EntryHead& h, int& differsAt)
{
    const int limit = 2 * h.length;
    for (int i = from; i < key.count; ++i) {
        const int at = h.keyNibble + i - from;
        if (at >= limit) {
            differsAt = i;
            return 1;
        }
        const int n = Nibble(e, at);
        if (key.nibbles[static_cast<size_t>(i)] != n) {
            differsAt = i;
            return key.nibbles[static_cast<size_t>(i)] < n ? -1 : 1;
        }
    }
    differsAt = key.count;
    return 0;
}

void Put(ScriptBuffer& script, int& n, const BYTE c[3])
{
    if (n + 3 >= static_cast<int>(script.bytes.size()))
        return;
    std::copy(c, c + 3, script.bytes.begin() + n);
    n += 3;
}

} // namespace

void UnpackCommand12(WORD v, BYTE out[3])
{
    const BYTE lo4 = v & 0x0F;
    switch ((v >> 9) & 7) {
    case 0: out[0] = 'T'; out[1] = 0; out[2] = 0; break;
    case 1: out[0] = 'X'; out[1] = static_cast<BYTE>(v & 0xFF); out[2] = 0; break;
    case 2: out[0] = 'A'; out[1] = static_cast<BYTE>(v & 0xFF); out[2] = 0; break;
    case 3: out[0] = 'S'; out[1] = lo4; out[2] = (v >> 4) & 3; break;
    case 4: out[0] = 'V'; out[1] = lo4; out[2] = (v >> 4) & 0x0F; break;
    case 5: out[0] = 'C'; out[1] = lo4; out[2] = (v >> 4) & 0x0F; break;
    default: out[0] = 'P'; out[1] = lo4; out[2] = (v >> 4) & 0x3F; break;
    }
}

bool UnpackCommand8(BYTE v, BYTE out[3])
{
    const BYTE lo2 = v & 3, mid = (v >> 2) & 7;
    switch (v >> 5) {
    case 0: out[0] = 'T'; out[1] = 0; out[2] = 0; return true;
    case 2: out[0] = 'A'; out[1] = v & 0x1F; out[2] = 0; return true;
    case 3: out[0] = 'S'; out[1] = lo2; out[2] = mid; return true;
    case 4: out[0] = 'V'; out[1] = lo2; out[2] = mid; return true;
    case 5: out[0] = 'C'; out[1] = lo2; out[2] = mid; return true;
    case 6: out[0] = 'P'; out[1] = lo2; out[2] = mid; return true;
    default: return false;
    }
}

void EncodeWord(const DictionaryTables& tables, std::span<const BYTE, 256> letterIndex, const BYTE* word, int length,
                WordKey& key)
{
    // Collected backwards: the flag, then each letter's code from its last nibble.
    std::array<BYTE, WordKey::kMaxNibbles> back{};
    int n = 0;
    int letters = length;
    const bool final = length > 0 && word[length - 1] == tables.finalLetter;
    if (final)
        --letters;
    back[static_cast<size_t>(n++)] = final ? 1 : 0;
    for (int i = letters - 1; i >= 0 && n <= 89; --i) {
        const int number = letterIndex[word[i]];
        const int index = number >= 1 && number <= 53 ? std::min(number - 1, 52) : 52;
        WORD code = (i == 0 ? tables.firstLetterCodes : tables.otherLetterCodes)[static_cast<size_t>(index)];
        for (int k = CodeLength(code); k > 0; --k, code = static_cast<WORD>(code >> 4))
            back[static_cast<size_t>(n++)] = code & 0x0F;
    }
    key.count = n;
    for (int i = 0; i < n; ++i)
        key.nibbles[static_cast<size_t>(i)] = back[static_cast<size_t>(n - 1 - i)];
    if (n >= 2 && key.nibbles[0] == 15 && key.nibbles[1] < tables.mergeBelow)
        key.nibbles[0] = 1;
}

void DecodeScript(const DictionaryTables& tables, const BYTE* entry, int nibble, int decodeEnd, int entryEnd,
                  ScriptBuffer& script)
{
    int n = 0;
    BYTE c[3];
    if (nibble % 2 == 1 && nibble / 2 < decodeEnd) {
        const int first = Nibble(entry, nibble);
        if (first != 15) {
            UnpackCommand12(tables.frequentCommands[static_cast<size_t>(first)], c);
            Put(script, n, c);
        }
        ++nibble;
    }
    for (int at = nibble / 2; at < decodeEnd; ++at) {
        const BYTE b = entry[at];
        if (b < 85) {
            UnpackCommand12(tables.frequentCommands[b], c);
            Put(script, n, c);
        } else if (b < 240) {
            const WORD pair = tables.frequentPairs[static_cast<size_t>(b - 85)];
            if (UnpackCommand8(static_cast<BYTE>(pair & 0xFF), c))
                Put(script, n, c);
            if (UnpackCommand8(static_cast<BYTE>(pair >> 8), c))
                Put(script, n, c);
        } else {
            if (at + 1 >= entryEnd)
                break;
            UnpackCommand12(static_cast<WORD>(((b & 0x0F) << 8) | entry[at + 1]), c);
            Put(script, n, c);
            ++at;
        }
    }
    script.bytes[static_cast<size_t>(n)] = 0;
}

bool LookUpWord(const DictionaryTables& tables, std::span<const BYTE, 256> letterIndex, const BYTE* word, int length,
                ScriptBuffer& script)
{
    if (length <= 0 || length > dictionary::kMaxLetters)
        return false;
    WordKey key;
    EncodeWord(tables, letterIndex, word, length, key);
    const int p = key.nibbles[0];
    if (p == 0 || p > tables.partitions)
        return false;
    const WORD* index = tables.index.data() + tables.indexOffsets[static_cast<size_t>(p - 1)];
    if (index[0] < 2)
        return false;
    const int blocks = index[0] - 1;
    const BYTE* entries = tables.entries.data() + tables.entryOffsets[static_cast<size_t>(p - 1)];

    // The last block whose first key is not larger than the key.
    int lo = 0, hi = blocks - 1, block = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const BYTE* e = entries + index[1 + mid];
        const EntryHead h = ReadHead(e);
        int at = 0;
        const int cmp = Compare(key, 0, e, h, at);
        if (cmp == 0) {
            DecodeScript(tables, e, h.keyNibble + key.count, DecodeEnd(e, h), h.length, script);
            return true;
        }
        if (cmp < 0) {
            hi = mid - 1;
        } else {
            block = mid;
            lo = mid + 1;
        }
    }
    if (block < 0)
        return false;

    const int end = index[2 + block];
    assert(index[1 + block] < end && end <= index[1 + blocks]);
    int shared = 0;
    for (int offset = index[1 + block]; offset < end;) {
        const BYTE* e = entries + offset;
        const EntryHead h = ReadHead(e);
        assert(h.length >= 2 && offset + h.length <= end);
        if (h.shared < shared)
            return false;
        if (h.shared == shared) {
            int at = 0;
            const int cmp = Compare(key, h.shared, e, h, at);
            if (cmp == 0) {
                DecodeScript(tables, e, h.keyNibble + key.count - h.shared, DecodeEnd(e, h), h.length, script);
                return true;
            }
            if (cmp < 0)
                return false;
            shared = at;
        }
        offset += h.length;
    }
    return false;
}
