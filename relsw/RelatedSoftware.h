#pragma once
// The related-software exchange library (relsw_8): its exports, their status numbers, the
// word record that crosses them and the end message. Programs load the library by name
// and bind the exports with GetProcAddress; decltype(&InitRelated) and so on give the
// types to cast to.

#include "platform/kernel/BaseTypes.h"

// Status numbers of the exports.
constexpr DWORD RELATED_OK = 0;
constexpr DWORD RELATED_NOT_OPEN = 1;      // not open in the needed role, or a system call failed
constexpr DWORD RELATED_END_OF_DATA = 2;
constexpr DWORD RELATED_WRONG_MODE = 3;    // open in the other role, or the block exists already
constexpr DWORD RELATED_BAD_ARGUMENT = 4;
constexpr DWORD RELATED_MALFORMED = 5;     // malformed block or record
constexpr DWORD RELATED_NO_PATH = 50;      // no program path found

// Posted by a reader's library to the writer's window when the reader is done:
// wParam 0, lParam = the block's used byte count.
constexpr UINT WM_APP_RELATED_DONE = 0x0631;

// One word as the caller holds it. Writing reads it; reading fills it with copies that
// FreeWordBuffer releases. A null pointer and an empty text mean the same.
struct RelatedWord {
    WORD language;        // LanguageId in the numbering of the receiving program
    LPWSTR text;
    LPWSTR partOfSpeech;
    LPWSTR gender;
    LPWSTR transcription;
};

extern "C" {
DWORD InitRelated(LPCWSTR header, LPCWSTR name, DWORD sizeInCharacters);
DWORD OpenRelated(LPCWSTR name);
DWORD AddDataToRelated(LPCVOID data, DWORD length, DWORD tag);
DWORD GetDataFromRelated(DWORD* tag, LPVOID buffer, DWORD* length);
DWORD EndRelated();
DWORD AddWordInRelated(const RelatedWord* word, DWORD tag);
DWORD GetWordInRelated(RelatedWord* word, DWORD* tag);
DWORD FreeWordBuffer(RelatedWord* word);
DWORD FFlushRelated();
DWORD SetEndOfRelated();
DWORD GetDataInMem();
// path: a buffer of at least 256 characters. The languages are in/out.
DWORD GetRelatedSoftwarePath(DWORD kind, WORD* firstLanguage, WORD* secondLanguage, LPWSTR path);
// 1 when the program was started, 0 otherwise.
DWORD SendWordToRelatedSoftware(DWORD kind, WORD* firstLanguage, WORD* secondLanguage, DWORD language,
                                LPCWSTR word);
}
