// The merged headword index of a side: positions (byte offsets into the side's entry
// pool) in index order, and the pool of entries {count, capacity, pairs[capacity]}.

#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/SortKeys.h"
#include "dictengine/dataset/GrowableBuffer.h"
#include "platform/kernel/WideString.h"

#include <cstring>
#include <vector>

namespace {

// The source and index of the last pair of the entry at position entry of a side's
// position list and pool: field 2 + 2 * (count - 1) of the entry, and the field after it.
inline void PoolLastPair(const BYTE* positions, const BYTE* pool, LONG entry, DWORD& src, DWORD& index)
{
    const BYTE* e = pool + GetDword(positions + 4 * static_cast<size_t>(entry));
    const BYTE* last = e + 8 * static_cast<size_t>(GetDword(e));
    src = GetDword(last);
    index = GetDword(last + 4);
}

} // namespace

void CDictEngine::LastPair(int side, LONG entry, DWORD& src, DWORD& index) const
{
    if (const MergeView* view = merging[side - 1]) {
        const MergeView::Item item = view->At(entry);
        const MergeView::Pair* last = nullptr;
        if (item.inserted >= 0)
            last = &view->InsertedPairs(item.inserted).back();
        else if (const std::vector<MergeView::Pair>* added = view->Added(item.base))
            last = &added->back();
        if (last != nullptr) {
            src = last->source;
            index = last->index;
            return;
        }
        entry = item.base;
    }
    PoolLastPair(positions[side - 1], pools[side - 1], entry, src, index);
}

void AddToPositions(BYTE* positions, LONG count, DWORD delta)
{
    for (LONG i = 0; i < count; ++i)
        PutDword(positions + 4 * i, GetDword(positions + 4 * i) + delta);
}

DWORD CDictEngine::FirstSource(int side, LONG entry) const
{
    if (const MergeView* view = merging[side - 1]) {
        const MergeView::Item item = view->At(entry);
        if (item.inserted >= 0)
            return view->InsertedPairs(item.inserted).front().source;
        entry = item.base;
    }
    return EntryField(side, EntryPosition(side, entry), 2);
}

int CDictEngine::WriteMerge(int side, const MergeView& view)
{
    if (!view.Changed())
        return 1;
    const int s = side - 1;
    std::vector<DWORD> newPositions;
    newPositions.reserve(static_cast<size_t>(view.Count()));
    std::vector<BYTE> pool;
    pool.reserve(static_cast<size_t>(poolUsed[s]) + 16 * static_cast<size_t>(view.InsertedCount()) +
                 8 * static_cast<size_t>(view.AddedCount()));
    auto put = [&](size_t at, DWORD value) { PutDword(pool.data() + at, value); };
    view.ForEach([&](const MergeView::Item& item) {
        const size_t at = pool.size();
        newPositions.push_back(static_cast<DWORD>(at));
        if (item.inserted >= 0) {
            // A new entry, grown one pair at a time as AddEntryPair grows it: full.
            const std::vector<MergeView::Pair>& pairs = view.InsertedPairs(item.inserted);
            const DWORD n = static_cast<DWORD>(pairs.size());
            pool.resize(at + 8 + 8 * n);
            put(at, n);
            put(at + 4, n);
            for (DWORD p = 0; p < n; ++p) {
                put(at + 8 + 8 * p, pairs[p].source);
                put(at + 12 + 8 * p, pairs[p].index);
            }
            return;
        }
        // An entry of the index as it was, with the pairs the merge appended: its room
        // grows only when it is full, one pair at a time, and a pair's room left by an
        // earlier removal is used first.
        const LONG b = item.base;
        const DWORD o = EntryPosition(side, b);
        const DWORD end = b + 1 < entryCount[s] ? EntryPosition(side, b + 1) : static_cast<DWORD>(poolUsed[s]);
        pool.insert(pool.end(), pools[s] + o, pools[s] + end);
        const std::vector<MergeView::Pair>* added = view.Added(b);
        if (added == nullptr)
            return;
        const DWORD count = EntryField(side, o, 0);
        const DWORD capacity = EntryField(side, o, 1);
        const DWORD n = count + static_cast<DWORD>(added->size());
        if (n > capacity)
            pool.resize(pool.size() + 8 * (n - capacity));
        for (DWORD p = count; p < n; ++p) {
            put(at + 8 + 8 * p, (*added)[p - count].source);
            put(at + 12 + 8 * p, (*added)[p - count].index);
        }
        put(at, n);
        put(at + 4, n > capacity ? n : capacity);
    });
    const LONG positionBytes = view.Count() * 4;
    const LONG poolBytes = static_cast<LONG>(pool.size());
    auto room = [](BYTE*& buffer, LONG& capacity, LONG needed) {
        if (needed <= capacity)
            return 1;
        if (buffer == nullptr) {
            capacity = needed;
            return AllocBuffer(buffer, capacity);
        }
        return GrowBuffer(buffer, capacity, needed);
    };
    if (!room(positions[s], positionsCapacity[s], positionBytes) || !room(pools[s], poolCapacity[s], poolBytes))
        return 0;
    std::memcpy(positions[s], newPositions.data(), static_cast<size_t>(positionBytes));
    std::memcpy(pools[s], pool.data(), static_cast<size_t>(poolBytes));
    entryCount[s] = view.Count();
    poolUsed[s] = poolBytes;
    return 1;
}

int GrowPoolEntry(BYTE*& pool, BYTE* positions, LONG entry, LONG entryCount, LONG bytes, LONG& poolUsed,
                  LONG& poolCapacity)
{
    if (poolUsed + bytes > poolCapacity && !GrowBuffer(pool, poolCapacity, poolUsed + bytes))
        return 0;
    if (entry < entryCount - 1) {
        const DWORD from = GetDword(positions + 4 * (entry + 1));
        std::memmove(pool + from + bytes, pool + from, static_cast<size_t>(poolUsed) - from);
        AddToPositions(positions + 4 * (entry + 1), entryCount - entry - 1, static_cast<DWORD>(bytes));
    }
    poolUsed += bytes;
    return 1;
}

int ShrinkPoolEntry(BYTE* pool, BYTE* positions, LONG entry, LONG entryCount, LONG& poolUsed)
{
    const DWORD start = GetDword(positions + 4 * entry);
    const DWORD end = entry < entryCount - 1 ? GetDword(positions + 4 * (entry + 1)) : static_cast<DWORD>(poolUsed);
    const DWORD size = end - start;
    if (entry < entryCount - 1) {
        std::memmove(pool + start, pool + end, static_cast<size_t>(poolUsed) - end);
        AddToPositions(positions + 4 * (entry + 1), entryCount - entry - 1, 0u - size);
    }
    poolUsed -= static_cast<LONG>(size);
    return 1;
}

int CDictEngine::GrowPositions(int side)
{
    const int s = side - 1;
    const LONG needed = (entryCount[s] + 1) * 4;
    if (needed <= positionsCapacity[s])
        return 1;
    if (positions[s] == nullptr) {
        positionsCapacity[s] = needed;
        return AllocBuffer(positions[s], positionsCapacity[s]);
    }
    return GrowBuffer(positions[s], positionsCapacity[s], needed);
}

int CDictEngine::InsertEntry(int side, LONG position, DWORD src, DWORD index)
{
    if ((side != 1 && side != 2) || position < 0 || position > entryCount[side - 1])
        return 0;
    const int s = side - 1;
    if (!GrowPositions(side))
        return 0;
    const DWORD o = position < entryCount[s] ? EntryPosition(side, position) : static_cast<DWORD>(poolUsed[s]);
    if (poolUsed[s] + 16 > poolCapacity[s]) {
        if (pools[s] == nullptr) {
            poolCapacity[s] = 16;
            if (!AllocBuffer(pools[s], poolCapacity[s]))
                return 0;
        } else if (!GrowBuffer(pools[s], poolCapacity[s], poolUsed[s] + 16)) {
            return 0;
        }
    }
    std::memmove(pools[s] + o + 16, pools[s] + o, static_cast<size_t>(poolUsed[s]) - o);
    // The later positions move up one place, each 16 higher: one move, then one pass
    // that the compiler can vectorise.
    BYTE* later = positions[s] + 4 * position;
    std::memmove(later + 4, later, 4 * static_cast<size_t>(entryCount[s] - position));
    AddToPositions(later + 4, entryCount[s] - position, 16);
    PutDword(later, o);
    entryCount[s] += 1;
    poolUsed[s] += 16;
    BYTE* e = pools[s] + o;
    PutDword(e, 1);
    PutDword(e + 4, 1);
    PutDword(e + 8, src);
    PutDword(e + 12, index);
    return 1;
}

int CDictEngine::AddEntryPair(int side, LONG position, DWORD src, DWORD index)
{
    if ((side != 1 && side != 2) || position < 0 || position >= entryCount[side - 1])
        return 0;
    const int s = side - 1;
    DWORD o = EntryPosition(side, position);
    const DWORD count = EntryField(side, o, 0);
    const DWORD capacity = EntryField(side, o, 1);
    if (count == capacity) {
        if (!GrowPoolEntry(pools[s], positions[s], position, entryCount[s], 8, poolUsed[s], poolCapacity[s]))
            return 0;
        o = EntryPosition(side, position);
        PutDword(pools[s] + o + 4, capacity + 1);
    }
    BYTE* pair = pools[s] + o + 8 + 8 * count;
    PutDword(pair, src);
    PutDword(pair + 4, index);
    PutDword(pools[s] + o, count + 1);
    return 1;
}

const WCHAR* CDictEngine::UserWordText(DWORD s, int side, LONG position) const
{
    const UserDictSlot* slot = Slot(static_cast<LONG>(s) - 2);
    const WCHAR* text = nullptr;
    if (slot == nullptr || slot->dict == nullptr || !slot->dict->GetWordText(side, position, &text))
        return nullptr;
    return text;
}

bool CDictEngine::EntryText(int side, LONG entry, char* out)
{
    DWORD src = 0;
    DWORD index = 0;
    LastPair(side, entry, src, index);
    out[0] = 0;
    if (src == 1) {
        const char* text = mainSet.GetHeadword(side, static_cast<LONG>(index));
        if (text == nullptr)
            return false;
        // At most TextBytes - 1 bytes, as strncpy would copy them, without its padding.
        const size_t n = strnlen(text, TextBytes - 1);
        std::memcpy(out, text, n);
        out[n] = 0;
        return true;
    }
    if (!plainPath) {
        if (const std::string* bytes = mergeWords[side - 1].Bytes(src, static_cast<LONG>(index))) {
            std::memcpy(out, bytes->c_str(), bytes->size() + 1);
            return true;
        }
    }
    const WCHAR* text = UserWordText(src, side, static_cast<LONG>(index));
    if (text == nullptr)
        return false;
    ToSideBytes(side, text, out, TextBytes);
    return true;
}

int CDictEngine::GetHeadwordText(int side, LONG entry, WCHAR* out, BOOL normalised)
{
    out[0] = 0;
    if (entry < 0 || entry >= IndexCount(side))
        return 0;
    DWORD src = 0;
    DWORD index = 0;
    LastPair(side, entry, src, index);
    if (src != 1 && !normalised) {
        const WCHAR* text = UserWordText(src, side, static_cast<LONG>(index));
        if (text == nullptr)
            return 0;
        WideCopy(out, TextChars, text);
        return 1;
    }
    char bytes[TextBytes];
    if (!EntryText(side, entry, bytes))
        return 0;
    if (normalised)
        SideNormalise(side)(bytes);
    FromSideBytes(side, SideCodePage(side), bytes, out, TextChars);
    return 1;
}

bool CDictEngine::SameHeadwordText(int side, LONG a, LONG b, const WCHAR* text, WCHAR* scratch)
{
    const BytewiseCodePage& bytes = bytewise[side - 1];
    if (!plainPath && bytes.CodePage() == SideCodePage(side) && a >= 0 && a < IndexCount(side) && b >= 0 &&
        b < IndexCount(side)) {
        DWORD srcA = 0;
        DWORD srcB = 0;
        DWORD indexA = 0;
        DWORD indexB = 0;
        LastPair(side, a, srcA, indexA);
        LastPair(side, b, srcB, indexB);
        const char* textA = srcA == 1 ? mainSet.GetHeadword(side, static_cast<LONG>(indexA)) : nullptr;
        const char* textB = srcB == 1 ? mainSet.GetHeadword(side, static_cast<LONG>(indexB)) : nullptr;
        if (textA != nullptr && textB != nullptr) {
            // The bytes EntryText would copy, which the conversion reads.
            const size_t lengthA = strnlen(textA, TextBytes - 1);
            const size_t lengthB = strnlen(textB, TextBytes - 1);
            // Below the length at which the conversion cuts a text, the bytes may tell.
            if (lengthA < TextChars && lengthB < TextChars) {
                const int same = bytes.SameText(textA, lengthA, textB, lengthB);
                if (same >= 0)
                    return same == 1;
            } else if (lengthA == lengthB && std::memcmp(textA, textB, lengthA) == 0) {
                return true;
            }
        }
    }
    return GetHeadwordText(side, a, scratch, FALSE) && WideCompare(scratch, text) == 0;
}

int CDictEngine::GetHeadwordText1(LONG entry, WCHAR* out, BOOL normalised)
{
    return GetHeadwordText(1, entry, out, normalised);
}

int CDictEngine::GetHeadwordText2(LONG entry, WCHAR* out, BOOL normalised)
{
    return GetHeadwordText(2, entry, out, normalised);
}

int CDictEngine::GetHeadwordBytes(LONG entry, char* out, int side)
{
    if ((side != 1 && side != 2) || entry < 0 || entry >= entryCount[side - 1])
        return 0;
    const DWORD o = EntryPosition(side, entry);
    const DWORD src = EntryField(side, o, 2);
    const DWORD index = EntryField(side, o, 3);
    out[0] = 0;
    if (src == 1) {
        const char* text = mainSet.GetHeadword(side, static_cast<LONG>(index));
        if (text == nullptr)
            return 0;
        std::strncpy(out, text, TextBytes - 1);
        out[TextBytes - 1] = 0;
        return 1;
    }
    const WCHAR* text = UserWordText(src, side, static_cast<LONG>(index));
    if (text == nullptr)
        return 0;
    ToSideBytes(side, text, out, TextBytes);
    return 1;
}

void CDictEngine::PrepareKey(int side, TypedText& t, BYTE* key) const
{
    t.key = nullptr;
    const HeadwordKeys& k = keys[side - 1];
    if (plainPath || !k.Usable(SideCompare(side)))
        return;
    const int length = k.Function()(t.b, key, TextBytes);
    if (length < 0)
        return;
    t.key = key;
    t.keyLength = length;
    t.keyHead = SortKeyHead(key, length);
}

LONG CDictEngine::CompareWithEntry(int side, const TypedText& t, LONG entry)
{
    DWORD src = 0;
    DWORD index = 0;
    LastPair(side, entry, src, index);
    if (src == 1) {
        // The keys, where both sides have one, order as the compare does.
        if (t.key != nullptr) {
            const LONG c = keys[side - 1].CompareWith(t.key, t.keyLength, t.keyHead, static_cast<LONG>(index));
            if (c != 2)
                return c;
        }
        const char* text = mainSet.GetHeadword(side, static_cast<LONG>(index));
        return SideCompare(side)(t.b, text != nullptr ? text : "");
    }
    if (t.bytesOfW && !plainPath) {
        // A word of the dictionary being merged: its key or bytes converted at the start.
        const MergeWordBytes& words = mergeWords[side - 1];
        if (t.key != nullptr) {
            const LONG c = words.CompareWith(t.key, t.keyLength, t.keyHead, src, static_cast<LONG>(index));
            if (c != 2)
                return c;
        }
        if (const std::string* bytes = words.Bytes(src, static_cast<LONG>(index)))
            return SideCompare(side)(t.b, bytes->c_str());
    }
    const WCHAR* text = UserWordText(src, side, static_cast<LONG>(index));
    if (t.bytesOfW && !plainPath) {
        // B is W converted as CompareSide would convert it: only the word is converted.
        char bytes[TextBytes];
        ToSideBytes(side, text != nullptr ? text : u"", bytes, TextBytes);
        return SideCompare(side)(t.b, bytes);
    }
    return CompareSide(side, t.w, text != nullptr ? text : u"");
}

CDictEngine::IndexProbe CDictEngine::SearchIndex(int side, const TypedText& t)
{
    IndexProbe probe;
    LONG high = IndexCount(side) - 1;
    // Outside a merge, a probe of a main-dictionary headword compares the keys straight
    // from the pool; any other probe, and a headword without a key, take CompareWithEntry.
    const bool direct = t.key != nullptr && merging[side - 1] == nullptr;
    const HeadwordKeys::View k = keys[side - 1].Viewed();
    const BYTE* position = positions[side - 1];
    const BYTE* pool = pools[side - 1];
    while (probe.low <= high) {
        probe.mid = (probe.low + high) / 2;
        probe.compare = 2;
        if (direct) {
            DWORD src = 0;
            DWORD index = 0;
            PoolLastPair(position, pool, probe.mid, src, index);
            if (src == 1)
                probe.compare = k.CompareWith(t.key, t.keyLength, t.keyHead, index);
        }
        if (probe.compare == 2)
            probe.compare = CompareWithEntry(side, t, probe.mid);
        if (probe.compare == 0)
            break;
        if (probe.compare > 0)
            probe.low = probe.mid + 1;
        else
            high = probe.mid - 1;
    }
    return probe;
}

LONG CDictEngine::LocateHeadword(int side, const char* text)
{
    if (side != 1 && side != 2)
        return -1;
    WCHAR wide[TextChars];
    FromSideBytes(side, SideCodePage(side), text, wide, TextChars);
    TypedText t;
    t.w = wide;
    t.b = text;
    BYTE key[TextBytes];
    PrepareKey(side, t, key);
    const IndexProbe probe = SearchIndex(side, t);
    if (probe.compare == 0 && entryCount[side - 1] > 0)
        return probe.mid;
    return probe.compare > 0 ? probe.mid + 1 : probe.mid;
}
