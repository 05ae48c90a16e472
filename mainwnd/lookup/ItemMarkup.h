#pragma once
// The text of a word-list row: a headword's display text followed by inline markup that
// the word list draws, "<transcript>" + " (" + transcription + ")" (when there is one) +
// "</transcript>", possibly a "<comment>" field as well. Rows of the headword list and of
// the search results have the same form.

#include "platform/afx/AfxString.h"

// The row of a headword with its transcription (empty: none).
CString BuildItemText(LPCWSTR word, LPCWSTR transcription);

// Cuts the text before the first "<comment>", then before the first "<transcript>",
// leaving the word alone; a text without markup stays as it is. Returns item.
CString& StripItemMarkup(CString& item);

// What tells apart rows of the same word: the inside of the "<comment>" field when there
// is one, then the inside of the "<transcript>" field (for a headword row " (" +
// transcription + ")" or nothing); a text without markup stays whole. Returns item.
CString& ExtractItemExtra(CString& item);

// A right-to-left text reversed and its bracket pairs exchanged (the same operation turns
// the display order back into the stored order).
CString ReversedMirrored(const CString& text);
