#pragma once
// The record data of one word: the language as a little-endian u16, then the text, the
// part-of-speech tag text, the gender tag text and the transcription, each UTF-16 with
// its terminating zero (an absent or empty text is the zero alone).

#include "relsw/RelatedSoftware.h"

#include <cstddef>
#include <vector>

std::vector<BYTE> BuildWordRecord(const RelatedWord& word);

// Fills word from record data: the language and a new copy of each non-empty text (null
// for empty ones). RELATED_MALFORMED when the data ends before the fourth text or a text
// has no zero inside the data; the texts taken until then stay in the record.
DWORD ParseWordRecord(const BYTE* data, size_t length, RelatedWord& word);

// Releases the texts that ParseWordRecord made and clears the pointers.
void FreeWordTexts(RelatedWord& word);
