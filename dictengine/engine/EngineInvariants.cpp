// The engine's invariants (listed in DictEngine.h) and their check in the Debug build
// after each operation that changes the merged index or the slots.

#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* CDictEngine::CheckInvariants()
{
    if (slotCount < 0 || slotCount * static_cast<LONG>(sizeof(UserDictSlot)) > slotCapacity)
        return "the slots exceed their buffer";
    for (LONG k = 0; k < slotCount; ++k)
        if (Slot(k)->dict == nullptr)
            return "a slot holds no dictionary";
    if (source < 0 || (source > slotCount + 1 && !sourceStale))
        return "the current source is neither the merged view, the main dictionary nor a slot";
    for (int side = 1; side <= 2; ++side) {
        const int s = side - 1;
        if (entryCount[s] < 0 || entryCount[s] * 4 > positionsCapacity[s])
            return "a side's positions exceed their buffer";
        if (poolUsed[s] < 0 || poolUsed[s] > poolCapacity[s])
            return "a side's used pool exceeds its buffer";
        if (const char* broken = CheckIndexSide(side))
            return broken;
    }
    for (LONG k = 0; k < slotCount; ++k)
        if (!Slot(k)->dict->IsConsistent())
            return "a user dictionary's words and links are inconsistent";
    return nullptr;
}

const char* CDictEngine::CheckIndexSide(int side)
{
    const int s = side - 1;
    const LONG mainCount = mainSet.IsOpened() ? mainSet.HeadwordCount(side) : 0;
    DWORD end = 0;
    char previous[TextBytes] = {};
    char text[TextBytes];
    for (LONG e = 0; e < entryCount[s]; ++e) {
        const DWORD o = EntryPosition(side, e);
        if (o < end || o + 8 > static_cast<DWORD>(poolUsed[s]))
            return "a merged entry lies outside the used pool or before its predecessor";
        const DWORD count = EntryField(side, o, 0);
        const DWORD capacity = EntryField(side, o, 1);
        end = o + 8 + 8 * capacity;
        if (count < 1 || count > capacity || end > static_cast<DWORD>(poolUsed[s]))
            return "a merged entry's pairs do not fit it";
        for (DWORD p = 0; p < count; ++p) {
            const DWORD src = EntryField(side, o, 2 + 2 * p);
            const LONG index = static_cast<LONG>(EntryField(side, o, 3 + 2 * p));
            LONG words = 0;
            if (src == 1)
                words = mainCount;
            else if (src >= 2 && static_cast<LONG>(src) - 2 < slotCount)
                words = Slot(static_cast<LONG>(src) - 2)->dict->GetWordCount(side);
            else
                return "a merged pair names no source (slot k is source k + 2)";
            if (index < 0 || index >= words)
                return "a merged pair names no word of its source";
        }
        if (!EntryText(side, e, text))
            return "a merged entry's text cannot be read";
        if (e > 0 && SideCompare(side)(previous, text) > 0)
            return "the merged index is out of order";
        std::memcpy(previous, text, TextBytes);
    }
    return nullptr;
}

EngineInvariantCheck::~EngineInvariantCheck()
{
#ifndef NDEBUG
    if (const char* broken = engine.CheckInvariants()) {
        std::fprintf(stderr, "dictionary engine: invariant broken: %s\n", broken);
        std::abort();
    }
#else
    static_cast<void>(engine);
#endif
}
