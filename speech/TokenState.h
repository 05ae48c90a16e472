#pragma once
// The token pipeline's rings and the phrase buffer: the phoneme string of one phrase.
//
// Invariants: tokens.count <= the build's token limit, bytes.count <= its byte ring; a
// token is added only while fewer than the build's accept limit of bytes are queued, and
// no token is longer than 101 bytes, so the byte ring never overflows. In the phrase
// buffer, phraseCursor < kPhraseBytes and every write is checked against its end.
// Threading: the speaking thread only.

#include "platform/kernel/BaseTypes.h"

#include <array>

namespace token {
constexpr BYTE kCommand = 1;
constexpr BYTE kLetters = 2;
constexpr BYTE kWord = 3;
constexpr BYTE kPunctuation = 4;
constexpr BYTE kBoundary = 5;
constexpr BYTE kEnd = 6;
} // namespace token

struct TokenRecord {
    BYTE kind = 0;
    BYTE attribute = 0;
    BYTE unused = 0;
    BYTE pending = 0;
    BYTE length = 0;
    // Where the token's bytes begin in the byte ring.
    WORD start = 0;
};

struct TokenState {
    static constexpr int kMaxTokens = 40;
    static constexpr int kMaxRingBytes = 600;
    static constexpr int kPhraseBytes = 308;
    static constexpr int kMaxWordBytes = 200;

    std::array<TokenRecord, kMaxTokens> tokens{};
    int tokenCount = 0;
    int tokenRead = 0;
    int tokenWrite = 0;
    std::array<BYTE, kMaxRingBytes> bytes{};
    int byteCount = 0;
    int byteRead = 0;
    int byteWrite = 0;
    bool phraseEndQueued = false;

    // The normaliser's output is read in phoneme mode.
    bool phonemeMode = false;
    // Bytes still to pass unclassified after a command delimiter.
    int commandBytesLeft = 0;
    // The source reported the end of the text.
    bool sourceEnded = false;
    // A byte of the source read ahead while cutting a run (class -1: none).
    int aheadByte = 0;
    int aheadClass = -1;
    // A token taken but not dispatched yet.
    bool tokenWaiting = false;

    // Phrase cutting.
    int splitThreshold = 320;
    int splitUnit = 80;
    BYTE mode = 0;
    BYTE noSplitting = 0;
    BYTE emphasis = 0;
    bool question = false;
    int wordCounter = 0;
    int phraseLengthCounter = 0;
    int phrasePosition = 0;
    BYTE lastWordClass = 0;
    // German: punctuation asked for the queued tokens to be processed.
    bool processRequested = false;

    // The phrase buffer.
    std::array<BYTE, kPhraseBytes> phrase{};
    int phraseCursor = -1;
    int phraseLength = -1;
    // Position of the open group header, or -1.
    int groupHeader = -1;
    // The header that began the phrase is still the open one.
    bool firstHeaderOpen = true;
    // A word with a stress of its own has been written since the phrase began.
    bool stressedWordWritten = false;
    // Position of the phrase's I record, or -1 once overwritten.
    int iRecord = -1;
    std::array<BYTE, 6> lastHeader{82, 0, 0, 0, 0, 0};
    BYTE phraseState = 4;
    BYTE nextPhraseState = 2;
    BYTE phraseLevel = 0;
    BYTE phrasePitch = 82;
    // The token loop ended the utterance (a word or command did not fit).
    bool stopReading = false;
};
