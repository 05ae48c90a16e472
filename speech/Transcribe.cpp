// Transcription of one word: the dictionary look-up, the letter-to-sound rules, the
// dictionary's edit script over their result, and the German endings.

#include "speech/LetterToSound.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/TextPack.h"
#include "speech/Transcription.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr BYTE kNoReplacement = 255;

bool IsConsonant(const TextPack& pack, BYTE code)
{
    return code >= 1 && code < pack.vowelFirst;
}

// The listed phonemes of a word: positions of its vowels and consonants.
struct PhonemeList {
    std::array<int, PhonemeWord::kMaxBytes> at{};
    int count = 0;
};

PhonemeList ListPhonemes(const TextPack& pack, const PhonemeWord& w)
{
    PhonemeList l;
    const BYTE wordGroup = pack.Code(80), boundary = pack.Code(77);
    for (int i = 0; i < w.Length();) {
        const BYTE b = w.Phonemes()[i];
        if (pack.IsVowel(b)) {
            l.at[static_cast<size_t>(l.count++)] = i;
            i += 4;
        } else if (b == wordGroup || b == boundary) {
            i += 4;
        } else {
            if (IsConsonant(pack, b))
                l.at[static_cast<size_t>(l.count++)] = i;
            ++i;
        }
    }
    return l;
}

BYTE* Byte(PhonemeWord& w, int i)
{
    return &w.bytes[static_cast<size_t>(2 + i)];
}

// Moves the cursor back over n listed phonemes that pass `test`; stops at the first.
template <typename Test>
int MoveBack(const PhonemeList& l, const PhonemeWord& w, int cursor, int n, Test test)
{
    while (n > 0 && cursor > 0) {
        --cursor;
        if (test(w.Phonemes()[l.at[static_cast<size_t>(cursor)]]))
            --n;
    }
    return cursor;
}

BYTE Replacement(const TranscriptionTables& t, BYTE code, int column)
{
    const DictionaryTables& d = t.dictionary;
    const size_t i = static_cast<size_t>(code) * static_cast<size_t>(d.replacementWidth) + static_cast<size_t>(column);
    return column < d.replacementWidth && i < d.replacements.size() ? d.replacements[i] : code;
}

void Insert(PhonemeWord& w, int at, const BYTE* codes, int n)
{
    if (w.Length() + n > PhonemeWord::kMaxBytes || at > w.Length())
        return;
    std::copy_backward(w.bytes.begin() + 2 + at, w.bytes.begin() + 2 + w.Length(), w.bytes.begin() + 2 + w.Length() + n);
    std::copy(codes, codes + n, w.bytes.begin() + 2 + at);
    w.bytes[0] = static_cast<BYTE>(w.Length() + n);
    w.slot = {-1, -1, -1};
}

} // namespace

void ApplyScript(const TextPack& pack, const TranscriptionTables& tables, const ScriptBuffer& script,
                 PhonemeWord& word, int alternative)
{
    const BYTE* s = script.bytes.data();
    const BYTE* end = s + script.bytes.size() - 3;
    if (alternative != 0) {
        while (s < end && *s && !(s[0] == 'A' && s[1] == alternative))
            s += 3;
        if (s >= end || *s == 0)
            return;
        s += 3;
    }
    PhonemeList list = ListPhonemes(pack, word);
    int cursor = list.count;
    const BYTE primary = pack.Code(58), secondary = pack.Code(57);
    auto isVowel = [&](BYTE b) { return pack.IsVowel(b); };
    auto isConsonant = [&](BYTE b) { return IsConsonant(pack, b); };
    auto any = [](BYTE) { return true; };
    for (; s < end && *s; s += 3) {
        const BYTE first = s[1], second = s[2];
        switch (s[0]) {
        case 'C': {
            cursor = MoveBack(list, word, cursor, first + 1, isConsonant);
            if (cursor < list.count && isConsonant(word.Phonemes()[list.at[static_cast<size_t>(cursor)]])) {
                BYTE* b = Byte(word, list.at[static_cast<size_t>(cursor)]);
                const BYTE r = Replacement(tables, *b, second);
                *b = r == kNoReplacement ? 0 : r;
            }
            break;
        }
        case 'V': {
            cursor = MoveBack(list, word, cursor, first + 1, isVowel);
            if (cursor < list.count && isVowel(word.Phonemes()[list.at[static_cast<size_t>(cursor)]])) {
                BYTE* b = Byte(word, list.at[static_cast<size_t>(cursor)]);
                const BYTE r = Replacement(tables, *b, second);
                if (r == kNoReplacement)
                    std::fill(b, b + 4, 0);
                else
                    *b = r;
            }
            break;
        }
        case 'S': {
            cursor = MoveBack(list, word, cursor, first, isVowel);
            if (cursor >= list.count || !isVowel(word.Phonemes()[list.at[static_cast<size_t>(cursor)]]))
                break;
            const BYTE mark = second == 0 ? primary : second == 1 ? secondary : second == 2 ? pack.Code(55) : second;
            if (alternative != 0 && (mark == primary || mark == secondary)) {
                for (int i = 0; i < list.count; ++i) {
                    const int at = list.at[static_cast<size_t>(i)];
                    if (isVowel(word.Phonemes()[at]) && *Byte(word, at + 1) == mark)
                        *Byte(word, at + 1) = 0;
                }
            }
            *Byte(word, list.at[static_cast<size_t>(cursor)] + 1) = mark;
            break;
        }
        case 'P': {
            cursor = MoveBack(list, word, cursor, first, any);
            const int at = cursor < list.count ? list.at[static_cast<size_t>(cursor)] : word.Length();
            const BYTE code = tables.dictionary.insertPhonemes[second & 63];
            const bool withSlots = pack.IsVowel(code) || code == pack.Code(80) || code == pack.Code(77);
            const BYTE bytes[4] = {code, 0, 0, 0};
            const int n = withSlots ? 4 : 1;
            Insert(word, at, bytes, n);
            for (int i = 0; i < list.count; ++i)
                if (list.at[static_cast<size_t>(i)] >= at)
                    list.at[static_cast<size_t>(i)] += n;
            break;
        }
        case 'T': {
            const BYTE cls = word.Class();
            word.Clear();
            word.bytes[1] = cls;
            list.count = 0;
            cursor = 0;
            break;
        }
        case 'X': AddPhoneme(pack, word, first); break;
        case 'F': word.bytes[1] = first; break;
        default: return; // "A" ends this part; an unknown letter ends the script
        }
    }
}

BYTE StripEnding(RuleWord& word, const KnownStems& stems)
{
    if (word.latinVowels <= 1)
        return 0;
    const int n = word.end - 1;
    const BYTE* t = word.text.data() + 1; // t[0..n)
    auto at = [&](int i) { return i >= 0 && i < n ? t[i] : BYTE{0}; };
    int e = -1; // index of the ending's "e"
    BYTE cls = 0;
    if (at(n - 1) == 'e') {
        e = n - 1;
        cls = ending::kE;
    } else if (at(n - 2) == 'e') {
        e = n - 2;
        switch (at(n - 1)) {
        case 'm': cls = ending::kEm; break;
        case 'n': cls = ending::kEn; break;
        case 'r': cls = ending::kEr; break;
        case 's': cls = ending::kEs; break;
        default: return 0;
        }
    } else {
        return 0;
    }
    const BYTE b1 = at(e - 1), b2 = at(e - 2);
    const bool consonant = (germanclass::Of(b1) & germanclass::kConsonant) != 0;
    const bool diphthong = (b2 == 'e' && b1 == 'i') || (b2 == 'a' && b1 == 'u') || (b2 == 'e' && b1 == 'u') ||
                           (b2 == 0x84 && b1 == 'u');
    if (!consonant && !diphthong)
        return 0;
    if (b2 == 'i' && b1 == 'g')
        return 0;
    if (cls == ending::kEn && b2 == 'c' && b1 == 'h')
        return 0;
    // -ine, -one and -inen, -onen after a consonant belong to a loan's stressed -ine or
    // -one (Kantine, Maschinen, Mine, Melone, Ikonen); the feminine -in doubles its n
    // before an ending (Lehrerinnen), and -ion keeps its ending off (Stationen).
    if ((cls == ending::kE || cls == ending::kEn) && (b2 == 'i' || b2 == 'o') && b1 == 'n' && e >= 3 &&
        (germanclass::Of(at(e - 3)) & germanclass::kConsonant) != 0)
        return 0;
    if (b1 == 's' && ((germanclass::Of(b2) & germanclass::kVowel) != 0 || b2 == 'l' || b2 == 'm' || b2 == 'n' ||
                      b2 == 'r'))
        return 0;
    // The stem must keep a letter.
    if (e < 1)
        return 0;
    // A word the dictionary knows whole keeps its ending (unter, oder: leaning words).
    if (stems(t, n) != StemKind::kUnknown)
        return 0;
    const StemKind stem = stems(t, e);
    if (stem == StemKind::kFunctionWord || (cls == ending::kEm && stem != StemKind::kStem))
        return 0;
    word.text[static_cast<size_t>(1 + e)] = '_';
    word.text[static_cast<size_t>(2 + e)] = '_';
    std::fill(word.text.begin() + 3 + e, word.text.end(), 0);
    word.end = e + 1;
    word.latinVowels = 0;
    for (int i = 0; i < e; ++i)
        if (std::string_view("aeiouy").find(static_cast<char>(t[i])) != std::string_view::npos)
            ++word.latinVowels;
    return cls;
}

void AddEnding(const TextPack& pack, PhonemeWord& word, BYTE cls)
{
    AddPhoneme(pack, word, pack.Code(77));
    AddPhoneme(pack, word, 47);
    AddPhoneme(pack, word, pack.Code(122));
    switch (cls) {
    case ending::kEm: AddPhoneme(pack, word, 10); break;
    case ending::kEn: AddPhoneme(pack, word, 12); break;
    case ending::kEr: AddPhoneme(pack, word, 27); break;
    case ending::kEs: AddPhoneme(pack, word, 16); break;
    default: break;
    }
}

KnownStems DictionaryStems(const TextPack& pack)
{
    return {&pack, [](const void* owner, const BYTE* letters, int length) {
                return DictionaryStemKind(*static_cast<const TextPack*>(owner), letters, length);
            }};
}

namespace {

// German: the stem's final obstruent, devoiced by the rules at the stem's end, is voiced
// again before the ending's vowel ("Tage", "leben"); a doubled letter stays voiceless
// ("Wasser"). An s is stripped with its ending only after a voiceless consonant
// ("Sachsen", "Erbse", "Kekse"), where it stays voiceless.
void RevoiceStemEnd(const TextPack& pack, PhonemeWord& word, BYTE previousLetter, BYTE lastLetter)
{
    struct Pair {
        BYTE letter, voiceless, voiced;
    };
    // German codes: p 1, t 3, k 5, b 7, d 8, g 9, f 15, v 20.
    static constexpr Pair kPairs[] = {{'b', 1, 7}, {'d', 3, 8}, {'g', 5, 9}, {'v', 15, 20}, {'w', 15, 20}};
    (void)pack;
    if (word.Length() == 0 || previousLetter == lastLetter)
        return;
    BYTE& last = word.bytes[static_cast<size_t>(1 + word.Length())];
    for (const Pair& p : kPairs)
        if (p.letter == lastLetter && last == p.voiceless)
            last = p.voiced;
}

// German: a stem that ends in -er, read with a vocalic r at its end, keeps a schwa and a
// consonantal r before the ending's vowel (Wanderer, andere, Förderer).
void ConsonantalStemR(const TextPack& pack, const RuleWord& w, PhonemeWord& word)
{
    // German codes: r 27, = 47, =R 48; a vowel is followed by its three slots.
    constexpr BYTE kR = 27, kSchwa = 47, kSchwaR = 48;
    const int n = word.Length();
    if (w.end < 3 || w.text[static_cast<size_t>(w.end - 2)] != 'e' || w.text[static_cast<size_t>(w.end - 1)] != 'r' ||
        n < 4)
        return;
    BYTE& vowel = word.bytes[static_cast<size_t>(2 + n - 4)];
    if (vowel != kSchwaR || !pack.IsVowel(vowel))
        return;
    vowel = kSchwa;
    AddPhoneme(pack, word, kR);
}

// German: a verb in über- or unter- (its -en stripped, or kept after ch) is mostly
// inseparable and stresses its stem (überwinden, überraschen, unterbrechen), as do its
// nouns in -ung: the prefix's vowel is kept out of the default stress. Other nouns
// (Überblick, Unterricht) keep the stress on the prefix.
void UnstressInseparablePrefix(const TextPack& pack, const RuleWord& w, BYTE cls, PhonemeWord& word)
{
    const BYTE* t = w.text.data() + 1;
    const int n = w.end - 1;
    // -en after ch stays on the word (überraschen, unterbrechen): such a verb is one too,
    // and so are the verbs' nouns in -ung (Überraschung, Untersuchung).
    const std::string_view whole(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
    const bool verbLike = cls == 0 && (whole.ends_with("chen") || whole.ends_with("ung"));
    if (cls != ending::kEn && !verbLike)
        return;
    const auto starts = [&](std::string_view p) {
        return n > static_cast<int>(p.size()) + 1 &&
               std::equal(p.begin(), p.end(), t, [](char a, BYTE b) { return static_cast<BYTE>(a) == b; });
    };
    const std::string_view kUeber("\x81" "ber"); // ü is 0x81 in the engine's code
    if (!starts(kUeber) && !starts("unter"))
        return;
    // The stem after the prefix must keep a vowel of its own.
    const std::string_view rest(reinterpret_cast<const char*>(t) + (starts("unter") ? 5 : 4),
                                static_cast<size_t>(n - (starts("unter") ? 5 : 4)));
    if (rest.find_first_of("aeiouy\x81\x84\x94") == std::string_view::npos)
        return;
    BYTE* p = word.bytes.data() + 2;
    for (int i = 0; i < word.Length(); ++i)
        if (pack.IsVowel(p[i])) {
            if (i + 1 < word.Length() && p[i + 1] == 0)
                p[i + 1] = pack.Code(122);
            return;
        }
}

} // namespace

StemKind DictionaryStemKind(const TextPack& pack, const BYTE* letters, int length)
{
    ScriptBuffer script;
    if (pack.transcription == nullptr || length > dictionary::kMaxLetters ||
        !LookUpWord(pack.transcription->dictionary, pack.letterIndex, letters, length, script))
        return StemKind::kUnknown;
    for (size_t i = 0; i + 2 < script.bytes.size() && script.bytes[i] != 0; i += 3) {
        const BYTE* c = &script.bytes[i];
        if ((c[0] == 'S' && c[2] == 2) || (c[0] == 'X' && c[1] == pack.Code(55)))
            return StemKind::kFunctionWord;
    }
    return StemKind::kStem;
}

namespace {

bool InDictionary(const TextPack& pack, const RuleWord& w, ScriptBuffer& script)
{
    return w.end < 30 && LookUpWord(pack.transcription->dictionary, pack.letterIndex, w.text.data() + 1, w.end - 1, script);
}

// The Russian front end joins the preposition «в» to the word after it ("вкино"): a word
// missing from the dictionary whose letters after a first в are a dictionary word is read
// as в and that word, in which an initial и sounds as ы ("в игре"). The в is voiceless
// before a voiceless consonant. A word beginning with the prefix в- reads the same way;
// one whose rest is a leaning word ("вот", "вне") does not.
bool TranscribeAfterJoinedV(const TextPack& pack, const BYTE* letters, int length, PhonemeWord& out)
{
    constexpr BYTE kVe = 0xA2;
    constexpr BYTE kF = 17, kV = 19, kI = 39, kY = 46;
    constexpr std::string_view kVoiceless = "\xAA\xAF\xE1\xE2\xE4\xE5\xE6\xE7\xE8\xE9"; // к п с т ф х ц ч ш щ
    constexpr int kRussianLimit = 95;
    if (length < 3 || letters[0] != kVe)
        return false;
    RuleWord rest;
    rest.Set(letters + 1, length - 1);
    ScriptBuffer script;
    if (!InDictionary(pack, rest, script))
        return false;
    PhonemeWord word;
    TranscribeWord(pack, letters + 1, length - 1, word);
    // A leaning word after the в ("вот" is not «в» and «от») is no such pair.
    if (word.failed || word.Length() == 0 || word.Length() + 1 > kRussianLimit ||
        StressOf(pack, word) == WordStress::kLeaning)
        return false;
    out.Clear();
    AddPhoneme(pack, out, kVoiceless.find(static_cast<char>(letters[1])) != std::string_view::npos ? kF : kV);
    std::copy(word.bytes.begin() + 2, word.bytes.begin() + 2 + word.Length(), out.bytes.begin() + 3);
    if (out.bytes[3] == kI)
        out.bytes[3] = kY;
    out.bytes[0] = static_cast<BYTE>(word.Length() + 1);
    out.bytes[1] = word.Class();
    for (size_t i = 0; i < out.slot.size(); ++i)
        out.slot[i] = word.slot[i] < 0 ? -1 : word.slot[i] + 1;
    return true;
}

} // namespace

void TranscribeWord(const TextPack& pack, const BYTE* letters, int length, PhonemeWord& out)
{
    out.Clear();
    if (pack.transcription == nullptr || length <= 0)
        return;
    const TranscriptionTables& tables = *pack.transcription;
    RuleWord w;
    w.Set(letters, length);
    const BYTE cls = pack.german ? StripEnding(w, DictionaryStems(pack)) : 0;
    ScriptBuffer script;
    const bool found = InDictionary(pack, w, script);
    if (!found && !pack.german && TranscribeAfterJoinedV(pack, letters, length, out))
        return;
    if (!found || script.bytes[0] != 'T')
        ApplyRules(pack, tables, w, found, out);
    if (cls != 0 && (!found || script.bytes[0] != 'T'))
        RevoiceStemEnd(pack, out, w.text[static_cast<size_t>(w.end - 2)], w.text[static_cast<size_t>(w.end - 1)]);
    if (cls != 0 && pack.german && (!found || script.bytes[0] != 'T'))
        ConsonantalStemR(pack, w, out);
    if (!found && pack.german)
        UnstressInseparablePrefix(pack, w, cls, out);
    if (found)
        ApplyScript(pack, tables, script, out, 0);
    if (cls != 0) {
        AddEnding(pack, out, cls);
        if (found)
            ApplyScript(pack, tables, script, out, cls / 8);
    }
}

void Transcribe(SynthContext& context, const BYTE* letters, int length, PhonemeWord& out)
{
    TranscribeWord(*context.text, letters, length, out);
}
