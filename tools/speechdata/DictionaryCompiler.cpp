// Dictionary words are written one a line: the word and its pronunciation in phoneme
// names, the stress mark "'" (or the secondary mark "\"") after its vowel. The compiler
// runs the rules on the word: when they give the same phonemes, the entry's script only
// sets the stress ("S"); otherwise it replaces the whole transcription ("T", then one "X"
// per code). Scripts are packed with the tables of the most frequent commands and
// command pairs, which the compiler derives from the scripts themselves.
//
// Letter codes: the other-letter table gives the most frequent letters one nibble (2-14,
// never 1, so that a following letter's code differs from the final-letter flag), the
// next ones 15 and a nibble, the rest 15, 15 and a nibble; the first-letter table uses
// 2-14, then 15 with a nibble below the merge limit (those keys move to partition 1),
// then the codes that stay in partition 15. German words whose first letter has a code of
// partition 15 cannot be stored (the build has 14 partitions).

#include "tools/speechdata/SpeechData.h"

#include "speech/LetterToSound.h"
#include "speech/PronunciationDictionary.h"
#include "speech/Transcription.h"

#include <algorithm>
#include <map>
#include <set>

namespace speechdata {

namespace {

constexpr int kBlockEntries = 8;
constexpr int kMaxSharedCount = 29;
constexpr BYTE kNone8 = 0x20;

// A three-byte command as its 12-bit value.
WORD Pack12(const BYTE c[3])
{
    switch (c[0]) {
    case 'T': return 0;
    case 'X': return static_cast<WORD>((1 << 9) | c[1]);
    case 'A': return static_cast<WORD>((2 << 9) | c[1]);
    case 'S': return static_cast<WORD>((3 << 9) | ((c[2] & 3) << 4) | (c[1] & 0xF));
    case 'V': return static_cast<WORD>((4 << 9) | ((c[2] & 0xF) << 4) | (c[1] & 0xF));
    case 'C': return static_cast<WORD>((5 << 9) | ((c[2] & 0xF) << 4) | (c[1] & 0xF));
    default: return static_cast<WORD>((6 << 9) | ((c[2] & 0x1F) << 4) | (c[1] & 0xF));
    }
}

// The 8-bit form of a command, or -1 when it has none.
int Pack8(const BYTE c[3])
{
    const int n = c[1], v = c[2];
    switch (c[0]) {
    case 'T': return 0;
    case 'A': return c[1] < 32 ? 0x40 | c[1] : -1;
    case 'S': return n < 4 && v < 8 ? 0x60 | (v << 2) | n : -1;
    case 'V': return n < 4 && v < 8 ? 0x80 | (v << 2) | n : -1;
    case 'C': return n < 4 && v < 8 ? 0xA0 | (v << 2) | n : -1;
    case 'P': return n < 4 && v < 8 ? 0xC0 | (v << 2) | n : -1;
    default: return -1;
    }
}

using Script = std::vector<std::array<BYTE, 3>>;

struct Entry {
    std::string where;
    std::vector<BYTE> key; // nibbles
    Script script;
};

// Letters by descending frequency in the words of the language, for the code tables.
void AssignCodes(const std::vector<int>& order, bool first, BYTE mergeBelow, bool german,
                 std::array<WORD, 53>& codes)
{
    std::vector<WORD> available;
    for (WORD v = 2; v <= 14; ++v)
        available.push_back(v);
    if (first) {
        for (WORD v = 0; v < mergeBelow; ++v)
            available.push_back(static_cast<WORD>(0xF0 | v));
        if (!german)
            for (WORD v = mergeBelow; v <= 14; ++v)
                available.push_back(static_cast<WORD>(0xF0 | v));
    } else {
        for (WORD v = 0; v <= 14; ++v)
            available.push_back(static_cast<WORD>(0xF0 | v));
    }
    // The remaining letters share the codes 15, 15, n (never found in the German first-
    // letter table).
    for (WORD v = 0; v <= 14; ++v)
        available.push_back(static_cast<WORD>(0xFF0 | v));
    codes.fill(static_cast<WORD>(0xFFE));
    size_t next = 0;
    for (int letter : order)
        if (next < available.size() - 1)
            codes[static_cast<size_t>(letter)] = available[next++];
    // Entry 52 (letters without a number, and numbers above 53) keeps the last code.
    codes[52] = 0xFFE;
}

// Russian text mostly writes ё as е: a word written with ё is also stored under that
// spelling, with the same pronunciation, unless a line of its own spells it so (все, всё).
template <typename Word>
void AddWordsWithoutYo(const Language& lang, std::vector<Word>& words)
{
    if (lang.german)
        return;
    std::set<std::string> spelled;
    for (const Word& w : words)
        spelled.insert(w.text);
    const size_t n = words.size();
    for (size_t i = 0; i < n; ++i) {
        Word plain = words[i];
        std::replace(plain.text.begin(), plain.text.end(), '\xD5', '\xA5');
        std::replace(plain.text.begin(), plain.text.end(), '\xD4', '\x85');
        if (plain.text != words[i].text && spelled.insert(plain.text).second)
            words.push_back(plain);
    }
}

} // namespace

DictionaryTables CompiledDictionary::View() const
{
    return {partitions, finalLetter, mergeBelow, firstCodes, otherCodes, indexOffsets, index, entryOffsets, entries,
            frequent, pairs, insert, replacements, replacementWidth};
}

CompiledDictionary CompileDictionary(const Language& lang, const TextPack& pack, const RuleSet& rules,
                                     const MorphTables* morph, const std::string& path, Faults& faults)
{
    CompiledDictionary d;
    d.partitions = lang.german ? 14 : 15;
    d.finalLetter = lang.german ? 'n' : 'o';
    d.mergeBelow = lang.german ? 8 : 4;
    for (size_t i = 0; i < d.insert.size(); ++i)
        d.insert[i] = static_cast<BYTE>(i);
    // One column: "C n 0" and "V n 0" delete the consonant or vowel.
    d.replacementWidth = 1;
    d.replacements.assign(static_cast<size_t>(lang.nameCount), 255);

    // The words and their pronunciations.
    struct Word {
        std::string where, text;
        std::vector<BYTE> target;
    };
    std::vector<Word> words;
    for (const auto& [n, line] : ReadLines(path, faults)) {
        const std::string where = path + ":" + std::to_string(n);
        std::vector<std::string> f = Fields(line);
        Word w{where, {}, {}};
        if (f.size() < 2 || !lang.ToEngine(f[0], w.text)) {
            faults.Add(where, "a dictionary line is: word phonemes");
            continue;
        }
        std::string names;
        for (size_t k = 1; k < f.size(); ++k)
            names += f[k] + " ";
        std::string bad;
        if (!lang.Phonemes(names, w.target, bad)) {
            faults.Add(where, "unknown phoneme \"" + bad + "\"");
            continue;
        }
        if (w.text.size() > static_cast<size_t>(dictionary::kMaxLetters)) {
            faults.Add(where, "longer than the longest word looked up");
            continue;
        }
        words.push_back(w);
    }
    if (lang.german) {
        // A word the look-up would strip of its ending can never be found: its stem is
        // written instead. The stems the stripper may ask about are the dictionary's words.
        std::map<std::string, StemKind> kinds;
        for (const Word& w : words)
            kinds[w.text] = std::find(w.target.begin(), w.target.end(), pack.Code(55)) != w.target.end()
                                ? StemKind::kFunctionWord
                                : StemKind::kStem;
        const KnownStems known{&kinds, [](const void* owner, const BYTE* letters, int length) {
                                   const auto& k = *static_cast<const std::map<std::string, StemKind>*>(owner);
                                   auto it = k.find(std::string(reinterpret_cast<const char*>(letters),
                                                                static_cast<size_t>(length)));
                                   return it != k.end() ? it->second : StemKind::kUnknown;
                               }};
        std::erase_if(words, [&](const Word& w) {
            RuleWord rw;
            rw.Set(reinterpret_cast<const BYTE*>(w.text.data()), static_cast<int>(w.text.size()));
            if (StripEnding(rw, known) == 0)
                return false;
            faults.Add(w.where, "the word is looked up without its ending: write the stem");
            return true;
        });
    }
    AddWordsWithoutYo(lang, words);

    // Letter frequencies over the words, for the letter codes.
    std::array<int, 53> firstCount{}, otherCount{};
    for (const Word& w : words)
        for (size_t i = 0; i < w.text.size(); ++i) {
            const int number = pack.letterIndex[static_cast<BYTE>(w.text[i])];
            const int index = number >= 1 && number <= 53 ? std::min(number - 1, 52) : 52;
            (i == 0 ? firstCount : otherCount)[static_cast<size_t>(index)] += 1;
        }
    auto order = [](const std::array<int, 53>& count, int letters) {
        std::vector<int> o;
        for (int i = 0; i < 52; ++i)
            if (i < letters || count[static_cast<size_t>(i)] > 0)
                o.push_back(i);
        std::stable_sort(o.begin(), o.end(), [&](int a, int b) { return count[static_cast<size_t>(a)] > count[static_cast<size_t>(b)]; });
        return o;
    };
    AssignCodes(order(firstCount, lang.german ? 26 : 32), true, d.mergeBelow, lang.german, d.firstCodes);
    AssignCodes(order(otherCount, lang.german ? 26 : 32), false, d.mergeBelow, lang.german, d.otherCodes);
    const DictionaryTables codesOnly = d.View();

    // Scripts.
    const TranscriptionTables rulesOnly{rules, codesOnly, morph};
    std::vector<Entry> entries;
    for (const Word& w : words) {
        RuleWord rw;
        rw.Set(reinterpret_cast<const BYTE*>(w.text.data()), static_cast<int>(w.text.size()));
        PhonemeWord got;
        ApplyRules(pack, rulesOnly, rw, true, got);
        std::vector<BYTE> ruled, wanted;
        for (int i = 0; i < got.Length(); ++i) {
            const BYTE b = got.Phonemes()[i];
            if (b != 0 && !(b >= pack.Code(53) && b <= pack.Code(60)) && !(b >= pack.Code(122) && b <= pack.Code(127)))
                ruled.push_back(b);
        }
        std::vector<std::pair<int, BYTE>> marks; // vowel index, mark
        int vowels = 0;
        for (BYTE b : w.target) {
            if (pack.IsVowel(b))
                ++vowels;
            if (b >= pack.Code(53) && b <= pack.Code(60))
                marks.push_back({vowels - 1, b});
            else
                wanted.push_back(b);
        }
        Entry e{w.where, {}, {}};
        if (ruled == wanted) {
            int cursorFromEnd = 0; // vowels after the cursor
            for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
                const int fromEnd = vowels - it->first;
                const BYTE s = it->second == pack.Code(58) ? 0 : it->second == pack.Code(57) ? 1 : it->second == pack.Code(55) ? 2 : it->second;
                e.script.push_back({'S', static_cast<BYTE>(fromEnd - cursorFromEnd), s});
                cursorFromEnd = fromEnd;
            }
        } else {
            // Every mark goes into the slots of the vowel before it, wherever the line
            // writes it ("o t `" as "o ` t").
            e.script.push_back({'T', 0, 0});
            int vowel = -1;
            for (BYTE b : wanted) {
                e.script.push_back({'X', b, 0});
                if (!pack.IsVowel(b))
                    continue;
                ++vowel;
                for (const auto& [at, mark] : marks)
                    if (at == vowel)
                        e.script.push_back({'X', mark, 0});
            }
        }
        WordKey key;
        EncodeWord(codesOnly, pack.letterIndex, reinterpret_cast<const BYTE*>(w.text.data()), static_cast<int>(w.text.size()), key);
        if (key.nibbles[0] == 0 || key.nibbles[0] > d.partitions) {
            faults.Add(w.where, "the word's first letter has no partition in this build");
            continue;
        }
        e.key.assign(key.nibbles.begin(), key.nibbles.begin() + key.count);
        entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].key == entries[i - 1].key)
            faults.Add(entries[i].where, "the same key as " + entries[i - 1].where);

    // The frequent commands and pairs.
    std::map<WORD, int> single;
    std::map<WORD, int> pairCount;
    for (const Entry& e : entries)
        for (size_t i = 0; i < e.script.size(); ++i) {
            single[Pack12(e.script[i].data())] += 1;
            const int a = Pack8(e.script[i].data());
            const int b = i + 1 < e.script.size() ? Pack8(e.script[i + 1].data()) : -1;
            if (a >= 0 && b >= 0)
                pairCount[static_cast<WORD>(a | (b << 8))] += 1;
            if (a >= 0)
                pairCount[static_cast<WORD>(a | (kNone8 << 8))] += 1;
        }
    auto top = [](const std::map<WORD, int>& m, size_t n) {
        std::vector<std::pair<WORD, int>> v(m.begin(), m.end());
        std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second > b.second; });
        if (v.size() > n)
            v.resize(n);
        return v;
    };
    d.frequent.fill(0);
    std::map<WORD, int> frequentIndex;
    for (const auto& [cmd, count] : top(single, d.frequent.size())) {
        frequentIndex[cmd] = static_cast<int>(frequentIndex.size());
        d.frequent[static_cast<size_t>(frequentIndex[cmd])] = cmd;
    }
    d.pairs.fill(static_cast<WORD>(kNone8 | (kNone8 << 8)));
    std::map<WORD, int> pairIndex;
    for (const auto& [pair, count] : top(pairCount, d.pairs.size())) {
        pairIndex[pair] = static_cast<int>(pairIndex.size());
        d.pairs[static_cast<size_t>(pairIndex[pair])] = pair;
    }

    // Entries, partition by partition, in blocks.
    d.indexOffsets.assign(static_cast<size_t>(d.partitions), 0);
    d.entryOffsets.assign(static_cast<size_t>(d.partitions), 0);
    for (int p = 1; p <= d.partitions; ++p) {
        std::vector<BYTE> area;
        std::vector<WORD> blockStarts;
        const std::vector<BYTE>* previous = nullptr;
        int inBlock = 0;
        for (const Entry& e : entries) {
            if (e.key[0] != p)
                continue;
            int shared = 0;
            if (previous != nullptr)
                while (shared < static_cast<int>(std::min(previous->size(), e.key.size())) &&
                       (*previous)[static_cast<size_t>(shared)] == e.key[static_cast<size_t>(shared)])
                    ++shared;
            if (previous == nullptr || inBlock == kBlockEntries || shared > kMaxSharedCount) {
                blockStarts.push_back(static_cast<WORD>(area.size()));
                inBlock = 0;
                shared = 0;
            }
            ++inBlock;
            previous = &e.key;
            // Nibbles after the header.
            bool done = false;
            for (int form = 0; form < 3 && !done; ++form) {
                const int headerNibbles = form + 1;
                std::vector<BYTE> nib(static_cast<size_t>(headerNibbles), 0);
                if (shared >= 15) {
                    nib.push_back(15);
                    nib.push_back(static_cast<BYTE>(shared - 15));
                } else {
                    nib.push_back(static_cast<BYTE>(shared));
                }
                nib.insert(nib.end(), e.key.begin() + shared, e.key.end());
                size_t c = 0;
                if (nib.size() % 2 == 1) {
                    const WORD first = e.script.empty() ? 0xFFFF : Pack12(e.script[0].data());
                    auto it = frequentIndex.find(first);
                    if (it != frequentIndex.end() && it->second < 15) {
                        nib.push_back(static_cast<BYTE>(it->second));
                        c = 1;
                    } else {
                        nib.push_back(15);
                    }
                }
                std::vector<BYTE> bytes;
                for (size_t k = 0; k < nib.size(); k += 2)
                    bytes.push_back(static_cast<BYTE>((nib[k] << 4) | nib[k + 1]));
                while (c < e.script.size()) {
                    const int a = Pack8(e.script[c].data());
                    const int b = c + 1 < e.script.size() ? Pack8(e.script[c + 1].data()) : -1;
                    const WORD v = Pack12(e.script[c].data());
                    if (a >= 0 && b >= 0 && pairIndex.count(static_cast<WORD>(a | (b << 8)))) {
                        bytes.push_back(static_cast<BYTE>(85 + pairIndex[static_cast<WORD>(a | (b << 8))]));
                        c += 2;
                    } else if (frequentIndex.count(v)) {
                        bytes.push_back(static_cast<BYTE>(frequentIndex[v]));
                        ++c;
                    } else if (a >= 0 && pairIndex.count(static_cast<WORD>(a | (kNone8 << 8)))) {
                        bytes.push_back(static_cast<BYTE>(85 + pairIndex[static_cast<WORD>(a | (kNone8 << 8))]));
                        ++c;
                    } else {
                        bytes.push_back(static_cast<BYTE>(0xF0 | (v >> 8)));
                        bytes.push_back(static_cast<BYTE>(v & 0xFF));
                        ++c;
                    }
                }
                // The long form's last byte stays out of the script.
                if (form == 2)
                    bytes.push_back(0);
                const int length = static_cast<int>(bytes.size());
                if (form == 0 && length >= 2 && length <= dictionary::kShortMax) {
                    bytes[0] = static_cast<BYTE>(((length - 2) << 4) | (bytes[0] & 0x0F));
                    done = true;
                } else if (form == 1 && length > dictionary::kShortMax && length <= dictionary::kMediumMax) {
                    bytes[0] = static_cast<BYTE>(0xF0 | (length - 17));
                    done = true;
                } else if (form == 2 && length > dictionary::kMediumMax && length <= dictionary::kLongMax) {
                    bytes[0] = 0xFF;
                    bytes[1] = static_cast<BYTE>(((length - 32) << 4) | (bytes[1] & 0x0F));
                    done = true;
                }
                if (done)
                    area.insert(area.end(), bytes.begin(), bytes.end());
            }
            if (!done)
                faults.Add(e.where, "the entry outgrows the longest entry form");
            ++d.words;
        }
        if (area.size() > 0xFFFF)
            faults.Add(path, "partition " + std::to_string(p) + " outgrows its 16-bit offsets");
        d.indexOffsets[static_cast<size_t>(p - 1)] = static_cast<WORD>(d.index.size());
        d.entryOffsets[static_cast<size_t>(p - 1)] = static_cast<DWORD>(d.entries.size());
        d.index.push_back(static_cast<WORD>(blockStarts.size() + 1));
        d.index.insert(d.index.end(), blockStarts.begin(), blockStarts.end());
        d.index.push_back(static_cast<WORD>(area.size()));
        d.entries.insert(d.entries.end(), area.begin(), area.end());
    }
    return d;
}

} // namespace speechdata
