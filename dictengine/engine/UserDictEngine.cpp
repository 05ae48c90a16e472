// The engine's user dictionaries: slots created from new or existing files, their words
// merged into and out of the merged headword index, edits between an unmerge and a
// merge, and saving. Slot k is source k + 2.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/dataset/GrowableBuffer.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr WCHAR Dagger = 0x2020;

// Copies a text into a fixed field of count units, always terminated.
template <size_t N>
void CopyField(WCHAR (&field)[N], const WCHAR* text)
{
    size_t n = 0;
    for (; text != nullptr && n + 1 < N && text[n] != 0; ++n)
        field[n] = text[n];
    for (size_t k = n; k < N; ++k)
        field[k] = 0;
}

// A path fits the slot's field with its terminator; a longer one would be cut and the
// dictionary saved under another name.
bool PathFits(const WCHAR* path) { return path != nullptr && path[0] != 0 && WideLength(path) < 256; }

} // namespace

int CDictEngine::UserDictSide(LONG s, int side)
{
    const UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr)
        return 0;
    if (!slot->dict->IsOneDirection())
        return 1;
    return GetUserDictOrientation(s) == side;
}

int CDictEngine::MakeRoomForSlot()
{
    const LONG needed = (slotCount + 1) * static_cast<LONG>(sizeof(UserDictSlot));
    return needed <= slotCapacity || GrowBuffer(slots, slotCapacity, needed) != 0;
}

void CDictEngine::SetUserDictLanguages(CUserDict& dict) const
{
    dict.SetLanguages(functions.compare1, functions.compare2, SideCodePage(1), SideCodePage(2), multiByte[0],
                      multiByte[1]);
}

void CDictEngine::AppendSlot(const WCHAR* path, CUserDict* dict, BYTE enabled)
{
    UserDictSlot* slot = reinterpret_cast<UserDictSlot*>(slots) + slotCount;
    new (slot) UserDictSlot;
    CopyField(slot->path, path);
    slot->dict = dict;
    slot->enabled = enabled;
    ++slotCount;
}

int CDictEngine::CreateUserDict(const WCHAR* path, const WCHAR* name)
{
    const EngineInvariantCheck check(*this);
    if (!PathFits(path))
        return 0;
    // A new dictionary never replaces an existing file: that may hold the user's words.
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_FILE_EXISTS);
        return 0;
    }
    if (!MakeRoomForSlot())
        return 0;
    std::unique_ptr<CUserDict> dict(new CUserDict);
    dict->InitEmpty();
    // The dictionary's first language is the source side of the current direction.
    UserDictHeader& h = dict->Header();
    h.language1 = language[direction == 1 ? 0 : 1];
    h.language2 = language[direction == 1 ? 1 : 0];
    SetUserDictLanguages(*dict);
    CopyField(h.name, name);
    h.oneDirection = 0;
    // Only a dictionary saved to its file takes a slot.
    if (dict->Save(path) != 1)
        return 0;
    AppendSlot(path, dict.release(), 1);
    return 1;
}

int CDictEngine::AttachUserDict(const WCHAR* path)
{
    const EngineInvariantCheck check(*this);
    if (!PathFits(path))
        return 1;
    // The header alone tells the language pair before the whole file is read.
    std::unique_ptr<CUserDict> dict(new CUserDict);
    if (!dict->ReadHeader(path))
        return 1;
    // A dictionary of another language pair, in either orientation, is refused with 2.
    const LanguageId a = dict->GetLanguage1();
    const LanguageId b = dict->GetLanguage2();
    if (!((a == language[0] && b == language[1]) || (a == language[1] && b == language[0])))
        return 2;
    if (!MakeRoomForSlot())
        return 1;
    SetUserDictLanguages(*dict);
    // A file that does not load whole leaves no slot behind.
    if (dict->Load(path) != 1)
        return 1;
    AppendSlot(path, dict.release(), 0);
    return 0;
}

int CDictEngine::GetUserDictInfo(LONG s, UserDictInfo* info)
{
    const UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr || info == nullptr)
        return 0;
    const UserDictHeader& h = slot->dict->Header();
    CopyField(info->name, h.name);
    info->kind = h.kind;
    CopyField(info->author, h.author);
    CopyField(info->comment, h.comment);
    info->readOnly = h.readOnly;
    std::memcpy(info->path, slot->path, sizeof(info->path));
    info->enabled = slot->enabled;
    info->language1 = slot->dict->GetLanguage1();
    info->language2 = slot->dict->GetLanguage2();
    return 1;
}

int CDictEngine::SetUserDictInfo(LONG s, const UserDictInfo* info)
{
    const UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr || info == nullptr)
        return 0;
    UserDictHeader& h = slot->dict->Header();
    CopyField(h.name, info->name);
    h.kind = info->kind;
    CopyField(h.author, info->author);
    CopyField(h.comment, info->comment);
    h.readOnly = info->readOnly;
    return 1;
}

int CDictEngine::SaveUserDict(LONG s)
{
    const UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr)
        return 0;
    return slot->enabled ? slot->dict->Save(slot->path) : slot->dict->SaveHeader(slot->path);
}

int CDictEngine::SaveAllUserDicts()
{
    int all = 1;
    for (LONG k = 0; k < slotCount; ++k)
        all &= SaveUserDict(k + 2) == 1 ? 1 : 0;
    return all;
}

// Where merging puts a new entry for text, from the position LocateWord reported.
LONG CDictEngine::MergePosition(int side, const WCHAR* text, LONG nearest)
{
    const LONG count = IndexCount(side);
    LONG p = nearest < 0 ? 0 : (nearest > count ? count : nearest);
    WCHAR t[TextChars];
    // The text as CompareSide converts it, once for the whole walk.
    char typedBytes[TextBytes];
    ToSideBytes(side, text, typedBytes, TextBytes);
    const BytewiseCodePage& table = bytewise[side - 1];
    const bool bytesServe = !plainPath && table.CodePage() == SideCodePage(side);
    auto order = [&](LONG e) -> LONG {
        if (!plainPath && e >= 0 && e < count) {
            DWORD src = 0;
            DWORD index = 0;
            LastPair(side, e, src, index);
            if (src != 1) {
                // A word of the dictionary being merged, converted at the merge's start.
                if (const std::string* bytes = mergeWords[side - 1].Bytes(src, static_cast<LONG>(index)))
                    return SideCompare(side)(typedBytes, bytes->c_str());
            } else if (bytesServe) {
                // A headword of distinct bytes only, short enough not to be cut, converts
                // to UTF-16 and back to the same bytes.
                const char* headword = mainSet.GetHeadword(side, static_cast<LONG>(index));
                if (headword != nullptr) {
                    const size_t length = strnlen(headword, TextBytes - 1);
                    if (length < TextChars && table.AllOf(headword, length))
                        return SideCompare(side)(typedBytes, headword);
                }
            }
        }
        return GetHeadwordText(side, e, t, FALSE) ? CompareSide(side, text, t) : 0;
    };
    // The reported position is a neighbour of the place; settle on the place itself.
    LONG atP = p < count ? order(p) : -1;
    while (atP > 0 && ++p < count)
        atP = order(p);
    while (p > 0 && order(p - 1) < 0)
        --p;
    // Headwords that compare equal stand in exact order, as the exact search walks them:
    // from the start of the run, the text goes behind those it sorts after exactly. The
    // reported position may lie anywhere in the run, and the run may end just before it.
    while (p > 0 && order(p - 1) == 0)
        --p;
    while (p < count && order(p) == 0) {
        GetHeadwordText(side, p, t, FALSE);
        if (CompareExact(side, text, t) <= 0)
            break;
        ++p;
    }
    return p;
}

int CDictEngine::MergeUserDict(LONG s)
{
    const EngineInvariantCheck check(*this);
    const UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr)
        return 0;
    for (int side = 1; side <= 2; ++side)
        if (UserDictSide(s, side) && !MergeSide(s, side, !plainPath))
            return 0;
    ForgetMergedSelection();
    return 1;
}

// Batched, the words are merged into the side's view, each looked up in the index as the
// words before it left it, and the index is written once at the end, also when a word
// stops the merge; otherwise each word changes the pools at once.
int CDictEngine::MergeSide(LONG s, int side, bool batched)
{
    CUserDict* dict = Slot(s - 2)->dict;
    MergeView view(entryCount[side - 1]);
    if (batched) {
        merging[side - 1] = &view;
        StartMergeWords(s, side);
    }
    const auto merge = [&] {
        const LONG count = dict->GetWordCount(side);
        for (LONG k = 0; k < count; ++k) {
            const WCHAR* text = nullptr;
            dict->GetWordText(side, k, &text);
            // A word outside its side's script stops the merge.
            if (!IsLanguageWord(text, side))
                return 0;
            // An empty word is no headword.
            if (text[0] == 0)
                continue;
            // A word the index has as a headword joins that entry as a further pair;
            // any other becomes a new entry where it sorts.
            const MergeView::Pair pair{static_cast<DWORD>(s), static_cast<DWORD>(k)};
            LONG nearest = 0;
            const LONG found = LocateWord(side, text, &nearest);
            if (found >= 0) {
                if (batched)
                    view.AddPair(found, pair);
                else if (!AddEntryPair(side, found, pair.source, pair.index))
                    return 0;
                continue;
            }
            const LONG at = MergePosition(side, text, nearest);
            if (batched)
                view.Insert(at, pair);
            else if (!InsertEntry(side, at, pair.source, pair.index))
                return 0;
        }
        return 1;
    };
    const int merged = merge();
    merging[side - 1] = nullptr;
    const int written = batched ? WriteMerge(side, view) && merged : merged;
    mergeWords[side - 1].Clear();
    return written;
}

void CDictEngine::StartMergeWords(LONG s, int side)
{
    CUserDict* dict = Slot(s - 2)->dict;
    const LONG count = dict->GetWordCount(side);
    std::vector<std::string> words;
    words.reserve(static_cast<size_t>(count > 0 ? count : 0));
    char bytes[TextBytes];
    for (LONG k = 0; k < count; ++k) {
        const WCHAR* text = nullptr;
        // A word the headword text functions would cut is read the slow way, as are all.
        if (!dict->GetWordText(side, k, &text) || text == nullptr || WideLength(text) >= TextChars - 1)
            return;
        ToSideBytes(side, text, bytes, TextBytes);
        words.emplace_back(bytes);
    }
    const HeadwordKeys& k = keys[side - 1];
    mergeWords[side - 1].Start(static_cast<DWORD>(s), std::move(words),
                               k.Usable(SideCompare(side)) ? k.Function() : nullptr);
}

// A dictionary named with a leading U+2020 only adds translations to headwords whose
// entry begins with a pair of the main dictionary, on the side of its orientation.
int CDictEngine::MergeAdditions(LONG s)
{
    CUserDict* dict = Slot(s - 2)->dict;
    const int side = GetUserDictOrientation(s) == 2 ? 2 : 1;
    const LONG count = dict->GetWordCount(side);
    const bool batched = !plainPath;
    MergeView view(entryCount[side - 1]);
    if (batched)
        merging[side - 1] = &view;
    int merged = 1;
    for (LONG k = 0; k < count && merged; ++k) {
        const WCHAR* text = nullptr;
        dict->GetWordText(side, k, &text);
        if (text[0] == 0)
            continue;
        LONG nearest = 0;
        const LONG found = LocateWord(side, text, &nearest);
        if (found < 0 || FirstSource(side, found) != 1)
            continue;
        if (batched)
            view.AddPair(found, {static_cast<DWORD>(s), static_cast<DWORD>(k)});
        else
            merged = AddEntryPair(side, found, static_cast<DWORD>(s), static_cast<DWORD>(k));
    }
    merging[side - 1] = nullptr;
    if (batched && !WriteMerge(side, view))
        return 0;
    if (!merged)
        return 0;
    ForgetMergedSelection();
    return 1;
}

int CDictEngine::MergeSlot(LONG s)
{
    return Slot(s - 2)->dict->Header().name[0] == Dagger ? MergeAdditions(s) : MergeUserDict(s);
}

// The same as RemoveEntryPair for each of the dictionary's words, in one pass over each
// side's index: every pair of the source leaves its entry, and entries left without
// pairs leave the index.
void CDictEngine::UnmergeUserDict(LONG s)
{
    const EngineInvariantCheck check(*this);
    for (int i = 0; i < 2; ++i) {
        const int side = i + 1;
        LONG kept = 0;
        DWORD used = 0;
        for (LONG e = 0; e < entryCount[i]; ++e) {
            const DWORD o = EntryPosition(side, e);
            const DWORD end = e + 1 < entryCount[i] ? EntryPosition(side, e + 1) : static_cast<DWORD>(poolUsed[i]);
            BYTE* entry = pools[i] + o;
            const DWORD count = EntryField(side, o, 0);
            DWORD left = 0;
            for (DWORD p = 0; p < count; ++p) {
                if (EntryField(side, o, 2 + 2 * p) == static_cast<DWORD>(s))
                    continue;
                std::memmove(entry + 8 + 8 * left, entry + 8 + 8 * p, 8);
                ++left;
            }
            if (left == 0)
                continue;
            std::memcpy(entry, &left, 4);
            std::memmove(pools[i] + used, entry, end - o);
            std::memcpy(positions[i] + 4 * kept, &used, 4);
            used += end - o;
            ++kept;
        }
        entryCount[i] = kept;
        poolUsed[i] = static_cast<LONG>(used);
    }
    ForgetMergedSelection();
}

int CDictEngine::RemoveEntryPair(int side, LONG position, LONG s)
{
    const EngineInvariantCheck check(*this);
    const UserDictSlot* slot = Slot(s - 2);
    const WCHAR* text = nullptr;
    if ((side != 1 && side != 2) || slot == nullptr || slot->dict == nullptr
        || !slot->dict->GetWordText(side, position, &text) || text[0] == 0)
        return 0;
    LONG nearest = 0;
    LONG entry = LocateWord(side, text, &nearest);
    if (entry < 0)
        return 0;
    const int i = side - 1;
    // The pair stands in the first entry of the exact text, or in one of its homonyms.
    WCHAR t[TextChars];
    for (; entry < entryCount[i]; ++entry) {
        if (!GetHeadwordText(side, entry, t, FALSE) || CompareExact(side, text, t) != 0)
            return 0;
        const DWORD o = EntryPosition(side, entry);
        const DWORD count = EntryField(side, o, 0);
        for (DWORD p = 0; p < count; ++p) {
            if (EntryField(side, o, 2 + 2 * p) != static_cast<DWORD>(s)
                || EntryField(side, o, 3 + 2 * p) != static_cast<DWORD>(position))
                continue;
            if (count == 1) {
                ShrinkPoolEntry(pools[i], positions[i], entry, entryCount[i], poolUsed[i]);
                BYTE* at = positions[i] + 4 * entry;
                std::memmove(at, at + 4, static_cast<size_t>(entryCount[i] - entry - 1) * 4);
                --entryCount[i];
            } else {
                BYTE* pair = pools[i] + o + 8 + 8 * p;
                std::memmove(pair, pair + 8, static_cast<size_t>(count - p - 1) * 8);
                const DWORD less = count - 1;
                std::memcpy(pools[i] + o, &less, 4);
            }
            return 1;
        }
    }
    return 0;
}

void CDictEngine::ForgetMergedSelection()
{
    // Entry offsets and user positions of the selection may have moved.
    selectedEntry = -1;
    translationList = nullptr;
    translationCount = 0;
}

int CDictEngine::EnableUserDict(LONG s)
{
    const EngineInvariantCheck check(*this);
    UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr || slot->enabled)
        return 0;
    // A dictionary whose words cannot all be merged stays disabled; its words stay
    // in memory, so that it can never be saved empty over its file.
    if (!MergeSlot(s)) {
        UnmergeUserDict(s);
        return 0;
    }
    slot->enabled = 1;
    return 1;
}

int CDictEngine::DisableUserDict(LONG s)
{
    const EngineInvariantCheck check(*this);
    UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr || !slot->enabled)
        return 0;
    slot->enabled = 0;
    UnmergeUserDict(s);
    return 1;
}

int CDictEngine::RemoveUserDict(LONG s)
{
    const EngineInvariantCheck check(*this);
    UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->enabled)
        return 0;
    const LONG k = s - 2;
    for (LONG later = k + 1; later < slotCount; ++later)
        if (Slot(later)->enabled)
            UnmergeUserDict(later + 2);
    delete slot->dict;
    UserDictSlot* all = reinterpret_cast<UserDictSlot*>(slots);
    std::memmove(all + k, all + k + 1, static_cast<size_t>(slotCount - k - 1) * sizeof(UserDictSlot));
    --slotCount;
    ForgetMergedSelection();
    // The current source keeps pointing at the same dictionary, or at the merged view
    // when its own dictionary went.
    if (source == s)
        source = 0;
    else if (source > s)
        --source;
    for (LONG later = k; later < slotCount; ++later)
        if (Slot(later)->enabled)
            MergeSlot(later + 2);
    return 1;
}

// The current source as an enabled user dictionary that takes pairs in the current
// direction; null otherwise.
CUserDict* CDictEngine::EditableUserDict()
{
    const UserDictSlot* slot = Slot(source - 2);
    if (slot == nullptr || slot->dict == nullptr || !slot->enabled)
        return nullptr;
    if (slot->dict->IsOneDirection() && GetUserDictOrientation(source) != direction)
        return nullptr;
    return slot->dict;
}

int CDictEngine::AddWordPair(WordDetails* word, WordDetails* translation, BYTE wordGender, BYTE translationGender,
                             BYTE pos)
{
    const EngineInvariantCheck check(*this);
    CUserDict* dict = EditableUserDict();
    if (dict == nullptr || word == nullptr || translation == nullptr)
        return 0;
    // Each word must be of its side's script.
    const int from = SideOfDirection();
    const int to = TargetOfDirection();
    if (!IsLanguageWord(word->text, from) || !IsLanguageWord(translation->text, to))
        return 0;
    // The side-1 half gets the side-1 word's gender.
    const BYTE gender1 = direction == 1 ? wordGender : translationGender;
    const BYTE gender2 = direction == 1 ? translationGender : wordGender;
    UnmergeUserDict(source);
    const int added = dict->AddPair(*word, *translation, direction, gender1, gender2, pos);
    MergeSlot(source);
    return added;
}

int CDictEngine::DeleteHeadword()
{
    const EngineInvariantCheck check(*this);
    const UserDictSlot* slot = Slot(source - 2);
    if (slot == nullptr || slot->dict == nullptr || !slot->enabled)
        return 0;
    UnmergeUserDict(source);
    const int deleted = slot->dict->DeleteWordCascade(SideOfDirection(), headword);
    MergeSlot(source);
    return deleted;
}
