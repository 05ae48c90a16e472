#pragma once
// Right-to-left text: the conversions of Hebrew (1255), Arabic (1256) and UTF-8 (5000)
// text, the display form of Arabic-script text, and Hebrew points.

#include "dictengine/language/LanguageId.h"

// 8-bit -> UTF-16 for 1255, 1256 and 5000; any other code page goes to the platform.
// 1256 converts up to the terminator and terminates the output; 1255 converts
// min(length, outSize) bytes (length taken as unsigned) and leaves the terminating to the
// caller, stopping after a terminator byte; 5000 decodes UTF-8. Result: outSize (5000: 0
// when the output did not hold the text), or the platform's result.
int RtlToWide(CodePageId codePage, DWORD flags, const char* text, int length, WCHAR* out, int outSize);

// UTF-16 -> 8-bit for 1255, 1256 and 5000: shaped letters and lam-alef ligatures go back
// to the nominal letters the data sets store; a character without bytes becomes "?".
// Result: the number of bytes written; any other code page goes to the platform.
int WideToRtl(CodePageId codePage, DWORD flags, const WCHAR* text, int length, char* out, int outSize,
              const char* defaultChar, BOOL* usedDefaultChar);

// Forms of GetArabicForm.
constexpr int kArabicNominal = 0;
constexpr int kArabicIsolated = 1;
constexpr int kArabicInitial = 2;
constexpr int kArabicMedial = 3;
constexpr int kArabicFinal = 4;

// The given form of the letter that ch is a form of; ch itself when it is not in the table.
WCHAR GetArabicForm(WCHAR ch, int form);
BOOL IsArabicLetter(WCHAR ch);
// TRUE when a following letter does not join ch.
BOOL IsNonJoining(WCHAR ch);

// Reverses every run of ASCII letters and digits in place.
void ReverseLatinRuns(WCHAR* text);
// Turns logical Arabic-script text into its display form in place: visual order, Latin
// runs kept readable, lam-alef ligatures, contextual forms, mirrored brackets.
void MakeArabicDisplay(WCHAR* text);

// The partner of a bracket of the pairs ( ), < > and [ ]; any other character itself.
WCHAR MirroredBracket(WCHAR ch);
// Exchanges the bracket pairs ( ), < > and [ ] in place.
void MirrorBrackets(WCHAR* text);
// Reverses the text in place, then exchanges its bracket pairs: a right-to-left text as it
// reads on the screen, and back.
void ReverseAndMirror(WCHAR* text);

BOOL IsHebrewPoint(const WCHAR* ch);
// Removes the Hebrew points in place and returns the new length.
int StripHebrewPoints(WCHAR* text);
// Removes the cantillation marks and the points up to meteg (U+0591-U+05BD) in place.
void StripHebrewMarks(WCHAR* text);

// The Hebrew presentation form of a letter and one or two points, 0 when there is none.
WCHAR HebrewPresentationPair(WCHAR letter, WCHAR point);
WCHAR HebrewPresentationTriple(WCHAR letter, WCHAR first, WCHAR second);
// The horizontal offset of a point slot (0-13) from the left edge of a Hebrew letter, in
// ten-thousandths of the font's character height; 0 for a character that is no letter.
LONG HebrewPointOffset(WCHAR letter, int slot);
