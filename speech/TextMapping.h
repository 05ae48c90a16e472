#pragma once
// The front end's rewriting of the caller's text into the engine's character code
// (EngineCharCode): ASCII, Cyrillic in the layout of code page 866 with codes of their own
// for stressed vowels (Russian), or the umlauts at their code page 850 places (German).
// Text beyond 255 characters of output is cut.

#include "speech/WorkText.h"

// Windows-1251 letter to its small engine letter (Ё and ё to the stressed ё, 0xD5), or 255.
BYTE MapRussianChar(BYTE c);
// Windows-1251 vowel to its stressed engine code, or 255.
BYTE MapStressedVowel(BYTE c);

// Windows-1251 text: "..." to ".", a backquote before a vowel to the stressed vowel, the
// preposition "в" joined to the next word, letters to engine codes.
void MapRussianText(const BYTE* text, WorkText& out);
// Windows-1252 text: "..." to ".", ü ö ä to 0x81 0x94 0x84, ß to "s".
void MapGermanText(const BYTE* text, WorkText& out);
