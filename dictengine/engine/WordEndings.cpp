// Word-ending tables: per side, the endings that may be stripped or replaced to reach a
// base form, each written backwards, sorted by their first character in the language's
// collation. In memory the file's bytes from offset 4 on: count, offsets, entries, with
// the 16-bit units in the host's order.

#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/dataset/DataFile.h"
#include "dictengine/dataset/GrowableBuffer.h"
#include "platform/kernel/ByteOrder.h"
#include "platform/kernel/WideString.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Every offset must lead to a non-empty entry that ends inside the table; the units are
// turned into host order on the way.
bool CheckAndOrderTable(BYTE* table, LONG size)
{
    if (size < 2 || size % 2 != 0)
        return false;
    const LONG units = size / 2;
    auto* words = reinterpret_cast<WCHAR*>(table);
    for (LONG i = 0; i < units; ++i)
        words[i] = static_cast<WCHAR>(ReadLe16(table + 2 * i));
    const LONG n = words[0];
    if (1 + n > units)
        return false;
    for (LONG i = 0; i < n; ++i) {
        LONG at = words[1 + i];
        if (at < 1 + n || at >= units || words[at] == 0)
            return false;
        while (at < units && words[at] != 0)
            ++at;
        if (at >= units)
            return false;
    }
    return true;
}

} // namespace

int CDictEngine::LoadEndings(const WCHAR* path, int side)
{
    if (path == nullptr || (side != 1 && side != 2))
        return 0;
    char bytes[256];
    std::FILE* file = OpenDataFile(PathBytesOf(path, bytes));
    if (file == nullptr)
        return 0;
    BYTE head[4];
    long size = -1;
    if (std::fread(head, 1, 4, file) == 4 && std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    const DWORD id = ReadLe32(head);
    const int s = side - 1;
    if (size < 6 || size > 0x7FFFFFFF || id != language[s] || std::fseek(file, 4, SEEK_SET) != 0) {
        std::fclose(file);
        return 0;
    }
    BYTE* table = nullptr;
    LONG capacity = static_cast<LONG>(size - 4);
    if (!AllocBuffer(table, capacity)) {
        std::fclose(file);
        return 0;
    }
    const bool read = std::fread(table, 1, static_cast<size_t>(size - 4), file) == static_cast<size_t>(size - 4);
    std::fclose(file);
    if (!read || !CheckAndOrderTable(table, static_cast<LONG>(size - 4))) {
        FreeBuffer(table, capacity);
        return 0;
    }
    if (endings[s] != nullptr)
        FreeBuffer(endings[s], endingsCapacity[s]);
    endings[s] = table;
    endingsCapacity[s] = capacity;
    IndexEndings(side);
    return 1;
}

void CDictEngine::IndexEndings(int side)
{
    const int s = side - 1;
    endingBlocks[s].clear();
    endingBlocksFor[s] = nullptr;
    byteKeys[s].Build(SortKeyOf(SideCompare(side)), SideNormalise(side));
    unitBytes[s].Build(bytewise[s]);
    if (endings[s] == nullptr)
        return;
    // A letter that begins no entry begins no block: the search for its block ends only
    // on an entry that begins with it. Every other letter's block is found once here.
    const auto* words = reinterpret_cast<const WCHAR*>(endings[s]);
    const LONG n = words[0];
    for (LONG i = 0; i < n; ++i) {
        const WCHAR letter = GetEndingsEntry(i, side)[0];
        bool known = false;
        for (const EndingBlockStart& b : endingBlocks[s])
            known = known || b.letter == letter;
        if (!known)
            endingBlocks[s].push_back({letter, FindEndingBlock(side, letter)});
    }
    std::sort(endingBlocks[s].begin(), endingBlocks[s].end(),
              [](const EndingBlockStart& a, const EndingBlockStart& b) { return a.letter < b.letter; });
    endingBlocksFor[s] = SideCompare(side);
}

LONG CDictEngine::EndingBlock(int side, WCHAR last)
{
    const int s = side - 1;
    if (plainPath || endingBlocksFor[s] != SideCompare(side))
        return FindEndingBlock(side, last);
    const auto at = std::lower_bound(endingBlocks[s].begin(), endingBlocks[s].end(), last,
                                     [](const EndingBlockStart& b, WCHAR l) { return b.letter < l; });
    return at != endingBlocks[s].end() && at->letter == last ? at->entry : -1;
}

const WCHAR* CDictEngine::GetEndingsEntry(LONG index, int side) const
{
    if ((side != 1 && side != 2) || endings[side - 1] == nullptr || index < 0)
        return nullptr;
    const auto* words = reinterpret_cast<const WCHAR*>(endings[side - 1]);
    if (index >= words[0])
        return nullptr;
    return words + words[1 + index];
}

LONG CDictEngine::FindEndingBlock(int side, WCHAR last)
{
    const auto* words = reinterpret_cast<const WCHAR*>(endings[side - 1]);
    const LONG n = words[0];
    const WCHAR l[2] = {last, 0};
    auto compareFirst = [&](LONG i) {
        const WCHAR e[2] = {GetEndingsEntry(i, side)[0], 0};
        return CompareSide(side, l, e);
    };
    LONG low = 0;
    LONG high = n - 1;
    LONG found = -1;
    while (low <= high) {
        const LONG mid = (low + high) / 2;
        const LONG c = compareFirst(mid);
        if (c == 0) {
            found = mid;
            break;
        }
        if (c < 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    if (found < 0)
        return -1;
    while (found > 0 && compareFirst(found - 1) == 0)
        --found;
    while (found < n && GetEndingsEntry(found, side)[0] != last)
        ++found;
    return found < n ? found : -1;
}

// Tries one entry on the lower-cased word w of length letters: 1 with the candidate
// written, 0 when the entry does not apply, -1 when no later entry can apply. matched
// receives the number of the entry's letters that matched the word's end.
int CDictEngine::ApplyEnding(const WCHAR* entry, const WCHAR* w, int length, WCHAR* candidate, int* matched,
                             int* verdict)
{
    int k = 1;
    int e = 1;
    int j = length - 2;
    while (entry[e] != 0 && entry[e] != u'|' && entry[e] != u'&' && j >= 0 && entry[e] == w[j]) {
        ++k;
        ++e;
        --j;
    }
    *matched = k;
    *verdict = 0;
    if (k >= length)
        return 0;
    const int stem = length - k;
    auto finish = [&](const WCHAR* replacement) {
        std::memcpy(candidate, w, sizeof(WCHAR) * static_cast<size_t>(stem));
        int n = stem;
        while (replacement != nullptr && *replacement != 0 && n < TextChars - 1)
            candidate[n++] = *replacement++;
        candidate[n] = 0;
        return 1;
    };
    const WCHAR ch = entry[e];
    if (ch == 0)
        return finish(nullptr);
    if (ch == u'|')
        return finish(entry + e + 1);
    if (ch != u'&') {
        if (ch > w[j])
            *verdict = -1;
        return 0;
    }
    const WCHAR* c = entry + e + 1;
    if (*c == 0)
        return w[stem - 1] == entry[k - 1] ? finish(nullptr) : 0;
    int at = stem - 1;
    while (*c != 0 && *c != u'|') {
        if (at < 1)
            return 0;
        bool met = false;
        if (*c == u'%') {
            ++c;
            while (*c != 0 && *c != u'%' && *c != u'|') {
                met = met || *c == w[at];
                ++c;
            }
        } else {
            met = *c == w[at];
            ++c;
        }
        if (!met)
            return 0;
        --at;
    }
    return finish(*c == u'|' ? c + 1 : nullptr);
}

struct CDictEngine::EndingWord {
    // prepared: the fields below are set. bytes: b holds the word's side bytes (the side's
    // table converts every character). keyed: key holds their key, keyAt[i] the length of
    // the first i bytes' key.
    bool prepared = false;
    bool bytes = false;
    bool keyed = false;
    char b[TextBytes];
    BYTE key[TextBytes + 8];
    short keyAt[TextChars];
};

namespace {

// SortKeyHead of a key, its first 8 bytes read at once where it has them.
unsigned long long KeyHead(const BYTE* key, int length)
{
    if (length < 8 || std::endian::native != std::endian::little)
        return SortKeyHead(key, length);
    unsigned long long head = 0;
    std::memcpy(&head, key, 8);
    return __builtin_bswap64(head);
}

} // namespace

void CDictEngine::PrepareEndingWord(int side, const WCHAR* w, int length, EndingWord& word) const
{
    word.prepared = true;
    const BytewiseCodePage& table = bytewise[side - 1];
    if (table.CodePage() != SideCodePage(side))
        return;
    // Unit by unit where each has a byte, else through the table's Encode.
    const UnitBytes& units = unitBytes[side - 1];
    int k = 0;
    if (units.CodePage() == table.CodePage())
        for (; k < length; ++k)
            if ((word.b[k] = static_cast<char>(units.Of(w[k]))) == 0)
                break;
    int written = 0;
    if (k == length)
        word.b[k] = 0;
    else if (!table.Encode(w, word.b, TextBytes, &written))
        return;
    word.bytes = true;
    if (!keys[side - 1].Usable(SideCompare(side)) || !byteKeys[side - 1].BuiltFor(keys[side - 1].Function()))
        return;
    int n = 0;
    word.keyAt[0] = 0;
    for (k = 0; k < length && n >= 0 && n <= TextBytes; ++k) {
        n = byteKeys[side - 1].Append(static_cast<BYTE>(word.b[k]), word.key, n);
        word.keyAt[k + 1] = static_cast<short>(n);
    }
    word.keyed = n >= 0 && n <= TextBytes;
}

LONG CDictEngine::LocateCandidate(int side, const WCHAR* candidate, int stem, const EndingWord& word, LONG hint)
{
    LONG nearest = 0;
    if (!word.bytes || merging[side - 1] != nullptr)
        return LocateWord(side, candidate, &nearest);
    // The table converts every character of the word, so the candidate's bytes are the
    // stem's bytes of the word followed by its replacement's, as ToSideBytes would give.
    char b[TextBytes];
    std::memcpy(b, word.b, static_cast<size_t>(stem));
    const UnitBytes& units = unitBytes[side - 1];
    int end = stem;
    if (units.CodePage() == bytewise[side - 1].CodePage())
        for (; candidate[end] != 0; ++end)
            if ((b[end] = static_cast<char>(units.Of(candidate[end]))) == 0)
                break;
    int written = 0;
    if (candidate[end] == 0)
        b[end] = 0;
    else if (bytewise[side - 1].Encode(candidate + stem, b + stem, TextBytes - stem, &written))
        end = stem + written - 1;
    else
        return LocateWord(side, candidate, &nearest);
    TypedText typed;
    typed.w = candidate;
    typed.b = b;
    typed.bytesOfW = true;
    BYTE key[TextBytes + 8];
    if (word.keyed && static_cast<size_t>(end) < byteKeys[side - 1].Limit()) {
        // The stem's key and then the replacement's bytes', as PrepareKey would give them.
        int n = word.keyAt[stem];
        std::memcpy(key, word.key, static_cast<size_t>(n));
        for (int i = stem; i < end && n >= 0 && n <= TextBytes; ++i)
            n = byteKeys[side - 1].Append(static_cast<BYTE>(b[i]), key, n);
        if (n >= 0 && n <= TextBytes) {
            typed.key = key;
            typed.keyLength = n;
            typed.keyHead = KeyHead(key, n);
        }
    }
    if (typed.key == nullptr)
        PrepareKey(side, typed, key);
#ifndef NDEBUG
    {
        // The Debug build checks the candidate's bytes and key against their plain steps.
        char plainBytes[TextBytes];
        ToSideBytes(side, candidate, plainBytes, TextBytes);
        TypedText plain;
        plain.b = plainBytes;
        BYTE plainKey[TextBytes];
        PrepareKey(side, plain, plainKey);
        bool same = std::strcmp(plainBytes, b) == 0 && (plain.key == nullptr) == (typed.key == nullptr);
        if (same && plain.key != nullptr)
            same = plain.keyLength == typed.keyLength && plain.keyHead == typed.keyHead &&
                   std::memcmp(plainKey, typed.key, static_cast<size_t>(plain.keyLength)) == 0;
        if (!same) {
            std::fprintf(stderr, "dictionary engine: a candidate base form's bytes or key are not the plain steps'\n");
            std::abort();
        }
    }
#endif
    // The index is in the side's order, so the binary search meets an equal entry exactly
    // when there is one: without one the candidate is no headword. With one, the full
    // search tells which of the equal entries, as the plain path does.
    if (IndexCount(side) == 0 || !AnyEntryEqual(side, typed, hint))
        return -1;
    const IndexProbe probe = SearchIndex(side, typed);
    return probe.compare == 0 ? WalkToExactMatch(side, typed, probe.mid) : -1;
}

bool CDictEngine::AnyEntryEqual(int side, const TypedText& typed, LONG hint)
{
    const LONG count = IndexCount(side);
    const HeadwordKeys::View k = keys[side - 1].Viewed();
    // The order of the text against entry e, as the binary search compares them: outside a
    // merge, an entry whose last pair is a headword with a key compares by the keys, its
    // last pair read straight from the pool.
    const bool direct = typed.key != nullptr && merging[side - 1] == nullptr;
    const BYTE* position = positions[side - 1];
    const BYTE* pool = pools[side - 1];
    const unsigned long long head = typed.keyHead;
    auto compareAt = [&, direct, position, pool, head](LONG e) {
        if (direct) {
            const BYTE* entry = pool + GetDword(position + 4 * static_cast<size_t>(e));
            const BYTE* last = entry + 8 * static_cast<size_t>(GetDword(entry));
            const DWORD index = GetDword(last + 4);
            if (GetDword(last) == 1 && index < k.count) {
                const unsigned long long other = k.heads[index];
                if (head != other)
                    return head < other ? LONG{-1} : LONG{1};
                return k.CompareWith(typed.key, typed.keyLength, head, index);
            }
        }
        return CompareWithEntry(side, typed, e);
    };
    LONG low = 0;
    LONG high = count - 1;
    if (hint >= 0 && hint < count) {
        // Steps of 1, 2, 4 ... away from the hint until an entry lies on the text's other side;
        // a text farther away than the last step is searched for in all the rest.
        constexpr LONG MaxStep = 16;
        const LONG c = compareAt(hint);
        if (c == 0)
            return true;
        LONG step = 1;
        if (c < 0) {
            high = hint - 1;
            while (step <= MaxStep && hint - step >= low) {
                const LONG probe = hint - step;
                const LONG e = compareAt(probe);
                if (e == 0)
                    return true;
                if (e > 0) {
                    low = probe + 1;
                    break;
                }
                high = probe - 1;
                step *= 2;
            }
        } else {
            low = hint + 1;
            while (step <= MaxStep && hint + step <= high) {
                const LONG probe = hint + step;
                const LONG e = compareAt(probe);
                if (e == 0)
                    return true;
                if (e < 0) {
                    high = probe - 1;
                    break;
                }
                low = probe + 1;
                step *= 2;
            }
        }
    }
    while (low <= high) {
        const LONG mid = low + (high - low) / 2;
        const LONG c = compareAt(mid);
        if (c == 0)
            return true;
        if (c > 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return false;
}

int CDictEngine::FindBaseForm(const WCHAR* text, LONG* index) { return FindBaseFormNear(text, -1, index); }

int CDictEngine::FindBaseFormNear(const WCHAR* text, LONG hint, LONG* index)
{
    const int side = SideOfDirection();
    if (endings[side - 1] == nullptr || text == nullptr)
        return 0;
    WCHAR w[TextChars];
    CopyTrimmed(text, w);
    // MakeLower, through the side's case map in one pass when it maps every character.
    int length = 0;
    const WideCaseMap& lower = caseMaps[side - 1][1];
    for (; !plainPath && w[length] != 0; ++length) {
        const WCHAR mapped = lower.Of(w[length]);
        if (mapped == 0)
            break;
        w[length] = mapped;
    }
    if (plainPath || w[length] != 0) {
        CopyTrimmed(text, w);
        MakeLower(w, side);
        length = static_cast<int>(WideLength(w));
    }
    if (length < 2)
        return 0;
    const WCHAR last = w[length - 1];
    LONG i = EndingBlock(side, last);
    if (i < 0)
        return 0;
    // The word's side bytes and their key, once the first candidate comes: each candidate's
    // bytes and key then start with those of its stem.
    EndingWord word;
    const auto* words = reinterpret_cast<const WCHAR*>(endings[side - 1]);
    const LONG n = words[0];
    int previous = 0;
    for (; i < n; ++i) {
        const WCHAR* entry = words + words[1 + i];
        if (entry[0] != last)
            return 0;
        WCHAR candidate[TextChars];
        int matched = 0;
        int verdict = 0;
        const int applies = ApplyEnding(entry, w, length, candidate, &matched, &verdict);
        if (previous > matched)
            return 0;
        previous = matched;
        if (verdict < 0)
            return 0;
        if (!applies)
            continue;
        LONG p = -1;
        if (plainPath) {
            LONG nearest = 0;
            p = LocateWord(side, candidate, &nearest);
        } else {
            if (!word.prepared)
                PrepareEndingWord(side, w, length, word);
            p = LocateCandidate(side, candidate, length - matched, word, hint);
        }
        if (p != -1) {
            *index = p;
            return 1;
        }
    }
    return 0;
}
