#pragma once
// The binding of the related-software exchange library relsw_8, which the product family
// keeps in its shared folder: the library's handle and its thirteen exports, bound by
// name into this table once at start-up. A missing library leaves every field null, a
// missing export its own pointer; callers test GetModule() before any use. The library
// is never freed. Also the hand-over of words with their first translations to an open
// exchange, as the flash-card trainer expects them.
//
// Threads: user-interface thread only.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

class CDictEngine;
class CAppSettings;
// The record that crosses the library's word calls: a 16-bit language followed by four
// text pointers (word, part of speech, gender, transcription); the library defines it.
struct RelatedWord;

struct RelatedSoftware {
    using InitRelatedProc = DWORD (*)(LPCWSTR header, LPCWSTR name, DWORD sizeInCharacters);
    using OpenRelatedProc = DWORD (*)(LPCWSTR name);
    using AddDataToRelatedProc = DWORD (*)(LPCVOID data, DWORD length, DWORD tag);
    using GetDataFromRelatedProc = DWORD (*)(DWORD* tag, LPVOID buffer, DWORD* length);
    using EndRelatedProc = DWORD (*)();
    using AddWordInRelatedProc = DWORD (*)(const RelatedWord* word, DWORD tag);
    using GetWordInRelatedProc = DWORD (*)(RelatedWord* word, DWORD* tag);
    using FreeWordBufferProc = DWORD (*)(RelatedWord* word);
    using FFlushRelatedProc = DWORD (*)();
    using SetEndOfRelatedProc = DWORD (*)();
    using GetDataInMemProc = DWORD (*)();
    using GetRelatedSoftwarePathProc = DWORD (*)(DWORD kind, WORD* firstLanguage, WORD* secondLanguage, LPWSTR path);
    using SendWordToRelatedSoftwareProc = DWORD (*)(DWORD kind, WORD* firstLanguage, WORD* secondLanguage,
                                                    DWORD language, LPCWSTR word);

    // Loads "\Talvarenix shared\relsw_8.dll" below Program Files and binds the exports.
    void Load();
    HMODULE GetModule() const { return module; }

    HMODULE module = nullptr;
    InitRelatedProc InitRelated = nullptr;
    OpenRelatedProc OpenRelated = nullptr;
    AddDataToRelatedProc AddDataToRelated = nullptr;
    GetDataFromRelatedProc GetDataFromRelated = nullptr;
    EndRelatedProc EndRelated = nullptr;
    AddWordInRelatedProc AddWordInRelated = nullptr;
    GetWordInRelatedProc GetWordInRelated = nullptr;
    FreeWordBufferProc FreeWordBuffer = nullptr;
    FFlushRelatedProc FFlushRelated = nullptr;
    SetEndOfRelatedProc SetEndOfRelated = nullptr;
    GetDataInMemProc GetDataInMem = nullptr;
    GetRelatedSoftwarePathProc GetRelatedSoftwarePath = nullptr;
    SendWordToRelatedSoftwareProc SendWordToRelatedSoftware = nullptr;
};

// The word with the source side's language and tag, then the first translation of its
// exact or nearest headword with the target side's; the exchange must be open for writing.
void AddWordPairToRelated(const std::u16string& word, CDictEngine* engine, RelatedSoftware* related,
                          WORD languageSide1, WORD languageSide2);
void AddWordListToRelated(const std::vector<std::u16string>& words, CDictEngine* engine, RelatedSoftware* related,
                          WORD languageSide1, WORD languageSide2);
// The history words, oldest first, that begin with filter (all with an empty filter);
// words of a right-to-left source side other than Hebrew are compared mirrored.
void AddHistoryToRelated(CAppSettings* settings, CDictEngine* engine, RelatedSoftware* related, WORD languageSide1,
                         WORD languageSide2, const std::u16string& filter);
