#pragma once
// The stored phoneme strings of a language build: the names of characters, the digit and
// number words, the single words of the readers of numbers and symbols, and the currency
// words. A build writes them as readable sources, one phoneme name after the other
// separated by blanks ("d v a '"), with "$W" between the words of a string of several
// (speech/rus/data/strings.txt, speech/ger/data/strings.txt); the speech data compiler
// compiles them at build time into a pool of phoneme codes and the slots of the three
// tables, which the module reads.

#include "platform/kernel/BaseTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TextPack;

// Indices of the character-name and number-word table.
namespace strings {
constexpr int kCharNames = 0;        // 0-14 names of 0x21-0x2F, ... (see CharNameIndex)
constexpr int kDigitWords = 186;     // + digit
constexpr int kTensWords = 196;      // + tens digit
constexpr int kTeenWords = 206;      // + units digit: 10-19
constexpr int kHundredsWords = 216;  // + hundreds digit
constexpr int kGroupWords = 226;     // + group: 1 thousands, 2 millions, ...
constexpr int kSpellingWords = 232;  // + letter - 'a'
// The builds' own additions behind the fixed table: the forms of the group words after
// 2-4 and after 5 and more (Russian; the German build repeats its plural there), and the
// forms of one and two that stand before a feminine or neuter group word.
constexpr int kGroupWordsFew = 258;  // + group
constexpr int kGroupWordsMany = 264; // + group
constexpr int kOneBeforeGroup = 270;
constexpr int kTwoBeforeGroup = 271;
constexpr int kOneBeforeMillion = 272;
// One inside a compound number (German "ein" of "einundzwanzig").
constexpr int kOneCompound = 273;
constexpr int kIndexedCount = 274;
constexpr int kGroups = 6;

// The index of the stored name of a character, or -1 for the bytes without one (the
// blank, controls and digits are named elsewhere).
int CharNameIndex(BYTE ch);
} // namespace strings

// Single stored words.
enum class Word : int {
    Zero,
    ZeroSecond,
    OneHundred,
    HundredAfterDigit,
    ThousandAfterDigit,
    DecimalPoint,
    Minus,
    Range,
    FullHour,
    Joiner,
    TwentyCompound,
    Second,
    Seconds,
    Control,
    CapitalLong,
    CapitalShort,
    Factorial,
    Times,
    Divided,
    Tilde,
    Exponent,
    Power,
    Tab,
    LineFeed,
    CarriageReturn,
    Blank,
    AsIn,
    LeadIn,
    Separator1,
    Separator2,
    // The word said for a time's "Uhr" (German).
    Clock,
    Count
};

// Currency word indices.
namespace currency {
constexpr int kDollar = 3;
constexpr int kDollars = 4;
constexpr int kDollarsFew = 5; // Russian 2-4
constexpr int kDollarCents00 = 6;
constexpr int kOneCent = 7;
constexpr int kCents = 8;
constexpr int kCentsFew = 9; // Russian 2-4
constexpr int kPound = 36;
constexpr int kPounds = 37;
constexpr int kOther00 = 38;
constexpr int kOtherCents = 39;
constexpr int kOther = 40;
constexpr int kCount = 41;
} // namespace currency

class StoredStrings {
public:
    enum class Table : BYTE { Indexed, Word, Currency };
    struct Source {
        Table table;
        int index;
        const char* names;
    };

    struct Slot {
        WORD offset = 0;
        BYTE length = 0;
    };

    // Compiles the sources (the data compiler's way).
    StoredStrings(std::span<const Source> sources, const std::string_view* names, int nameCount, BYTE wordCode);
    // The compiled tables, as the module holds them.
    StoredStrings(std::span<const BYTE> pool, std::span<const Slot> indexed, std::span<const Slot> words,
                  std::span<const Slot> currency);

    std::span<const BYTE> Indexed(int index) const { return Get(Table::Indexed, index); }
    std::span<const BYTE> Of(Word w) const { return Get(Table::Word, static_cast<int>(w)); }
    std::span<const BYTE> Currency(int index) const { return Get(Table::Currency, index); }

    // Every fault met while compiling (an unknown name, an index twice or out of range).
    const std::vector<std::string>& Faults() const { return faults_; }

    std::span<const BYTE> Pool() const { return pool_; }
    std::span<const Slot> Slots(Table t) const { return t == Table::Indexed ? indexed_ : t == Table::Word ? words_ : currency_; }

private:
    std::span<const BYTE> Get(Table t, int index) const;
    Slot* SlotOf(Table t, int index);

    std::vector<BYTE> pool_;
    std::vector<Slot> indexed_, words_, currency_;
    std::vector<std::string> faults_;
};

// Compiles one phoneme-name string; false (and `fault` set) on an unknown name.
bool CompilePhonemeNames(std::string_view source, const std::string_view* names, int nameCount, BYTE wordCode,
                         std::vector<BYTE>& out, std::string& fault);
