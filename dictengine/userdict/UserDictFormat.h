#pragma once
// The layout of a user-dictionary file (".dic"): a 1,268-byte header, ten 32-bit section
// sizes and the ten sections. The word and link records are kept in memory exactly as
// they are stored, so their fields are read and written in place, little-endian
// (platform/kernel/ByteOrder.h).

#include "dictengine/language/LanguageId.h"
#include "platform/kernel/ByteOrder.h"

#include <cstring>

constexpr DWORD UserDictHeaderSize = 1268;
constexpr DWORD UserDictSizeTableSize = 40;
constexpr DWORD UserDictSectionsOffset = UserDictHeaderSize + UserDictSizeTableSize;
constexpr int UserDictSectionCount = 10;

constexpr int UserDictNameLength = 30;
constexpr int UserDictAuthorLength = 80;
constexpr int UserDictCommentLength = 512;

// Sections; the side-2 section of each pair follows the side-1 one.
constexpr int SectionWords = 0;
constexpr int SectionLinks = 2;
constexpr int SectionTexts = 4;
constexpr int SectionData1 = 6;
constexpr int SectionData2 = 8;

constexpr DWORD NoLink = 0xFFFFFFFF;

// UserWordRecord, 40 bytes.
constexpr DWORD WordRecordSize = 40;
constexpr DWORD WordTextOffset = 0;
constexpr DWORD WordLength = 4;          // 1 byte, units with the terminator
constexpr DWORD WordCommentLength = 6;   // 2 bytes, units without terminator
constexpr DWORD WordTranscriptionLength = 8; // 1 byte, units with the terminator
constexpr DWORD WordData1Offset = 12;
constexpr DWORD WordData1Size = 16;
constexpr DWORD WordData2Offset = 20;
constexpr DWORD WordData2Size = 24;
constexpr DWORD WordFirstLink = 28;
constexpr DWORD WordLastLink = 32;
constexpr DWORD WordLinkCount = 36;      // 1 byte

// UserLinkRecord, 16 bytes.
constexpr DWORD LinkRecordSize = 16;
constexpr DWORD LinkPrevious = 0;
constexpr DWORD LinkPartner = 4;
constexpr DWORD LinkNext = 8;
constexpr DWORD LinkPos = 12;            // 1 byte
constexpr DWORD LinkGender = 13;         // 1 byte

constexpr int MaxUserWordLength = 254;   // characters without the terminator
constexpr int MaxUserCommentLength = 65535;
constexpr int MaxUserLinks = 255;

// The file's header.
struct UserDictHeader {
    char signature[4] = {};
    DWORD kind = 0;
    LanguageId language1 = 0;
    LanguageId language2 = 0;
    DWORD oneDirection = 0;
    WCHAR name[UserDictNameLength] = {};
    WCHAR author[UserDictAuthorLength] = {};
    WCHAR comment[UserDictCommentLength] = {};
    BYTE readOnly = 0;
    BYTE reserved[3] = {};
};

// The header from its 1,268 stored bytes, and back.
void ParseUserDictHeader(const BYTE* bytes, UserDictHeader& header);
void SerialiseUserDictHeader(const UserDictHeader& header, BYTE* bytes);
// The stored header begins with "ud0".
bool HasUserDictSignature(const BYTE* bytes);

// The ten sections as stored: their bytes and used sizes.
struct UserDictSections {
    const BYTE* data[UserDictSectionCount] = {};
    DWORD size[UserDictSectionCount] = {};
};

// Whether the sections hold a consistent dictionary: record sizes, the two link sections
// of one size, every text run, data field and link inside its section, terminated texts,
// and every word's link chain walking from its first to its last link in exactly its
// count of steps, with both halves of each pair naming each other's words.
bool CheckUserDictSections(const UserDictSections& sections);
