#pragma once
// One read-only dictionary data set of a language pair: the headword lists and link
// records of both sides, their optional transcriptions, and the gender and part-of-speech
// name tables. Texts are 8-bit, in the code page of the side's language; a returned text
// belongs to the data set and stays valid until the next call on that list.
//
// The two headword lists are decoded whole when the set is opened (HeadwordTable) and
// their headwords read from memory; plainHeadwords, a switch for the tests, makes every
// read decode the list instead, as it does for an entry the table could not decode.

#include "dictengine/dataset/DalReader.h"
#include "dictengine/dataset/DapReader.h"
#include "dictengine/dataset/HeadwordTable.h"
#include "platform/kernel/BaseTypes.h"

#include <memory>

// A name table read whole, with a NUL appended so that every name it holds ends inside it.
struct NameTable {
    std::unique_ptr<BYTE[]> bytes;
    DWORD size = 0;

    bool Loaded() const { return bytes != nullptr; }
    // n, read as a signed byte; 0 for an empty file.
    LONG Count() const;
    // Name k (1-based) by the offset at byte 2k - 1; null beyond the count or the file.
    const char* Name(LONG k) const;
};

class CDictDataSet {
public:
    CDictDataSet() = default;
    virtual ~CDictDataSet();
    CDictDataSet(const CDictDataSet&) = delete;
    CDictDataSet& operator=(const CDictDataSet&) = delete;

    // 1 ok, 0 failed (everything closed). Null compares keep the lists' default; the
    // gender table and the transcription paths may be null.
    int Open(const char* list1, CompareFunction compare1, const char* list2, CompareFunction compare2,
             const char* links1, const char* links2, const char* genderTable, const char* posTable,
             const char* transcriptionList1, const char* transcriptionList2, const char* transcriptionLinks1,
             const char* transcriptionLinks2);
    void Close();

    LONG HeadwordCount(int side);
    LONG FindHeadword(int side, const char* text);
    // Inline for the loops over the headwords: the decoded table first.
    const char* GetHeadword(int side, LONG index)
    {
        if (!plainHeadwords && (side == 1 || side == 2))
            if (const char* text = decoded[side - 1].Text(index))
                return text;
        return ReadHeadword(side, index);
    }
    LONG GetItemCount(int side, LONG headword);
    LONG GetItemTarget(int side, LONG headword, LONG item);
    const char* GetItemGender(int side, LONG headword, LONG item);
    LONG GetItemPos(int side, LONG headword, LONG item);
    const char* GetTranscription(int side, LONG headword);
    LONG GetPosCount();
    const char* GetPosName(LONG k);

    bool IsOpened() const { return opened != 0; }

    BOOL opened = FALSE;
    std::unique_ptr<DapReader> lists[2];
    std::unique_ptr<DalReader> links[2];
    std::unique_ptr<DapReader> transcriptionLists[2];
    std::unique_ptr<DalReader> transcriptionLinks[2];
    NameTable genderTable;
    NameTable posTable;
    std::unique_ptr<char[]> emptyText;
    BYTE isOpen[10] = {};
    HeadwordTable decoded[2];
    bool plainHeadwords = false;

private:
    // The headword from its list, when the decoded table does not hold it or is not to be used.
    const char* ReadHeadword(int side, LONG index);
    DapReader* List(int side);
    DalReader* Links(int side);
    // The record of headword on the side's link file, or null.
    const DalRecord* Record(int side, LONG headword);
    bool OpenTranscriptions(int side, const char* list, const char* links);
};

// Reads a name table file whole; false when it cannot be opened or read.
bool LoadNameTable(const char* path, NameTable& table);
