// Stress and vowel reduction of a word as the token pipeline writes it into the phrase
// buffer: the word is cut into stress domains, every domain gets one stressed vowel (from
// the dictionary, the rules' class marks or the default rule) and, in the Russian build,
// its unstressed vowels take the strong or the weak degree of reduction.

#include "speech/PhonemeWord.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/TextPack.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMaxVowels = 25;

namespace flag {
constexpr BYTE kStrong = 0x01;
constexpr BYTE kWeight2 = 0x02;
constexpr BYTE kWeight4 = 0x04;
constexpr BYTE kStressed = 0x10;
constexpr BYTE kSecondary = 0x20;
} // namespace flag

// Russian codes.
namespace ru {
constexpr BYTE kCh = 30, kSh = 27, kZh = 28, kC = 29, kSj = 31, kJ = 38;
constexpr BYTE kI = 39, kE = 40, kA = 41, kO = 43, kU = 44, kUFront = 45, kY = 46, kIReduced = 47, kEFinal = 48,
               kHat = 49, kSchwa = 50;
// ж ш ц are always hard: an unstressed е or и after them is ы-like (жена, цена).
bool AlwaysHard(BYTE c)
{
    return c == kSh || c == kZh || c == kC;
}
bool Palatal(BYTE c)
{
    switch (c) {
    case 2: case 4: case 6: case 8: case 10: case 12: case 14: case 16: case 18: case 20: case 22: case 24: case 26:
    case 33: case 35: case 37: case kCh: case kSj:
        return true;
    default: return false;
    }
}
} // namespace ru

struct Vowel {
    int at;    // position of the vowel in the domain's bytes
    BYTE flags;
    bool byWalk;
};

struct Domain {
    const TextPack& pack;
    std::vector<BYTE>& b;
    int from, to; // [from, to)
    BYTE& emphasis;
    bool reduce;
    std::vector<Vowel> v;
    bool classMarks = false;

    BYTE Code(BYTE russian) const { return pack.Code(russian); }
    bool IsConsonant(BYTE c) const { return c >= 1 && c < pack.vowelFirst; }
    bool IsMark(BYTE s) const { return s >= Code(53) && s <= Code(60); }
    bool IsClassMark(BYTE s) const { return s >= Code(122) && s <= Code(127); }
    BYTE& Slot1(const Vowel& x) { return b[static_cast<size_t>(x.at + 1)]; }
    BYTE Before(const Vowel& x) const { return x.at > from ? b[static_cast<size_t>(x.at - 1)] : BYTE{0}; }
    BYTE After(const Vowel& x) const { return x.at + 4 < to ? b[static_cast<size_t>(x.at + 4)] : BYTE{0}; }
    void MarkStressed(int i, BYTE how)
    {
        v[static_cast<size_t>(i)].flags |= how;
        if (i > 0)
            v[static_cast<size_t>(i - 1)].flags |= flag::kStrong;
    }

    void Scan()
    {
        bool stressedSeen = false;
        int lastStressed = -1;
        bool consonantBefore = false;
        for (int i = from; i < to;) {
            const BYTE c = b[static_cast<size_t>(i)];
            if (c == Code(85)) {
                if (!(emphasis & 2))
                    emphasis |= 1;
                ++i;
                continue;
            }
            if (c == Code(86)) {
                if (!(emphasis & 1))
                    emphasis |= 6;
                ++i;
                continue;
            }
            if (c == Code(77) || c == Code(80)) {
                i += 4;
                continue;
            }
            if (!pack.IsVowel(c)) {
                consonantBefore = consonantBefore || IsConsonant(c);
                ++i;
                continue;
            }
            if (static_cast<int>(v.size()) >= kMaxVowels || i + 3 >= to)
                break;
            Vowel x{i, 0, false};
            if (pack.german) {
                if (c == 47 || c == 48)
                    x.flags |= flag::kWeight2 | flag::kWeight4;
            } else {
                if (c == ru::kIReduced || c == ru::kHat)
                    x.flags |= flag::kWeight4;
                if (c == ru::kSchwa)
                    x.flags |= flag::kWeight2 | flag::kWeight4;
                if (v.empty() && !consonantBefore)
                    x.flags |= flag::kStrong;
            }
            v.push_back(x);
            const int n = static_cast<int>(v.size()) - 1;
            BYTE& s = Slot1(v.back());
            if (IsClassMark(s)) {
                classMarks = true;
            } else if (pack.german) {
                if (s == 61) {
                    v.back().flags |= flag::kSecondary;
                } else if (s == 62) {
                    if (emphasis & 1)
                        s = 61;
                    v.back().flags |= flag::kStressed;
                } else if (s == 63 || s == 64) {
                    v.back().flags |= flag::kStressed;
                }
            } else {
                bool stressed = false;
                if (s == 57) {
                    if (emphasis & 1)
                        s = 53;
                    MarkStressed(n, flag::kSecondary);
                } else if (s >= 58 && s <= 60) {
                    if (s == 58 && (emphasis & 1))
                        s = 55;
                    stressed = true;
                }
                if (stressed) {
                    if (stressedSeen && !IsConsonant(After(v.back())) && lastStressed + 1 < n)
                        v[static_cast<size_t>(lastStressed + 1)].flags |= flag::kStrong;
                    MarkStressed(n, flag::kStressed);
                    stressedSeen = true;
                    lastStressed = n;
                }
            }
            i += 4;
        }
    }

    bool AnyStressed() const
    {
        return std::any_of(v.begin(), v.end(), [](const Vowel& x) { return (x.flags & flag::kStressed) != 0; });
    }

    void SetAside(int& lo, int& hi)
    {
        const BYTE oo = Code(122);
        lo = 0;
        hi = static_cast<int>(v.size()) - 1;
        while (hi > lo && Slot1(v[static_cast<size_t>(hi)]) == oo)
            --hi;
        while (lo < hi && Slot1(v[static_cast<size_t>(lo)]) == oo)
            ++lo;
    }

    void Walk(int lo, int& hi)
    {
        const BYTE oo = Code(122), xx = Code(123), qq = Code(124), jj = Code(125), xb = Code(126), xc = Code(127);
        int counter = 4;
        int later = -1;
        const int last = hi;
        for (int i = last; i >= lo; --i, ++counter) {
            Vowel& x = v[static_cast<size_t>(i)];
            BYTE& s = Slot1(x);
            const bool blocked = (x.flags & (flag::kWeight2 | flag::kSecondary)) != 0;
            bool stress = false;
            if (s == xx) {
                stress = !blocked;
                if (!pack.german)
                    counter = 4;
            } else if (s == qq || (s == oo && counter == 2)) {
                counter = 1;
            } else if (s == jj) {
                counter = 0;
            } else if (s == xb) {
                if (!pack.german || !(x.flags & flag::kWeight2))
                    s = Code(57);
                if (!pack.german) {
                    counter = 0;
                    hi = i;
                }
            } else if (s == xc) {
                s = Code(55);
                if (!pack.german) {
                    counter = 0;
                    hi = i;
                }
            } else if (counter == 2) {
                stress = !blocked;
            }
            if (stress) {
                MarkStressed(i, flag::kStressed);
                x.byWalk = true;
                if (later >= 0 && !IsConsonant(After(x)) && i + 1 < static_cast<int>(v.size()))
                    v[static_cast<size_t>(i + 1)].flags |= flag::kStrong;
                later = i;
                if (pack.german)
                    return;
            }
        }
    }

    void DefaultStress(int lo, int hi)
    {
        const int remaining = hi - lo + 1;
        if (pack.german) {
            int pick = -1;
            for (int i = lo; i <= hi && pick < 0; ++i)
                if (!(v[static_cast<size_t>(i)].flags & flag::kWeight2))
                    pick = i;
            if (pick < 0)
                pick = lo;
            if (!IsMark(Slot1(v[static_cast<size_t>(pick)])))
                v[static_cast<size_t>(pick)].flags |= flag::kStressed;
            return;
        }
        int candidate = remaining == 1                                    ? hi
                        : (static_cast<int>(v.size()) <= 4 || remaining <= 3) ? hi - 1
                                                                          : hi - 2;
        auto passed = [&](int i) {
            const Vowel& x = v[static_cast<size_t>(i)];
            return (x.flags & flag::kWeight4) != 0 || IsMark(b[static_cast<size_t>(x.at + 1)]);
        };
        while (candidate > lo && passed(candidate))
            --candidate;
        if (!passed(candidate))
            MarkStressed(candidate, flag::kStressed);
    }

    void PlaceStress()
    {
        if (v.empty())
            return;
        if (!AnyStressed()) {
            if (v.size() == 1) {
                v[0].flags &= static_cast<BYTE>(~flag::kStrong);
                if (!IsMark(Slot1(v[0])))
                    v[0].flags |= flag::kStressed;
            } else {
                int lo = 0, hi = 0;
                SetAside(lo, hi);
                if (classMarks)
                    Walk(lo, hi);
                if (!AnyStressed())
                    DefaultStress(lo, hi);
            }
        }
        for (Vowel& x : v) {
            if (!(x.flags & flag::kStressed))
                continue;
            BYTE& s = Slot1(x);
            if (pack.german)
                s = (emphasis & 1) ? ((emphasis & 4) ? 58 : 61) : ((emphasis & 4) ? 63 : 62);
            else if (emphasis & 1)
                s = x.byWalk ? 53 : ((emphasis & 4) ? 54 : 55);
            else
                s = (emphasis & 4) ? 59 : 58;
        }
    }

    BYTE Degree(const Vowel& x, bool strong, bool beforeStress)
    {
        const BYTE c = b[static_cast<size_t>(x.at)];
        const BYTE prev = Before(x);
        if ((c == ru::kI || c == ru::kE) && ru::AlwaysHard(prev))
            return ru::kY;
        if ((c == ru::kI || c == ru::kE) && (ru::Palatal(prev) || prev == ru::kJ))
            return ru::kIReduced;
        if (c == ru::kA && beforeStress && prev != ru::kCh && ru::Palatal(prev))
            return ru::kIReduced;
        if (c == ru::kA && beforeStress && prev == ru::kCh && b[static_cast<size_t>(x.at + 1)] != 0)
            return ru::kIReduced;
        if (c == ru::kA || c == ru::kO)
            return strong ? ru::kHat : ru::kSchwa;
        return c;
    }

    void Reduce()
    {
        const bool down = (emphasis & 1) != 0;
        int stressAt = -1;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].flags & flag::kStressed) {
                stressAt = static_cast<int>(i);
                break;
            }
        for (size_t i = 0; i < v.size(); ++i) {
            Vowel& x = v[i];
            BYTE& c = b[static_cast<size_t>(x.at)];
            BYTE& s = Slot1(x);
            const bool unstressed = !(x.flags & (flag::kStressed | flag::kWeight2));
            if (unstressed || down) {
                const bool beforeStress = stressAt >= 0 && static_cast<int>(i) < stressAt;
                if (x.flags & (flag::kStrong | flag::kStressed | flag::kSecondary)) {
                    c = Degree(x, true, beforeStress);
                    if (s == 0 || IsClassMark(s))
                        s = down ? 53 : 55;
                } else {
                    const bool last = i + 1 == v.size();
                    const BYTE prev = Before(x), next = After(x);
                    if (c == ru::kA && last && next == 0 && IsConsonant(prev) && !ru::Palatal(prev))
                        c = Degree(x, true, beforeStress);
                    else if (c == ru::kU && ru::Palatal(prev) && ru::Palatal(next) && x.at + 5 < to)
                        c = ru::kUFront;
                    else if (c == ru::kE && last && !ru::AlwaysHard(prev))
                        c = ru::kEFinal;
                    else
                        c = Degree(x, false, beforeStress);
                }
            }
            if (s == 0 || IsClassMark(s))
                s = down ? 53 : 54;
            if (!(x.flags & flag::kStressed) && x.at + 6 < to) {
                BYTE& c1 = b[static_cast<size_t>(x.at + 4)];
                const BYTE c2 = b[static_cast<size_t>(x.at + 5)];
                if (IsConsonant(c1) && c1 == c2)
                    c1 = 0;
            }
        }
    }

    void FinishGerman()
    {
        for (Vowel& x : v) {
            BYTE& s = Slot1(x);
            if (s == 0 || IsClassMark(s))
                s = 58;
        }
    }

    void Run()
    {
        Scan();
        PlaceStress();
        if (pack.german)
            FinishGerman();
        else if (reduce)
            Reduce();
    }
};

// The position of slot 1 of the word's only vowel among its phonemes; 0 when the word has
// no vowel, -1 when it has several. German schwas (= and =R) do not count beside a full
// vowel, so that über, unter, oder and aber lean as one-vowel words do.
int OnlyVowelSlot(const TextPack& pack, const PhonemeWord& word)
{
    // German codes: = 47, =R 48.
    constexpr BYTE kSchwa = 47, kSchwaR = 48;
    const BYTE* p = word.Phonemes();
    const int n = word.Length();
    int slot = -1, vowels = 0, fullSlot = -1, full = 0;
    for (int i = 0; i < n;) {
        const BYTE c = p[i];
        if (pack.IsVowel(c)) {
            ++vowels;
            slot = i + 1;
            if (!pack.german || (c != kSchwa && c != kSchwaR)) {
                ++full;
                fullSlot = i + 1;
            }
            i += 4;
        } else if (c == pack.Code(77) || c == pack.Code(80)) {
            i += 4;
        } else {
            ++i;
        }
    }
    if (full == 1 && fullSlot < n)
        return fullSlot;
    if (full == 0 && vowels == 1 && slot < n)
        return slot;
    return vowels == 0 ? 0 : -1;
}

} // namespace

WordStress StressOf(const TextPack& pack, const PhonemeWord& word)
{
    const int slot = OnlyVowelSlot(pack, word);
    if (slot == 0)
        return WordStress::kNoVowel;
    return slot > 0 && word.Phonemes()[slot] == pack.Code(55) ? WordStress::kLeaning : WordStress::kOwn;
}

void StressLeaningWord(const TextPack& pack, PhonemeWord& word)
{
    if (StressOf(pack, word) == WordStress::kLeaning)
        word.bytes[static_cast<size_t>(2 + OnlyVowelSlot(pack, word))] = pack.Code(58);
}

void StressAndReduce(SynthContext& context, PhonemeWord& word)
{
    const TextPack& pack = *context.text;
    const BYTE down = pack.Code(85), boundaryS = pack.Code(79), group = pack.Code(80), boundaryD = pack.Code(77);
    std::vector<BYTE> b(word.Phonemes(), word.Phonemes() + word.Length());

    // Removes $D boundaries (with their slots) and cuts the domains.
    std::vector<BYTE> kept;
    std::vector<int> cuts{0};
    const bool hasS = std::find(b.begin(), b.end(), boundaryS) != b.end();
    const bool hasDown = std::find(b.begin(), b.end(), down) != b.end();
    const bool split = hasS && hasDown;
    const bool leadingDown = split && !b.empty() && b[0] == down;
    bool firstCutDone = false;
    for (size_t i = 0; i < b.size(); ++i) {
        const BYTE c = b[i];
        if (c == boundaryD && i + 3 < b.size()) {
            i += 3;
            continue;
        }
        if (leadingDown && i == 0)
            continue;
        kept.push_back(c);
        if (c == boundaryS || c == group) {
            // The boundary code carries three slot bytes.
            for (int k = 1; k <= 3 && i + 1 < b.size(); ++k)
                kept.push_back(b[++i]);
            if (split && leadingDown && !firstCutDone) {
                cuts.push_back(static_cast<int>(kept.size()));
                firstCutDone = true;
            } else if (split && !leadingDown && i + 1 < b.size() && b[i + 1] == down) {
                ++i;
                cuts.push_back(static_cast<int>(kept.size()));
            }
        } else if (pack.IsVowel(c)) {
            for (int k = 1; k <= 3 && i + 1 < b.size(); ++k)
                kept.push_back(b[++i]);
        }
    }
    cuts.push_back(static_cast<int>(kept.size()));
    const bool reduce = (context.outputFlags & 0x02) == 0;
    for (size_t d = 0; d + 1 < cuts.size(); ++d) {
        if (cuts[d] >= cuts[d + 1])
            continue;
        Domain dom{pack, kept, cuts[d], cuts[d + 1], context.tokens.emphasis, reduce, {}};
        dom.Run();
    }
    word.bytes[0] = static_cast<BYTE>(std::min<size_t>(kept.size(), PhonemeWord::kMaxBytes));
    std::copy(kept.begin(), kept.begin() + word.bytes[0], word.bytes.begin() + 2);
}
