#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/Collation.h"
#include "dictengine/dataset/GrowableBuffer.h"
#include "dictengine/language/ScriptTests.h"
#include "platform/kernel/WideString.h"

#include <cstring>
#include <new>

namespace {

constexpr int PathBytes = 256;
constexpr LONG EntryBytes = 16;

} // namespace

const char* PathBytesOf(const WCHAR* path, char (&out)[256])
{
    if (path == nullptr)
        return nullptr;
    out[0] = 0;
    WideToCodePage(kCodePageDefault, 0, path, -1, out, 256, nullptr, nullptr);
    out[255] = 0;
    return out;
}

CDictEngine::CDictEngine() = default;

CDictEngine::~CDictEngine()
{
    Close();
}

UserDictSlot* CDictEngine::Slot(LONG k) const
{
    if (k < 0 || k >= slotCount)
        return nullptr;
    return reinterpret_cast<UserDictSlot*>(slots) + k;
}

int CDictEngine::Open(const WCHAR* list1, const WCHAR* list2, const WCHAR* links1, const WCHAR* links2,
                      const WCHAR* transcriptionList1, const WCHAR* transcriptionList2,
                      const WCHAR* transcriptionLinks1, const WCHAR* transcriptionLinks2, const WCHAR* genderTable,
                      const WCHAR* posTable, LanguageId language1, LanguageId language2, const WCHAR* endings1,
                      const WCHAR* endings2, LONG flags1, LONG flags2)
{
    if (language[0] != 0 || language[1] != 0 || mainSet.IsOpened())
        Close();
    flags[0] = flags1;
    flags[1] = flags2;

    char p[12][PathBytes];
    const bool tr1 = transcriptionList1 != nullptr && transcriptionLinks1 != nullptr;
    const bool tr2 = transcriptionList2 != nullptr && transcriptionLinks2 != nullptr;
    const int opened = mainSet.Open(
        PathBytesOf(list1, p[0]), CompareWestern, PathBytesOf(list2, p[1]), CompareRussian,
        PathBytesOf(links1, p[2]), PathBytesOf(links2, p[3]), PathBytesOf(genderTable, p[4]),
        PathBytesOf(posTable, p[5]), tr1 ? PathBytesOf(transcriptionList1, p[6]) : nullptr,
        tr2 ? PathBytesOf(transcriptionList2, p[7]) : nullptr, tr1 ? PathBytesOf(transcriptionLinks1, p[8]) : nullptr,
        tr2 ? PathBytesOf(transcriptionLinks2, p[9]) : nullptr);

    language[0] = language1;
    language[1] = language2;
    SetLanguageFunctions(language1, 1);
    SetLanguageFunctions(language2, 2);

    bool allocated = false;
    if (opened) {
        slotCapacity = static_cast<LONG>(2 * sizeof(UserDictSlot));
        allocated = AllocBuffer(slots, slotCapacity) == 1;
        for (int s = 0; s < 2 && allocated; ++s) {
            const LONG n = mainSet.HeadwordCount(s + 1);
            positionsCapacity[s] = n * 4;
            poolCapacity[s] = n * EntryBytes;
            allocated = AllocBuffer(positions[s], positionsCapacity[s]) == 1 &&
                        AllocBuffer(pools[s], poolCapacity[s]) == 1;
            entryCount[s] = 0;
            poolUsed[s] = 0;
        }
        if (allocated)
            BuildPosMap();
    }
    if (!opened || !allocated || (posCount > 0 && posMap == nullptr) || !BuildIndex()) {
        Close();
        return 0;
    }
    LoadEndings(endings1, 1);
    LoadEndings(endings2, 2);
    return 1;
}

void CDictEngine::BuildPosMap()
{
    const LONG n = mainSet.GetPosCount();
    posCount = n > 0 ? n : 0;
    if (posCount == 0)
        return;
    posMap = new (std::nothrow) DWORD[posCount]();
    if (posMap == nullptr)
        return;
    for (LONG k = 1; k <= posCount; ++k) {
        const char* name = mainSet.GetPosName(k);
        for (DWORD t = 0; name != nullptr && t < PosTagCount; ++t) {
            if (std::strcmp(name, PosTags8[t]) == 0) {
                posMap[k - 1] = t;
                break;
            }
        }
    }
}

int CDictEngine::BuildIndex()
{
    for (int s = 0; s < 2; ++s) {
        const LONG n = mainSet.HeadwordCount(s + 1);
        // Counted in locals and stored once: the loop runs over every headword at open.
        LONG count = entryCount[s];
        LONG used = poolUsed[s];
        BYTE* const position = positions[s];
        BYTE* const pool = pools[s];
        for (LONG i = 0; i < n; ++i) {
            const char* text = mainSet.GetHeadword(s + 1, i);
            if (text == nullptr) {
                entryCount[s] = count;
                poolUsed[s] = used;
                return 0;
            }
            if (text[0] == '#')
                continue;
            PutDword(position + 4 * count, static_cast<DWORD>(used));
            BYTE* e = pool + used;
            PutDword(e, 1);
            PutDword(e + 4, 1);
            PutDword(e + 8, 1);
            PutDword(e + 12, static_cast<DWORD>(i));
            used += EntryBytes;
            count += 1;
        }
        entryCount[s] = count;
        poolUsed[s] = used;
    }
    return 1;
}

void CDictEngine::FreeExplanation()
{
    delete[] explanation.items;
    explanation.items = nullptr;
    explanation.count = 0;
    if (explanation.pool != nullptr)
        FreeBuffer(explanation.pool, explanation.poolCapacity);
    explanation.pool = nullptr;
    explanation.poolCapacity = 0;
    explanation.poolUsed = 0;
}

void CDictEngine::Close()
{
    sourceStale = true;
    direction = 1;
    language[0] = language[1] = 0;
    if (mainSet.IsOpened())
        mainSet.Close();
    if (explanatorySet.IsOpened())
        explanatorySet.Close();

    for (LONG k = 0; k < slotCount; ++k)
        delete Slot(k)->dict;
    if (slots != nullptr)
        FreeBuffer(slots, slotCapacity);
    slots = nullptr;
    slotCapacity = 0;
    slotCount = 0;

    for (int s = 0; s < 2; ++s) {
        if (positions[s] != nullptr)
            FreeBuffer(positions[s], positionsCapacity[s]);
        if (pools[s] != nullptr)
            FreeBuffer(pools[s], poolCapacity[s]);
        positions[s] = pools[s] = nullptr;
        positionsCapacity[s] = poolCapacity[s] = 0;
        entryCount[s] = poolUsed[s] = 0;
    }
    selectedEntry = -1;

    delete[] posMap;
    posMap = nullptr;
    posCount = 0;

    flags[0] = flags[1] = 2;
    multiByte[0] = multiByte[1] = 0;
    explanationHeadword = -1;
    explanationPresent = 0;
    functions = LanguageFunctions{};

    FreeExplanation();
    for (int s = 0; s < 2; ++s) {
        if (endings[s] != nullptr)
            FreeBuffer(endings[s], endingsCapacity[s]);
        endings[s] = nullptr;
        endingsCapacity[s] = 0;
        keys[s].Clear();
        scripts[s].reset();
        bytewise[s].Clear();
        caseMaps[s][0].Clear();
        caseMaps[s][1].Clear();
        endingBlocks[s].clear();
        endingBlocksFor[s] = nullptr;
    }
}

LONG CDictEngine::GetUserDictOrientation(LONG s)
{
    const UserDictSlot* slot = Slot(s - 2);
    if (slot == nullptr || slot->dict == nullptr)
        return -1;
    const LanguageId a = slot->dict->GetLanguage1();
    const LanguageId b = slot->dict->GetLanguage2();
    if (a == language[0] && b == language[1])
        return 1;
    if (a == language[1] && b == language[0])
        return 2;
    return -1;
}

int CDictEngine::ActiveUserSource(LONG s) const
{
    const UserDictSlot* slot = Slot(s - 2);
    return slot != nullptr && slot->enabled != 0 && slot->dict != nullptr;
}

int CDictEngine::SelectSource(LONG s)
{
    if (s < 0 || s > slotCount + 1)
        return 0;
    if (s >= 2) {
        const UserDictSlot* slot = Slot(s - 2);
        if (slot->enabled == 0)
            return 0;
        if (slot->dict->IsOneDirection() && GetUserDictOrientation(s) != direction)
            return 0;
    }
    source = s;
    sourceStale = false;
    return 1;
}

int CDictEngine::SwapDirection()
{
    if (source >= 2) {
        const UserDictSlot* slot = Slot(source - 2);
        if (slot != nullptr && slot->dict != nullptr && slot->dict->IsOneDirection() &&
            GetUserDictOrientation(source) != direction)
            return 0;
    }
    explanationPresent = 0;
    direction = direction == 1 ? 2 : 1;
    headword = 0;
    return 1;
}

LONG CDictEngine::GetHeadwordCount()
{
    if (source == 0)
        return entryCount[SideOfDirection() - 1];
    if (source == 1)
        return -1;
    if (!ActiveUserSource(source))
        return -1;
    return Slot(source - 2)->dict->GetWordCount(direction);
}

// Language support forwarded to the sides' functions.

LONG CDictEngine::SetLanguageFunctions(LanguageId id, int side)
{
    const LONG set = ::SetLanguageFunctions(functions, multiByte, id, side);
    const int s = side == 1 ? 1 : 2;
    // The keys' bits for normalised texts take the side's table of bytes.
    bytewise[s - 1].Build(SideCodePage(s));
    BuildKeys(s);
    IndexEndings(s);
    caseMaps[s - 1][0].Build(bytewise[s - 1], SideUpper(s));
    caseMaps[s - 1][1].Build(bytewise[s - 1], SideLower(s));
    if (!scripts[s - 1])
        scripts[s - 1].reset(new (std::nothrow) ScriptSet);
    if (scripts[s - 1])
        scripts[s - 1]->Build(SideLanguages{language[0], language[1], &functions}, s);
    return set;
}

void CDictEngine::BuildKeys(int side)
{
    if (mainSet.IsOpened())
        keys[side - 1].Build(mainSet, side, SideCompare(side), SideNormalise(side), bytewise[side - 1]);
    else
        keys[side - 1].Clear();
}

BOOL CDictEngine::IsLanguageChar(WCHAR ch, int side) const
{
    return ::IsLanguageChar(SideLanguages{language[0], language[1], &functions}, ch, side);
}

BOOL CDictEngine::IsLanguageWord(const WCHAR* text, int side) const
{
    if (!plainPath && (side == 1 || side == 2) && scripts[side - 1]) {
        const ScriptSet& script = *scripts[side - 1];
        for (const WCHAR* p = text; *p != 0; ++p)
            if (!script.Has(*p))
                return FALSE;
        return TRUE;
    }
    return ::IsLanguageWord(SideLanguages{language[0], language[1], &functions}, text, side);
}

WCHAR* CDictEngine::FilterLanguageChars(WCHAR* text, int side) const
{
    return ::FilterLanguageChars(SideLanguages{language[0], language[1], &functions}, text, side);
}

CodePageId CDictEngine::SideCodePage(int side) const
{
    return LanguageCodePages[language[side == 1 ? 0 : 1] & 0xFF];
}

CompareFunction CDictEngine::SideCompare(int side) const
{
    const CompareFunction f = side == 1 ? functions.compare1 : functions.compare2;
    return f != nullptr ? f : ComparePlainBytes;
}

NormaliseFunction CDictEngine::SideNormalise(int side) const
{
    const NormaliseFunction f = side == 1 ? functions.normalise1 : functions.normalise2;
    return f != nullptr ? f : NormaliseNone;
}

CaseFunction CDictEngine::SideUpper(int side) const
{
    const CaseFunction f = side == 1 ? functions.upper1 : functions.upper2;
    return f != nullptr ? f : CaseNone;
}

CaseFunction CDictEngine::SideLower(int side) const
{
    const CaseFunction f = side == 1 ? functions.lower1 : functions.lower2;
    return f != nullptr ? f : CaseNone;
}

int CDictEngine::ToSideBytes(int side, const WCHAR* text, char* out, int size) const
{
    out[0] = 0;
    if (text == nullptr)
        return 0;
    const int n = WideToSideCodePage(side, text, out, size);
    out[size - 1] = 0;
    if (!multiByte[side == 1 ? 0 : 1]) {
        const size_t length = WideLength(text);
        if (length < static_cast<size_t>(size))
            out[length] = 0;
    }
    return n;
}

void CDictEngine::FromSideBytes(int side, CodePageId codePage, const char* text, WCHAR* out, int outSize) const
{
    std::memset(out, 0, sizeof(WCHAR) * static_cast<size_t>(outSize));
    if (text == nullptr)
        return;
    SideBytesToWide(side, codePage, text, out, outSize);
    out[outSize - 1] = 0;
    if (!multiByte[side == 1 ? 0 : 1]) {
        const size_t length = std::strlen(text);
        if (length < static_cast<size_t>(outSize))
            out[length] = 0;
    }
}

int CDictEngine::SideBytesToWide(int side, CodePageId codePage, const char* text, WCHAR* out, int outSize) const
{
    const BytewiseCodePage& table = bytewise[side == 1 ? 0 : 1];
    int written = 0;
    if (!plainPath && table.CodePage() == codePage && table.Decode(text, out, outSize, &written))
        return written;
    return CodePageToWide(codePage, 0, text, -1, out, outSize);
}

int CDictEngine::WideToSideCodePage(int side, const WCHAR* text, char* out, int outSize) const
{
    const int s = side == 1 ? 1 : 2;
    const BytewiseCodePage& table = bytewise[s - 1];
    int written = 0;
    if (!plainPath && table.CodePage() == SideCodePage(s) && table.Encode(text, out, outSize, &written))
        return written;
    return WideToCodePage(SideCodePage(s), 0, text, -1, out, outSize, nullptr, nullptr);
}
