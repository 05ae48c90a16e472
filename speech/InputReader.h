#pragma once
// The input reader: hands the normaliser the mapped text of the utterance one character
// at a time through a 512-byte window that holds the current normaliser unit, so that the
// normaliser can look ahead and push characters back. It resolves "\" escapes and cuts
// inline commands out of the text: each becomes a five-byte record stacked down from the
// window's top and one placeholder byte 127 in the text. A byte 127 of the text itself is
// read as a blank, and every byte is returned as it is (0xFF too), so no text byte is ever
// taken for a command or for the end. After the build's closing characters ("}" and a
// blank, or "." and two blanks) the input is at its end for good.
//
// Window invariants (checked in the Debug build after every call):
//   byte 0 is the zero sentinel; the unit's text lies in 1..current+reread;
//   0 <= current, current + reread < windowEnd <= kWindowBytes;
//   windowEnd <= commandTop <= kWindowBytes, both kWindowBytes minus a multiple of 5;
//   every record between windowEnd and commandTop belongs to a placeholder after current.
// Threading: the engine's one speaking thread; no lock.

#include "platform/kernel/BaseTypes.h"
#include "speech/TextCommand.h"

#include <array>

struct SynthContext;

struct InputReaderState {
    static constexpr int kWindowBytes = 512;
    static constexpr int kOptions = 15;   // options 1-14 (index 0 unused)
    static constexpr int kZSettings = 21; // z-settings 1-7 and 20 (others unused)

    // The text and the end-of-text state: 0 reading; 2 after the end (Russian); 3-5
    // after the end (German: ".", two blanks, then the end).
    WORD index = 0;
    BYTE endState = 0;
    // The input gives nothing more: the end was reported, or a command found no room.
    bool ended = false;
    BYTE pushedChar = 0;
    // Bytes a command parser looked at beyond the command (or of a text that was no
    // command), to be read again from the input, commands recognised.
    std::array<BYTE, 64> lookahead{};
    int lookaheadCount = 0;

    std::array<BYTE, kWindowBytes> window{};
    int current = 0;
    int reread = 0;
    int commandTop = kWindowBytes;
    int windowEnd = kWindowBytes;
    BYTE previousChar = ' ';
    BYTE previousChar2 = ' ';

    BYTE commandChar = '~';
    bool phonemeNames = false;
    bool raw = false;

    std::array<BYTE, kOptions> options{};
    std::array<BYTE, kZSettings> z{};
    WORD stopClosure = 0;
};

// Normaliser option numbers.
namespace option {
constexpr int kSpelling = 1;
constexpr int kDigits = 2;
constexpr int kPunctuation = 3;
constexpr int kBlanks = 4;
constexpr int kFormula = 5;
constexpr int kNoYears = 6;
constexpr int kAcronymLength = 7;
constexpr int kControlNames = 8;
constexpr int kNoTimes = 9;
constexpr int kNoConditions = 10;
constexpr int kNoCapitalAnnouncement = 11;
constexpr int kCapitalAnnouncement = 12;
constexpr int kNumberConventions = 13;
constexpr int kInputCode = 14;
} // namespace option

// Output flags set by the command "o".
constexpr BYTE kNoVowelReduction = 0x02;

// The placeholder that stands for a command record in the window.
constexpr BYTE kPlaceholder = 127;

// Options, z-settings, output flags, the stop-closure switch and the command character to
// their start values.
void ResetTextOptions(SynthContext& context);

// The next character of the unit, or -1 at the end of the input; 127 stands for a command.
int ReadChar(SynthContext& context);
// Steps back n characters, which are returned again.
void PushBack(SynthContext& context, int n);
// Prepares the window for the next unit: unread bytes and their records move to the start.
void EndUnit(SynthContext& context);
// The command that the placeholder just read stands for.
TextCommand CurrentCommand(const SynthContext& context);
// Carries out the command of the placeholder just read; true when it is to be passed on
// through the normaliser's output (an unknown letter or a phrase command).
bool ExecuteCommand(SynthContext& context, const TextCommand& command);

// The unit read so far: window bytes 1..current.
const BYTE* UnitText(const SynthContext& context);
int UnitLength(const SynthContext& context);
