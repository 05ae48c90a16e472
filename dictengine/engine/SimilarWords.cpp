// Look-ups beyond the exact and nearest search: headwords that resemble a misspelt word,
// synonyms through shared translations, and whether a text contains a pattern.

#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/RtlText.h"
#include "platform/kernel/WideString.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int MaxSimilar = 20;
constexpr int MaxSimilarLength = 32;
constexpr BYTE Mark = 0x1F;

constexpr WORD SimilarityThresholds[MaxSimilarLength + 1] = {0,   0,   2,   4,   7,   8,   12,  16,  21,  26,  32,
                                                             39,  46,  54,  62,  71,  81,  91,  102, 113, 125, 138,
                                                             151, 165, 179, 194, 210, 226, 243, 260, 278, 297, 316};
constexpr LONG LengthPenalty[3] = {0, 2, 6};

constexpr WCHAR WordSeparators[] = u" -.,`?!'\"";

bool IsSeparator(WCHAR c)
{
    for (const WCHAR* s = WordSeparators; *s != 0; ++s)
        if (*s == c)
            return true;
    return false;
}

} // namespace

namespace {

struct SimilarPass {
    const CDictEngine* engine;
    int side;
    bool candidateIsT;
    // The side's one-letter keys when they serve: equal keys are an equal compare.
    const HeadwordKeys* letters;

    bool Pair(BYTE s, BYTE t) const
    {
        if (letters != nullptr)
            return letters->SameChar(s, t);
        return candidateIsT ? engine->CompareChar(static_cast<char>(t), static_cast<char>(s), side) == 0
                            : engine->CompareChar(static_cast<char>(s), static_cast<char>(t), side) == 0;
    }

    // Adds the pass's penalty; false once it exceeds the threshold.
    bool Run(const BYTE* s, int ls, BYTE* t, int lt, bool backward, LONG& penalty, LONG threshold) const
    {
        int pos = 0;
        for (int i = 0; i < ls; ++i) {
            const BYTE letter = backward ? s[ls - 1 - i] : s[i];
            int k = i;
            while (k < lt) {
                BYTE& other = backward ? t[lt - 1 - k] : t[k];
                if (Pair(letter, other)) {
                    // The mark falls on the letter at pos, which lies past T's end when
                    // every letter after the last mismatch was used up: then none is marked.
                    if (pos < lt)
                        (backward ? t[lt - 1 - pos] : t[pos]) = Mark;
                    break;
                }
                pos = k + 1;
                k = pos;
            }
            penalty += pos - i;
            if (penalty > threshold)
                return false;
        }
        return true;
    }
};

// The byte each byte becomes under a lower-case function that maps every byte alone to
// one byte other than the terminator; false for any other function.
bool LowerCaseBytes(CaseFunction lower, std::array<BYTE, 256>& table)
{
    table[0] = 0;
    for (int b = 1; b < 256; ++b) {
        if (!MapsByteAlone(lower, static_cast<BYTE>(b)))
            return false;
        char one[3] = {static_cast<char>(b), 0, 0};
        lower(one);
        if (one[0] == 0 || one[1] != 0)
            return false;
        table[b] = static_cast<BYTE>(one[0]);
    }
    return true;
}

} // namespace

LONG CDictEngine::FindSimilarWords(const WCHAR* word, WCHAR (*words)[256], LONG* positionsOut, BOOL direction1)
{
    if (word == nullptr || words == nullptr || positionsOut == nullptr)
        return 0;
    const int side = direction1 ? 1 : 2;
    WCHAR cut[MaxSimilarLength + 1] = {};
    WideCopy(cut, MaxSimilarLength + 1, word);
    char w[2 * MaxSimilarLength + 2] = {};
    ToSideBytes(side, cut, w, MaxSimilarLength + 1);
    SideUpper(side)(w);
    w[MaxSimilarLength] = 0;
    const int l = static_cast<int>(std::strlen(w));
    const LONG count = entryCount[side - 1];
    if (l == 0 || count == 0)
        return 0;
    const char c = w[0];

    char probe[4] = {c, static_cast<char>(0xFF), 0, 0};
    LONG end = LocateHeadword(side, probe);
    char bytes[512];
    if (end < count - 1 && GetHeadwordBytes(end, bytes, side) && CompareChar(bytes[0], c, side) == 0 && bytes[0] != 0) {
        const char longer[4] = {c, bytes[1], static_cast<char>(0xFF), 0};
        end = LocateHeadword(side, longer);
    }
    const char single[2] = {c, 0};
    const LONG start = LocateHeadword(side, single);

    if (start >= count || !GetHeadwordBytes(start, bytes, side))
        return 0;
    SideNormalise(side)(bytes);
    char first[3] = {bytes[0], 0, 0};
    SideUpper(side)(first);
    if (CompareChar(first[0], c, side) != 0)
        return 0;
    if (end + 1 == count)
        end = count;
    if (start >= end)
        return 0;

    const HeadwordKeys& k1 = keys[side - 1];
    const HeadwordKeys* letters =
        !plainPath && k1.CharKeysUsable() && k1.Usable(SideCompare(side)) ? &k1 : nullptr;
    // The fast path reads the candidates from the decoded headwords and lower-cases them
    // through a table, which keeps their length: the length test then comes first.
    std::array<BYTE, 256> lowerBytes;
    const bool lowerByTable = !plainPath && LowerCaseBytes(SideLower(side), lowerBytes);
    LONG found = 0;
    for (LONG p = start; p < end && found < MaxSimilar; ++p) {
        const char* candidate = plainPath ? nullptr : MainEntryText(side, p, false, nullptr);
        if (candidate == nullptr) {
            if (!GetHeadwordBytes(p, bytes, side))
                continue;
            candidate = bytes;
        }
        const int lc = static_cast<int>(strnlen(candidate, MaxSimilarLength + 1));
        if (lc > MaxSimilarLength)
            continue;
        char k[2 * MaxSimilarLength + 2];
        int klen = lc;
        if (lowerByTable) {
            if ((l > lc ? l - lc : lc - l) > 2)
                continue;
            for (int i = 0; i < lc; ++i)
                k[i] = static_cast<char>(lowerBytes[static_cast<BYTE>(candidate[i])]);
            k[lc] = 0;
        } else {
            std::memset(k, 0, sizeof(k));
            std::memcpy(k, candidate, static_cast<size_t>(lc));
            SideLower(side)(k);
            k[MaxSimilarLength] = 0;
            klen = static_cast<int>(std::strlen(k));
        }
        const int diff = l > klen ? l - klen : klen - l;
        if (diff > 2)
            continue;
        LONG penalty = LengthPenalty[diff];
        const bool candidateShorter = klen < l;
        const BYTE* s = reinterpret_cast<const BYTE*>(candidateShorter ? k : w);
        const int ls = candidateShorter ? klen : l;
        BYTE t[MaxSimilarLength + 1] = {};
        const BYTE* original = reinterpret_cast<const BYTE*>(candidateShorter ? w : k);
        const int lt = candidateShorter ? l : klen;
        const LONG threshold = SimilarityThresholds[l > klen ? l : klen];
        const SimilarPass pass{this, side, !candidateShorter, letters};
        std::memcpy(t, original, static_cast<size_t>(lt));
        if (!pass.Run(s, ls, t, lt, false, penalty, threshold))
            continue;
        std::memcpy(t, original, static_cast<size_t>(lt));
        if (!pass.Run(s, ls, t, lt, true, penalty, threshold))
            continue;
        FromSideBytes(side, SideCodePage(side), candidate, words[found], 132);
        positionsOut[found] = p;
        ++found;
    }
    return found;
}

LONG CDictEngine::FindSynonyms(LONG position, WCHAR** out, LONG maxCount, LONG length)
{
    if (source != 0 || out == nullptr || length < 1 || position < 0 || position >= GetHeadwordCount())
        return 0;
    SelectHeadword(position);
    const int side = SideOfDirection();
    const int other = TargetOfDirection();
    const DWORD o = static_cast<DWORD>(selectedEntry);
    const DWORD pairs = EntryField(side, o, 0);
    LONG written = 0;
    for (DWORD pair = 0; pair < pairs; ++pair) {
        if (EntryField(side, o, 2 + 2 * pair) != 1)
            continue;
        const LONG h = static_cast<LONG>(EntryField(side, o, 3 + 2 * pair));
        const char* t0 = mainSet.GetHeadword(side, h);
        if (t0 == nullptr)
            continue;
        const std::string self = t0;
        const LONG items = mainSet.GetItemCount(side, h);
        for (LONG i = 0; i < items; ++i) {
            const LONG p = mainSet.GetItemPos(side, h, i);
            const LONG t = mainSet.GetItemTarget(side, h, i);
            const LONG back = mainSet.GetItemCount(other, t);
            for (LONG j = 0; j < back; ++j) {
                if (mainSet.GetItemPos(other, t, j) != p)
                    continue;
                const char* text = mainSet.GetHeadword(side, mainSet.GetItemTarget(other, t, j));
                if (text == nullptr || self == text)
                    continue;
                WCHAR wide[256];
                FromSideBytes(side, SideCodePage(side), text, wide, 256);
                bool repeated = false;
                for (LONG k = 0; k < written && !repeated; ++k)
                    repeated = WideCompareN(out[k], wide, static_cast<size_t>(length)) == 0;
                if (repeated)
                    continue;
                const size_t cut = WideLength(wide) < static_cast<size_t>(length) ? WideLength(wide)
                                                                                     : static_cast<size_t>(length - 1);
                std::memcpy(out[written], wide, sizeof(WCHAR) * cut);
                out[written][cut] = 0;
                if (++written >= maxCount)
                    return written;
            }
        }
    }
    return written;
}

namespace {

// Whether pattern (not empty) occurs in text, unit for unit; a text shorter than the
// pattern holds no place for it.
bool Occurs(const WCHAR* text, const WCHAR* pattern)
{
    const WCHAR first = pattern[0];
    for (const WCHAR* t = text; *t != 0; ++t) {
        if (*t != first)
            continue;
        size_t k = 1;
        while (pattern[k] != 0 && t[k] == pattern[k])
            ++k;
        if (pattern[k] == 0)
            return true;
        // The text ended inside the pattern: no later place is long enough either.
        if (t[k] == 0)
            return false;
    }
    return false;
}

} // namespace

BOOL CDictEngine::ContainsText(const WCHAR* text, const WCHAR* pattern, BOOL wholeWord) const
{
    if (text == nullptr || pattern == nullptr || pattern[0] == 0)
        return FALSE;
    // The search mode's walk asks this of every row: the plain search needs no copies.
    if (!wholeWord && language[SideOfDirection() - 1] != 13)
        return Occurs(text, pattern) ? TRUE : FALSE;
    if (WideLength(text) < WideLength(pattern))
        return FALSE;
    // Hebrew texts are searched without their marks, in copies; the others in place.
    std::u16string strippedText;
    std::u16string strippedPattern;
    std::u16string_view t(text);
    std::u16string_view p(pattern);
    if (language[SideOfDirection() - 1] == 13) {
        strippedText = text;
        strippedPattern = pattern;
        StripHebrewMarks(strippedText.data());
        StripHebrewMarks(strippedPattern.data());
        t = std::u16string_view(strippedText.c_str(), WideLength(strippedText.c_str()));
        p = std::u16string_view(strippedPattern.c_str(), WideLength(strippedPattern.c_str()));
        if (p.empty())
            return FALSE;
    }
    if (!wholeWord)
        return t.find(p) != std::u16string_view::npos;
    size_t i = 0;
    while (i + p.size() <= t.size()) {
        if (t.compare(i, p.size(), p) == 0) {
            const bool before = i == 0 || IsSeparator(t[i - 1]);
            const bool after = i + p.size() == t.size() || IsSeparator(t[i + p.size()]);
            if (before && after)
                return TRUE;
            i += p.size();
        } else {
            ++i;
        }
    }
    return FALSE;
}
