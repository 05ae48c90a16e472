#pragma once
// The compares of the languages: each takes two NUL-terminated 8-bit texts in the
// language's code page and returns a negative, zero or positive value. Texts that differ
// only in what the language ignores (punctuation, case, in many languages accents)
// compare equal.

#include "dictengine/language/LanguageFunctions.h"

LONG CompareWestern(const char* a, const char* b);
LONG CompareGerman(const char* a, const char* b);
LONG CompareFrench(const char* a, const char* b);
LONG CompareSpanish(const char* a, const char* b);
LONG CompareItalian(const char* a, const char* b);
LONG ComparePortuguese(const char* a, const char* b);
LONG CompareDutch(const char* a, const char* b);
LONG CompareFinnish(const char* a, const char* b);
LONG CompareSwedish(const char* a, const char* b);
LONG CompareAlbanian(const char* a, const char* b);
LONG CompareLatin(const char* a, const char* b);
LONG CompareTagalog(const char* a, const char* b);
LONG CompareCzech(const char* a, const char* b);
LONG CompareSlovak(const char* a, const char* b);
LONG ComparePolish(const char* a, const char* b);
LONG CompareHungarian(const char* a, const char* b);
LONG CompareRomanian(const char* a, const char* b);
LONG CompareCroatian(const char* a, const char* b);
LONG CompareBosnian(const char* a, const char* b);
LONG CompareEstonian(const char* a, const char* b);
LONG CompareLatvian(const char* a, const char* b);
LONG CompareLithuanian(const char* a, const char* b);
LONG CompareTurkish(const char* a, const char* b);
LONG CompareAzerbaijani(const char* a, const char* b);
LONG CompareVietnamese(const char* a, const char* b);
LONG CompareRussian(const char* a, const char* b);
LONG CompareUkrainian(const char* a, const char* b);
LONG CompareBulgarian(const char* a, const char* b);
LONG CompareSerbian(const char* a, const char* b);
LONG CompareGreek(const char* a, const char* b);
LONG CompareHebrew(const char* a, const char* b);
LONG CompareArmenian(const char* a, const char* b);

// Arabic, Persian and Thai build sort keys first.
LONG CompareArabic1(const char* a, const char* b);
LONG ComparePersian(const char* a, const char* b);
LONG CompareThai(const char* a, const char* b);
BYTE ArabicOrderValue(BYTE c);
// Writes the NUL-terminated key (at most the text's length) into key; returns 1.
int MakePersianSortKey(const char* text, char* key);
// A new heap block (free with delete[]) holding the NUL-terminated key.
char* MakeThaiSortKey(const char* text);

// TRUE when first, second (and third, for DZS) start a Hungarian digraph; its length (2
// or 3) goes to *length when length is not null.
BOOL IsHungarianDigraph(BYTE first, BYTE second, BYTE third, int* length);
BOOL IsAlbanianDigraph(BYTE first, BYTE second);
