#include "dictengine/userdict/UserDictFormat.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

void ReadUnits(const BYTE* p, WCHAR* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<WCHAR>(ReadLe16(p + 2 * i));
    // A stored text that fills its field is cut to keep the terminator.
    out[count - 1] = 0;
}

void WriteUnits(BYTE* p, const WCHAR* text, int count)
{
    for (int i = 0; i < count; ++i)
        WriteLe16(p + 2 * i, static_cast<WORD>(text[i]));
}

// Word records and link halves of one side as the checks below see them.
struct SideView {
    const BYTE* words;
    DWORD wordBytes;
    const BYTE* links;
    const BYTE* texts;
    DWORD textBytes;
    DWORD data1Bytes;
    DWORD data2Bytes;
};

bool FitsIn(DWORD offset, DWORD size, DWORD limit)
{
    return static_cast<unsigned long long>(offset) + size <= limit;
}

bool UnitIsZero(const BYTE* texts, DWORD byteOffset) { return ReadLe16(texts + byteOffset) == 0; }

// The word's text run lies in the text section and its word and transcription end with
// their terminators; its data fields lie in their pools.
bool CheckWordFields(const SideView& v, const BYTE* r)
{
    const DWORD text = ReadLe32(r + WordTextOffset);
    const DWORD wordLength = r[WordLength];
    const DWORD commentLength = ReadLe16(r + WordCommentLength);
    const DWORD transcriptionLength = r[WordTranscriptionLength];
    if ((text & 1) != 0 || wordLength == 0 || transcriptionLength == 0)
        return false;
    const DWORD runBytes = 2 * (wordLength + commentLength + transcriptionLength);
    if (!FitsIn(text, runBytes, v.textBytes))
        return false;
    if (!UnitIsZero(v.texts, text + 2 * (wordLength - 1)) || !UnitIsZero(v.texts, text + runBytes - 2))
        return false;
    return FitsIn(ReadLe32(r + WordData1Offset), ReadLe32(r + WordData1Size), v.data1Bytes)
           && FitsIn(ReadLe32(r + WordData2Offset), ReadLe32(r + WordData2Size), v.data2Bytes);
}

// The word's chain runs from its first link to its last in exactly its count of steps,
// each link's neighbours naming it back, each partner a record of the other side whose
// half of the pair names this word.
bool CheckChain(const SideView& own, const SideView& other, DWORD linkBytes, DWORD record)
{
    const BYTE* r = own.words + record;
    const DWORD first = ReadLe32(r + WordFirstLink);
    const DWORD last = ReadLe32(r + WordLastLink);
    const DWORD count = r[WordLinkCount];
    if (count == 0)
        return first == NoLink && last == NoLink;
    DWORD previous = NoLink;
    DWORD link = first;
    for (DWORD step = 0; step < count; ++step) {
        if (link == NoLink || link % LinkRecordSize != 0 || link >= linkBytes)
            return false;
        const BYTE* half = own.links + link;
        if (ReadLe32(half + LinkPrevious) != previous)
            return false;
        const DWORD partner = ReadLe32(half + LinkPartner);
        if (partner % WordRecordSize != 0 || partner >= other.wordBytes)
            return false;
        if (ReadLe32(other.links + link + LinkPartner) != record)
            return false;
        previous = link;
        link = ReadLe32(half + LinkNext);
    }
    return link == NoLink && previous == last;
}

using Extent = std::pair<DWORD, DWORD>;   // offset, size

// No two words share bytes of a section: deleting one word moves the bytes behind it,
// which must never pull another word's run away from under it.
bool Disjoint(std::vector<Extent>& extents)
{
    std::sort(extents.begin(), extents.end());
    unsigned long long end = 0;
    for (const Extent& e : extents) {
        if (e.second == 0)
            continue;
        if (e.first < end)
            return false;
        end = static_cast<unsigned long long>(e.first) + e.second;
    }
    return true;
}

bool CheckSide(const SideView& own, const SideView& other, DWORD linkBytes)
{
    unsigned long long links = 0;
    std::vector<Extent> texts, data1, data2;
    for (DWORD record = 0; record < own.wordBytes; record += WordRecordSize) {
        const BYTE* r = own.words + record;
        if (!CheckWordFields(own, r) || !CheckChain(own, other, linkBytes, record))
            return false;
        links += r[WordLinkCount];
        texts.emplace_back(ReadLe32(r + WordTextOffset),
                           2 * (r[WordLength] + ReadLe16(r + WordCommentLength) + r[WordTranscriptionLength]));
        data1.emplace_back(ReadLe32(r + WordData1Offset), ReadLe32(r + WordData1Size));
        data2.emplace_back(ReadLe32(r + WordData2Offset), ReadLe32(r + WordData2Size));
    }
    // Every link half stands in exactly one chain of the side.
    return links == linkBytes / LinkRecordSize && Disjoint(texts) && Disjoint(data1) && Disjoint(data2);
}

} // namespace

bool HasUserDictSignature(const BYTE* bytes) { return bytes[0] == 'u' && bytes[1] == 'd' && bytes[2] == '0'; }

void ParseUserDictHeader(const BYTE* bytes, UserDictHeader& header)
{
    std::memcpy(header.signature, bytes, 4);
    header.kind = ReadLe32(bytes + 4);
    header.language1 = ReadLe32(bytes + 8);
    header.language2 = ReadLe32(bytes + 12);
    header.oneDirection = ReadLe32(bytes + 16);
    ReadUnits(bytes + 20, header.name, UserDictNameLength);
    ReadUnits(bytes + 80, header.author, UserDictAuthorLength);
    ReadUnits(bytes + 240, header.comment, UserDictCommentLength);
    header.readOnly = bytes[1264];
    std::memcpy(header.reserved, bytes + 1265, 3);
}

void SerialiseUserDictHeader(const UserDictHeader& header, BYTE* bytes)
{
    std::memcpy(bytes, header.signature, 4);
    WriteLe32(bytes + 4, header.kind);
    WriteLe32(bytes + 8, header.language1);
    WriteLe32(bytes + 12, header.language2);
    WriteLe32(bytes + 16, header.oneDirection);
    WriteUnits(bytes + 20, header.name, UserDictNameLength);
    WriteUnits(bytes + 80, header.author, UserDictAuthorLength);
    WriteUnits(bytes + 240, header.comment, UserDictCommentLength);
    bytes[1264] = header.readOnly;
    std::memcpy(bytes + 1265, header.reserved, 3);
}

bool CheckUserDictSections(const UserDictSections& s)
{
    for (int side = 0; side < 2; ++side) {
        if (s.size[SectionWords + side] % WordRecordSize != 0 || s.size[SectionTexts + side] % 2 != 0)
            return false;
    }
    const DWORD linkBytes = s.size[SectionLinks];
    if (linkBytes != s.size[SectionLinks + 1] || linkBytes % LinkRecordSize != 0)
        return false;
    SideView v[2];
    for (int side = 0; side < 2; ++side)
        v[side] = {s.data[SectionWords + side], s.size[SectionWords + side], s.data[SectionLinks + side],
                   s.data[SectionTexts + side], s.size[SectionTexts + side], s.size[SectionData1 + side],
                   s.size[SectionData2 + side]};
    return CheckSide(v[0], v[1], linkBytes) && CheckSide(v[1], v[0], linkBytes);
}
