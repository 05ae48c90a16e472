// Adding words and pairs to a user dictionary and deleting them again. Records are
// appended at the ends of their sections; a deleted record is replaced by its section's
// last one, and every reference to the moved record is redirected.
#include "dictengine/userdict/UserDict.h"

#include "dictengine/dataset/GrowableBuffer.h"

#include <cstring>

namespace {

DWORD TextLength(const WCHAR* text)
{
    DWORD n = 0;
    if (text != nullptr)
        while (text[n] != 0)
            ++n;
    return n;
}

// A text of WordDetails; never null.
const WCHAR* TextOrEmpty(const WCHAR* text) { return text != nullptr ? text : u""; }

// Room for size more bytes behind used.
bool MakeRoom(BYTE*& buffer, LONG& capacity, LONG used, DWORD size)
{
    const long long need = static_cast<long long>(used) + size;
    if (need > 0x7FFFFFFF)
        return false;
    return need <= capacity || GrowBuffer(buffer, capacity, static_cast<LONG>(need)) != 0;
}

void WriteUnits(BYTE* p, const WCHAR* text, DWORD count)
{
    for (DWORD i = 0; i < count; ++i)
        WriteLe16(p + 2 * i, static_cast<WORD>(text[i]));
}

// A word fits the record: word and transcription of at most 254 characters, a comment of
// at most 65,535.
bool FitsRecord(const WordDetails& d)
{
    return TextLength(d.text) <= MaxUserWordLength && TextLength(d.transcription) <= MaxUserWordLength
           && d.commentLength <= MaxUserCommentLength && (d.commentLength == 0 || d.comment != nullptr)
           && (d.data1Size == 0 || d.data1 != nullptr) && (d.data2Size == 0 || d.data2 != nullptr);
}

} // namespace

LONG CUserDict::InsertWord(const WordDetails& details, int side)
{
    if ((side != 1 && side != 2) || !FitsRecord(details))
        return -1;
    const int i = side - 1;
    // The text run holds the word, the comment and the transcription, each terminated
    // but the comment.
    const WCHAR* word = TextOrEmpty(details.text);
    const WCHAR* transcription = TextOrEmpty(details.transcription);
    const DWORD wordUnits = TextLength(word) + 1;
    const DWORD commentUnits = details.commentLength;
    const DWORD transcriptionUnits = TextLength(transcription) + 1;
    const DWORD runBytes = 2 * (wordUnits + commentUnits + transcriptionUnits);
    // Room in every section first, so that a failure changes nothing.
    if (!MakeRoom(section[SectionTexts + i], capacity[SectionTexts + i], used[SectionTexts + i], runBytes)
        || !MakeRoom(section[SectionData1 + i], capacity[SectionData1 + i], used[SectionData1 + i], details.data1Size)
        || !MakeRoom(section[SectionData2 + i], capacity[SectionData2 + i], used[SectionData2 + i], details.data2Size)
        || !MakeRoom(section[SectionWords + i], capacity[SectionWords + i], used[SectionWords + i], WordRecordSize)
        || !MakeRoom(index[i], indexCapacity[i], indexUsed[i], 4))
        return -1;
    // Append the run, the data fields and the record.
    const DWORD text = static_cast<DWORD>(used[SectionTexts + i]);
    BYTE* run = section[SectionTexts + i] + text;
    WriteUnits(run, word, wordUnits);
    WriteUnits(run + 2 * wordUnits, TextOrEmpty(details.comment), commentUnits);
    WriteUnits(run + 2 * (wordUnits + commentUnits), transcription, transcriptionUnits);
    used[SectionTexts + i] += static_cast<LONG>(runBytes);
    const DWORD data1 = static_cast<DWORD>(used[SectionData1 + i]);
    if (details.data1Size != 0)
        std::memcpy(section[SectionData1 + i] + data1, details.data1, details.data1Size);
    used[SectionData1 + i] += static_cast<LONG>(details.data1Size);
    const DWORD data2 = static_cast<DWORD>(used[SectionData2 + i]);
    if (details.data2Size != 0)
        std::memcpy(section[SectionData2 + i] + data2, details.data2, details.data2Size);
    used[SectionData2 + i] += static_cast<LONG>(details.data2Size);

    const DWORD record = static_cast<DWORD>(used[SectionWords + i]);
    BYTE* r = section[SectionWords + i] + record;
    std::memset(r, 0, WordRecordSize);
    WriteLe32(r + WordTextOffset, text);
    r[WordLength] = static_cast<BYTE>(wordUnits);
    WriteLe16(r + WordCommentLength, static_cast<WORD>(commentUnits));
    r[WordTranscriptionLength] = static_cast<BYTE>(transcriptionUnits);
    WriteLe32(r + WordData1Offset, data1);
    WriteLe32(r + WordData1Size, details.data1Size);
    WriteLe32(r + WordData2Offset, data2);
    WriteLe32(r + WordData2Size, details.data2Size);
    WriteLe32(r + WordFirstLink, NoLink);
    WriteLe32(r + WordLastLink, NoLink);
    used[SectionWords + i] += static_cast<LONG>(WordRecordSize);
    // The word goes into the index in front of an equal word.
    InsertIndexEntry(side, FindOrNearest(side, word), record);
    return static_cast<LONG>(record);
}

void CUserDict::AppendLinkHalf(int side, DWORD link, DWORD owner, DWORD partner, BYTE pos, BYTE gender)
{
    BYTE* half = Link(side, link);
    BYTE* r = Record(side, owner);
    const DWORD last = ReadLe32(r + WordLastLink);
    std::memset(half, 0, LinkRecordSize);
    WriteLe32(half + LinkPrevious, last);
    WriteLe32(half + LinkPartner, partner);
    WriteLe32(half + LinkNext, NoLink);
    half[LinkPos] = pos;
    half[LinkGender] = gender;
    if (last != NoLink)
        WriteLe32(Link(side, last) + LinkNext, link);
    else
        WriteLe32(r + WordFirstLink, link);
    WriteLe32(r + WordLastLink, link);
    ++r[WordLinkCount];
}

int CUserDict::AddPair(const WordDetails& word1, const WordDetails& word2, LONG direction, BYTE gender1,
                       BYTE gender2, BYTE pos)
{
    const WordDetails& side1 = direction == 2 ? word2 : word1;
    const WordDetails& side2 = direction == 2 ? word1 : word2;
    if (!FitsRecord(side1) || !FitsRecord(side2))
        return 0;
    // A pair the dictionary has already is refused.
    const LONG p1 = FindWord(1, TextOrEmpty(side1.text), nullptr);
    const LONG p2 = FindWord(2, TextOrEmpty(side2.text), nullptr);
    if (p1 >= 0 && p2 >= 0 && IsLinked(p1, p2))
        return 0;
    // A word's record counts at most 255 links.
    if ((p1 >= 0 && Record(1, RecordAt(1, p1))[WordLinkCount] >= MaxUserLinks)
        || (p2 >= 0 && Record(2, RecordAt(2, p2))[WordLinkCount] >= MaxUserLinks))
        return 0;
    // A word the dictionary lacks is inserted first.
    const LONG r1 = p1 >= 0 ? static_cast<LONG>(RecordAt(1, p1)) : InsertWord(side1, 1);
    if (r1 < 0)
        return 0;
    const LONG r2 = p2 >= 0 ? static_cast<LONG>(RecordAt(2, p2)) : InsertWord(side2, 2);
    if (r2 < 0)
        return 0;
    if (!MakeRoom(section[SectionLinks], capacity[SectionLinks], used[SectionLinks], LinkRecordSize)
        || !MakeRoom(section[SectionLinks + 1], capacity[SectionLinks + 1], used[SectionLinks + 1], LinkRecordSize))
        return 0;
    // Both halves of the link at the same offset of their sections.
    const DWORD link = static_cast<DWORD>(used[SectionLinks]);
    AppendLinkHalf(1, link, static_cast<DWORD>(r1), static_cast<DWORD>(r2), pos, gender1);
    AppendLinkHalf(2, link, static_cast<DWORD>(r2), static_cast<DWORD>(r1), pos, gender2);
    used[SectionLinks] += LinkRecordSize;
    used[SectionLinks + 1] += LinkRecordSize;
    return 1;
}

void CUserDict::PointNeighbours(int side, DWORD link, DWORD owner, DWORD afterPrevious, DWORD beforeNext)
{
    const BYTE* half = Link(side, link);
    BYTE* r = Record(side, owner);
    const DWORD previous = ReadLe32(half + LinkPrevious);
    const DWORD next = ReadLe32(half + LinkNext);
    if (previous != NoLink)
        WriteLe32(Link(side, previous) + LinkNext, afterPrevious);
    else
        WriteLe32(r + WordFirstLink, afterPrevious);
    if (next != NoLink)
        WriteLe32(Link(side, next) + LinkPrevious, beforeNext);
    else
        WriteLe32(r + WordLastLink, beforeNext);
}

void CUserDict::UnlinkHalf(int side, DWORD link, DWORD owner)
{
    const BYTE* half = Link(side, link);
    PointNeighbours(side, link, owner, ReadLe32(half + LinkNext), ReadLe32(half + LinkPrevious));
    --Record(side, owner)[WordLinkCount];
}

// Moves the pair at from into the free offset to and points its neighbours and words there.
void CUserDict::MoveLinkPair(DWORD from, DWORD to)
{
    std::memcpy(Link(1, to), Link(1, from), LinkRecordSize);
    std::memcpy(Link(2, to), Link(2, from), LinkRecordSize);
    for (int side = 1; side <= 2; ++side)
        PointNeighbours(side, to, ReadLe32(Link(3 - side, to) + LinkPartner), to, to);
}

int CUserDict::DeleteLink(DWORD offset)
{
    if (offset % LinkRecordSize != 0 || static_cast<long long>(offset) + LinkRecordSize > used[SectionLinks])
        return 0;
    const DWORD owner1 = ReadLe32(Link(2, offset) + LinkPartner);
    const DWORD owner2 = ReadLe32(Link(1, offset) + LinkPartner);
    UnlinkHalf(1, offset, owner1);
    UnlinkHalf(2, offset, owner2);
    const DWORD last = static_cast<DWORD>(used[SectionLinks]) - LinkRecordSize;
    if (offset != last)
        MoveLinkPair(last, offset);
    used[SectionLinks] -= LinkRecordSize;
    used[SectionLinks + 1] -= LinkRecordSize;
    return 1;
}

// Takes size bytes at offset out of section s and corrects the offsets of the side's
// words that lie behind them.
void CUserDict::RemoveBytes(int s, DWORD offset, DWORD size)
{
    if (size == 0)
        return;
    BYTE* base = section[s];
    std::memmove(base + offset, base + offset + size, static_cast<size_t>(used[s]) - offset - size);
    used[s] -= static_cast<LONG>(size);
    const int side = s % 2 + 1;
    DWORD field = WordTextOffset;
    if (s == SectionData1 || s == SectionData1 + 1)
        field = WordData1Offset;
    else if (s == SectionData2 || s == SectionData2 + 1)
        field = WordData2Offset;
    BYTE* words = section[SectionWords + side - 1];
    for (LONG r = 0; r < used[SectionWords + side - 1]; r += WordRecordSize) {
        // An empty field inside the removed bytes stays where they began.
        const DWORD at = ReadLe32(words + r + field);
        if (at > offset)
            WriteLe32(words + r + field, at >= offset + size ? at - size : offset);
    }
}

int CUserDict::DeleteWord(int side, LONG position)
{
    const DWORD record = RecordAt(side, position);
    if (record == NoLink || Record(side, record)[WordLinkCount] != 0)
        return 0;
    const int i = side - 1;
    // The word's text run and data fields go from their sections.
    const BYTE* r = Record(side, record);
    const DWORD run = 2 * (r[WordLength] + ReadLe16(r + WordCommentLength) + r[WordTranscriptionLength]);
    const DWORD text = ReadLe32(r + WordTextOffset);
    const DWORD data1 = ReadLe32(r + WordData1Offset), data1Size = ReadLe32(r + WordData1Size);
    const DWORD data2 = ReadLe32(r + WordData2Offset), data2Size = ReadLe32(r + WordData2Size);
    RemoveBytes(SectionTexts + i, text, run);
    RemoveBytes(SectionData1 + i, data1, data1Size);
    RemoveBytes(SectionData2 + i, data2, data2Size);
    // The position leaves the index.
    RemoveIndexEntry(side, position);
    // The last record moves into the free place, and its partners' links and its index
    // entry follow it.
    const DWORD last = static_cast<DWORD>(used[SectionWords + i]) - WordRecordSize;
    if (record != last) {
        std::memcpy(Record(side, record), Record(side, last), WordRecordSize);
        for (DWORD link = ReadLe32(Record(side, record) + WordFirstLink); link != NoLink;
             link = ReadLe32(Link(side, link) + LinkNext))
            WriteLe32(Link(3 - side, link) + LinkPartner, record);
        const LONG moved = FindIndexOfRecord(side, last);
        if (moved >= 0)
            WriteLe32(index[i] + 4 * moved, record);
    }
    used[SectionWords + i] -= static_cast<LONG>(WordRecordSize);
    return 1;
}

int CUserDict::DeleteWordCascade(int side, LONG position)
{
    const DWORD record = RecordAt(side, position);
    if (record == NoLink)
        return 0;
    const int other = 3 - side;
    while (Record(side, record)[WordLinkCount] != 0) {
        const DWORD link = ReadLe32(Record(side, record) + WordLastLink);
        const DWORD partner = ReadLe32(Link(side, link) + LinkPartner);
        DeleteLink(link);
        // A partner left without pairs goes too; that moves records of the other side
        // only, so this word keeps its record and its position.
        if (Record(other, partner)[WordLinkCount] == 0)
            DeleteWord(other, FindIndexOfRecord(other, partner));
    }
    return DeleteWord(side, position);
}
