// The token pipeline: cuts the normaliser's output into tokens, transcribes words, queues
// the tokens in a ring, decides where phrases end, and writes each phrase as one phoneme
// string into the phrase buffer, handing it to prosody and synthesis at its end.

#include "speech/CodeClasses.h"
#include "speech/Normaliser.h"
#include "speech/PhonemeCodes.h"
#include "speech/PhonemeWord.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/TextPack.h"

#include <algorithm>
#include <cassert>

namespace {

enum SourceClass : int {
    kEnd = -2,
    kLetter = 0,
    kSeparator,
    kPunct,
    kPhoneme,
    kMark,
    kLevel,
    kBoundary,
    kPhraseEndCode,
    kCommandByte,
    kCommandData,
};

struct Limits {
    int tokens, ringBytes, accept;
};

Limits LimitsOf(const SynthContext& c)
{
    return c.text->german ? Limits{40, 600, 400} : Limits{20, 300, 200};
}

BYTE Code(const SynthContext& c, BYTE russian)
{
    return c.text->Code(russian);
}

// Classifies one byte of the normaliser's output; -1 for a byte that is skipped.
int Classify(SynthContext& c, BYTE b)
{
    TokenState& t = c.tokens;
    if (t.commandBytesLeft > 0) {
        --t.commandBytesLeft;
        return kCommandData;
    }
    if (b == phoneme::kPhonemeMode) {
        t.phonemeMode = true;
        return -1;
    }
    if (b == phoneme::kTextMode) {
        t.phonemeMode = false;
        return kSeparator;
    }
    if (!t.phonemeMode) {
        if (c.text->Is(b, charclass::kLetter) || b == '\'')
            return kLetter;
        return b == ' ' ? kSeparator : kPunct;
    }
    const TextPack& p = *c.text;
    if ((b >= 1 && b <= p.Code(phoneme::kGap)) ||
        (b >= p.Code(phoneme::kMarkerFirst) && b <= p.Code(phoneme::kMarkerLast)))
        return kPhoneme;
    if (b == 0 || (b >= p.Code(phoneme::kStress1) && b <= p.Code(phoneme::kMarkLast)))
        return kMark;
    if (b >= p.Code(phoneme::kLevelFirst) && b <= p.Code(phoneme::kLevelLast))
        return kLevel;
    if (b >= p.Code(phoneme::kBoundaryD) && b <= p.Code(phoneme::kMajorPhrase))
        return kBoundary;
    if (b == p.Code(phoneme::kPhraseEnd))
        return kPhraseEndCode;
    if (b == p.Code(phoneme::kCommand)) {
        t.commandBytesLeft = 5;
        return kCommandByte;
    }
    return -1;
}

// The next classified byte of the normaliser's output; kEnd at the end of the text.
int ReadTokenSource(SynthContext& c, BYTE& byte)
{
    TokenState& t = c.tokens;
    if (t.aheadClass != -1) {
        int cls = t.aheadClass;
        byte = static_cast<BYTE>(t.aheadByte);
        t.aheadClass = -1;
        return cls;
    }
    NormaliserState& n = c.normaliser;
    for (;;) {
        if (t.sourceEnded)
            return kEnd;
        if (n.readPos >= n.count) {
            n.count = 0;
            n.readPos = 0;
            if (NormaliseUnit(c) < 0) {
                t.sourceEnded = true;
                return kEnd;
            }
            continue;
        }
        byte = n.output[static_cast<size_t>(n.readPos++)];
        int cls = Classify(c, byte);
        if (cls >= 0)
            return cls;
    }
}

void Unread(SynthContext& c, BYTE byte, int cls)
{
    c.tokens.aheadByte = byte;
    c.tokens.aheadClass = cls;
}

struct Token {
    BYTE kind = 0;
    BYTE attribute = 0;
    BYTE pending = 0;
    // A phrase break that the cutting of a long phrase delivers.
    bool split = false;
    int length = 0;
    std::array<BYTE, 2 + PhonemeWord::kMaxBytes> bytes{};
};

void ReadToken(SynthContext& c, Token& out)
{
    out = Token{};
    BYTE b = 0;
    int cls;
    do {
        cls = ReadTokenSource(c, b);
    } while (cls == kSeparator || cls == kMark || cls == kLevel || cls == kPhraseEndCode || cls == kCommandData);
    if (cls == kEnd) {
        out.kind = token::kEnd;
        out.attribute = 1;
        out.length = 1;
        return;
    }
    if (cls == kLetter) {
        std::array<BYTE, 100> letters{};
        int n = 0;
        while (cls == kLetter) {
            if (n < 99)
                letters[static_cast<size_t>(n++)] = b;
            cls = ReadTokenSource(c, b);
        }
        if (cls != kEnd)
            Unread(c, b, cls);
        PhonemeWord word;
        Transcribe(c, letters.data(), n, word);
        out.kind = token::kWord;
        out.length = word.Length() + 2;
        std::copy(word.bytes.begin(), word.bytes.begin() + out.length, out.bytes.begin());
        out.attribute = word.Class();
        return;
    }
    if (cls == kPunct) {
        out.kind = token::kPunctuation;
        out.bytes[0] = b;
        out.attribute = 1;
        out.length = 1;
        return;
    }
    if (cls == kPhoneme) {
        PhonemeWord word;
        const BYTE first = b;
        int count = 0;
        BYTE second = 0;
        while (cls == kPhoneme || cls == kMark || cls == kLevel) {
            if (count == 1)
                second = b;
            ++count;
            AddPhoneme(*c.text, word, b);
            cls = ReadTokenSource(c, b);
        }
        if (cls != kEnd)
            Unread(c, b, cls);
        const BYTE m1 = Code(c, phoneme::kMarkerFirst), m2 = Code(c, phoneme::kMarkerLast);
        auto isMarker = [&](BYTE x) { return x >= m1 && x <= m2; };
        BYTE wordClass = isMarker(first) ? first : 0;
        if (first == Code(c, phoneme::kQuestionWord) && count > 1 && isMarker(second))
            wordClass = second;
        word.bytes[1] = wordClass;
        out.kind = token::kWord;
        out.attribute = wordClass;
        out.length = word.Length() + 2;
        std::copy(word.bytes.begin(), word.bytes.begin() + out.length, out.bytes.begin());
        return;
    }
    if (cls == kBoundary) {
        std::array<BYTE, 6> h{};
        h[0] = b;
        int levels = 0;
        const BYTE minor = Code(c, phoneme::kMinorPhrase), major = Code(c, phoneme::kMajorPhrase);
        for (;;) {
            cls = ReadTokenSource(c, b);
            if (cls == kLevel) {
                if (levels < 2)
                    h[static_cast<size_t>(1 + levels++)] = b;
                continue;
            }
            if (cls == kBoundary) {
                h[0] = b;
                continue;
            }
            if (cls == kPhraseEndCode && (h[0] == minor || h[0] == major))
                break;
            if (cls != kEnd)
                Unread(c, b, cls);
            break;
        }
        out.kind = token::kBoundary;
        out.length = 6;
        std::copy(h.begin(), h.end(), out.bytes.begin());
        return;
    }
    // A command: its five bytes follow the delimiter.
    out.kind = token::kCommand;
    out.length = 6;
    for (int i = 0; i < 5; ++i) {
        int k = ReadTokenSource(c, b);
        if (k == kEnd)
            break;
        out.bytes[static_cast<size_t>(i)] = b;
    }
    const BYTE letter = out.bytes[0];
    const int number = static_cast<SHORT>((out.bytes[1] << 8) | out.bytes[2]);
    out.attribute = letter == '~' ? (number <= 23 ? 1 : 24) : 0;
}

SHORT Value(const BYTE* b)
{
    return static_cast<SHORT>((b[0] << 8) | b[1]);
}

// ---- The ring ----

// The invariants of the rings and the phrase buffer (TokenState.h).
void CheckTokens(const SynthContext& c)
{
    const TokenState& t = c.tokens;
    const Limits l = LimitsOf(c);
    assert(t.tokenCount >= 0 && t.tokenCount <= l.tokens);
    assert((t.tokenRead + t.tokenCount) % l.tokens == t.tokenWrite);
    assert(t.byteCount >= 0 && t.byteCount <= l.ringBytes);
    assert((t.byteRead + t.byteCount) % l.ringBytes == t.byteWrite);
    assert(t.phraseCursor < TokenState::kPhraseBytes);
    (void)t;
    (void)l;
}

bool Accepts(const SynthContext& c)
{
    const TokenState& t = c.tokens;
    const Limits l = LimitsOf(c);
    return !t.phraseEndQueued && t.tokenCount < l.tokens && t.byteCount < l.accept;
}

int PhraseWeight(const TokenRecord& r)
{
    return r.length - 4 + (r.attribute == 0 ? 4 : 0);
}

void Append(SynthContext& c, const Token& tok)
{
    TokenState& t = c.tokens;
    const Limits l = LimitsOf(c);
    assert(t.byteCount + tok.length <= l.ringBytes);
    TokenRecord& r = t.tokens[static_cast<size_t>(t.tokenWrite)];
    r = TokenRecord{tok.kind, tok.attribute, 0, tok.pending, static_cast<BYTE>(tok.length), static_cast<WORD>(t.byteWrite)};
    for (int i = 0; i < tok.length; ++i) {
        t.bytes[static_cast<size_t>(t.byteWrite)] = tok.bytes[static_cast<size_t>(i)];
        t.byteWrite = (t.byteWrite + 1) % l.ringBytes;
    }
    t.byteCount += tok.length;
    t.tokenWrite = (t.tokenWrite + 1) % l.tokens;
    ++t.tokenCount;
    CheckTokens(c);
}

BYTE RingByte(const SynthContext& c, const TokenRecord& r, int i)
{
    return c.tokens.bytes[static_cast<size_t>((r.start + i) % LimitsOf(c).ringBytes)];
}

// Phrase commands, carried out while filling.
void PhraseCommand(SynthContext& c, int number, SHORT value)
{
    TokenState& t = c.tokens;
    switch (number) {
    case 0:
        t.splitThreshold = 320;
        t.splitUnit = 80;
        t.mode = 0;
        t.noSplitting = 0;
        break;
    case 1:
    case 9: t.noSplitting = static_cast<BYTE>(value); break;
    case 2: t.mode = static_cast<BYTE>(value); break;
    case 3: t.splitUnit = 4 * static_cast<BYTE>(value); break;
    case 4: t.splitThreshold = 4 * (value & 0x3F); break;
    default: break;
    }
}

BYTE NormalisePunctuation(SynthContext& c, BYTE ch)
{
    TokenState& t = c.tokens;
    if (c.text->german) {
        if (ch == '!' || ch == '-' || ch == '.' || ch == ':' || ch == ';') {
            t.question = false;
            return '.';
        }
        if (ch == '(' || ch == ')' || ch == '[' || ch == ']')
            return ',';
        if (ch == '"' && (t.noSplitting & 0x20))
            return ']';
    } else {
        if (ch == '!' || ch == '.' || ch == ';' || ch == '>') {
            t.question = false;
            return '.';
        }
        if (ch == '(' || ch == '-' || ch == ':' || ch == '[')
            return ',';
        if (ch == ')')
            return '}';
    }
    if (ch == '>') {
        t.question = false;
        return '.';
    }
    if (ch == '?') {
        if (t.question) {
            t.question = false;
            return '.';
        }
        return '?';
    }
    if (ch == '{' || ch == '}')
        t.question = false;
    return ch;
}

// Where a long phrase may be split: before a word whose marker allows it, once the
// running position has gone far enough.
void FindSplitPoint(SynthContext& c)
{
    TokenState& t = c.tokens;
    const Limits l = LimitsOf(c);
    const int a = t.splitUnit;
    const int b = t.phraseLengthCounter;
    int d = t.phrasePosition;
    BYTE cls = t.lastWordClass;
    auto classes = [&](BYTE code) { return CodeClasses(*c.text, code); };
    for (int i = 0, idx = t.tokenRead; i < t.tokenCount; ++i, idx = (idx + 1) % l.tokens) {
        if (d > b - a)
            return;
        TokenRecord& r = t.tokens[static_cast<size_t>(idx)];
        if (r.kind != token::kWord)
            continue;
        if (d > a && (classes(r.attribute) & 0x40) && !(classes(cls) & 0x80)) {
            const int prev = (idx + l.tokens - 1) % l.tokens;
            const TokenRecord& p = t.tokens[static_cast<size_t>(prev)];
            if (p.kind == token::kCommand && p.attribute == 24)
                return;
            const BYTE x = r.attribute;
            const TextPack& pk = *c.text;
            bool split = x == pk.Code(phoneme::kBreak1) || x == pk.Code(phoneme::kVerb) ||
                         (x == pk.Code(phoneme::kBreak2) && d > 2 * a) ||
                         ((x == pk.Code(phoneme::kDown) || x == pk.Code(phoneme::kBreak3)) && d > 4 * a);
            if (split) {
                r.pending = ']';
                t.phraseEndQueued = true;
                return;
            }
        }
        cls = r.attribute;
        d += r.length - (r.attribute ? 4 : 0);
    }
}

void FillRing(SynthContext& c, bool oneToken)
{
    TokenState& t = c.tokens;
    const Limits l = LimitsOf(c);
    while (!c.abortFlag && Accepts(c)) {
        if (t.mode != 0 && t.tokenCount > 0 && t.tokens[static_cast<size_t>(t.tokenRead)].attribute == 1 &&
            t.tokens[static_cast<size_t>(t.tokenRead)].kind == token::kPunctuation) {
            t.phraseEndQueued = true;
            break;
        }
        if (t.sourceEnded && t.aheadClass == -1 && t.tokenCount > 0 &&
            t.tokens[static_cast<size_t>((t.tokenWrite + l.tokens - 1) % l.tokens)].kind == token::kEnd)
            break;
        Token tok;
        ReadToken(c, tok);
        if (tok.kind == token::kCommand && tok.bytes[0] == '~') {
            const int number = Value(tok.bytes.data() + 1);
            if ((number >= 0 && number <= 4) || number == 9) {
                PhraseCommand(c, number, Value(tok.bytes.data() + 3));
                continue;
            }
        }
        if (tok.kind == token::kPunctuation) {
            const BYTE original = tok.bytes[0];
            tok.bytes[0] = NormalisePunctuation(c, original);
            if (c.text->german &&
                std::string_view("!-.:;,?()[]{}").find(static_cast<char>(original)) != std::string_view::npos)
                t.processRequested = true;
            if (t.mode > 4 && std::string_view(",.?]{}").find(static_cast<char>(tok.bytes[0])) != std::string_view::npos)
                tok.pending = '@';
            else if ((t.mode == 3 || t.mode == 4) &&
                     std::string_view(",.?]{}").find(static_cast<char>(tok.bytes[0])) != std::string_view::npos)
                tok.pending = tok.bytes[0];
        }
        if (tok.kind == token::kWord) {
            const BYTE first = tok.length > 2 ? tok.bytes[2] : 0;
            if (t.wordCounter < 3 && first == Code(c, phoneme::kQuestionWord)) {
                t.question = true;
                // A down-emphasis right after the question marker is dropped.
                for (int i = 3; i < std::min(5, tok.length); ++i)
                    if (tok.bytes[static_cast<size_t>(i)] == Code(c, phoneme::kDown)) {
                        std::copy(tok.bytes.begin() + i + 1, tok.bytes.begin() + tok.length, tok.bytes.begin() + i);
                        --tok.length;
                        --tok.bytes[0];
                        break;
                    }
            }
            ++t.wordCounter;
        }
        Append(c, tok);
        if (tok.kind == token::kPunctuation) {
            if (std::string_view(".?{}").find(static_cast<char>(tok.bytes[0])) != std::string_view::npos)
                t.wordCounter = 0;
            t.phraseEndQueued = true;
        } else if (tok.kind == token::kEnd) {
            t.phraseEndQueued = true;
        } else if (tok.kind == token::kBoundary &&
                   (tok.bytes[0] == Code(c, phoneme::kMinorPhrase) || tok.bytes[0] == Code(c, phoneme::kMajorPhrase))) {
            t.phraseEndQueued = true;
        } else if (tok.kind == token::kCommand && tok.attribute == 1) {
            t.phraseEndQueued = true;
            if (Value(tok.bytes.data() + 1) == 12) {
                t.question = false;
                t.wordCounter = 0;
            }
        } else if (tok.kind == token::kWord) {
            const TokenRecord& r = t.tokens[static_cast<size_t>((t.tokenWrite + l.tokens - 1) % l.tokens)];
            t.phraseLengthCounter += PhraseWeight(r);
            if (t.mode == 0 && t.phraseLengthCounter > t.splitThreshold && !(t.noSplitting & 1))
                FindSplitPoint(c);
            if (t.mode != 0 && t.tokenCount < l.tokens && t.byteCount < 299) {
                static constexpr BYTE kMarks[] = {0, '*', '|', ']', ',', '.'};
                Token mark;
                mark.kind = token::kPunctuation;
                mark.attribute = 1;
                mark.length = 1;
                mark.pending = 1;
                mark.bytes[0] = t.mode <= 5 ? kMarks[t.mode] : '@';
                Append(c, mark);
            }
        }
        if (oneToken)
            break;
    }
}

// Takes the next token from the ring; false when the ring is empty.
bool TakeToken(SynthContext& c, Token& out)
{
    TokenState& t = c.tokens;
    const Limits l = LimitsOf(c);
    if (t.tokenCount == 0)
        return false;
    TokenRecord& r = t.tokens[static_cast<size_t>(t.tokenRead)];
    if (r.pending) {
        BYTE mark = r.pending;
        r.pending = 0;
        t.phraseEndQueued = false;
        if (mark != 1) {
            out = Token{};
            out.kind = token::kPunctuation;
            out.bytes[0] = mark;
            out.length = 1;
            out.split = mark == ']' && r.kind == token::kWord;
            return true;
        }
    }
    out = Token{};
    out.kind = r.kind;
    out.attribute = r.attribute;
    out.length = r.length;
    for (int i = 0; i < r.length; ++i)
        out.bytes[static_cast<size_t>(i)] = RingByte(c, r, i);
    t.byteCount -= r.length;
    t.byteRead = (t.byteRead + r.length) % l.ringBytes;
    --t.tokenCount;
    t.tokenRead = (t.tokenRead + 1) % l.tokens;
    if (r.kind == token::kWord) {
        t.phrasePosition += r.length - (r.attribute ? 4 : 0);
        t.lastWordClass = r.attribute;
    }
    if (t.tokenCount == 0 || (r.kind != token::kWord && r.kind != token::kCommand && r.kind != token::kBoundary))
        t.phraseEndQueued = false;
    CheckTokens(c);
    return true;
}

// ---- The phrase buffer ----

bool Put(SynthContext& c, BYTE b)
{
    TokenState& t = c.tokens;
    if (t.phraseCursor + 1 >= TokenState::kPhraseBytes)
        return false;
    t.phrase[static_cast<size_t>(++t.phraseCursor)] = b;
    return true;
}

void UpdateIRecord(SynthContext& c)
{
    TokenState& t = c.tokens;
    if (t.iRecord < 0)
        return;
    t.phrase[static_cast<size_t>(t.iRecord + 3)] = t.phraseLevel;
    t.phrase[static_cast<size_t>(t.iRecord + 4)] = t.phrasePitch;
}

void WriteGroupHeader(SynthContext& c, const std::array<BYTE, 6>& h)
{
    TokenState& t = c.tokens;
    t.groupHeader = t.phraseCursor + 1;
    Put(c, h[0]);
    if (h[0] != Code(c, phoneme::kWordGroup)) {
        Put(c, h[4]);
        Put(c, h[5]);
        Put(c, h[1]);
        Put(c, h[2]);
    }
}

void StartPhrase(SynthContext& c)
{
    TokenState& t = c.tokens;
    t.phraseCursor = -1;
    t.phraseLength = -1;
    WriteGroupHeader(c, t.lastHeader);
    t.firstHeaderOpen = true;
    t.stressedWordWritten = false;
    t.phraseLevel = 0;
    t.phrasePitch = c.text->german ? 76 : 82;
    t.iRecord = t.phraseCursor + 1;
    const BYTE at = Code(c, phoneme::kCommand);
    for (BYTE b : {at, static_cast<BYTE>('I'), BYTE{0}, t.phraseLevel, t.phrasePitch, BYTE{0}, at})
        Put(c, b);
    t.emphasis = 0;
    t.phrasePosition = 0;
    // The phrase's length so far: the words already queued for it.
    t.phraseLengthCounter = 0;
    const int tokens = LimitsOf(c).tokens;
    for (int i = 0, idx = t.tokenRead; i < t.tokenCount; ++i, idx = (idx + 1) % tokens)
        if (t.tokens[static_cast<size_t>(idx)].kind == token::kWord)
            t.phraseLengthCounter += PhraseWeight(t.tokens[static_cast<size_t>(idx)]);
}

void WriteHeader(SynthContext& c, std::array<BYTE, 6> h)
{
    TokenState& t = c.tokens;
    const BYTE minor = Code(c, phoneme::kMinorPhrase), major = Code(c, phoneme::kMajorPhrase);
    bool first = false;
    if (t.firstHeaderOpen && h[3] == 0) {
        if (h[0] < minor)
            return;
        // The header replaces the phrase's first one.
        t.phraseCursor = -1;
        t.iRecord = -1;
        if (h[1] != 0 && h[2] == 0) {
            h[2] = h[1];
            h[1] = 0;
        }
        first = true;
    }
    if (h[3] == 0) {
        if (h[0] == major)
            t.nextPhraseState = 2;
        else if (h[0] == minor)
            t.nextPhraseState = 1;
    }
    WriteGroupHeader(c, h);
    if (first || (h[0] != minor && h[0] != major))
        return;
    // The phrase closes.
    const BYTE n = t.nextPhraseState, s = t.phraseState;
    const bool soft = s == 1 || s == 2 || s == 5;
    BYTE state;
    if (n == 0)
        state = 1;
    else if (n == 3)
        state = s;
    else if (s == 6)
        state = n == 1 ? 5 : 7;
    else if (n == 5)
        state = 6;
    else if (n == 2)
        state = soft ? 3 : 4;
    else
        state = soft ? 2 : 1;
    t.phraseState = state;
    if (t.iRecord >= 0)
        t.phrase[static_cast<size_t>(t.iRecord + 5)] = state;
    UpdateIRecord(c);
    t.phrase[static_cast<size_t>(t.phraseCursor)] = 0;
    Put(c, Code(c, phoneme::kPhraseEnd));
    t.phraseLength = t.phraseCursor + 1;
    if (h[2] == 0)
        h[2] = h[1];
    h[1] = 0;
    t.lastHeader = h;
}

void Pauses(SynthContext& c, int n)
{
    for (int i = 0; i < n; ++i)
        Put(c, Code(c, phoneme::kSilence));
}

void CloseWith(SynthContext& c, BYTE next, BYTE level, int pauses, BYTE kind, BYTE ch)
{
    TokenState& t = c.tokens;
    t.nextPhraseState = next;
    t.phraseLevel = level;
    UpdateIRecord(c);
    Pauses(c, pauses);
    WriteHeader(c, {Code(c, kind), 0, 0, ch, 0, 0});
}

void ClosePhraseByPunctuation(SynthContext& c, BYTE ch)
{
    const bool german = c.text->german;
    switch (ch) {
    case '*': CloseWith(c, 3, 5, 0, phoneme::kMinorPhrase, ch); break;
    case ',': CloseWith(c, 1, 3, 3, phoneme::kMajorPhrase, ch); break;
    case '.': CloseWith(c, 2, 4, 7, phoneme::kMajorPhrase, ch); break;
    case '?': CloseWith(c, 2, german ? 1 : 3, 7, phoneme::kMajorPhrase, ch); break;
    case '@': CloseWith(c, 2, 3, 7, phoneme::kMajorPhrase, ch); break;
    case ']': CloseWith(c, 1, 3, 1, phoneme::kMajorPhrase, ch); break;
    case '{':
        c.tokens.phrasePitch = 72;
        CloseWith(c, 5, 4, 7, phoneme::kMajorPhrase, ch);
        break;
    case '|': CloseWith(c, 3, 5, 1, phoneme::kMinorPhrase, ch); break;
    case '}': CloseWith(c, 2, 4, 1, phoneme::kMajorPhrase, ch); break;
    default: break;
    }
}

bool PhraseClosed(const SynthContext& c)
{
    const TokenState& t = c.tokens;
    return t.phraseCursor >= 0 && t.phrase[static_cast<size_t>(t.phraseCursor)] == Code(c, phoneme::kPhraseEnd) &&
           t.phraseLength == t.phraseCursor + 1;
}

void CloseAsBar(SynthContext& c)
{
    c.tokens.stopReading = true;
    ClosePhraseByPunctuation(c, '|');
}

// Whether a word with a stress of its own follows in the phrase: the queued tokens are
// walked up to the phrase's end (punctuation, the end of the text, a phrase boundary or
// phrase command, or a word before which a long phrase is cut). When the ring ends
// before the phrase does, a stressed word may still follow.
bool StressedWordAhead(const SynthContext& c)
{
    const TokenState& t = c.tokens;
    const int tokens = LimitsOf(c).tokens;
    PhonemeWord word;
    for (int i = 0, idx = t.tokenRead; i < t.tokenCount; ++i, idx = (idx + 1) % tokens) {
        const TokenRecord& r = t.tokens[static_cast<size_t>(idx)];
        switch (r.kind) {
        case token::kWord:
            if (r.pending != 0)
                return false;
            for (int k = 0; k < r.length && k < static_cast<int>(word.bytes.size()); ++k)
                word.bytes[static_cast<size_t>(k)] = RingByte(c, r, k);
            if (StressOf(*c.text, word) == WordStress::kOwn)
                return true;
            break;
        case token::kBoundary: {
            const BYTE kind = RingByte(c, r, 0);
            if (kind == Code(c, phoneme::kMinorPhrase) || kind == Code(c, phoneme::kMajorPhrase))
                return false;
            break;
        }
        case token::kCommand:
            if (r.attribute == 1)
                return false;
            break;
        default: return false;
        }
    }
    return true;
}

void WriteWord(SynthContext& c, Token& tok)
{
    TokenState& t = c.tokens;
    if (t.groupHeader < 0)
        WriteGroupHeader(c, {Code(c, phoneme::kWordGroup), 0, 0, 0, 0, 0});
    const int length = tok.bytes[0];
    if (t.phraseCursor + length + 37 >= TokenState::kPhraseBytes) {
        CloseAsBar(c);
        return;
    }
    PhonemeWord word;
    std::copy(tok.bytes.begin(), tok.bytes.begin() + tok.length, word.bytes.begin());
    // A leaning word with no stressed word in its phrase, before it or after it, is
    // spoken with its own stress.
    const WordStress stress = StressOf(*c.text, word);
    if (stress == WordStress::kLeaning && !t.stressedWordWritten && !StressedWordAhead(c))
        StressLeaningWord(*c.text, word);
    t.stressedWordWritten = t.stressedWordWritten || stress == WordStress::kOwn;
    StressAndReduce(c, word);
    const bool up = (t.emphasis & 6) == 6;
    if (up)
        Put(c, Code(c, phoneme::kUp));
    else if (t.emphasis & 1)
        Put(c, Code(c, phoneme::kDown));
    for (int i = 0; i < word.Length(); ++i) {
        BYTE b = word.Phonemes()[i];
        if (up && b == Code(c, phoneme::kDown))
            continue;
        Put(c, b);
    }
    t.emphasis = 0;
    t.groupHeader = -1;
    t.firstHeaderOpen = false;
}

void WriteCommandRecord(SynthContext& c, const Token& tok)
{
    TokenState& t = c.tokens;
    if (t.phraseCursor + 43 >= TokenState::kPhraseBytes) {
        CloseAsBar(c);
        return;
    }
    const BYTE at = Code(c, phoneme::kCommand);
    Put(c, at);
    for (int i = 0; i < 5; ++i)
        Put(c, tok.bytes[static_cast<size_t>(i)]);
    Put(c, at);
}

void ApplyCommand(SynthContext& c, const Token& tok)
{
    TokenState& t = c.tokens;
    const BYTE letter = tok.bytes[0];
    if (letter != '~') {
        if (t.groupHeader < 0)
            WriteGroupHeader(c, {Code(c, phoneme::kWordGroup), 0, 0, 0, 0, 0});
        WriteCommandRecord(c, tok);
        return;
    }
    const int number = Value(tok.bytes.data() + 1);
    const SHORT value2 = Value(tok.bytes.data() + 3);
    switch (number) {
    case 10: CloseWith(c, 2, 4, 1, phoneme::kMajorPhrase, '~'); return;
    case 11: CloseWith(c, 1, 3, 0, phoneme::kMinorPhrase, '~'); return;
    case 12: CloseWith(c, 2, c.text->german ? 1 : 3, 7, phoneme::kMajorPhrase, '~'); return;
    case 13: CloseWith(c, 3, 5, 1, phoneme::kMinorPhrase, '~'); return;
    case 14: CloseWith(c, 1, 3, 1, phoneme::kMajorPhrase, '~'); return;
    case 24:
    case 25: return;
    case 27: t.emphasis = (t.emphasis & 2) ? 2 | 4 : 2; return;
    case 28: t.emphasis = (t.emphasis & 1) ? 1 | 4 : 1; return;
    case 32:
        t.phrasePitch = static_cast<BYTE>(value2 | 0x80);
        UpdateIRecord(c);
        return;
    default: break;
    }
    if (number >= 15 && number <= 23) {
        const int d = value2;
        BYTE kind = d == '0' ? phoneme::kMinorPhrase : phoneme::kMajorPhrase;
        int pauses = d == '0' || d == '1' ? 0 : d == '2' ? 1 : d == '3' ? 3 : 7;
        CloseWith(c, 0, static_cast<BYTE>(number - 14), pauses, kind, '~');
        return;
    }
    if (t.groupHeader < 0)
        WriteGroupHeader(c, {Code(c, phoneme::kWordGroup), 0, 0, 0, 0, 0});
    WriteCommandRecord(c, tok);
}

void SpeakPhrase(SynthContext& c)
{
    if (c.phraseTap)
        c.phraseTap(c, c.phraseTapData);
    RunProsody(c);
    if (!(c.outputFlags & SynthContext::kNoSynthesis))
        RunSynthesisDriver(c);
    c.queue.Flush();
    StartPhrase(c);
}

// Dispatches one token; returns 0 at the end of the text, 1 otherwise.
int Dispatch(SynthContext& c, Token& tok)
{
    switch (tok.kind) {
    case token::kCommand: ApplyCommand(c, tok); break;
    case token::kWord:
        WriteWord(c, tok);
        c.queue.Service();
        break;
    case token::kPunctuation: {
        const BYTE ch = tok.bytes[0];
        ClosePhraseByPunctuation(c, ch);
        // A long phrase cut in two is spoken at once too, so that the rest of the text
        // follows it.
        const bool atOnce = std::string_view("!,-.:;?").find(static_cast<char>(ch)) != std::string_view::npos;
        if ((atOnce || tok.split) && PhraseClosed(c) && !c.tokens.stopReading)
            SpeakPhrase(c);
        break;
    }
    case token::kBoundary: {
        std::array<BYTE, 6> h{};
        std::copy(tok.bytes.begin(), tok.bytes.begin() + 6, h.begin());
        WriteHeader(c, h);
        break;
    }
    case token::kEnd: return 0;
    default: break;
    }
    return 1;
}

int RussianLoop(SynthContext& c)
{
    TokenState& t = c.tokens;
    Token tok;
    for (;;) {
        if (c.abortFlag)
            return 0;
        FillRing(c, false);
        if (!TakeToken(c, tok))
            return 0;
        if (Dispatch(c, tok) == 0)
            return 0;
        if (PhraseClosed(c))
            return 1;
        if (t.stopReading)
            return 1;
    }
}

int GermanLoop(SynthContext& c)
{
    TokenState& t = c.tokens;
    Token tok;
    for (;;) {
        if (c.abortFlag)
            return 0;
        if (!t.processRequested && Accepts(c) && !t.sourceEnded) {
            FillRing(c, true);
            if (!t.processRequested && Accepts(c) && !t.sourceEnded)
                continue;
        }
        t.processRequested = false;
        if (t.tokenCount == 0)
            return 0;
        while (TakeToken(c, tok)) {
            if (c.abortFlag)
                return 0;
            if (Dispatch(c, tok) == 0)
                return 0;
            if (t.stopReading)
                return 1;
            if (PhraseClosed(c))
                SpeakPhrase(c);
        }
    }
}

} // namespace

void ResetTokenState(SynthContext& context)
{
    TokenState& t = context.tokens;
    t = TokenState{};
    if (context.text)
        t.lastHeader = {context.text->Code(phoneme::kMajorPhrase), 0, 0, 0, 0, 0};
}

int RunTokenLoop(SynthContext& context)
{
    if (!context.text)
        return 0;
    StartPhrase(context);
    return context.text->german ? GermanLoop(context) : RussianLoop(context);
}
