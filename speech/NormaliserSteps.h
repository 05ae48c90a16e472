#pragma once
// What the normaliser's actions and the readers of numbers, symbols and abbreviations
// share: reading with push-back, the options, and writing stored strings.

#include "platform/kernel/BaseTypes.h"
#include "speech/InputReader.h"
#include "speech/NormOutput.h"
#include "speech/StoredStrings.h"
#include "speech/SynthContext.h"
#include "speech/TextPack.h"

#include <span>

namespace norm {

inline const TextPack& Pack(const SynthContext& c)
{
    return *c.text;
}
inline BYTE Option(const SynthContext& c, int n)
{
    return c.reader.options[static_cast<size_t>(n)];
}
inline bool IsDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}
inline bool IsLetter(const SynthContext& c, int ch)
{
    return ch >= 0 && ch < 256 && Pack(c).Is(static_cast<BYTE>(ch), charclass::kLetter);
}
inline bool IsCapital(const SynthContext& c, int ch)
{
    return ch >= 0 && ch < 256 && Pack(c).Is(static_cast<BYTE>(ch), charclass::kCapital);
}
inline bool IsVowelLetter(const SynthContext& c, int ch)
{
    return ch >= 0 && ch < 256 && Pack(c).Is(static_cast<BYTE>(ch), charclass::kVowel);
}
inline BYTE Lower(const SynthContext& c, BYTE ch)
{
    return Pack(c).lowerCase[ch];
}
// The decimal sign of the number conventions (option 13).
inline int DecimalSign(const SynthContext& c)
{
    return Option(c, option::kNumberConventions) == 1 ? '.' : ',';
}
// The kind of the last unit, or of the one before it when that was blanks.
inline BYTE KindBeforeBlanks(const SynthContext& c)
{
    return c.normaliser.unitKind == unitkind::kBlanks ? c.normaliser.previousUnitKind : c.normaliser.unitKind;
}
inline void SetKind(SynthContext& c, BYTE kind)
{
    c.normaliser.previousUnitKind = c.normaliser.unitKind;
    c.normaliser.unitKind = kind;
}

// Reads ahead and counts what was read, so that exactly that can be pushed back.
class LookAhead {
public:
    explicit LookAhead(SynthContext& c) : c_(c) {}
    int Read()
    {
        int ch = ReadChar(c_);
        if (ch >= 0)
            ++read_;
        return ch;
    }
    // Pushes back everything read.
    void Restore()
    {
        PushBack(c_, read_);
        read_ = 0;
    }
    // Keeps the first n of the characters read and pushes back the rest.
    void Keep(int n)
    {
        if (read_ > n)
            PushBack(c_, read_ - n);
        read_ = n < read_ ? n : read_;
    }
    int Count() const { return read_; }

private:
    SynthContext& c_;
    int read_ = 0;
};

// The character `offset` places after the unit read so far (0: the next one), without
// consuming it; -1 at the end.
int Peek(SynthContext& c, int offset = 0);

void Say(SynthContext& c, int index);
void Say(SynthContext& c, Word w);
void SayCurrencyWord(SynthContext& c, int index);

// The readers of the number states and of single characters (numbers, dates and
// abbreviations).
bool DecimalNumber(SynthContext& c);
bool GroupedNumber(SynthContext& c);
bool Time(SynthContext& c);
bool DigitGroups(SynthContext& c);
bool NumberList(SynthContext& c);
void PlainNumber(SynthContext& c);
void CurrencySign(SynthContext& c);
bool AreaCode(SynthContext& c, int ch);
void SpeakChar(SynthContext& c, int ch);
void SpellWithNames(SynthContext& c, std::span<const BYTE> word);
void SayDigit(SynthContext& c, int d);

// The abbreviation dictionary over the unit from its first character; true when an entry
// matched and its expansion was written.
bool Abbreviation(SynthContext& c);
// Writes a command record into the output, in a phoneme bracket.
void WriteCommand(SynthContext& c, const TextCommand& cmd);

} // namespace norm
