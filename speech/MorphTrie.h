#pragma once
// Look-ups in the German morphology trie: several dictionaries (prefixes read forwards,
// suffixes read backwards from a word's end, consonant clusters that may begin or end a
// syllable, clusters never split) packed into one node array. The child of a node with
// base b for character ch is node b + offset(ch), valid when it lies in the array and
// its check character is ch; a non-zero final value marks a member (for clusters, its
// score). Read-only: a node's base plus any offset either lies outside the array or is
// checked against the node's character, so no look-up leaves the array.

#include "speech/TranscriptionTables.h"

#include <array>

// The final value of the longest member that `text[0..length)` begins with (read
// backwards from text[length - 1] when `backwards`), and its length in `matched`; 0 when
// none.
int LongestMember(const MorphTables& t, WORD root, const BYTE* text, int length, bool backwards, int& matched);
// The final value of exactly `text[0..length)`, or 0.
int MemberValue(const MorphTables& t, WORD root, const BYTE* text, int length);

namespace compound {
constexpr int kMaxSplits = 5;
}
// The places (letter positions) where the lower-case word w[0..n) is cut into compound
// parts; returns their number.
int SplitPoints(const MorphTables& m, const BYTE* w, int n, std::array<int, compound::kMaxSplits>& splits);
