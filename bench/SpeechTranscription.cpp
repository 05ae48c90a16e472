// Transcription of every headword of the shipped German-Russian data set by both speech
// modules (front end, normaliser, transcription, stress and reduction): how many
// headwords a second, and, with espeak-ng installed, how often the phonemes and the
// stressed syllables agree with espeak-ng's, which serves here only as an outside
// reference. Both transcriptions are mapped to one broad phoneme alphabet (the same
// symbol for allophones that the two systems write differently: r variants, hard l,
// espeak-ng's alveolo-palatal sign for the soft з and its "rɪ^" for the soft р, short
// a, the reduced vowels of unstressed Russian syllables, the length of unstressed German
// vowels, doubled consonants; and one l and one n for the soft and the hard Russian л
// and н before a consonant or at a word's end, which espeak-ng writes alike); a headword
// agrees when its whole phoneme sequence, or the list of its stressed syllables, is the
// same.
// Only headwords of letters, blanks and hyphens are compared; espeak-ng reads them from a
// temporary file, never from a command line. QX_SHOW_DIFFERENCES=1 lists every headword
// that disagrees (=all every headword); QX_DISAGREEMENT_CLASSES=N prints the N most frequent classes of
// disagreement (aligned phoneme runs, pairs of stressed-syllable lists) per side.

#include "speech/PipelineStages.h"
#include "speech/tests/ShippedSet.h"
#include "speech/tests/TextSide.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace text_test;

#if defined(QX_GERMAN_RUSSIAN_SOURCE)

void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToUtf8(const std::string& text, bool cyrillic)
{
    std::string out;
    for (unsigned char c : text) {
        unsigned cp = c;
        if (cyrillic && c >= 0xC0)
            cp = 0x410 + (c - 0xC0);
        else if (cyrillic && c == 0xA8)
            cp = 0x401;
        else if (cyrillic && c == 0xB8)
            cp = 0x451;
        AppendUtf8(out, cp);
    }
    return out;
}

bool Comparable(const std::string& text, bool cyrillic)
{
    bool letter = false;
    for (unsigned char c : text) {
        const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (cyrillic ? c >= 0xC0 || c == 0xA8 || c == 0xB8
                                                                                          : c >= 0xC0 && c != 0xD7 && c != 0xF7);
        if (!isLetter && c != ' ' && c != '-')
            return false;
        letter = letter || isLetter;
    }
    return letter;
}

// A transcription in the broad alphabet: phoneme symbols and the stressed syllables.
struct Broad {
    std::vector<std::string> phonemes;
    std::vector<int> stressed;
};

bool IsIpaVowel(const std::string& s)
{
    static const char* kVowels[] = {"a", "ɑ", "æ", "ɐ", "ʌ", "ə", "ɜ", "e", "ɛ", "i", "ɪ", "ɨ", "y", "ʏ", "o", "ɔ", "ɵ",
                                    "u", "ʊ", "ø", "œ", "ɯ"};
    for (const char* v : kVowels)
        if (s.rfind(v, 0) == 0)
            return true;
    return false;
}

std::string BroadVowel(std::string v, bool stressed, bool german)
{
    if (german) {
        // espeak-ng writes its long a as ɑ, with or without the length mark: it speaks both
        // for the same time, longer than its short a (written a).
        static const std::map<std::string, std::string> kMap = {{"ɑ", "aː"}, {"ɑː", "aː"}, {"ɜ", "ɐ"}, {"y", "ʏ"},
                                                                {"ɔø", "ɔʏ"}, {"ɑɪ", "aɪ"}, {"ɑʊ", "aʊ"}, {"e", "eː"},
                                                                {"o", "oː"}, {"i", "iː"}, {"u", "uː"}};
        auto it = kMap.find(v);
        const std::string q = it != kMap.end() ? it->second : v;
        if (stressed)
            return q;
        // Unstressed German vowels keep their quality but not their length.
        static const std::map<std::string, std::string> kUnstressed = {
            {"iː", "i"}, {"ɪ", "i"}, {"yː", "y"}, {"ʏ", "y"}, {"eː", "e"}, {"ɛ", "e"}, {"ɛː", "e"},
            {"øː", "ø"}, {"œ", "ø"}, {"aː", "a"}, {"oː", "o"}, {"ɔ", "o"}, {"uː", "u"}, {"ʊ", "u"}};
        auto u = kUnstressed.find(q);
        return u != kUnstressed.end() ? u->second : q;
    }
    while (!v.empty() && v.size() > 1 && v.substr(v.size() - 2) == "ː")
        v.erase(v.size() - 2);
    const std::string base = v.substr(0, v.find("ʲ"));
    auto in = [&](std::initializer_list<const char*> set) {
        for (const char* s : set)
            if (base == s)
                return true;
        return false;
    };
    if (stressed) {
        if (in({"a", "ɑ", "æ", "ɐ", "ʌ"}))
            return "a";
        if (in({"o", "ɔ", "ɵ"}))
            return "o";
        if (in({"e", "ɛ"}))
            return "e";
        if (in({"i", "ɪ"}))
            return "i";
        if (in({"ɨ", "y"}))
            return "ɨ";
        return "u";
    }
    if (in({"a", "ɑ", "æ", "ɐ", "ʌ", "ə", "o", "ɔ", "ɵ"}))
        return "ə";
    if (in({"i", "ɪ", "e", "ɛ"}))
        return "ɪ";
    if (in({"ɨ", "y"}))
        return "ɨ";
    return "u";
}

std::string BroadConsonant(const std::string& c, bool german)
{
    static const std::map<std::string, std::string> kMap = {
        {"ɾ", "r"},  {"ʁ", "r"},  {"ɭ", "l"},  {"ɫ", "l"},  {"ʂ", "ʃ"},  {"ʐ", "ʒ"},  {"ɕ", "ɕ"},   {"ɕː", "ɕ"},
        {"ʃʲ", "ɕ"}, {"ʃʲː", "ɕ"}, {"ɡ", "g"}, {"ʑ", "zʲ"}, {"ʃʲʲ", "ɕ"}, {"ɣ", "g"}, {"ʒʲ", "ʒ"}, {"ɾʲ", "rʲ"}};
    std::string s = c;
    while (s.size() > 2 && s.substr(s.size() - 2) == "ː")
        s.erase(s.size() - 2);
    // The script g, soft or hard, is the g of this alphabet.
    if (s.rfind("ɡ", 0) == 0)
        s = "g" + s.substr(2);
    // Hard l with palatalisation is the soft l.
    if (s.rfind("ɭ", 0) == 0 || s.rfind("ɫ", 0) == 0)
        s = "l" + s.substr(2);
    auto it = kMap.find(s);
    if (it != kMap.end())
        return it->second;
    if (german && s.size() > 2 && s.substr(s.size() - 2) == "ʲ")
        s.erase(s.size() - 2);
    return s;
}

// espeak-ng's IPA of one headword.
Broad FromIpa(const std::string& ipa, bool german)
{
    // Code points as UTF-8 pieces.
    std::vector<std::string> cps;
    for (size_t i = 0; i < ipa.size();) {
        const unsigned char c = static_cast<unsigned char>(ipa[i]);
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        cps.push_back(ipa.substr(i, n));
        i += n;
    }
    Broad b;
    int syllable = 0;
    bool stressNext = false;
    for (size_t i = 0; i < cps.size(); ++i) {
        std::string p = cps[i];
        if (p == "ˈ") {
            stressNext = true;
            continue;
        }
        // espeak-ng prints its ʊ with the vocalic r of German (before a consonant or at
        // the word's end) as "??", having no IPA for that phoneme: it is ʊ and the r.
        if (german && p == "?" && i + 1 < cps.size() && cps[i + 1] == "?") {
            ++i;
            if (stressNext)
                b.stressed.push_back(syllable);
            b.phonemes.push_back(BroadVowel("ʊ", stressNext, german));
            b.phonemes.push_back("r");
            stressNext = false;
            ++syllable;
            continue;
        }
        if (p == "ˌ" || p == " " || p == "\"" || p == "-" || p == "ʔ" || p == "\xCC\xAF" || p == "\xCC\xA9" || p == "." ||
            p == "\n")
            continue;
        // Length and palatalisation marks join their phoneme; so do the diphthongs.
        while (i + 1 < cps.size() && (cps[i + 1] == "ː" || cps[i + 1] == "ʲ"))
            p += cps[++i];
        if (german && i + 1 < cps.size() &&
            (((p == "a" || p == "ɑ") && (cps[i + 1] == "ɪ" || cps[i + 1] == "ʊ")) ||
             (p == "ɔ" && (cps[i + 1] == "ø" || cps[i + 1] == "ʏ"))))
            p += cps[++i];
        // espeak-ng writes the soft р before a consonant or at the end as "rɪ^": one
        // consonant, no syllable.
        if (!german && (p == "r" || p == "ɾ") && i + 2 < cps.size() && cps[i + 1] == "ɪ" && cps[i + 2] == "^") {
            b.phonemes.push_back("rʲ");
            i += 2;
            continue;
        }
        if (!german && p == "t" && i + 1 < cps.size() && cps[i + 1] == "ʃ") {
            // tʃʲ, the Russian ч: as "t" and the soft sh of this alphabet.
            b.phonemes.push_back("t");
            p = cps[++i];
            while (i + 1 < cps.size() && (cps[i + 1] == "ː" || cps[i + 1] == "ʲ"))
                p += cps[++i];
            b.phonemes.push_back(p == "ʃʲ" || p == "ʃ" ? "ʃʲ" : p);
            continue;
        }
        if (IsIpaVowel(p)) {
            if (stressNext)
                b.stressed.push_back(syllable);
            b.phonemes.push_back(BroadVowel(p, stressNext, german));
            stressNext = false;
            ++syllable;
        } else {
            b.phonemes.push_back(BroadConsonant(p, german));
        }
    }
    return b;
}

// The module's phonemes of one headword.
Broad FromModule(const TextPack& pack, const std::vector<std::vector<BYTE>>& phrases)
{
    static const std::map<std::string, std::string> kRussian = {
        {"pj", "pʲ"}, {"tj", "tʲ"}, {"kj", "kʲ"}, {"bj", "bʲ"}, {"dj", "dʲ"}, {"gj", "gʲ"}, {"mj", "mʲ"},
        {"nj", "nʲ"}, {"fj", "fʲ"}, {"vj", "vʲ"}, {"sj", "sʲ"}, {"zj", "zʲ"}, {"xj", "xʲ"}, {"sh", "ʃ"},
        {"zh", "ʒ"},  {"Sj", "ɕ"},  {"lj", "lʲ"}, {"rj", "rʲ"}, {"=r", "r"},  {"=rj", "rʲ"}, {"c", "t s"},
        {"ch", "t ʃʲ"}, {"y", "ɨ"}, {"I", "ɪ"}, {"E", "e"}, {"^", "ʌ"},  {"=", "ə"},  {"A", "a"},  {"U", "u"}};
    static const std::map<std::string, std::string> kGerman = {
        {"p0", "p"},   {"t0", "t"},  {"k0", "k"},  {"M", "m"},   {"N", "n"},   {"ng", "ŋ"},  {"sh", "ʃ"},
        {"c", "ç"},    {"zh", "ʒ"},  {"L", "l"},   {"r0", "r"},  {"R", "r"},   {"w", "v"},   {"i", "iː"},
        {"y", "yː"},   {"I", "ɪ"},   {"Y", "ʏ"},   {"e", "eː"},  {"oe", "øː"}, {"E", "ɛ"},   {"EE", "ɛː"},
        {"OE", "œ"},   {"aa", "aː"}, {"O", "ɔ"},   {"o", "oː"},  {"U", "ʊ"},   {"u", "uː"},  {"=", "ə"},
        {"=R", "ɐ"},   {"aj", "aɪ"}, {"aw", "aʊ"}, {"oj", "ɔʏ"}, {"En", "ɛ̃"}, {"an", "ã"},  {"on", "õ"}};
    Broad b;
    int syllable = 0;
    for (const auto& phrase : phrases) {
        const std::vector<Spoken> spoken = SpokenPhonemes(pack, phrase);
        for (size_t i = 0; i < spoken.size(); ++i) {
            const std::string name(pack.names[spoken[i].code]);
            if (pack.german && name == "?")
                continue;
            const auto& map = pack.german ? kGerman : kRussian;
            auto it = map.find(name);
            std::string broad = it != map.end() ? it->second : name;
            if (pack.IsVowel(spoken[i].code)) {
                const bool stressed = spoken[i].mark == pack.Code(58) || spoken[i].mark == pack.Code(59);
                if (stressed)
                    b.stressed.push_back(syllable);
                ++syllable;
                broad = BroadVowel(broad, stressed, pack.german);
                // The ending -er, written as schwa and r, is the vocalic r.
                if (pack.german && broad == "ə" && i + 1 < spoken.size() && pack.names[spoken[i + 1].code] == "r" &&
                    (i + 2 == spoken.size() || !pack.IsVowel(spoken[i + 2].code))) {
                    broad = "ɐ";
                    ++i;
                }
            }
            size_t start = 0;
            for (size_t sp; (sp = broad.find(' ', start)) != std::string::npos; start = sp + 1)
                b.phonemes.push_back(broad.substr(start, sp - start));
            b.phonemes.push_back(broad.substr(start));
        }
    }
    return b;
}

struct Side {
    bool german;
    std::vector<std::string> words; // in the side's code page
};

const Side& Headwords(bool german)
{
    static const Side sides[2] = {{false, ShippedHeadwords(1)}, {true, ShippedHeadwords(0)}};
    return sides[german ? 1 : 0];
}

std::vector<std::vector<BYTE>> Transcribe(TextSide& side, const std::string& text)
{
    WorkText w;
    if (side.Pack().german)
        MapGermanText(reinterpret_cast<const BYTE*>(text.c_str()), w);
    else
        MapRussianText(reinterpret_cast<const BYTE*>(text.c_str()), w);
    return side.PhrasesOfEngineText({w.bytes.begin(), w.bytes.begin() + static_cast<long>(w.length) + 1});
}

std::vector<std::string> EspeakLines(const std::vector<std::string>& utf8, bool german)
{
    char path[] = "/tmp/qx-espeak-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {};
    close(fd);
    {
        std::ofstream out(path);
        for (const std::string& w : utf8)
            out << w << ".\n";
    }
    const std::string command = std::string("espeak-ng -q --ipa -v ") + (german ? "de" : "ru") + " -f " + path;
    std::vector<std::string> lines;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) {
            std::string l = buf;
            while (!l.empty() && (l.back() == '\n' || l.back() == ' '))
                l.pop_back();
            while (!l.empty() && l.front() == ' ')
                l.erase(0, 1);
            lines.push_back(l);
        }
        pclose(p);
    }
    std::remove(path);
    return lines;
}

// The disagreements of one side, by class: the aligned runs of phonemes where the two
// transcriptions differ ("ours -> theirs") and the pairs of stressed-syllable lists, each
// with its count and a first example, printed most frequent first.
class Disagreements {
public:
    void Add(const std::string& word, const Broad& mine, const Broad& theirs)
    {
        if (mine.phonemes != theirs.phonemes)
            for (const std::string& c : Runs(mine.phonemes, theirs.phonemes))
                Count(phonemes_, c, word);
        if (mine.stressed != theirs.stressed)
            Count(stress_, List(mine.stressed) + " -> " + List(theirs.stressed) + " of " +
                               std::to_string(Syllables(theirs.phonemes)), word);
    }

    void Print(size_t top) const
    {
        Print("phonemes", phonemes_, top);
        Print("stressed syllables", stress_, top);
    }

private:
    struct Tally {
        size_t count = 0;
        std::string example;
    };
    using Classes = std::map<std::string, Tally>;

    static void Count(Classes& classes, const std::string& key, const std::string& word)
    {
        Tally& t = classes[key];
        if (t.count++ == 0)
            t.example = word;
    }

    static std::string List(const std::vector<int>& v)
    {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i)
            s += (i ? "," : "") + std::to_string(v[i]);
        return s + "]";
    }

    static int Syllables(const std::vector<std::string>& p)
    {
        int n = 0;
        for (const std::string& s : p)
            n += IsIpaVowel(s) ? 1 : 0;
        return n;
    }

    // Edit-distance alignment; every maximal run of unequal positions is one class, with
    // the phoneme before it as context.
    static std::vector<std::string> Runs(const std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        const size_t n = a.size(), m = b.size();
        std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
        for (size_t i = 0; i <= n; ++i)
            d[i][0] = static_cast<int>(i);
        for (size_t j = 0; j <= m; ++j)
            d[0][j] = static_cast<int>(j);
        for (size_t i = 1; i <= n; ++i)
            for (size_t j = 1; j <= m; ++j)
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::vector<std::string> runs;
        std::string ours, theirs;
        auto close = [&](size_t i) {
            if (ours.empty() && theirs.empty())
                return;
            const std::string before = i > 0 ? a[i - 1] : "#";
            runs.push_back(before + " [" + ours + "] -> [" + theirs + "]");
            ours.clear();
            theirs.clear();
        };
        size_t i = n, j = m;
        while (i > 0 || j > 0) {
            if (i > 0 && j > 0 && a[i - 1] == b[j - 1] && d[i][j] == d[i - 1][j - 1]) {
                close(i);
                --i;
                --j;
            } else if (i > 0 && j > 0 && d[i][j] == d[i - 1][j - 1] + 1) {
                ours = a[--i] + (ours.empty() ? "" : " ") + ours;
                theirs = b[--j] + (theirs.empty() ? "" : " ") + theirs;
            } else if (i > 0 && d[i][j] == d[i - 1][j] + 1) {
                ours = a[--i] + (ours.empty() ? "" : " ") + ours;
            } else {
                theirs = b[--j] + (theirs.empty() ? "" : " ") + theirs;
            }
        }
        close(0);
        return runs;
    }

    static void Print(const char* what, const Classes& classes, size_t top)
    {
        std::vector<std::pair<std::string, Tally>> sorted(classes.begin(), classes.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& x, const auto& y) { return x.second.count > y.second.count; });
        std::fprintf(stderr, "Most frequent disagreements in %s (ours -> espeak-ng):\n", what);
        for (size_t k = 0; k < sorted.size() && k < top; ++k)
            std::fprintf(stderr, "%6zu  %s   (%s)\n", sorted[k].second.count, sorted[k].first.c_str(),
                         sorted[k].second.example.c_str());
    }

    Classes phonemes_, stress_;
};

// Doubled consonants count once: both systems shorten them in places of their own.
void Undouble(Broad& b)
{
    std::vector<std::string> out;
    for (const std::string& p : b.phonemes)
        if (out.empty() || out.back() != p || IsIpaVowel(p))
            out.push_back(p);
    b.phonemes = out;
}

// espeak-ng writes the Russian л and н before a consonant and at a word's end with one
// symbol each, soft or hard (ль and л, нь and н alike); there the soft and the hard
// consonant count as one.
void MergeSoftLNBeforeConsonants(Broad& b)
{
    for (size_t i = 0; i < b.phonemes.size(); ++i) {
        std::string& p = b.phonemes[i];
        if ((p == "lʲ" || p == "nʲ") && (i + 1 == b.phonemes.size() || !IsIpaVowel(b.phonemes[i + 1])))
            p = p.substr(0, 1);
    }
}

void Agreement(benchmark::State& state, bool german)
{
    const Side& side = Headwords(german);
    TextSide engine(german);
    std::vector<std::string> compared, utf8;
    for (const std::string& w : side.words)
        if (Comparable(w, !german)) {
            compared.push_back(w);
            utf8.push_back(ToUtf8(w, !german));
        }
    const std::vector<std::string> ipa = EspeakLines(utf8, german);
    size_t phonemes = 0, stress = 0, n = 0;
    Disagreements disagreements;
    for (auto _ : state) {
        phonemes = stress = n = 0;
        disagreements = {};
        for (size_t i = 0; i < compared.size(); ++i) {
            Broad mine = FromModule(engine.Pack(), Transcribe(engine, compared[i]));
            if (ipa.size() != compared.size())
                continue;
            Broad theirs = FromIpa(ipa[i], german);
            Undouble(mine);
            Undouble(theirs);
            if (!german) {
                MergeSoftLNBeforeConsonants(mine);
                MergeSoftLNBeforeConsonants(theirs);
            }
            ++n;
            phonemes += mine.phonemes == theirs.phonemes ? 1 : 0;
            stress += mine.stressed == theirs.stressed ? 1 : 0;
            disagreements.Add(utf8[i], mine, theirs);
            const char* show = std::getenv("QX_SHOW_DIFFERENCES");
            if (show && (std::string(show) == "all" || mine.phonemes != theirs.phonemes || mine.stressed != theirs.stressed)) {
                std::string a, b;
                for (auto& p : mine.phonemes) a += p + " ";
                for (auto& p : theirs.phonemes) b += p + " ";
                std::string sa, sb;
                for (int x : mine.stressed) sa += std::to_string(x) + ",";
                for (int x : theirs.stressed) sb += std::to_string(x) + ",";
                std::fprintf(stderr, "%s | %s| %s| stress %s %s\n", utf8[i].c_str(), a.c_str(), b.c_str(), sa.c_str(), sb.c_str());
            }
        }
    }
    if (const char* top = std::getenv("QX_DISAGREEMENT_CLASSES"))
        disagreements.Print(static_cast<size_t>(std::max(1, std::atoi(top))));
    state.counters["headwords"] = static_cast<double>(side.words.size());
    state.counters["comparable"] = static_cast<double>(compared.size());
    state.counters["compared"] = static_cast<double>(n);
    state.counters["phonemes_agree_pct"] = n ? 100.0 * static_cast<double>(phonemes) / static_cast<double>(n) : 0;
    state.counters["stress_agree_pct"] = n ? 100.0 * static_cast<double>(stress) / static_cast<double>(n) : 0;
}

void RussianHeadwordsAgainstEspeak(benchmark::State& state) { Agreement(state, false); }
void GermanHeadwordsAgainstEspeak(benchmark::State& state) { Agreement(state, true); }
BENCHMARK(RussianHeadwordsAgainstEspeak)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GermanHeadwordsAgainstEspeak)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

} // namespace
