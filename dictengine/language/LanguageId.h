#pragma once
// The ids of the dictionary languages and of the encodings of their stored text.

#include "platform/kernel/BaseTypes.h"

// A dictionary language: the platform's primary language id where the language has one,
// the system's own ids 189-255 otherwise; 0 is "Romanized".
using LanguageId = DWORD;

// Hebrew: stored in visual order and searched as typed, unlike the other right-to-left
// languages, which the programs turn around.
constexpr LanguageId kHebrewLanguage = 13;

// The encoding of a side's stored text: a Windows code page or one of the own ids below.
using CodePageId = DWORD;

constexpr CodePageId kCodePageDefault = 0;     // the platform's default 8-bit code page
constexpr CodePageId kCodePageArmenian = 1;    // 8-bit Armenian
constexpr CodePageId kCodePageAzeri = 2;       // 8-bit Azerbaijani Latin
constexpr CodePageId kCodePagePhonetic = 3;    // 8-bit phonetic transcriptions, read only
constexpr CodePageId kCodePageUtf8 = 5000;
