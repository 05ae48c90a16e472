#pragma once
// The UTF-8 routines of the text conversions: one character at a time, whole texts, and
// the decoding of the data sets' phonetic transcription texts.

#include "platform/kernel/BaseTypes.h"

// Writes the UTF-8 form of one UTF-16 unit (a surrogate half becomes three bytes of its
// own) and returns its length; a null out only measures.
int WideCharToUtf8(char* out, WCHAR ch);

// Decodes the sequence at bytes (one, two or three bytes; overlong forms accepted) into
// *out and returns its length; 0 when the sequence is invalid. A null out only measures.
// Reading stops at the first byte that does not continue the sequence, so a terminated
// text is never read past its end.
int Utf8CharToWide(WCHAR* out, const char* bytes);

// Decodes sequence after sequence up to the terminator or an invalid sequence; returns 1.
// When the output fills up (outSize - 1 characters) it is terminated and the result is 0.
// A null output returns 1 at once.
int Utf8StringToWide(WCHAR* out, const char* bytes, int outSize);

// Rewrites a phonetic transcription in place: each byte of the phonetic byte map becomes
// the UTF-8 form of its character. The text grows; it is cut at size - 1 bytes.
void FixLegacyBytes(char* text, int size);

// Strict UTF-8 decoding of a rewritten transcription: result 1 when the terminator is
// reached, 0 when an invalid sequence or a full output ends the conversion. The output is
// terminated either way.
int Utf8ToWide(const char* text, WCHAR* out, int outSize);
