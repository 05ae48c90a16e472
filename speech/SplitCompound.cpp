// German compounds: a long word is cut at consonant clusters of its core (between the
// accepted prefixes and suffixes) where the consonants before the cut can end a syllable
// and those after it begin one, and its parts are written as text words, every later part
// with down-emphasis so that it carries secondary stress.

#include "speech/LetterToSound.h"
#include "speech/MorphTrie.h"
#include "speech/NormOutput.h"
#include "speech/NormaliserSteps.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/TextCommand.h"
#include "speech/TextPack.h"
#include "speech/Transcription.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr int kMaxLetters = 99;
constexpr int kMaxCandidates = 10;
constexpr int kMaxSplits = compound::kMaxSplits;
constexpr SHORT kDownEmphasis = 28;

bool Vowel(BYTE ch)
{
    return (germanclass::Of(ch) & germanclass::kVowel) != 0;
}

// The consonants w[from..to) form one consonant or a cluster of the dictionary at `root`.
bool Cluster(const MorphTables& m, WORD root, const BYTE* w, int from, int to)
{
    return to - from == 1 || (to - from > 1 && MemberValue(m, root, w + from, to - from) != 0);
}

int VowelCount(const BYTE* w, int n)
{
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += Vowel(w[i]) ? 1 : 0;
    return count;
}

} // namespace

int SplitPoints(const MorphTables& m, const BYTE* w, int n, std::array<int, kMaxSplits>& splits)
{
    if (n <= 3)
        return 0;
    // Accepted prefixes.
    int start = 0;
    for (;;) {
        int len = 0;
        if (LongestMember(m, m.prefixes, w + start, n - start, false, len) == 0 || len == 0)
            break;
        const int after = start + len;
        if (after >= n || Vowel(w[after]))
            break;
        int next = after;
        while (next < n && !Vowel(w[next]))
            ++next;
        if (next >= n || !Cluster(m, m.onsets, w, after, next))
            break;
        start = after;
    }
    // Accepted suffixes.
    int end = n;
    for (;;) {
        int len = 0;
        if (LongestMember(m, m.suffixes, w + start, end - start, true, len) == 0 || len == 0)
            break;
        const int before = end - len;
        if (before <= start || Vowel(w[before - 1]))
            break;
        int last = before;
        while (last > start && !Vowel(w[last - 1]))
            --last;
        // A suffix that begins with a vowel takes the last consonant before it into its
        // syllable (ser-vie-rung): the consonants before that one close the stem.
        const int closing = Vowel(w[before]) ? before - 1 : before;
        if (last <= start || (closing > last && !Cluster(m, m.codas, w, last, closing)))
            break;
        end = before;
    }
    // The core: after the first vowel, before the last vowel.
    int coreFrom = start;
    while (coreFrom < end && !Vowel(w[coreFrom]))
        ++coreFrom;
    int coreTo = end;
    while (coreTo > coreFrom && !Vowel(w[coreTo - 1]))
        --coreTo;
    std::array<std::pair<int, int>, kMaxCandidates> runs{};
    int count = 0;
    for (int i = coreFrom + 1; i < coreTo && count < kMaxCandidates;) {
        if (Vowel(w[i])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < coreTo && !Vowel(w[j]))
            ++j;
        if (j - i >= 2 && j < coreTo)
            runs[static_cast<size_t>(count++)] = {i, j};
        i = j;
    }
    // A suffix that begins with a vowel takes the consonant before it into its syllable
    // (Bul-ga-risch, Nor-we-gisch): that consonant is no letter of the last part, so a
    // loan's short stem before -isch or -ation is not cut off as a compound's part.
    const int tail = end < n && Vowel(w[end]) ? end - 1 : end;
    int made = 0;
    int partStart = start;
    for (int r = 0; r < count && made < kMaxSplits; ++r) {
        const auto [from, to] = runs[static_cast<size_t>(r)];
        if (MemberValue(m, m.neverSplit, w + from, to - from) != 0)
            continue;
        int at = -1;
        if (to - from == 2) {
            at = from + 1;
        } else {
            int best = -1;
            for (int k = from + 1; k < to; ++k) {
                const int coda = k - from == 1 ? 1 : MemberValue(m, m.codas, w + from, k - from);
                const int onset = to - k == 1 ? 1 : MemberValue(m, m.onsets, w + k, to - k);
                if (coda != 0 && onset != 0 && coda + onset > best) {
                    best = coda + onset;
                    at = k;
                }
            }
        }
        if (at < 0)
            continue;
        if (at - partStart > 2 && tail - at > 2) {
            splits[static_cast<size_t>(made++)] = at;
            partStart = at;
        }
    }
    // A part whose only vowel is an e before at most one of l m n r s t is the schwa
    // syllable of a stem (-el -en -er -es -et: Gal|gen, But|ler, Fel|sen|birne), not a
    // word of its own: it stays with the part before it. A prefix (ver-, zer-) stays a part.
    auto schwaSyllable = [&](int from, int to) {
        int vowels = 0, e = -1;
        for (int i = from; i < to; ++i)
            if (Vowel(w[i])) {
                ++vowels;
                e = i;
            }
        if (vowels != 1 || w[e] != 'e' || to - e > 2 || MemberValue(m, m.prefixes, w + from, to - from) != 0)
            return false;
        return to - e == 1 || std::string_view("lmnrst").find(static_cast<char>(w[e + 1])) != std::string_view::npos;
    };
    int kept = 0;
    for (int s = 0; s < made; ++s) {
        const int at = splits[static_cast<size_t>(s)];
        const int next = s + 1 < made ? splits[static_cast<size_t>(s + 1)] : n;
        if (!schwaSyllable(at, next))
            splits[static_cast<size_t>(kept++)] = at;
    }
    return kept;
}

bool SplitCompound(SynthContext& context, const BYTE* word, int length)
{
    const TextPack& pack = *context.text;
    if (pack.transcription == nullptr || pack.transcription->morph == nullptr || length <= 3 || length > kMaxLetters)
        return false;
    std::array<BYTE, kMaxLetters> w{};
    for (int i = 0; i < length; ++i)
        w[static_cast<size_t>(i)] = norm::Lower(context, word[i]);
    // A word the dictionary knows, whole or as a stem with its ending, is one word
    // (Berlin, Forellen).
    RuleWord whole;
    whole.Set(w.data(), length);
    StripEnding(whole, DictionaryStems(pack));
    if (DictionaryStemKind(pack, whole.text.data() + 1, whole.end - 1) != StemKind::kUnknown)
        return false;
    const MorphTables& morph = *pack.transcription->morph;
    std::array<int, kMaxSplits> splits{};
    int made = SplitPoints(morph, w.data(), length, splits);
    // A leading prefix of two or more syllables that the dictionary knows with a stress of
    // its own (zurück, hinein, voraus) is a part of its own when a stem of three or more
    // letters follows it: zurück|geben is stressed on rück.
    int len = 0;
    if (LongestMember(morph, morph.prefixes, w.data(), length, false, len) != 0 && length - len >= 3 &&
        made < compound::kMaxSplits && (made == 0 || splits[0] - len >= 3) && VowelCount(w.data(), len) >= 2 &&
        VowelCount(w.data() + len, length - len) >= 1 && DictionaryStemKind(pack, w.data(), len) == StemKind::kStem) {
        std::copy_backward(splits.begin(), splits.begin() + made, splits.begin() + made + 1);
        splits[0] = len;
        ++made;
    }
    // A function word is no compound's part (bis|lang, für|wort, ahn|den would lean on the
    // next part and leave the word without its stress): a split beside one is dropped.
    auto functionWord = [&](int from, int to) {
        return DictionaryStemKind(pack, w.data() + from, to - from) == StemKind::kFunctionWord;
    };
    int kept = 0;
    for (int s = 0, from = 0; s < made; ++s) {
        const int at = splits[static_cast<size_t>(s)];
        const int next = s + 1 < made ? splits[static_cast<size_t>(s + 1)] : length;
        if (functionWord(from, at) || functionWord(at, next))
            continue;
        splits[static_cast<size_t>(kept++)] = at;
        from = at;
    }
    made = kept;
    if (made == 0)
        return false;
    int from = 0;
    for (int s = 0; s <= made; ++s) {
        const int to = s < made ? splits[static_cast<size_t>(s)] : length;
        for (int i = from; i < to; ++i)
            WriteText(context, w[static_cast<size_t>(i)]);
        WriteText(context, ' ');
        if (s < made)
            norm::WriteCommand(context, TextCommand{'~', kDownEmphasis, 0});
        from = to;
    }
    return true;
}
