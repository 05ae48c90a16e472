#pragma once
// The per-language text functions of the two sides of a language pair: compare,
// normaliser, upper- and lower-case function and alphabet, chosen by LanguageId. All but
// the alphabets work on NUL-terminated 8-bit text in the side's code page.

#include "dictengine/language/CompareFunction.h"
#include "dictengine/language/LanguageId.h"

// Removes what a search ignores, in place; returns the text.
using NormaliseFunction = char* (*)(char* text);
// Maps the case of every byte, in place.
using CaseFunction = void (*)(char* text);

// The ten entries, in the order the engine keeps them.
struct LanguageFunctions {
    CompareFunction compare1 = nullptr;      // 0
    CompareFunction compare2 = nullptr;      // 1
    NormaliseFunction normalise1 = nullptr;  // 2
    CaseFunction upper1 = nullptr;           // 3
    CaseFunction lower1 = nullptr;           // 4
    NormaliseFunction normalise2 = nullptr;  // 5
    CaseFunction upper2 = nullptr;           // 6
    CaseFunction lower2 = nullptr;           // 7
    const WCHAR* alphabet1 = nullptr;        // 8
    const WCHAR* alphabet2 = nullptr;        // 9
};

// The installation behind CDictEngine::SetLanguageFunctions: fills the entries of the side
// (1, any other value: 2) from the id's row and sets the side's multi-byte flag
// (multiByte[0] or [1]) for the languages whose 8-bit text may have more bytes than
// characters. Result 1; 0 for an id without functions, which changes nothing.
LONG SetLanguageFunctions(LanguageFunctions& functions, BYTE multiByte[2], LanguageId id, int side);

// The set of ignorable characters most normalisers and compares share.
BOOL IsPunctuation(BYTE c);

// Normalisers.
char* StripPunctuation(char* text);
char* StripPunctuationDbcs(char* text);
char* StripPunctuationDbcsColon(char* text);
char* StripPunctuationCyrillic(char* text);
char* StripPunctuationSpanish(char* text);
char* StripPunctuationHungarian(char* text);
char* StripPunctuationAlbanian(char* text);
char* StripHebrewIgnorables(char* text);
char* StripThaiIgnorables(char* text);
char* StripPunctuationPersian(char* text);
char* StripVietnameseIgnorables(char* text);
char* StripArmenianPunctuation(char* text);
char* NormaliseNone(char* text);

BOOL IsHebrewIgnorable(BYTE c);
BOOL IsThaiIgnorable(BYTE c);
BOOL IsVietnameseToneMark(BYTE c);

// Case functions.
void UpperWestern(char* text);
void LowerWestern(char* text);
// Like UpperWestern, and every ß becomes "SS": the text grows by one byte per ß, so the
// buffer must have room for it.
void UpperGerman(char* text);
void UpperCentralEuropean(char* text);
void LowerCentralEuropean(char* text);
void UpperCyrillic(char* text);
void LowerCyrillic(char* text);
void UpperRussian(char* text);
void LowerRussian(char* text);
void UpperSerbian(char* text);
void LowerSerbian(char* text);
void UpperGreek(char* text);
void LowerGreek(char* text);
void UpperBaltic(char* text);
void LowerBaltic(char* text);
void UpperTurkish(char* text);
void LowerTurkish(char* text);
void UpperAzerbaijani(char* text);
void LowerAzerbaijani(char* text);
void UpperVietnamese(char* text);
void LowerVietnamese(char* text);
void UpperArmenian(char* text);
void LowerArmenian(char* text);
void UpperAscii(char* text);
void CaseNone(char* text);
// Whether function maps byte b of any text to one byte that depends on b alone, whatever
// the bytes around it: true for the case functions above that map through a table (all
// but UpperGerman's ß), false for any other function.
bool MapsByteAlone(CaseFunction function, BYTE b);

// One byte through a case table.
signed char UpperWesternChar(BYTE c);
BYTE UpperCentralEuropeanChar(BYTE c);
signed char UpperCyrillicChar(BYTE c);
signed char UpperBalticChar(BYTE c);
BYTE LowerGreekChar(BYTE c);
BYTE UpperTurkishChar(BYTE c);
BYTE UpperAzerbaijaniChar(BYTE c);
BYTE UpperVietnameseChar(BYTE c);
BYTE UpperSerbianChar(BYTE c);
BYTE UpperRussianChar(BYTE c);
// A code-page-1252 byte without its diacritics, in its case; brackets become parentheses.
BYTE FoldAccentChar(BYTE c);

// Compares of the double-byte languages: the copies of both texts without punctuation
// (and, for the colon form, without ":") in plain byte order.
LONG CompareDbcs(const char* a, const char* b);
LONG CompareDbcsColon(const char* a, const char* b);
// Unsigned byte order; a prefix sorts first.
LONG ComparePlainBytes(const char* a, const char* b);

// The alphabets: the characters a side's script test accepts.
extern const WCHAR AlphabetBasic[];
extern const WCHAR AlphabetRussian[];
extern const WCHAR AlphabetSerbian[];
extern const WCHAR AlphabetUkrainian[];
extern const WCHAR AlphabetFrench[];
extern const WCHAR AlphabetGerman[];
extern const WCHAR AlphabetSpanish[];
extern const WCHAR AlphabetItalian[];
extern const WCHAR AlphabetPortuguese[];
extern const WCHAR AlphabetDutch[];
extern const WCHAR AlphabetFinnish[];
extern const WCHAR AlphabetSwedish[];
extern const WCHAR AlphabetAlbanian[];
extern const WCHAR AlphabetCzech[];
extern const WCHAR AlphabetSlovak[];
extern const WCHAR AlphabetPolish[];
extern const WCHAR AlphabetHungarian[];
extern const WCHAR AlphabetRomanian[];
extern const WCHAR AlphabetCroatian[];
extern const WCHAR AlphabetBosnian[];
extern const WCHAR AlphabetEstonian[];
extern const WCHAR AlphabetLatvian[];
extern const WCHAR AlphabetLithuanian[];
extern const WCHAR AlphabetTurkish[];
extern const WCHAR AlphabetAzerbaijani[];
extern const WCHAR AlphabetVietnamese[];
extern const WCHAR AlphabetHebrew[];
extern const WCHAR AlphabetArabic[];
extern const WCHAR AlphabetPersian[];
extern const WCHAR AlphabetEastAsian[];
