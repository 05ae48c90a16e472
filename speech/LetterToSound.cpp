#include "speech/LetterToSound.h"

#include "speech/TextPack.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr BYTE kBackquote = '`';
constexpr BYTE kBlankMark = '_';
constexpr BYTE kRussianYery = 0xEB;
constexpr BYTE kRussianY = 46;

bool In(std::string_view set, BYTE ch)
{
    return ch != 0 && set.find(static_cast<char>(ch)) != std::string_view::npos;
}

// The Russian classes over the engine's code.
constexpr std::string_view kRuVowels = "aeiouy\xA0\xA5\xA8\xAE\xE3\xEB\xED\xEE\xEF"
                                       "\xB0\xB2\xB5\xB7\xB9\xBE\xC2\xC4\xC6\xCA\xD5";
constexpr std::string_view kRuStressed = "\xB0\xB2\xB5\xB7\xB9\xBE\xC2\xC4\xC6\xCA\xD5";
constexpr std::string_view kRuVoicedObstruent = "bdgvz\xA1\xA2\xA3\xA4\xA6\xA7";
constexpr std::string_view kRuFront = "i\xA5\xA8\xEE\xEF\xB2\xB5\xB7\xC6\xCA\xD5";
constexpr std::string_view kRuVoiceless = "fkpstx\xAA\xAF\xE1\xE2\xE4\xE5\xE6\xE7\xE8\xE9";
constexpr std::string_view kRuVoicedStop = "bdghz\xA1\xA3\xA4\xA6\xA7";
constexpr std::string_view kRuConsonant = "bcdfgklmnprstvxz\xA1\xA2\xA3\xA4\xA6\xA7\xAA\xAB\xAC\xAD\xAF"
                                          "\xE0\xE1\xE2\xE4\xE5\xE6\xE8";

bool IsLetterOrQuote(const TextPack& pack, BYTE ch)
{
    return ch == kBackquote || pack.Is(ch, charclass::kLetter);
}

bool RussianClass(BYTE symbol, BYTE ch, bool& known)
{
    known = true;
    switch (symbol) {
    case '#': return In(kRuVowels, ch);
    case '.': return In(kRuVoicedObstruent, ch);
    case '+': return In(kRuFront, ch);
    case '&': return In(kRuVoiceless, ch);
    case ':': return In(kRuVoicedStop, ch);
    case '^': return In(kRuConsonant, ch);
    case '!': return In(kRuStressed, ch);
    default: known = false; return false;
    }
}

bool GermanSingleClass(BYTE symbol, BYTE ch, bool& known)
{
    known = true;
    switch (symbol) {
    case '#': return (germanclass::Of(ch) & germanclass::kVowel) != 0;
    case '+': return ch == 'e' || ch == 'i' || ch == 'y';
    case '.': return (germanclass::Of(ch) & germanclass::kVoiced) != 0;
    case '^': return (germanclass::Of(ch) & germanclass::kConsonant) != 0;
    default: known = false; return false;
    }
}

bool IsGermanConsonant(BYTE ch)
{
    return (germanclass::Of(ch) & germanclass::kConsonant) != 0;
}

// Matching state over the rule word: `dir` +1 rightwards, -1 leftwards.
struct Cursor {
    const RuleWord& w;
    int pos;
    int dir;
    BYTE At() const { return pos >= 0 && pos < static_cast<int>(w.text.size()) ? w.text[static_cast<size_t>(pos)] : 0; }
    void SkipQuote()
    {
        if (At() == kBackquote)
            pos += dir;
    }
};

bool ListMatch(std::span<const std::string_view> list, std::string_view s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

// One pattern element at the cursor; false on a mismatch or an unknown symbol.
bool MatchElement(const TextPack& pack, const TranscriptionTables& tables, BYTE symbol, Cursor& cur)
{
    const RuleWord& w = cur.w;
    if (symbol == kBackquote || pack.Is(symbol, charclass::kLetter)) {
        if (symbol != kBackquote)
            cur.SkipQuote();
        if (cur.At() != symbol)
            return false;
        cur.pos += cur.dir;
        return true;
    }
    if (symbol == ' ') {
        cur.SkipQuote();
        const BYTE ch = cur.At();
        if (ch != 0 && ch != kBlankMark && pack.Is(ch, charclass::kLetter))
            return false;
        return true; // the word's edge is not consumed
    }
    bool known = false;
    if (!pack.german) {
        cur.SkipQuote();
        if (!RussianClass(symbol, cur.At(), known))
            return false;
        cur.pos += cur.dir;
        return true;
    }
    cur.SkipQuote();
    if (GermanSingleClass(symbol, cur.At(), known)) {
        cur.pos += cur.dir;
        return true;
    }
    if (known)
        return false;
    switch (symbol) {
    case '&': {
        const BYTE a = cur.At();
        if (!IsGermanConsonant(a))
            return false;
        cur.pos += cur.dir;
        if (cur.At() != a)
            return false;
        cur.pos += cur.dir;
        return true;
    }
    case ':':
        while (IsGermanConsonant(cur.At()))
            cur.pos += cur.dir;
        return true;
    case '@': {
        if (cur.dir < 0 && cur.At() == 'h') {
            const BYTE before = cur.pos >= 1 ? w.text[static_cast<size_t>(cur.pos - 1)] : 0;
            if (before == 'c' || before == 's' || before == 't') {
                cur.pos -= 2;
                return true;
            }
        }
        if ((germanclass::Of(cur.At()) & germanclass::kClass10) == 0)
            return false;
        cur.pos += cur.dir;
        return true;
    }
    case '%': {
        if (tables.morph == nullptr || cur.dir < 0)
            return false;
        const int from = cur.pos, to = w.end;
        if (to - from > 6 || to < from)
            return false;
        std::string_view rest(reinterpret_cast<const char*>(w.text.data()) + from, static_cast<size_t>(to - from));
        if (!ListMatch(tables.morph->suffixList, rest))
            return false;
        cur.pos = to;
        return true;
    }
    case '{': {
        if (tables.morph == nullptr || cur.dir > 0)
            return false;
        const int to = cur.pos + 1;
        const int from = std::max(1, to - 8);
        if (to <= from)
            return false;
        std::string_view before(reinterpret_cast<const char*>(w.text.data()) + from, static_cast<size_t>(to - from));
        for (std::string_view p : tables.morph->prefixList)
            if (p.size() <= before.size() && before.substr(before.size() - p.size()) == p) {
                cur.pos -= static_cast<int>(p.size());
                return true;
            }
        return false;
    }
    default: return false;
    }
}

} // namespace

BYTE germanclass::Of(BYTE ch)
{
    if (ch >= 'A' && ch <= 'Z')
        ch = static_cast<BYTE>(ch + 32);
    const auto in = [ch](std::string_view s) { return In(s, ch); };
    BYTE c = 0;
    // a e i o u y and the accented vowels of code page 850.
    if (in("aeiouy\x81\x82\x83\x84\x85\x86\x88\x89\x8A\x8B\x8C\x8D\x93\x94\x95\x96\x97\x98\xA0\xA1\xA2\xA3"))
        c |= kVowel;
    if (in("bdgjlmnrvwz\xA4"))
        c |= kVoiced;
    if (in("bcdfghjklmnpqrstvwxz\x87\xA4\xE1"))
        c |= kConsonant;
    if (in("bdgjkmnprtv\xA4"))
        c |= kClass08;
    if (in("djlnrstwxz\x87\xA4\xE1"))
        c |= kClass10;
    return c;
}

void RuleWord::Set(const BYTE* letters, int length)
{
    length = std::clamp(length, 0, kMaxLetters);
    text.fill(0);
    text[0] = kBlankMark;
    latinVowels = 0;
    for (int i = 0; i < length; ++i) {
        const BYTE ch = letters[i] == '\'' ? kBackquote : letters[i];
        text[static_cast<size_t>(1 + i)] = ch;
        if (In("aeiouy", ch))
            ++latinVowels;
    }
    text[static_cast<size_t>(1 + length)] = kBlankMark;
    text[static_cast<size_t>(2 + length)] = kBlankMark;
    end = length + 1;
}

bool MatchRule(const TextPack& pack, const TranscriptionTables& tables, const RuleWord& word, int at, int keyLength,
               const BYTE* pattern, int& focus)
{
    const BYTE* t = pattern;
    while (*t && *t != 'T')
        ++t;
    if (*t != 'T')
        return false;
    // Left context, from its last symbol leftwards.
    Cursor left{word, at - 1, -1};
    for (const BYTE* s = t; s != pattern;)
        if (!MatchElement(pack, tables, *--s, left))
            return false;
    const BYTE* s = t + 1;
    Cursor right{word, at + keyLength, +1};
    focus = 0;
    for (; *s && *s != ')'; ++s) {
        right.SkipQuote();
        if (right.At() != *s)
            return false;
        ++right.pos;
        ++focus;
    }
    if (*s == ')')
        ++s;
    // Focus letters count the characters consumed, backquotes included.
    focus = right.pos - (at + keyLength);
    for (; *s; ++s)
        if (!MatchElement(pack, tables, *s, right))
            return false;
    return true;
}

void ApplyRules(const TextPack& pack, const TranscriptionTables& tables, const RuleWord& word, bool found,
                PhonemeWord& out)
{
    const RuleSet& rs = tables.rules;
    int pos = 1;
    while (pos < static_cast<int>(word.text.size()) && word.text[static_cast<size_t>(pos)] != kBlankMark &&
           word.text[static_cast<size_t>(pos)] != 0) {
        const BYTE ch = word.text[static_cast<size_t>(pos)];
        if (ch == kBackquote) {
            ++pos;
            continue;
        }
        if (!pack.german && !found && ch == kRussianYery) {
            AddPhoneme(pack, out, kRussianY);
            ++pos;
            continue;
        }
        int limit = rules::kStartLimit;
        const Rule* taken = nullptr;
        int takenAdvance = 1;
        for (int keyLength = 2; keyLength >= 1; --keyLength) {
            if (pos + keyLength > word.end)
                continue;
            const BYTE second = word.text[static_cast<size_t>(pos + 1)];
            if (keyLength == 2 && !IsLetterOrQuote(pack, second))
                continue;
            const WORD key = keyLength == 2 ? static_cast<WORD>(ch | (second << 8)) : ch;
            const RuleBucket& b = rs.buckets[key % rules::kBuckets];
            if (b.start < 0)
                continue;
            int first = -1;
            for (int i = 0; i < b.count; ++i) {
                const RuleKeyPair& kp = rs.keys[static_cast<size_t>(b.start + i)];
                if (kp.key < key)
                    break;
                if (kp.key == key) {
                    first = kp.firstRule;
                    break;
                }
            }
            for (int r = first; r >= 0 && r < static_cast<int>(rs.rules.size());) {
                const Rule& rule = rs.rules[static_cast<size_t>(r)];
                if (rule.number >= limit)
                    break;
                int focus = 0;
                if (MatchRule(pack, tables, word, pos, keyLength, rs.patterns.data() + rule.pattern, focus)) {
                    taken = &rule;
                    limit = rule.number;
                    takenAdvance = keyLength + focus;
                    break;
                }
                r = rule.next;
            }
        }
        if (taken == nullptr) {
            ++pos;
            continue;
        }
        pos += takenAdvance;
        for (const BYTE* o = rs.outputs.data() + taken->output; *o; ++o)
            AddPhoneme(pack, out, *o);
    }
}
