// The normaliser's look-up of the abbreviation dictionary: the longest entry matching the
// text from the unit's first character, running on over single blanks, dots and hyphens
// into the following words; the first alternative of its expansion whose condition
// letters all hold is written.

#include "speech/AbbreviationDictionary.h"
#include "speech/NormaliserSteps.h"
#include "speech/PhonemeCodes.h"

#include <array>

using namespace norm;

namespace {

struct Match {
    int node = -1;
    int length = 0;
};

// What the conditions look at: the text of the match and what follows it.
struct Context {
    SynthContext& c;
    std::array<int, 4> after;
    BYTE first;
    bool hasSmall;
};

bool IsPunct(const SynthContext& c, int ch)
{
    return ch >= 0 && ch < 256 && Pack(c).Is(static_cast<BYTE>(ch), charclass::kPunctuation);
}

// "An optional dot, a blank and ..." from the characters after the match.
int AfterDotAndBlank(const Context& x)
{
    int i = x.after[0] == '.' ? 1 : 0;
    return x.after[static_cast<size_t>(i)] == ' ' ? x.after[static_cast<size_t>(i + 1)] : -2;
}

bool EndFollows(int ch)
{
    return ch < 0 || ch == '}';
}

// One condition letter in the Russian lettering; `sentenceEnd` is set when the
// condition decides that a following dot also ends the sentence.
bool Holds(const Context& x, char letter, bool& consumeDot, bool& sentenceEnd)
{
    SynthContext& c = x.c;
    const auto z = [&](int n) { return c.reader.z[static_cast<size_t>(n)] != 0; };
    switch (letter) {
    case 'a': return !IsCapital(c, x.first);
    case 'b':
        if (x.after[0] == '-')
            return false;
        if (x.after[0] == '.' && x.after[1] != '.' && !(x.after[1] == ' ' && x.after[2] == '.'))
            sentenceEnd = true;
        return true;
    case 'c':
        consumeDot = true;
        return x.after[0] == '.';
    case 'd':
        if (x.after[0] == '.' && (x.after[1] == ' ' || EndFollows(x.after[1])))
            sentenceEnd = true;
        return true;
    case 'e':
        if (x.after[0] != '.')
            return false;
        consumeDot = true;
        if (EndFollows(x.after[1]) || (x.after[1] == ' ' && EndFollows(x.after[2])))
            sentenceEnd = true;
        return true;
    case 'f': {
        int ch = AfterDotAndBlank(x);
        return ch >= 0 && IsCapital(c, ch);
    }
    case 'g': return IsCapital(c, x.first);
    case 'h': return IsPunct(c, x.after[0]);
    case 'i': return !x.hasSmall && Option(c, option::kAcronymLength) != 1;
    case 'j': return c.normaliser.unitKind == unitkind::kBlanks && c.normaliser.previousUnitKind == unitkind::kCapitalWord;
    case 'k': {
        BYTE k = KindBeforeBlanks(c);
        return k == unitkind::kNumber || k == unitkind::kScaledNumber || k == unitkind::kDecimal ||
               k == unitkind::kDigits;
    }
    case 'l': return z(1);
    case 'm': return z(3);
    case 'n': return z(4);
    case 'o': return z(5);
    case 'p': return z(6);
    case 'q': return z(7);
    case 'u': return z(2);
    case 'v': return z(20);
    case 'r': return z(4) || z(5) || z(6) || z(7);
    case 's': {
        int ch = AfterDotAndBlank(x);
        return z(6) && ch >= 0 && ch != 'C' && ch != 'D';
    }
    case 't': return z(4) && c.reader.previousChar == ' ' && IsLetter(c, c.reader.previousChar2);
    default: return false;
    }
}

} // namespace

bool norm::Abbreviation(SynthContext& c)
{
    const AbbreviationDictionary* dict = c.normaliser.abbreviations;
    const int unitLength = UnitLength(c);
    if (!dict || dict->Empty() || unitLength == 0)
        return false;
    const BYTE first = UnitText(c)[0];
    if (dict->LeadingLimited() && !(IsLetter(c, first) || IsDigit(first) || first == '\''))
        return false;
    const ByteTable& letters = Pack(c).letterIndex;

    PushBack(c, unitLength);
    LookAhead la(c);
    Match best;
    int node = 0;
    bool hasSmall = false;
    bool smallSoFar = false;
    for (;;) {
        int ch = la.Read();
        if (ch < 0 || ch == kPlaceholder || ch > 255)
            break;
        int next = dict->Child(node, letters[static_cast<BYTE>(ch)]);
        if (next < 0)
            break;
        node = next;
        smallSoFar = smallSoFar || (IsLetter(c, ch) && !IsCapital(c, ch));
        if (dict->EndsEntry(node) && la.Count() >= unitLength) {
            int after = Peek(c);
            if (!IsLetter(c, after) && !IsDigit(after)) {
                best = {node, la.Count()};
                hasSmall = smallSoFar;
            }
        }
    }
    if (best.node < 0) {
        while (la.Count() < unitLength && la.Read() >= 0) {
        }
        la.Keep(unitLength);
        return false;
    }
    la.Keep(best.length);

    std::array<BYTE, AbbreviationDictionary::kMaxExpansion> exp{};
    const int n = dict->Expansion(best.node, exp.data());
    Context x{c, {}, first, hasSmall};
    {
        LookAhead peek(c);
        for (int& a : x.after)
            a = peek.Read();
        peek.Restore();
    }
    const BYTE letterShift = Pack(c).german ? 4 : 0;
    const BYTE lowLetter = static_cast<BYTE>('a' + letterShift);
    const BYTE highLetter = static_cast<BYTE>('v' + letterShift);
    const auto isCondition = [&](BYTE b) { return b >= lowLetter && b <= highLetter; };

    // Walks the alternatives: codes, then condition letters. When every alternative has
    // conditions and none holds (an empty last alternative), the entry does not apply here
    // ("Tel" without its dot in "Tel Aviv") and the text is read as it stands.
    int start = 0;
    int chosenStart = n, chosenEnd = n;
    bool consumeDot = false, sentenceEnd = false;
    for (int i = 0; i < n;) {
        int end = i;
        while (end < n && !isCondition(exp[static_cast<size_t>(end)])) {
            if (exp[static_cast<size_t>(end)] == AbbreviationDictionary::kEmbeddedCommand)
                end += static_cast<int>(TextCommand::kBytes);
            ++end;
        }
        end = std::min(end, n);
        if (end >= n) {
            chosenStart = start;
            chosenEnd = n;
            break;
        }
        int cond = end;
        bool all = !Option(c, option::kNoConditions);
        bool dot = false, sentence = false;
        while (cond < n && isCondition(exp[static_cast<size_t>(cond)])) {
            if (all)
                all = Holds(x, static_cast<char>(exp[static_cast<size_t>(cond)] - letterShift), dot, sentence);
            ++cond;
        }
        if (all) {
            chosenStart = start;
            chosenEnd = end;
            consumeDot = dot;
            sentenceEnd = sentence;
            break;
        }
        start = i = cond;
    }
    if (chosenStart == chosenEnd) {
        la.Keep(unitLength);
        return false;
    }

    if (x.after[0] == '.' && consumeDot && !sentenceEnd)
        ReadChar(c);
    c.normaliser.sentenceDot = sentenceEnd;

    // Writes the chosen alternative; embedded commands are carried out where they stand.
    const BYTE command = Pack(c).Code(phoneme::kCommand);
    int segment = chosenStart;
    for (int i = chosenStart; i <= chosenEnd; ++i) {
        const bool atEnd = i == chosenEnd;
        const BYTE b = atEnd ? 0 : exp[static_cast<size_t>(i)];
        if (atEnd || b == AbbreviationDictionary::kEmbeddedCommand || b == command) {
            WritePhonemes(c, std::span<const BYTE>(exp.data() + segment, static_cast<size_t>(i - segment)));
            if (!atEnd && b == AbbreviationDictionary::kEmbeddedCommand) {
                if (i + static_cast<int>(TextCommand::kBytes) < chosenEnd + 1 &&
                    i + static_cast<int>(TextCommand::kBytes) < n) {
                    TextCommand cmd = TextCommand::FromBytes(exp.data() + i + 1);
                    if (ExecuteCommand(c, cmd))
                        WriteCommand(c, cmd);
                }
                i += static_cast<int>(TextCommand::kBytes);
            }
            segment = i + 1;
        }
    }
    return true;
}
