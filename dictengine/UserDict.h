#pragma once
// What the engine asks of a user dictionary attached in one of its slots: the words of
// each side in the dictionary's own index order, their fields, and the pairs between
// them. The dictionary file itself, its editing and its header live behind this
// interface; the engine only reads through it while the dictionary's words are merged.

#include "dictengine/LanguageId.h"

class CUserDict {
public:
    virtual ~CUserDict() = default;

    // Words of the side (1 or 2); -1 for a bad side.
    virtual LONG GetWordCount(int side) = 0;
    // Position of the word whose text equals text, or -1 with nearest = its insertion position.
    virtual LONG FindWord(int side, const WCHAR* text, LONG* nearest) = 0;
    // FindWord's position, else its insertion position.
    virtual LONG FindOrNearest(int side, const WCHAR* text) = 0;
    virtual int GetWordText(int side, LONG position, const WCHAR** text) = 0;
    virtual int GetComment(int side, LONG position, const WCHAR** text, DWORD* length) = 0;
    virtual int GetTranscription(int side, LONG position, const WCHAR** text) = 0;
    virtual int GetData1(int side, LONG position, const BYTE** data, DWORD* size) = 0;
    virtual int GetData2(int side, LONG position, const BYTE** data, DWORD* size) = 0;
    // The pair's part of speech; 255 when the two words are not linked.
    virtual BYTE GetLinkPos(LONG position1, LONG position2) = 0;
    // The gender on the side's half of the pair; 255 when not linked.
    virtual BYTE GetLinkGender(int side, LONG position1, LONG position2) = 0;
    // The partner words' positions in the other side's index, in link order; owned by the
    // dictionary until the next call for the same side.
    virtual const LONG* GetTranslations(LONG position, int side, LONG* count) = 0;
    // The header's languages and one-direction flag.
    virtual LanguageId GetLanguage1() = 0;
    virtual LanguageId GetLanguage2() = 0;
    virtual BOOL IsOneDirection() = 0;
};
