#include "dictengine/dataset/DictDataSet.h"

#include "dictengine/dataset/DataFile.h"

#include <cstdio>
#include <new>

namespace {

// Flags of isOpen, in their order.
enum Part { List1, List2, Links1, Links2, TranscriptionList1, TranscriptionList2, TranscriptionLinks1,
            TranscriptionLinks2, GenderTable, PosTable };

bool ValidSide(int side) { return side == 1 || side == 2; }

} // namespace

LONG NameTable::Count() const
{
    if (!bytes || size == 0)
        return 0;
    return static_cast<signed char>(bytes[0]);
}

const char* NameTable::Name(LONG k) const
{
    if (!bytes || k < 1 || k > Count())
        return nullptr;
    const DWORD at = 2 * static_cast<DWORD>(k) - 1;
    if (at >= size)
        return nullptr;
    const LONG offset = static_cast<signed char>(bytes[at]);
    if (offset < 0 || static_cast<DWORD>(offset) >= size)
        return nullptr;
    return reinterpret_cast<const char*>(bytes.get() + offset);
}

bool LoadNameTable(const char* path, NameTable& table)
{
    table.bytes.reset();
    table.size = 0;
    std::FILE* file = OpenDataFile(path);
    if (file == nullptr)
        return false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    bool ok = size >= 0 && size < 0x7FFFFFFFL && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        table.bytes.reset(new (std::nothrow) BYTE[static_cast<size_t>(size) + 1]);
        ok = table.bytes != nullptr
             && std::fread(table.bytes.get(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    }
    std::fclose(file);
    if (!ok) {
        table.bytes.reset();
        return false;
    }
    table.bytes[size] = 0;
    table.size = static_cast<DWORD>(size);
    return true;
}

CDictDataSet::~CDictDataSet()
{
    Close();
}

bool CDictDataSet::OpenTranscriptions(int side, const char* list, const char* linkPath)
{
    if (list == nullptr || linkPath == nullptr)
        return true;
    const int i = side - 1;
    transcriptionLists[i].reset(new (std::nothrow) DapReader);
    transcriptionLinks[i].reset(new (std::nothrow) DalReader);
    if (!transcriptionLists[i] || !transcriptionLinks[i])
        return false;
    if (transcriptionLists[i]->Open(list) != 0)
        return false;
    isOpen[TranscriptionList1 + i] = 1;
    if (transcriptionLinks[i]->Open(linkPath) != 0)
        return false;
    isOpen[TranscriptionLinks1 + i] = 1;
    return true;
}

int CDictDataSet::Open(const char* list1, CompareFunction compare1, const char* list2, CompareFunction compare2,
                       const char* links1, const char* links2, const char* genderPath, const char* posPath,
                       const char* transcriptionList1, const char* transcriptionList2,
                       const char* transcriptionLinks1, const char* transcriptionLinks2)
{
    auto fail = [this] {
        Close();
        return 0;
    };
    Close();
    // The readers of both sides and the empty text first, so that no file is opened
    // without the memory to read it.
    for (int i = 0; i < 2; ++i) {
        lists[i].reset(new (std::nothrow) DapReader);
        links[i].reset(new (std::nothrow) DalReader);
        if (!lists[i] || !links[i])
            return fail();
    }
    emptyText.reset(new (std::nothrow) char[1]);
    if (!emptyText)
        return fail();
    emptyText[0] = 0;
    // The headword lists, each with its side's compare when one is given.
    const char* listPaths[2] = {list1, list2};
    const CompareFunction compares[2] = {compare1, compare2};
    for (int i = 0; i < 2; ++i) {
        if (lists[i]->Open(listPaths[i]) != 0)
            return fail();
        isOpen[List1 + i] = 1;
        if (compares[i] != nullptr)
            lists[i]->SetCompare(compares[i]);
    }
    // The link records of both directions.
    const char* linkPaths[2] = {links1, links2};
    for (int i = 0; i < 2; ++i) {
        if (links[i]->Open(linkPaths[i]) != 0)
            return fail();
        isOpen[Links1 + i] = 1;
    }
    // The transcriptions of a side, when it has them.
    if (!OpenTranscriptions(1, transcriptionList1, transcriptionLinks1)
        || !OpenTranscriptions(2, transcriptionList2, transcriptionLinks2))
        return fail();
    // The gender names are optional; the part-of-speech names are not.
    if (genderPath != nullptr) {
        if (!LoadNameTable(genderPath, genderTable))
            return fail();
        isOpen[GenderTable] = 1;
    }
    if (!LoadNameTable(posPath, posTable))
        return fail();
    isOpen[PosTable] = 1;
    for (int i = 0; i < 2; ++i)
        decoded[i].Fill(*lists[i]);
    opened = TRUE;
    return 1;
}

void CDictDataSet::Close()
{
    for (int i = 0; i < 2; ++i) {
        lists[i].reset();
        links[i].reset();
        transcriptionLists[i].reset();
        transcriptionLinks[i].reset();
    }
    genderTable = NameTable();
    posTable = NameTable();
    emptyText.reset();
    for (BYTE& flag : isOpen)
        flag = 0;
    for (HeadwordTable& table : decoded)
        table.Clear();
    opened = FALSE;
}

DapReader* CDictDataSet::List(int side)
{
    return ValidSide(side) && isOpen[List1 + side - 1] ? lists[side - 1].get() : nullptr;
}

DalReader* CDictDataSet::Links(int side)
{
    return ValidSide(side) && isOpen[Links1 + side - 1] ? links[side - 1].get() : nullptr;
}

LONG CDictDataSet::HeadwordCount(int side)
{
    DapReader* list = List(side);
    return list != nullptr ? static_cast<LONG>(list->EntryCount()) : -1;
}

LONG CDictDataSet::FindHeadword(int side, const char* text)
{
    DapReader* list = List(side);
    if (list == nullptr || text == nullptr)
        return -1;
    const LONG index = list->Find(text, nullptr);
    return index >= 0 && list->Exact() ? index : -1;
}

const char* CDictDataSet::ReadHeadword(int side, LONG index)
{
    DapReader* list = List(side);
    if (list == nullptr)
        return nullptr;
    if (list->GetEntry(index, nullptr) != 0)
        return nullptr;
    return list->EntryText();
}

const DalRecord* CDictDataSet::Record(int side, LONG headword)
{
    DalReader* reader = Links(side);
    return reader != nullptr ? reader->GetRecord(headword) : nullptr;
}

LONG CDictDataSet::GetItemCount(int side, LONG headword)
{
    if (Links(side) == nullptr)
        return -1;
    const DalRecord* record = Record(side, headword);
    return record != nullptr ? record->itemCount : 0;
}

LONG CDictDataSet::GetItemTarget(int side, LONG headword, LONG item)
{
    if (Links(side) == nullptr)
        return -1;
    const DalRecord* record = Record(side, headword);
    if (record == nullptr || item < 0 || item >= record->itemCount)
        return -1;
    return static_cast<LONG>(record->values[item]);
}

const char* CDictDataSet::GetItemGender(int side, LONG headword, LONG item)
{
    if (!isOpen[GenderTable] || Links(side) == nullptr)
        return nullptr;
    const DalRecord* record = Record(side, headword);
    if (record == nullptr || item < 0 || item >= record->itemCount)
        return nullptr;
    const LONG g = record->attributes[item] >> 5;
    if (g == 0)
        return emptyText.get();
    return genderTable.Name(g);
}

LONG CDictDataSet::GetItemPos(int side, LONG headword, LONG item)
{
    if (!isOpen[PosTable] || Links(side) == nullptr)
        return 0;
    const DalRecord* record = Record(side, headword);
    if (record == nullptr || item < 0 || item >= record->itemCount)
        return 0;
    return record->attributes[item] & 0x1F;
}

const char* CDictDataSet::GetTranscription(int side, LONG headword)
{
    if (!ValidSide(side) || !isOpen[TranscriptionList1 + side - 1] || !isOpen[TranscriptionLinks1 + side - 1])
        return nullptr;
    const DalRecord* record = transcriptionLinks[side - 1]->GetRecord(headword);
    if (record == nullptr || record->itemCount == 0)
        return nullptr;
    DapReader* list = transcriptionLists[side - 1].get();
    const DWORD index = record->values[0];
    if (index > 0x7FFFFFFFu || list->GetEntry(static_cast<LONG>(index), nullptr) != 0)
        return nullptr;
    return list->EntryText();
}

LONG CDictDataSet::GetPosCount()
{
    return isOpen[PosTable] ? posTable.Count() : -1;
}

const char* CDictDataSet::GetPosName(LONG k)
{
    return isOpen[PosTable] ? posTable.Name(k) : nullptr;
}
