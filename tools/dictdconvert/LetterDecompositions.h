#pragma once
// The canonical decompositions of the precomposed Latin (U+00C0-U+024F) and Cyrillic
// (U+0400-U+04FF) letters that are one base letter and one combining mark, as the
// character database gives them ("á" is "a" + U+0301, "ё" is "е" + U+0308).

struct LetterDecomposition {
    char16_t letter;
    char16_t base;
    char16_t mark;
};

// The decomposition of a letter; null when it is not such a letter.
const LetterDecomposition* DecompositionOf(char16_t letter);
// The precomposed letter of base and mark; 0 when there is none.
char16_t ComposedLetter(char16_t base, char16_t mark);
// A combining mark of the block U+0300-U+036F.
inline bool IsCombiningMark(char16_t c) { return c >= 0x0300 && c <= 0x036F; }
