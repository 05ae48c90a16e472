#pragma once
// The tests' and benchmarks' narrow way to the engine's private fields: the ones a test
// checks directly, because no public query tells them (the state after a failed open, the
// pools of the merged index, the loaded ending tables), and a slot filled without a file.

#include "dictengine/engine/DictEngine.h"

class DictEngineTestAccess {
public:
    static LONG Source(const CDictEngine& e) { return e.source; }
    static LONG Headword(const CDictEngine& e) { return e.headword; }
    static LanguageId Language(const CDictEngine& e, int side) { return e.language[side - 1]; }
    // The side's language as Open sets it, before SetLanguageFunctions installs its functions.
    static void SetLanguage(CDictEngine& e, int side, LanguageId id) { e.language[side - 1] = id; }
    static CDictDataSet& MainSet(CDictEngine& e) { return e.mainSet; }
    static const CDictDataSet& ExplanatorySet(const CDictEngine& e) { return e.explanatorySet; }
    static const DWORD* PosMap(const CDictEngine& e) { return e.posMap; }
    static LONG PosCount(const CDictEngine& e) { return e.posCount; }
    static BYTE ExplanationPresent(const CDictEngine& e) { return e.explanationPresent; }
    static LONG ExplanationHeadword(const CDictEngine& e) { return e.explanationHeadword; }
    static const ExplanationList& Explanation(const CDictEngine& e) { return e.explanation; }
    static const BYTE* Endings(const CDictEngine& e, int side) { return e.endings[side - 1]; }

    // The side's merged index: its position list and entry pool, as the pool functions
    // (GrowPoolEntry, ShrinkPoolEntry) take them.
    static BYTE*& Positions(CDictEngine& e, int side) { return e.positions[side - 1]; }
    static BYTE*& Pool(CDictEngine& e, int side) { return e.pools[side - 1]; }
    static LONG& PoolUsed(CDictEngine& e, int side) { return e.poolUsed[side - 1]; }
    // Bytes held by both sides' position lists and pools.
    static LONG IndexCapacity(const CDictEngine& e)
    {
        return e.positionsCapacity[0] + e.positionsCapacity[1] + e.poolCapacity[0] + e.poolCapacity[1];
    }

    // The plain path: every fast path of the engine and its data set off (on with false),
    // so that a test can compare the two.
    static void SetPlainPath(CDictEngine& e, bool plain)
    {
        e.plainPath = plain;
        e.mainSet.plainHeadwords = plain;
    }
    // Bytes of the fast paths' memory: the decoded headwords, the sort keys and the case
    // maps of both sides.
    static size_t CacheBytes(const CDictEngine& e)
    {
        size_t caseMaps = 0;
        for (const auto& side : e.caseMaps)
            for (const WideCaseMap& map : side)
                caseMaps += map.Bytes();
        return e.mainSet.decoded[0].Bytes() + e.mainSet.decoded[1].Bytes() + e.keys[0].Bytes() + e.keys[1].Bytes() +
               caseMaps;
    }

    static LONG SlotCapacity(const CDictEngine& e) { return e.slotCapacity; }
    // Puts a dictionary into the next slot as attaching does, without reading a file; the
    // engine owns it from then on. False when there is no room for the slot.
    static bool AttachSlot(CDictEngine& e, const WCHAR* path, CUserDict* dict, BYTE enabled)
    {
        if (!e.MakeRoomForSlot())
            return false;
        e.AppendSlot(path, dict, enabled);
        return true;
    }
};
