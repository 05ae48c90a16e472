#pragma once
// The pronunciation dictionary: words as nibble keys, spread over partitions by their
// first nibble, every partition a sorted front-coded entry list with a block index; an
// entry holds, after its key, a packed edit script for the rules' transcription.
//
// Entry layout (a stream of nibbles, high nibble first): a header giving the entry's byte
// length (first byte below 0xF0: high nibble + 2, the low nibble already the next field;
// 0xF0-0xFE: low nibble + 17; 0xFF: high nibble of the second byte + 32); the count of
// leading nibbles shared with the entry before (15 and a second nibble for 15 and more);
// the rest of the key; the script. Entries of the 0xFF form keep their last byte out of
// the script: the decoder stops one byte before the entry's end, except for the second
// byte of a two-byte command, and the compiler pads such entries with one byte so that
// their script ends before it.
//
// Invariants of the compiled tables, checked in the Debug build as a look-up passes: a
// partition's block offsets increase and lie within its entries; every entry is at least
// two bytes long, so a scan always advances. Read-only; look-ups keep nothing between
// calls and may run on any thread.

#include "speech/TranscriptionTables.h"
#include "platform/kernel/BaseTypes.h"

#include <array>
#include <span>

struct WordKey {
    static constexpr int kMaxNibbles = 96;
    int count = 0;
    std::array<BYTE, kMaxNibbles> nibbles{};
};

// A decoded script: three-byte commands {letter, first, second}, ended by a zero byte.
struct ScriptBuffer {
    static constexpr int kMaxCommands = 64;
    std::array<BYTE, 3 * kMaxCommands + 1> bytes{};
};

namespace dictionary {
// The longest word that is looked up.
constexpr int kMaxLetters = 28;
// Byte lengths of the three header forms.
constexpr int kShortMax = 16;
constexpr int kMediumMax = 31;
constexpr int kLongMax = 47;
} // namespace dictionary

// The key of the letters word[0..length): `letterIndex` gives each character's letter number.
void EncodeWord(const DictionaryTables& tables, std::span<const BYTE, 256> letterIndex, const BYTE* word, int length,
                WordKey& key);
// Looks the letters up; on success writes the decoded script and returns true.
bool LookUpWord(const DictionaryTables& tables, std::span<const BYTE, 256> letterIndex, const BYTE* word, int length,
                ScriptBuffer& script);
// Decodes the packed script of an entry that starts at nibble `nibble` of `entry`: whole
// bytes up to `decodeEnd`, the second byte of a two-byte command up to `entryEnd`.
void DecodeScript(const DictionaryTables& tables, const BYTE* entry, int nibble, int decodeEnd, int entryEnd,
                  ScriptBuffer& script);
// The three-byte command of a 12-bit and of an 8-bit packed command; false when the
// 8-bit value stands for no command.
void UnpackCommand12(WORD v, BYTE out[3]);
bool UnpackCommand8(BYTE v, BYTE out[3]);
