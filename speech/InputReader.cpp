#include "speech/InputReader.h"

#include "speech/NormOutput.h"
#include "speech/PipelineStages.h"
#include "speech/PhonemeCodes.h"
#include "speech/SynthContext.h"
#include "speech/TextPack.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr BYTE kStartOptions[InputReaderState::kOptions] = {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 2, 1};

// Windows-1251 bytes 0x80-0xBF in the engine's code, for input code 2.
constexpr BYTE kCp1251High[64] = {
    0xC0, 0xC1, 0xDD, 0xD1, 0xCD, 0xB8, 0xB9, 0xBA, 0xC8, 0xFB, 0xC2, 0xB4, 0xC3, 0xC5, 0xC6, 0xC7,
    0xD0, 0xDE, 0xDF, 0xCE, 0xCF, 0xF9, 0xC4, 0xD4, 0xD8, 0x20, 0xD2, 0xB5, 0xD3, 0xD5, 0xD6, 0xD7,
    0x20, 0xF6, 0xF7, 0xC9, 0xFD, 0xCA, 0xB3, 0xBD, 0xB4, 0xBE, 0xF2, 0xB6, 0xB1, 0xB2, 0xBF, 0xF4,
    0xF8, 0xB0, 0xCB, 0xDB, 0xDA, 0xBB, 0xBC, 0xFA, 0xB5, 0xFC, 0xF3, 0xB7, 0xD9, 0xCC, 0xDC, 0xF5,
};

BYTE FromCp1251(BYTE b)
{
    if (b >= 0xC0 && b <= 0xDF)
        return static_cast<BYTE>(b - 0x40);
    if (b >= 0xE0 && b <= 0xEF)
        return static_cast<BYTE>(b - 0x40);
    if (b >= 0xF0)
        return static_cast<BYTE>(b - 0x10);
    if (b >= 0x80)
        return kCp1251High[b - 0x80];
    return b;
}

bool German(const SynthContext& c)
{
    return c.text && c.text->german;
}

void CheckWindow(const InputReaderState& r)
{
    assert(r.window[0] == 0);
    assert(r.current >= 0 && r.reread >= 0);
    assert(r.current + r.reread < r.windowEnd);
    assert(r.windowEnd <= r.commandTop && r.commandTop <= InputReaderState::kWindowBytes);
    assert((InputReaderState::kWindowBytes - r.windowEnd) % TextCommand::kBytes == 0);
    assert((InputReaderState::kWindowBytes - r.commandTop) % TextCommand::kBytes == 0);
    (void)r;
}

// One byte of the text, or -1 when the input gives nothing more. The end of the text is
// announced by the closing characters of the build: "}" and a blank (Russian), or "."
// and two blanks (German); after them the input is at its end.
int ReadInput(SynthContext& c)
{
    InputReaderState& r = c.reader;
    if (r.ended)
        return -1;
    if (r.endState != 0) {
        // Russian: the blank after "}"; German: the two blanks after ".".
        if (German(c)) {
            if (r.endState < 5) {
                ++r.endState;
                return ' ';
            }
        } else if (r.endState == 2) {
            r.endState = 0;
            r.index = 0;
            // The token loop ends on the "}"; the text is not read a second time.
            r.ended = true;
            return ' ';
        }
        r.ended = true;
        return -1;
    }
    BYTE b = c.inputText ? c.inputText[r.index] : 0;
    if (b == 0) {
        if (German(c)) {
            r.endState = 3;
            return '.';
        }
        r.endState = 2;
        return '}';
    }
    ++r.index;
    if (r.options[option::kInputCode] == 2 && b >= 0x80)
        b = FromCp1251(b);
    // A byte 127 of the text itself is no command placeholder: it stands for a character
    // the caller's code page lacks and is read as a blank.
    if (b == kPlaceholder)
        b = ' ';
    return b;
}

int NextRaw(SynthContext& c)
{
    InputReaderState& r = c.reader;
    if (r.lookaheadCount > 0) {
        int b = r.lookahead[0];
        std::memmove(&r.lookahead[0], &r.lookahead[1], static_cast<size_t>(--r.lookaheadCount));
        return b;
    }
    if (r.pushedChar) {
        int b = r.pushedChar;
        r.pushedChar = 0;
        return b;
    }
    return ReadInput(c);
}

// Room for one more byte in the window before the last five that end a full unit.
bool HasRoom(const InputReaderState& r)
{
    return r.current + r.reread + 1 < r.windowEnd - 5;
}

void Append(InputReaderState& r, BYTE b)
{
    r.window[static_cast<size_t>(++r.current)] = b;
}

// The k-th byte after the command character at `at` (k >= 1), read into the window
// behind it as a byte to be read again unless a command is recognised; -1 without input
// or room.
int Peek(SynthContext& c, int at, int k)
{
    InputReaderState& r = c.reader;
    while (at + k > r.current + r.reread) {
        if (!HasRoom(r))
            return -1;
        int b = NextRaw(c);
        if (b < 0)
            return -1;
        r.window[static_cast<size_t>(r.current + r.reread + 1)] = static_cast<BYTE>(b);
        ++r.reread;
    }
    return r.window[static_cast<size_t>(at + k)];
}

bool IsDigit(int b)
{
    return b >= '0' && b <= '9';
}

// Reads the command text after the command character at `at`; `k` is the position of the
// next byte to look at.
struct CommandParser {
    SynthContext& c;
    int at;
    int k = 1;

    int Next() { return Peek(c, at, k++); }
    int Look() { return Peek(c, at, k); }

    // A signed value of one to five digits. False when it is malformed (a sign without
    // digits, six digits or more).
    bool Value(SHORT& value)
    {
        bool negative = false;
        int b = Look();
        if (b == '+' || b == '-') {
            negative = b == '-';
            ++k;
        }
        if (!IsDigit(Look()))
            return false;
        long v = 0;
        int digits = 0;
        while (IsDigit(Look())) {
            if (++digits > 5)
                return false;
            v = v * 10 + (Next() - '0');
        }
        value = static_cast<SHORT>(static_cast<WORD>((negative ? -v : v) & 0xFFFF));
        return true;
    }

    // Letter, optional values, "]"; or the comment opener "//]".
    bool Bracket(TextCommand& cmd, bool& comment)
    {
        int b = Next();
        if (b < 0)
            return false;
        if (b == '/') {
            if (Next() == '/' && Next() == ']') {
                comment = true;
                return true;
            }
            return false;
        }
        cmd = {static_cast<BYTE>(b), 0, 0};
        b = Look();
        if (IsDigit(b) || b == '+' || b == '-') {
            if (!Value(cmd.value1))
                return false;
            b = Look();
            if (b == ',') {
                ++k;
                if (!Value(cmd.value2))
                    return false;
            } else if (b == '+' || b == '-') {
                if (!Value(cmd.value2))
                    return false;
            }
        }
        return Next() == ']';
    }

    bool Short(TextCommand& cmd)
    {
        struct Contour {
            char first, second;
            SHORT number;
        };
        static constexpr Contour kContours[] = {{'H', 'H', 15}, {'H', 'L', 16}, {'L', 'H', 17},
                                                {'L', 'L', 18}, {'L', 'M', 19}, {'M', 'M', 20},
                                                {'H', 'M', 21}, {'M', 'H', 22}, {'M', 'L', 23}};
        cmd = {'~', 0, 0};
        int b = Next();
        switch (b) {
        case '.': cmd.value1 = 10; return true;
        case '/': cmd.value1 = 11; return true;
        case '?': cmd.value1 = 12; return true;
        case '|': cmd.value1 = 13; return true;
        case ',': cmd.value1 = 14; return true;
        case '+': cmd.value1 = 27; return true;
        case '-': cmd.value1 = 28; return true;
        case '^': cmd.value1 = 29; return true;
        case '_': cmd.value1 = 30; return true;
        case '\'': cmd.value1 = 31; return true;
        case '%': {
            int x = Next();
            int y = x < 0 ? -1 : Next();
            int d = y < 0 ? -1 : Next();
            if (d < '0' || d > '5')
                return false;
            for (const Contour& t : kContours)
                if (t.first == x && t.second == y) {
                    cmd.value1 = t.number;
                    cmd.value2 = static_cast<SHORT>(d);
                    return true;
                }
            return false;
        }
        case '*': {
            int x = Next();
            cmd.value1 = 29;
            cmd.value2 = x == 'H' ? 16 : x == 'L' ? 18 : x == 'M' ? 23 : 0;
            return cmd.value2 != 0;
        }
        case '>':
        case '<': {
            int x = Next();
            if (x < 0)
                return false;
            cmd.value1 = b == '>' ? 32 : 33;
            cmd.value2 = static_cast<SHORT>(x);
            return true;
        }
        default: return false;
        }
    }
};

// Skips a comment's text up to the next line feed or "]" or the end of the text.
void SkipComment(SynthContext& c)
{
    InputReaderState& r = c.reader;
    for (;;) {
        int t;
        if (r.lookaheadCount > 0 || r.pushedChar)
            t = NextRaw(c);
        else if (c.inputText && !r.ended && r.endState == 0 && c.inputText[r.index] != 0)
            t = c.inputText[r.index++];
        else
            return;
        if (t == '\n' || t == ']')
            return;
    }
}

enum class Found { None, Command, Comment, NoRoom };

// Tries a command at the command or tilde character just appended at `current`. A
// recognised command's text is cut out of the window and its record pushed; a comment's
// text is dropped.
Found TryCommand(SynthContext& c, BYTE b)
{
    InputReaderState& r = c.reader;
    const int at = r.current;
    TextCommand cmd;
    bool comment = false;
    bool found = false;
    CommandParser parser{c, at};
    if (b == r.commandChar) {
        found = parser.Bracket(cmd, comment);
        if (!found)
            parser.k = 1;
    }
    if (!found && b == '~')
        found = parser.Short(cmd);
    // What the parser looked at beyond the command (all of it when there is none) goes
    // back to the input, to be read again with its own commands recognised.
    const int used = found ? parser.k - 1 : 0;
    const int extra = r.reread - used;
    if (extra > 0) {
        assert(extra + r.lookaheadCount <= static_cast<int>(r.lookahead.size()));
        std::memmove(&r.lookahead[static_cast<size_t>(extra)], &r.lookahead[0], static_cast<size_t>(r.lookaheadCount));
        std::memcpy(&r.lookahead[0], &r.window[static_cast<size_t>(at + 1 + used)], static_cast<size_t>(extra));
        r.lookaheadCount += extra;
    }
    r.reread = 0;
    if (!found)
        return Found::None;
    if (comment) {
        --r.current;
        SkipComment(c);
        return Found::Comment;
    }
    if (at + 10 >= r.windowEnd) {
        // No room for the record: the rest of the window becomes blanks and the input ends.
        for (int i = at; i < r.windowEnd; ++i)
            r.window[static_cast<size_t>(i)] = ' ';
        r.current = at - 1;
        r.reread = r.windowEnd - at;
        r.ended = true;
        r.pushedChar = 0;
        r.lookaheadCount = 0;
        return Found::NoRoom;
    }
    r.windowEnd -= static_cast<int>(TextCommand::kBytes);
    auto bytes = cmd.Bytes();
    std::copy(bytes.begin(), bytes.end(), r.window.begin() + r.windowEnd);
    r.window[static_cast<size_t>(at)] = kPlaceholder;
    r.commandTop = r.windowEnd;
    return Found::Command;
}

} // namespace

void ResetTextOptions(SynthContext& context)
{
    InputReaderState& r = context.reader;
    std::copy(std::begin(kStartOptions), std::end(kStartOptions), r.options.begin());
    r.z.fill(0);
    r.stopClosure = 0;
    r.commandChar = '~';
    context.outputFlags = 0;
}

void ResetInputReader(SynthContext& context)
{
    InputReaderState& r = context.reader;
    r.index = 0;
    r.endState = 0;
    r.ended = false;
    r.pushedChar = 0;
    r.lookaheadCount = 0;
    r.window.fill(0);
    r.current = 0;
    r.reread = 0;
    r.commandTop = InputReaderState::kWindowBytes;
    r.windowEnd = InputReaderState::kWindowBytes;
    r.previousChar = ' ';
    r.previousChar2 = ' ';
    r.phonemeNames = false;
    r.raw = false;
    ResetTextOptions(context);
    // The normaliser starts over with the reader; the selected dictionary stays.
    const AbbreviationDictionary* abbreviations = context.normaliser.abbreviations;
    context.normaliser = {};
    context.normaliser.abbreviations = abbreviations;
}

int ReadChar(SynthContext& context)
{
    InputReaderState& r = context.reader;
    CheckWindow(r);
    if (r.reread > 0) {
        ++r.current;
        --r.reread;
        BYTE b = r.window[static_cast<size_t>(r.current)];
        if (b == kPlaceholder)
            r.commandTop -= static_cast<int>(TextCommand::kBytes);
        return b;
    }
    // A unit that fills the window ends the utterance: the closing characters are put
    // behind it to be read (they survive the end of the unit), and the text after them
    // is not read any more.
    int distance = r.windowEnd - (r.current + 1);
    if (distance <= 5) {
        static constexpr BYTE kClosing[5] = {' ', '\n', '}', '}', ' '};
        if (distance <= 0 || r.ended)
            return -1;
        for (int i = 0; i < distance; ++i)
            r.window[static_cast<size_t>(r.current + 1 + i)] = kClosing[5 - distance + i];
        r.reread = distance;
        r.ended = true;
        r.pushedChar = 0;
        r.lookaheadCount = 0;
        return ReadChar(context);
    }
    for (;;) {
        int b = NextRaw(context);
        if (b < 0)
            return -1;
        if (b == '\\') {
            int n = NextRaw(context);
            int result = '\\';
            if (n >= 0 && n == r.commandChar && r.commandChar != 0)
                result = n;
            else if (n != '\\' && n >= 0)
                r.pushedChar = static_cast<BYTE>(n);
            Append(r, static_cast<BYTE>(result));
            return result;
        }
        Append(r, static_cast<BYTE>(b));
        if (b != r.commandChar && b != '~')
            return b;
        if (r.commandChar == 0 && b != '~')
            return b;
        switch (TryCommand(context, static_cast<BYTE>(b))) {
        case Found::Command: CheckWindow(r); return kPlaceholder;
        case Found::Comment: continue;
        case Found::NoRoom: return ReadChar(context);
        case Found::None: break;
        }
        CheckWindow(r);
        return r.window[static_cast<size_t>(r.current)];
    }
}

void PushBack(SynthContext& context, int n)
{
    InputReaderState& r = context.reader;
    for (int i = 0; i < n; ++i) {
        if (r.current <= 0) {
            r.current = 0;
            r.reread = 0;
            EndUnit(context);
            return;
        }
        if (r.window[static_cast<size_t>(r.current)] == kPlaceholder)
            r.commandTop += static_cast<int>(TextCommand::kBytes);
        --r.current;
        ++r.reread;
    }
    CheckWindow(r);
}

void EndUnit(SynthContext& context)
{
    InputReaderState& r = context.reader;
    if (r.current > 0) {
        r.previousChar2 = r.previousChar;
        r.previousChar = r.window[static_cast<size_t>(r.current)];
    }
    std::memmove(&r.window[1], &r.window[static_cast<size_t>(r.current + 1)], static_cast<size_t>(r.reread));
    // Records of placeholders not read yet move up to the top.
    int pending = r.commandTop - r.windowEnd;
    int top = InputReaderState::kWindowBytes;
    std::memmove(&r.window[static_cast<size_t>(top - pending)], &r.window[static_cast<size_t>(r.windowEnd)],
                 static_cast<size_t>(pending));
    r.windowEnd = top - pending;
    r.commandTop = top;
    r.current = 0;
    CheckWindow(r);
}

TextCommand CurrentCommand(const SynthContext& context)
{
    const InputReaderState& r = context.reader;
    if (r.commandTop >= InputReaderState::kWindowBytes)
        return {};
    return TextCommand::FromBytes(&r.window[static_cast<size_t>(r.commandTop)]);
}

bool ExecuteCommand(SynthContext& context, const TextCommand& cmd)
{
    InputReaderState& r = context.reader;
    const bool bothZero = cmd.value1 == 0 && cmd.value2 == 0;
    switch (cmd.letter) {
    case 'C':
        if (cmd.value1 == 1 && cmd.value2 == 2) {
            EngineReset(context);
            ResetTextOptions(context);
        }
        return false;
    case 'Q':
        if (cmd.value1 == 0 || cmd.value1 == 1)
            r.stopClosure = static_cast<WORD>(cmd.value1);
        return false;
    case 'c':
        if (cmd.value1 >= 0 && cmd.value1 < 0x80)
            r.commandChar = static_cast<BYTE>(cmd.value1);
        return false;
    case 'n': {
        if (cmd.value1 <= 0) {
            std::copy(std::begin(kStartOptions), std::end(kStartOptions), r.options.begin());
            return false;
        }
        if (cmd.value1 > 14)
            return false;
        BYTE v = static_cast<BYTE>(cmd.value2);
        if (cmd.value1 == option::kAcronymLength) {
            if (v == 0) {
                v = 5;
                r.options[option::kNoCapitalAnnouncement] = 0;
            } else {
                r.options[option::kNoCapitalAnnouncement] = 1;
            }
        } else if (cmd.value1 == option::kNumberConventions && v == 0) {
            v = 2;
        } else if (cmd.value1 == option::kInputCode && v == 0) {
            v = 1;
        }
        r.options[static_cast<size_t>(cmd.value1)] = v;
        return false;
    }
    case 'o':
        if (cmd.value1 == 0) {
            context.outputFlags = 0;
            return false;
        }
        if (cmd.value1 == 3) {
            context.outputFlags = static_cast<BYTE>(cmd.value2);
            return false;
        }
        if (cmd.value1 == 2)
            return false;
        return true;
    case 'p':
        if (bothZero && !r.phonemeNames) {
            r.phonemeNames = true;
            WriteNormByte(context, phoneme::kPhonemeMode);
        }
        return false;
    case 't':
        if (bothZero) {
            if (r.phonemeNames)
                WriteNormByte(context, phoneme::kTextMode);
            r.phonemeNames = false;
            r.raw = false;
        }
        return false;
    case 'x':
        if (bothZero) {
            if (r.phonemeNames)
                WriteNormByte(context, phoneme::kTextMode);
            r.phonemeNames = false;
            r.raw = true;
        }
        return false;
    case 'z':
        if (cmd.value1 == 0)
            r.z.fill(0);
        else if ((cmd.value1 >= 1 && cmd.value1 <= 7) || cmd.value1 == 20)
            r.z[static_cast<size_t>(cmd.value1)] = static_cast<BYTE>(cmd.value2);
        return false;
    default: return true;
    }
}

const BYTE* UnitText(const SynthContext& context)
{
    return &context.reader.window[1];
}

int UnitLength(const SynthContext& context)
{
    return context.reader.current;
}
