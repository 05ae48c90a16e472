#include "speech/Normaliser.h"

#include "speech/NormaliserSteps.h"
#include "speech/PhonemeCodes.h"
#include "speech/PipelineStages.h"

#include <array>

using namespace norm;

namespace {

enum Step : BYTE {
    // Tests.
    kLetterT, kDigitT, kBlankT, kDotT, kApostropheT, kHyphenT, kPlaceholderT, kPunctuationT, kControlT, kHighT,
    kDecimalSignT, kDigitSeparatorT, kCurrencyT, kTildeT, kDotApostropheTildeT, kPhonemeNamesT, kRawT, kOperatorT,
    kEnclosedT, kTildeWordT, kAreaCodeT, kNeverT, kRestT, kPluralT, kCurrencyPendingT,
    // Actions.
    kReadPhonemeName, kWordEnd, kDottedWordEnd, kBlanksEnd, kDropChar, kPunctuationA, kDotEnd, kEnclosedA,
    kHyphensEnd, kDropPlural, kCurrencyA, kControlA, kOperatorWord, kExecute, kDecimalA, kGroupedA, kTimeA,
    kDigitGroupsA, kNumberListA, kPlainNumberA,
};

struct Entry {
    BYTE state;
    Step step;
    BYTE back;
    BYTE next;
};

// The transition table: a state's entries are tried in order until one is true.
constexpr Entry kTable[] = {
    {0, kPlaceholderT, 1, 52}, {0, kPhonemeNamesT, 0, 28}, {0, kRawT, 0, 41}, {0, kOperatorT, 0, 51},
    {0, kEnclosedT, 0, 44}, {0, kTildeT, 0, 27}, {0, kLetterT, 0, 1}, {0, kDigitT, 0, 9}, {0, kBlankT, 0, 22},
    {0, kDecimalSignT, 0, 13}, {0, kDotT, 0, 23}, {0, kCurrencyT, 0, 48}, {0, kHyphenT, 0, 25},
    {0, kAreaCodeT, 0, 0}, {0, kPunctuationT, 0, 42}, {0, kControlT, 0, 49}, {0, kHighT, 0, 49}, {0, kRestT, 1, 0},
    {1, kLetterT, 0, 1}, {1, kApostropheT, 0, 2}, {1, kDotT, 0, 3}, {1, kRestT, 1, 33},
    {2, kLetterT, 0, 1}, {2, kRestT, 2, 33},
    {3, kLetterT, 0, 5}, {3, kDotApostropheTildeT, 0, 4}, {3, kRestT, 2, 33},
    {4, kLetterT, 0, 5}, {4, kRestT, 3, 33},
    {5, kLetterT, 0, 5}, {5, kApostropheT, 0, 6}, {5, kDotT, 0, 7}, {5, kRestT, 1, 34},
    {6, kLetterT, 0, 5}, {6, kRestT, 2, 34},
    {7, kLetterT, 0, 5}, {7, kDotApostropheTildeT, 0, 8}, {7, kRestT, 2, 34},
    {8, kLetterT, 0, 5}, {8, kRestT, 3, 34},
    {9, kDigitT, 0, 9}, {9, kDigitSeparatorT, 0, 10}, {9, kBlankT, 0, 11}, {9, kPlaceholderT, 0, 11},
    {9, kLetterT, 0, 11}, {9, kPunctuationT, 0, 11}, {9, kRestT, 1, 12},
    {10, kDigitT, 0, 9}, {10, kRestT, 1, 11},
    {11, kDecimalA, 0, 32}, {11, kGroupedA, 0, 32}, {11, kTimeA, 0, 0}, {11, kNeverT, 0, 0}, {11, kNeverT, 0, 0},
    {11, kDigitGroupsA, 0, 0}, {11, kNumberListA, 0, 0}, {11, kRestT, 1, 12},
    {12, kPlainNumberA, 0, 0},
    {13, kDigitT, 0, 9}, {13, kRestT, 1, 42},
    {14, kRestT, 1, 0}, {15, kRestT, 1, 0}, {16, kRestT, 1, 0}, {17, kRestT, 1, 0}, {18, kRestT, 1, 0},
    {19, kRestT, 1, 0}, {20, kRestT, 1, 0}, {21, kRestT, 1, 0},
    {22, kBlankT, 0, 22}, {22, kRestT, 1, 36},
    {23, kLetterT, 0, 5}, {23, kDigitT, 0, 9}, {23, kDotT, 0, 24}, {23, kDotApostropheTildeT, 0, 26},
    {23, kRestT, 1, 43},
    {24, kLetterT, 0, 5}, {24, kRestT, 2, 43},
    {25, kHyphenT, 0, 25}, {25, kRestT, 1, 45},
    {26, kLetterT, 0, 5}, {26, kRestT, 2, 43},
    {27, kTildeWordT, 0, 1}, {27, kRestT, 1, 42},
    {28, kReadPhonemeName, 0, 0},
    {29, kRestT, 1, 0}, {30, kRestT, 1, 0}, {31, kRestT, 1, 0},
    {32, kCurrencyPendingT, 1, 0}, {32, kNeverT, 0, 50}, {32, kPluralT, 0, 47}, {32, kRestT, 1, 0},
    {33, kWordEnd, 0, 0},
    {34, kDottedWordEnd, 0, 0},
    {35, kRestT, 1, 0},
    {36, kBlanksEnd, 0, 0},
    {37, kRestT, 1, 0}, {38, kRestT, 1, 0}, {39, kRestT, 1, 0}, {40, kRestT, 1, 0},
    {41, kDropChar, 0, 0},
    {42, kPunctuationA, 0, 46},
    {43, kDotEnd, 0, 0},
    {44, kEnclosedA, 0, 0},
    {45, kHyphensEnd, 0, 0},
    {46, kPluralT, 0, 47}, {46, kRestT, 1, 0},
    {47, kDropPlural, 0, 0},
    {48, kCurrencyA, 0, 0},
    {49, kControlA, 0, 0},
    {50, kNeverT, 0, 46},
    {51, kOperatorWord, 0, 0},
    {52, kExecute, 0, 0},
    {127, kRestT, 1, 0},
};
static_assert(std::size(kTable) == 113);

// The index from a state to its first entry, built by walking the table.
struct StateIndex {
    std::array<BYTE, 128> first{};
    constexpr StateIndex()
    {
        for (auto& f : first)
            f = 0xFF;
        for (size_t i = 0; i < std::size(kTable); ++i)
            if (i == 0 || kTable[i].state != kTable[i - 1].state)
                first[kTable[i].state] = static_cast<BYTE>(i);
    }
};
constexpr StateIndex kIndex;

bool IsOneOf(int ch, const char* set)
{
    for (; *set; ++set)
        if (ch == static_cast<BYTE>(*set))
            return true;
    return false;
}

bool IsDigitSeparator(const SynthContext& c, int ch)
{
    switch (Option(c, option::kNumberConventions)) {
    case 1: return IsOneOf(ch, "',./:-");
    case 2: return IsOneOf(ch, ".,'/- :");
    default: return IsOneOf(ch, ":.,/- ");
    }
}

bool IsCurrency(const SynthContext& c, int ch)
{
    if (ch == '$')
        return true;
    if (Pack(c).german)
        return ch == 0x9C || ch == 0xBE || ch == 0x80 || ch == 0xA3;
    return false;
}

BYTE LastUnitChar(const SynthContext& c)
{
    int n = UnitLength(c);
    return n > 0 ? UnitText(c)[n - 1] : c.reader.previousChar;
}

// Optional blanks, an optional sign, an optional ".", and a digit follow.
bool NumberFollows(SynthContext& c)
{
    LookAhead la(c);
    int ch = la.Read();
    while (ch == ' ')
        ch = la.Read();
    if (ch == '-' || ch == '+')
        ch = la.Read();
    if (ch == '.')
        ch = la.Read();
    la.Restore();
    return IsDigit(ch);
}

bool Operator(SynthContext& c, int ch)
{
    if (Option(c, option::kFormula) != 1 || (ch != 'E' && ch != '^'))
        return false;
    BYTE k = KindBeforeBlanks(c);
    if (k != unitkind::kNumber && k != unitkind::kDecimal && k != unitkind::kDigits)
        return false;
    return NumberFollows(c);
}

int Closer(int opener)
{
    switch (opener) {
    case '"': return '"';
    case '\'': return '\'';
    case '`': return '\'';
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    default: return -1;
    }
}

bool Enclosed(SynthContext& c, int ch)
{
    BYTE kind = c.normaliser.unitKind;
    if ((kind != unitkind::kStart && kind != unitkind::kBlanks) || Option(c, option::kPunctuation) == 1)
        return false;
    int closer = Closer(ch);
    if (closer < 0)
        return false;
    LookAhead la(c);
    int inner = la.Read();
    int after = la.Read();
    if (IsOneOf(after, "!,.:;?") && !IsOneOf(ch, "([{"))
        after = la.Read();
    la.Restore();
    return inner >= 0 && inner != '\t' && inner != '\n' && inner != ch && inner != closer &&
           !IsOneOf(inner, "!,.:;?") && inner != kPlaceholder && after == closer;
}

bool TildeWord(const SynthContext& c, int ch)
{
    if (!IsLetter(c, ch))
        return false;
    const NormaliserState& n = c.normaliser;
    return n.unitKind == unitkind::kStart || n.unitKind == unitkind::kBlanks || n.unitKind == unitkind::kWordHyphen ||
           (n.unitKind == unitkind::kPunctuation && n.afterOpening);
}



// An English plural ending after a number or symbol: "'s", "s", or "es" after 6, H, S, X.
bool Plural(SynthContext& c, int ch)
{
    BYTE before = LastUnitChar(c);
    if (!(IsDigit(before) || IsLetter(c, before) || IsOneOf(before, "#$%&*+/<=>@\\^_|~")))
        return false;
    LookAhead la(c);
    int a = la.Read();
    int b = la.Read();
    la.Restore();
    int length = 0;
    if (ch == '\'' && (a == 's' || a == 'S') && !IsLetter(c, b))
        length = 2;
    else if (ch == 's' && before != '\'' && !IsLetter(c, a))
        length = 1;
    else if (ch == 'e' && a == 's' && IsOneOf(before, "6HSX") && !IsLetter(c, b))
        length = 2;
    c.normaliser.pluralLength = length;
    return length > 0;
}

bool RunTest(SynthContext& c, Step step, int ch)
{
    switch (step) {
    case kLetterT: return IsLetter(c, ch);
    case kDigitT: return IsDigit(ch);
    case kBlankT: return ch == ' ';
    case kDotT: return ch == '.';
    case kApostropheT: return ch == '\'';
    case kHyphenT: return ch == '-';
    case kPlaceholderT: return ch == kPlaceholder;
    case kPunctuationT: return ch < 256 && Pack(c).Is(static_cast<BYTE>(ch), charclass::kPunctuation);
    case kControlT: return ch < 0x20;
    case kHighT: return ch >= 0x80;
    case kDecimalSignT: return ch == DecimalSign(c);
    case kDigitSeparatorT: return IsDigitSeparator(c, ch);
    case kCurrencyT: return IsCurrency(c, ch);
    case kTildeT: return ch == '~';
    case kDotApostropheTildeT: return ch == '\'' || ch == '.' || ch == '~';
    case kPhonemeNamesT: return c.reader.phonemeNames;
    case kRawT: return c.reader.raw;
    case kOperatorT: return Operator(c, ch);
    case kEnclosedT: return Enclosed(c, ch);
    case kTildeWordT: return TildeWord(c, ch);
    case kAreaCodeT: return AreaCode(c, ch);
    case kNeverT: return false;
    case kRestT: return true;
    case kPluralT: return Plural(c, ch);
    case kCurrencyPendingT: return c.normaliser.pendingCurrency != 0;
    default: return false;
    }
}

// ---- Words ----

void SpellLetters(SynthContext& c, std::span<const BYTE> word)
{
    for (BYTE ch : word)
        if (IsLetter(c, ch))
            SpeakChar(c, Lower(c, ch));
}

// Speaks every character of the word by name, the dot as its word.
void SpellAll(SynthContext& c, std::span<const BYTE> word, bool keepCase)
{
    for (BYTE ch : word)
        SpeakChar(c, keepCase ? ch : Lower(c, ch));
}

// Letters alternating with dots ("a.b.c").
bool LettersWithDots(SynthContext& c, std::span<const BYTE> word)
{
    if (word.size() < 3)
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        bool letter = IsLetter(c, word[i]);
        if ((i % 2 == 0) != letter || (i % 2 == 1 && word[i] != '.'))
            return false;
    }
    for (size_t i = 0; i < word.size(); i += 2)
        SpeakChar(c, Lower(c, word[i]));
    return true;
}

// The Russian words of one letter (а в и к о с у я): read as words, not by the letter's
// name, so that the prepositions "к" and "с" are not spelled.
bool IsRussianOneLetterWord(const SynthContext& c, BYTE ch)
{
    if (Pack(c).german)
        return false;
    const BYTE small = Lower(c, ch);
    for (BYTE w : {0xA0, 0xA2, 0xA8, 0xAA, 0xAE, 0xE1, 0xE3, 0xEF})
        if (small == w)
            return true;
    return false;
}

void WordOut(SynthContext& c, std::span<const BYTE> word, bool wholeUnit)
{
    if (wholeUnit && Abbreviation(c))
        return;
    if (!word.empty() && word[0] == '~')
        word = word.subspan(1);
    if (word.empty())
        return;
    if (word.size() == 1 && IsLetter(c, word[0]) && !IsRussianOneLetterWord(c, word[0])) {
        SpeakChar(c, Lower(c, word[0]));
        return;
    }
    // An acronym: a leading run of capitals shorter than the acronym length that is the
    // whole word, or the whole word but a final "s".
    size_t capitals = 0;
    while (capitals < word.size() && IsCapital(c, word[capitals]))
        ++capitals;
    const size_t limit = Option(c, option::kAcronymLength);
    if (capitals < limit &&
        ((capitals == word.size() && capitals >= 2) ||
         (capitals + 1 == word.size() && word.size() >= 3 && word.back() == 's'))) {
        SpellLetters(c, word.first(capitals));
        return;
    }
    bool vowel = word.size() == 1;
    for (BYTE ch : word)
        vowel = vowel || IsVowelLetter(c, ch);
    if (!vowel) {
        SpellLetters(c, word);
        return;
    }
    if (Pack(c).german && SplitCompound(c, word.data(), static_cast<int>(word.size())))
        return;
    for (BYTE ch : word)
        WriteText(c, Lower(c, ch));
    WriteText(c, ' ');
}

void SetWordKind(SynthContext& c, std::span<const BYTE> word)
{
    size_t i = !word.empty() && word[0] == '~' ? 1 : 0;
    SetKind(c, i < word.size() && IsCapital(c, word[i]) ? unitkind::kCapitalWord : unitkind::kWord);
}

std::span<const BYTE> Unit(const SynthContext& c)
{
    return {UnitText(c), static_cast<size_t>(UnitLength(c))};
}

void WordEnd(SynthContext& c)
{
    PushBack(c, 1);
    auto word = Unit(c);
    switch (Option(c, option::kSpelling)) {
    case 1:
        WriteText(c, ',');
        SpellAll(c, word, true);
        break;
    case 2: SpellWithNames(c, word); break;
    default: WordOut(c, word, true); break;
    }
    SetWordKind(c, word);
}

void DottedWordEnd(SynthContext& c)
{
    PushBack(c, 1);
    auto word = Unit(c);
    if (Option(c, option::kSpelling) == 1) {
        SpellAll(c, word, true);
    } else if (!Abbreviation(c) && !LettersWithDots(c, word)) {
        size_t start = 0;
        for (size_t i = 0; i <= word.size(); ++i) {
            if (i == word.size() || word[i] == '.') {
                if (i > start)
                    WordOut(c, word.subspan(start, i - start), false);
                if (i < word.size())
                    SpeakChar(c, '.');
                start = i + 1;
            }
        }
    }
    SetWordKind(c, word);
}

void BlanksEnd(SynthContext& c)
{
    PushBack(c, 1);
    if (Option(c, option::kBlanks)) {
        if (c.normaliser.unitKind != unitkind::kStart)
            WriteText(c, ',');
        for (int i = 0; i < UnitLength(c); ++i) {
            SpeakChar(c, ' ');
            WriteText(c, ',');
        }
    } else {
        WriteText(c, ' ');
    }
    SetKind(c, unitkind::kBlanks);
}

// ---- Punctuation ----

void OperatorWordFor(SynthContext& c, BYTE ch)
{
    switch (ch) {
    case '!': Say(c, Word::Factorial); break;
    case '*': Say(c, Word::Times); break;
    case '-': Say(c, Word::Minus); break;
    case '/': Say(c, Word::Divided); break;
    case '~': Say(c, Word::Tilde); break;
    default: break;
    }
}

void PunctuationByName(SynthContext& c, BYTE ch)
{
    const int option3 = Option(c, option::kPunctuation);
    if (ch == '!' || ch == '?') {
        WriteText(c, ch);
        SpeakChar(c, ch);
        Say(c, Word::Separator1);
    } else if (IsOneOf(ch, "\"()[]{}")) {
        WriteText(c, ch);
        SpeakChar(c, ch);
        Say(c, Word::Separator2);
    } else if (ch == '\'' || ch == '`') {
        if (option3 == 1)
            SpeakChar(c, ch);
    } else if (ch == ',' || ch == ':' || ch == ';') {
        WriteText(c, ',');
        SpeakChar(c, ch);
        WriteText(c, ch);
    } else {
        SpeakChar(c, ch);
    }
}

void PunctuationAct(SynthContext& c)
{
    PushBack(c, 1);
    BYTE ch = LastUnitChar(c);
    NormaliserState& n = c.normaliser;
    SetKind(c, unitkind::kPunctuation);
    n.afterOpening = IsOneOf(ch, "\"'([`{") || ch == 0xAE;
    n.afterOther = !(IsOneOf(ch, "!\"'(),-.:;?[]`{}") || ch == 0xAE || ch == 0xAF);
    if (Option(c, option::kFormula) == 1 && IsOneOf(ch, "!*-/~")) {
        OperatorWordFor(c, ch);
        return;
    }
    if (Option(c, option::kPunctuation)) {
        PunctuationByName(c, ch);
        return;
    }
    if (ch == ':' && IsDigit(c.reader.previousChar) && IsDigit(Peek(c))) {
        WriteText(c, ',');
        return;
    }
    if (n.afterOther || ch == '\'' || ch == '`') {
        if (ch == '\'' || ch == '`' || ch == 0xA8 || ch == 0xAD)
            return;
        SpeakChar(c, ch);
        return;
    }
    WriteText(c, ch);
}

void DotEnd(SynthContext& c, int ch)
{
    NormaliserState& n = c.normaliser;
    n.afterOther = false;
    SetKind(c, unitkind::kPunctuation);
    PushBack(c, 1);
    if (Option(c, option::kPunctuation)) {
        WriteText(c, '.');
        SpeakChar(c, '.');
        WriteText(c, '.');
        return;
    }
    if (ch == '.' || ch == ' ') {
        // An ellipsis: three or more dots, blanks allowed between them.
        int dots = 0;
        for (int i = 0; i < UnitLength(c); ++i)
            dots += UnitText(c)[i] == '.';
        LookAhead la(c);
        int kept = 0;
        for (int x = la.Read(); x == '.' || x == ' '; x = la.Read())
            if (x == '.') {
                ++dots;
                kept = la.Count();
            }
        if (dots >= 3) {
            la.Keep(kept);
            WriteText(c, '>');
            return;
        }
        la.Restore();
    }
    LookAhead la(c);
    int next = la.Read();
    while (next == '"' || next == '\'' || next == ')' || next == ']' || next == 0xAF)
        next = la.Read();
    la.Restore();
    if (next == ' ' || next == kPlaceholder || next < 0 || next == '}') {
        WriteText(c, '.');
    } else if (IsOneOf(ch, "#$%&*+/<=>@\\^_|~")) {
        SpeakChar(c, '.');
    }
}

void HyphensEnd(SynthContext& c, int ch)
{
    PushBack(c, 1);
    const int run = UnitLength(c);
    const NormaliserState& n = c.normaliser;
    const bool afterWord = n.unitKind == unitkind::kWord || n.unitKind == unitkind::kCapitalWord;
    const bool afterBlanks = n.unitKind == unitkind::kBlanks || n.unitKind == unitkind::kStart;
    BYTE kind = run == 1 && afterWord ? unitkind::kWordHyphen : unitkind::kPunctuation;
    if ((run == 1 && Option(c, option::kFormula) == 1) || ((IsDigit(ch) || ch == '$') && afterBlanks)) {
        Say(c, Word::Minus);
    } else if (Option(c, option::kPunctuation)) {
        for (int i = 0; i < run; ++i)
            SpeakChar(c, '-');
    } else if (run >= 2 || (afterBlanks && ch == ' ')) {
        WriteText(c, '-');
    } else if (IsDigit(c.reader.previousChar) && IsDigit(ch)) {
        Say(c, Word::Range);
    } else {
        // A hyphen inside a word keeps the two words in one phrase.
        WriteCommand(c, TextCommand{'~', 24, 0});
    }
    SetKind(c, kind);
}

void EnclosedAct(SynthContext& c, int inner)
{
    const int opener = LastUnitChar(c) == inner && UnitLength(c) >= 2 ? UnitText(c)[UnitLength(c) - 2] : -1;
    if (IsOneOf(opener, "([{"))
        WriteText(c, static_cast<BYTE>(opener));
    SpeakChar(c, inner);
    int next = ReadChar(c);
    if (IsOneOf(next, "!,.:;?")) {
        if (Option(c, option::kPunctuation))
            PunctuationByName(c, static_cast<BYTE>(next));
        else
            WriteText(c, static_cast<BYTE>(next));
        next = ReadChar(c);
    }
    if (IsOneOf(next, ")]}"))
        WriteText(c, static_cast<BYTE>(next));
    SetKind(c, unitkind::kPunctuation);
}

void DropPlural(SynthContext& c)
{
    if (c.normaliser.pluralLength == 1)
        PushBack(c, 1);
    else if (c.normaliser.pluralLength == 3)
        ReadChar(c);
}

void ControlAct(SynthContext& c)
{
    PushBack(c, 1);
    if (Option(c, option::kControlNames))
        SpeakChar(c, LastUnitChar(c));
    SetKind(c, unitkind::kControl);
}

void OperatorWord(SynthContext& c)
{
    PushBack(c, 1);
    Say(c, LastUnitChar(c) == 'E' ? Word::Exponent : Word::Power);
}

// Reads the unit again from its start as the name of a phoneme code.
void ReadPhonemeName(SynthContext& c)
{
    PushBack(c, UnitLength(c));
    int ch = ReadChar(c);
    while (ch == ' ')
        ch = ReadChar(c);
    char name[8];
    int length = 0;
    bool tooLong = false;
    while (ch >= 0 && ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r' && ch != kPlaceholder) {
        if (length < 7)
            name[length++] = static_cast<char>(ch);
        else
            tooLong = true;
        ch = ReadChar(c);
    }
    if (ch == kPlaceholder)
        PushBack(c, 1);
    if (length == 0 || tooLong)
        return;
    int code = Pack(c).CodeOf(std::string_view(name, static_cast<size_t>(length)));
    if (code > 0)
        WriteText(c, static_cast<BYTE>(code));
}

void ExecuteAct(SynthContext& c)
{
    // The placeholder was read again by this state.
    TextCommand cmd = CurrentCommand(c);
    if (ExecuteCommand(c, cmd))
        WriteCommand(c, cmd);
}

// Runs an action; true when it applies (the state table's entry is taken).
bool RunAction(SynthContext& c, Step step, int ch)
{
    switch (step) {
    case kReadPhonemeName: ReadPhonemeName(c); return true;
    case kWordEnd: WordEnd(c); return true;
    case kDottedWordEnd: DottedWordEnd(c); return true;
    case kBlanksEnd: BlanksEnd(c); return true;
    // The character dropped is the one the unit began with; the one read here comes again.
    case kDropChar: PushBack(c, 1); return true;
    case kPunctuationA: PunctuationAct(c); return true;
    case kDotEnd: DotEnd(c, ch); return true;
    case kEnclosedA: EnclosedAct(c, ch); return true;
    case kHyphensEnd: HyphensEnd(c, ch); return true;
    case kDropPlural: DropPlural(c); return true;
    case kCurrencyA: PushBack(c, 1); CurrencySign(c); return true;
    case kControlA: ControlAct(c); return true;
    case kOperatorWord: OperatorWord(c); return true;
    case kExecute: ExecuteAct(c); return true;
    case kDecimalA: return DecimalNumber(c);
    case kGroupedA: return GroupedNumber(c);
    case kTimeA: return Time(c);
    case kDigitGroupsA: return DigitGroups(c);
    case kNumberListA: return NumberList(c);
    case kPlainNumberA: PlainNumber(c); return true;
    default: return RunTest(c, step, ch);
    }
}

} // namespace

void norm::WriteCommand(SynthContext& c, const TextCommand& cmd)
{
    const bool names = c.reader.phonemeNames;
    if (names)
        WriteNormByte(c, phoneme::kTextMode);
    std::array<BYTE, 6> record{};
    record[0] = Pack(c).Code(phoneme::kCommand);
    auto bytes = cmd.Bytes();
    std::copy(bytes.begin(), bytes.end(), record.begin() + 1);
    WritePhonemes(c, record);
    if (names)
        WriteNormByte(c, phoneme::kPhonemeMode);
}

int norm::Peek(SynthContext& c, int offset)
{
    LookAhead la(c);
    int ch = -1;
    for (int i = 0; i <= offset; ++i)
        ch = la.Read();
    la.Restore();
    return ch;
}

int NormaliseUnit(SynthContext& context)
{
    context.normaliser.overflow = false;
    int state = 0;
    for (;;) {
        int ch = ReadChar(context);
        if (ch < 0)
            return -1;
        const Entry* e = &kTable[kIndex.first[state]];
        for (; e < std::end(kTable) && e->state == state; ++e) {
            if (e->step >= kReadPhonemeName) {
                if (RunAction(context, e->step, ch))
                    break;
                continue;
            }
            if (RunTest(context, e->step, ch)) {
                if (e->back)
                    PushBack(context, e->back);
                break;
            }
        }
        state = e < std::end(kTable) && e->state == state ? e->next : 0;
        if (state == 0)
            break;
    }
    EndUnit(context);
    return 1;
}

void SelectAbbreviations(SynthContext& context)
{
    context.normaliser.abbreviations = context.text ? &context.text->abbreviations : nullptr;
}
