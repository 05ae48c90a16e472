#pragma once
// One user dictionary in memory: the ten sections of its file in growable buffers, one
// alphabetically sorted index per side, and the operations that look words up, read
// their fields, list their translations, add pairs and delete words. Words and links
// stay in the stored record layouts, so saving writes the sections as they are.
//
// A word is addressed from outside by its side (1 or 2) and its position in that side's
// index; inside, records are addressed by their byte offsets in the sections.

#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/userdict/UserDictFormat.h"
#include "dictengine/userdict/WordDetails.h"

class UserDictFileSink;

class CUserDict {
public:
    CUserDict();
    virtual ~CUserDict();
    CUserDict(const CUserDict&) = delete;
    CUserDict& operator=(const CUserDict&) = delete;

    // Lifetime.
    void Free();
    void FreeContents();
    int InitEmpty();
    void SetLanguages(CompareFunction compare1, CompareFunction compare2, CodePageId codePage1,
                      CodePageId codePage2, BYTE multiByte1 = 0, BYTE multiByte2 = 0);

    // The file.
    int Load(const WCHAR* path);
    bool ReadHeader(const WCHAR* path);
    int Save(const WCHAR* path);
    int SaveHeader(const WCHAR* path);
    // The same, writing through the given sink.
    int Save(const WCHAR* path, UserDictFileSink& sink);
    int SaveHeader(const WCHAR* path, UserDictFileSink& sink);

    // Queries. Those the engine reads a merged dictionary through are virtual, so that
    // the engine's tests can stand a dictionary kept in memory in for one.
    virtual LONG GetWordCount(int side);
    virtual LONG FindWord(int side, const WCHAR* text, LONG* nearest);
    virtual LONG FindOrNearest(int side, const WCHAR* text);
    LONG FindIndexOfRecord(int side, DWORD offset);
    virtual int GetWordText(int side, LONG position, const WCHAR** text);
    virtual int GetComment(int side, LONG position, const WCHAR** text, DWORD* length);
    virtual int GetTranscription(int side, LONG position, const WCHAR** text);
    virtual int GetData1(int side, LONG position, const BYTE** data, DWORD* size);
    virtual int GetData2(int side, LONG position, const BYTE** data, DWORD* size);
    bool IsLinked(LONG position1, LONG position2);
    virtual BYTE GetLinkPos(LONG position1, LONG position2);
    virtual BYTE GetLinkGender(int side, LONG position1, LONG position2);
    virtual const LONG* GetTranslations(LONG position, int side, LONG* count);

    // Changes.
    LONG InsertWord(const WordDetails& details, int side);
    int AddPair(const WordDetails& word1, const WordDetails& word2, LONG direction, BYTE gender1, BYTE gender2,
                BYTE pos);
    int DeleteLink(DWORD offset);
    int DeleteWord(int side, LONG position);
    int DeleteWordCascade(int side, LONG position);
    void RebuildIndex();

    // The header.
    UserDictHeader& Header() { return header; }
    const UserDictHeader& Header() const { return header; }
    virtual LanguageId GetLanguage1() { return header.language1; }
    virtual LanguageId GetLanguage2() { return header.language2; }
    virtual BOOL IsOneDirection() { return header.oneDirection != 0 ? TRUE : FALSE; }

    LONG CompareSide1(const WCHAR* a, const WCHAR* b) const { return CompareSide(1, a, b); }
    LONG CompareSide2(const WCHAR* a, const WCHAR* b) const { return CompareSide(2, a, b); }

    // Whether the sections hold a consistent dictionary (CheckUserDictSections: records,
    // texts, data fields and every word's link chain) and each side's index lists as many
    // words as the side has records.
    bool IsConsistent() const;

    // Used size of section s (0-9).
    LONG SectionSize(int s) const { return s >= 0 && s < UserDictSectionCount ? used[s] : -1; }

private:
    // A side's word record at offset, and its text run.
    BYTE* Record(int side, DWORD offset) const { return section[SectionWords + side - 1] + offset; }
    BYTE* Link(int side, DWORD offset) const { return section[SectionLinks + side - 1] + offset; }
    const WCHAR* RecordText(int side, DWORD offset) const;
    DWORD IndexEntry(int side, LONG position) const;
    // The record offset of a word, or NoLink for a bad side or position.
    DWORD RecordAt(int side, LONG position) const;
    static constexpr int CompareBufferSize = 512;
    // A text in the side's code page as its compare takes it, and a compare of such bytes
    // with a UTF-16 text.
    void SideBytes(int side, const WCHAR* text, char (&out)[CompareBufferSize]) const;
    LONG CompareWithBytes(int side, const char* a, const WCHAR* b) const;
    LONG CompareSide(int side, const WCHAR* a, const WCHAR* b) const;
    LONG WalkExactRun(int side, const WCHAR* text, const char* bytes, LONG mid, LONG* nearest);
    int InsertIndexEntry(int side, LONG position, DWORD offset);
    void RemoveIndexEntry(int side, LONG position);
    // The pair's link offset of side-1 record r1 and side-2 record r2, NoLink when none.
    DWORD FindLink(DWORD r1, DWORD r2) const;
    void AppendLinkHalf(int side, DWORD link, DWORD owner, DWORD partner, BYTE pos, BYTE gender);
    void UnlinkHalf(int side, DWORD link, DWORD owner);
    // Points the half's neighbours (or its word's first and last link) at the given offsets.
    void PointNeighbours(int side, DWORD link, DWORD owner, DWORD afterPrevious, DWORD beforeNext);
    int GetData(int side, LONG position, int pool, DWORD offsetField, DWORD sizeField, const BYTE** data,
                DWORD* size);
    void MoveLinkPair(DWORD from, DWORD to);
    void RemoveBytes(int s, DWORD offset, DWORD size);
    void FreeSections();

    // The fields, in the dictionary's order.
    BYTE* index[2] = {nullptr, nullptr};
    UserDictHeader header;
    LONG* translationList[2] = {nullptr, nullptr};
    CodePageId codePage[2] = {0, 0};
    BYTE* section[UserDictSectionCount] = {};
    LONG capacity[UserDictSectionCount] = {};
    LONG used[UserDictSectionCount] = {};
    LONG indexCapacity[2] = {0, 0};
    LONG indexUsed[2] = {0, 0};
    BYTE multiByte[2] = {0, 0};
    CompareFunction compare[2] = {nullptr, nullptr};
};
