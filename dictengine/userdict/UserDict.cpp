#include "dictengine/userdict/UserDict.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/dataset/GrowableBuffer.h"
#include "platform/kernel/WideString.h"

#include <cstring>

namespace {

// Plain UTF-16 code-unit order.
LONG CompareUnits(const WCHAR* a, const WCHAR* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<LONG>(*a) - static_cast<LONG>(*b);
}

LONG UnitLength(const WCHAR* text)
{
    LONG n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

bool GoodSide(int side) { return side == 1 || side == 2; }

} // namespace

CUserDict::CUserDict() { header.readOnly = 1; }

CUserDict::~CUserDict() { Free(); }

void CUserDict::FreeSections()
{
    for (int s = 0; s < UserDictSectionCount; ++s) {
        FreeBuffer(section[s], capacity[s]);
        section[s] = nullptr;
        capacity[s] = 0;
        used[s] = 0;
    }
    for (int side = 0; side < 2; ++side) {
        FreeBuffer(index[side], indexCapacity[side]);
        index[side] = nullptr;
        indexCapacity[side] = 0;
        indexUsed[side] = 0;
        delete[] translationList[side];
        translationList[side] = nullptr;
    }
}

void CUserDict::FreeContents()
{
    FreeSections();
    std::memset(header.signature, 0, sizeof header.signature);
    header.kind = 0;
    header.language1 = 0;
    header.language2 = 0;
    header.oneDirection = 0;
    std::memset(header.author, 0, sizeof header.author);
    std::memset(header.comment, 0, sizeof header.comment);
    header.readOnly = 1;
}

void CUserDict::Free()
{
    FreeContents();
    for (int side = 0; side < 2; ++side) {
        codePage[side] = 0;
        multiByte[side] = 0;
        compare[side] = nullptr;
    }
}

int CUserDict::InitEmpty()
{
    Free();
    std::memcpy(header.signature, "ud0", 4);
    header.oneDirection = 1;
    static constexpr LONG initial[UserDictSectionCount] = {200, 200, 80, 80, 1000, 1000, 1000, 1000, 1000, 1000};
    for (int s = 0; s < UserDictSectionCount; ++s) {
        LONG c = initial[s];
        if (AllocBuffer(section[s], c) != 0)
            capacity[s] = c;
    }
    for (int side = 0; side < 2; ++side) {
        LONG c = 1000;
        if (AllocBuffer(index[side], c) != 0)
            indexCapacity[side] = c;
    }
    return 1;
}

void CUserDict::SetLanguages(CompareFunction compare1, CompareFunction compare2, CodePageId codePage1,
                             CodePageId codePage2, BYTE multiByte1, BYTE multiByte2)
{
    compare[0] = compare1;
    compare[1] = compare2;
    codePage[0] = codePage1;
    codePage[1] = codePage2;
    multiByte[0] = multiByte1;
    multiByte[1] = multiByte2;
}

void CUserDict::SideBytes(int side, const WCHAR* text, char (&out)[CompareBufferSize]) const
{
    const int i = side - 1;
    WideToCodePage(codePage[i], 0, text, -1, out, CompareBufferSize, nullptr, nullptr);
    if (multiByte[i] == 0) {
        const LONG length = UnitLength(text);
        if (length < CompareBufferSize)
            out[length] = 0;
    }
}

LONG CUserDict::CompareWithBytes(int side, const char* a, const WCHAR* b) const
{
    char bytesB[CompareBufferSize];
    SideBytes(side, b, bytesB);
    const CompareFunction f = compare[side - 1] != nullptr ? compare[side - 1] : ComparePlainBytes;
    return f(a, bytesB);
}

LONG CUserDict::CompareSide(int side, const WCHAR* a, const WCHAR* b) const
{
    char bytesA[CompareBufferSize];
    SideBytes(side, a, bytesA);
    return CompareWithBytes(side, bytesA, b);
}

const WCHAR* CUserDict::RecordText(int side, DWORD offset) const
{
    return reinterpret_cast<const WCHAR*>(section[SectionTexts + side - 1] + ReadLe32(Record(side, offset) + WordTextOffset));
}

DWORD CUserDict::IndexEntry(int side, LONG position) const { return ReadLe32(index[side - 1] + 4 * position); }

DWORD CUserDict::RecordAt(int side, LONG position) const
{
    if (!GoodSide(side) || position < 0 || position >= indexUsed[side - 1] / 4)
        return NoLink;
    return IndexEntry(side, position);
}

bool CUserDict::IsConsistent() const
{
    UserDictSections view;
    for (int s = 0; s < UserDictSectionCount; ++s) {
        view.data[s] = section[s];
        view.size[s] = static_cast<DWORD>(used[s]);
    }
    if (!CheckUserDictSections(view))
        return false;
    for (int side = 0; side < 2; ++side)
        if (static_cast<DWORD>(indexUsed[side] / 4) * WordRecordSize != static_cast<DWORD>(used[SectionWords + side]))
            return false;
    return true;
}

LONG CUserDict::GetWordCount(int side)
{
    if (!GoodSide(side))
        return -1;
    return indexUsed[side - 1] / 4;
}

// The end of FindWord's search, once mid's word compares equal: look for the exactly equal word among
// the neighbours that compare equal, or for the place of the text among them.
LONG CUserDict::WalkExactRun(int side, const WCHAR* text, const char* bytes, LONG mid, LONG* nearest)
{
    const LONG count = indexUsed[side - 1] / 4;
    LONG exact = CompareUnits(text, RecordText(side, IndexEntry(side, mid)));
    if (exact == 0) {
        while (mid > 0 && CompareUnits(text, RecordText(side, IndexEntry(side, mid - 1))) == 0)
            --mid;
        return mid;
    }
    if (exact < 0) {
        while (mid > 0) {
            const WCHAR* w = RecordText(side, IndexEntry(side, mid - 1));
            if (CompareWithBytes(side, bytes, w) != 0)
                break;
            exact = CompareUnits(text, w);
            if (exact == 0)
                return WalkExactRun(side, text, bytes, mid - 1, nearest);
            if (exact > 0)
                break;
            --mid;
        }
        *nearest = mid;
        return -1;
    }
    while (mid + 1 < count) {
        const WCHAR* w = RecordText(side, IndexEntry(side, mid + 1));
        if (CompareWithBytes(side, bytes, w) != 0)
            break;
        exact = CompareUnits(text, w);
        if (exact == 0)
            return mid + 1;
        if (exact < 0)
            break;
        ++mid;
    }
    *nearest = mid + 1;
    return -1;
}

LONG CUserDict::FindWord(int side, const WCHAR* text, LONG* nearest)
{
    LONG ignored = 0;
    if (nearest == nullptr)
        nearest = &ignored;
    *nearest = 0;
    if (!GoodSide(side) || text == nullptr)
        return -1;
    const LONG count = indexUsed[side - 1] / 4;
    if (count == 0)
        return -1;
    // The text is converted once for all the comparisons.
    char bytes[CompareBufferSize];
    SideBytes(side, text, bytes);
    LONG lo = 0, hi = count - 1, mid = 0, c = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        c = CompareWithBytes(side, bytes, RecordText(side, IndexEntry(side, mid)));
        if (c < 0)
            hi = mid - 1;
        else if (c > 0)
            lo = mid + 1;
        else
            return WalkExactRun(side, text, bytes, mid, nearest);
    }
    *nearest = c < 0 ? mid : mid + 1;
    return -1;
}

LONG CUserDict::FindOrNearest(int side, const WCHAR* text)
{
    LONG nearest = 0;
    const LONG p = FindWord(side, text, &nearest);
    return p >= 0 ? p : nearest;
}

LONG CUserDict::FindIndexOfRecord(int side, DWORD offset)
{
    if (!GoodSide(side))
        return -1;
    const LONG count = indexUsed[side - 1] / 4;
    for (LONG i = 0; i < count; ++i)
        if (IndexEntry(side, i) == offset)
            return i;
    return -1;
}

int CUserDict::GetWordText(int side, LONG position, const WCHAR** text)
{
    const DWORD r = RecordAt(side, position);
    if (r == NoLink || text == nullptr)
        return 0;
    *text = RecordText(side, r);
    return 1;
}

int CUserDict::GetComment(int side, LONG position, const WCHAR** text, DWORD* length)
{
    const DWORD r = RecordAt(side, position);
    if (r == NoLink || text == nullptr || length == nullptr)
        return 0;
    *text = RecordText(side, r) + Record(side, r)[WordLength];
    *length = ReadLe16(Record(side, r) + WordCommentLength);
    return 1;
}

int CUserDict::GetTranscription(int side, LONG position, const WCHAR** text)
{
    const DWORD r = RecordAt(side, position);
    if (r == NoLink || text == nullptr)
        return 0;
    const BYTE* rec = Record(side, r);
    *text = RecordText(side, r) + rec[WordLength] + ReadLe16(rec + WordCommentLength);
    return 1;
}

int CUserDict::GetData(int side, LONG position, int pool, DWORD offsetField, DWORD sizeField, const BYTE** data,
                       DWORD* size)
{
    const DWORD r = RecordAt(side, position);
    if (r == NoLink || data == nullptr || size == nullptr)
        return 0;
    const BYTE* rec = Record(side, r);
    *data = section[pool + side - 1] + ReadLe32(rec + offsetField);
    *size = ReadLe32(rec + sizeField);
    return 1;
}

int CUserDict::GetData1(int side, LONG position, const BYTE** data, DWORD* size)
{
    return GetData(side, position, SectionData1, WordData1Offset, WordData1Size, data, size);
}

int CUserDict::GetData2(int side, LONG position, const BYTE** data, DWORD* size)
{
    return GetData(side, position, SectionData2, WordData2Offset, WordData2Size, data, size);
}

DWORD CUserDict::FindLink(DWORD r1, DWORD r2) const
{
    for (DWORD link = ReadLe32(Record(1, r1) + WordFirstLink); link != NoLink; link = ReadLe32(Link(1, link) + LinkNext))
        if (ReadLe32(Link(1, link) + LinkPartner) == r2)
            return link;
    return NoLink;
}

bool CUserDict::IsLinked(LONG position1, LONG position2)
{
    const DWORD r1 = RecordAt(1, position1);
    const DWORD r2 = RecordAt(2, position2);
    return r1 != NoLink && r2 != NoLink && FindLink(r1, r2) != NoLink;
}

BYTE CUserDict::GetLinkPos(LONG position1, LONG position2)
{
    const DWORD r1 = RecordAt(1, position1);
    const DWORD r2 = RecordAt(2, position2);
    const DWORD link = r1 != NoLink && r2 != NoLink ? FindLink(r1, r2) : NoLink;
    return link == NoLink ? 255 : Link(1, link)[LinkPos];
}

BYTE CUserDict::GetLinkGender(int side, LONG position1, LONG position2)
{
    const DWORD r1 = RecordAt(1, position1);
    const DWORD r2 = RecordAt(2, position2);
    const DWORD link = GoodSide(side) && r1 != NoLink && r2 != NoLink ? FindLink(r1, r2) : NoLink;
    return link == NoLink ? 255 : Link(side, link)[LinkGender];
}

const LONG* CUserDict::GetTranslations(LONG position, int side, LONG* count)
{
    if (count != nullptr)
        *count = 0;
    const DWORD r = RecordAt(side, position);
    if (r == NoLink || count == nullptr)
        return nullptr;
    const int i = side - 1;
    delete[] translationList[i];
    const BYTE* rec = Record(side, r);
    translationList[i] = new LONG[rec[WordLinkCount] + 1];
    const int other = 3 - side;
    LONG n = 0;
    for (DWORD link = ReadLe32(rec + WordFirstLink); link != NoLink && n < rec[WordLinkCount];
         link = ReadLe32(Link(side, link) + LinkNext))
        translationList[i][n++] = FindIndexOfRecord(other, ReadLe32(Link(side, link) + LinkPartner));
    *count = n;
    return translationList[i];
}

int CUserDict::InsertIndexEntry(int side, LONG position, DWORD offset)
{
    const int i = side - 1;
    if (indexUsed[i] + 4 > indexCapacity[i] && GrowBuffer(index[i], indexCapacity[i], indexUsed[i] + 4) == 0)
        return 0;
    BYTE* at = index[i] + 4 * position;
    std::memmove(at + 4, at, static_cast<size_t>(indexUsed[i] - 4 * position));
    WriteLe32(at, offset);
    indexUsed[i] += 4;
    return 1;
}

void CUserDict::RemoveIndexEntry(int side, LONG position)
{
    const int i = side - 1;
    BYTE* at = index[i] + 4 * position;
    std::memmove(at, at + 4, static_cast<size_t>(indexUsed[i] - 4 * position - 4));
    indexUsed[i] -= 4;
}

void CUserDict::RebuildIndex()
{
    for (int side = 1; side <= 2; ++side) {
        const int i = side - 1;
        indexUsed[i] = 0;
        for (LONG r = 0; r + static_cast<LONG>(WordRecordSize) <= used[SectionWords + i]; r += WordRecordSize)
            InsertIndexEntry(side, FindOrNearest(side, RecordText(side, static_cast<DWORD>(r))), static_cast<DWORD>(r));
    }
}
