#pragma once
// The transcription of one word as the token pipeline queues it: a length byte (bytes
// after the class byte), a class byte (the word's first word marker or 0), then the
// phoneme codes, every vowel followed by its three slot bytes (a stress mark, two pitch
// levels; 0 when empty).

#include "platform/kernel/BaseTypes.h"

#include <array>

struct TextPack;

struct PhonemeWord {
    static constexpr int kMaxBytes = 200;
    std::array<BYTE, 2 + kMaxBytes> bytes{};
    // The open slots of the last vowel (positions in `bytes`), -1 when closed.
    std::array<int, 3> slot{-1, -1, -1};
    bool failed = false;

    int Length() const { return bytes[0]; }
    BYTE Class() const { return bytes[1]; }
    const BYTE* Phonemes() const { return bytes.data() + 2; }
    void Clear() { *this = PhonemeWord{}; }
};

// Appends one code with the slot filling of the phoneme string: a vowel (or the
// boundaries $W and $D) gets three open slots; a level goes into slot 2 or 3, a stress
// mark into slot 1; anything else closes the slots. A word over its build's limit fails.
void AddPhoneme(const TextPack& pack, PhonemeWord& word, BYTE code);
