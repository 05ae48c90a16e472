// The intonation pass: finds the accented vowels of the phrase, picks its first accent
// and its nucleus, and writes pitch-level marks into the vowels' slots and the phrase's
// opening and closing headers by the phrase's intonation type and boundary tone.

#include "speech/Prosody.h"

#include "speech/CodeClasses.h"
#include "speech/PhonemeCodes.h"
#include "speech/PhraseScan.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/VoicePack.h"

#include <array>
#include <vector>

namespace {

constexpr int kMaxVowels = 160;
constexpr int kHigh = 72, kLow = 76, kRising = 82;

struct Vowel {
    int slot = 0; // offset of slot 1
    int kind = 0;
};

class Marker {
public:
    Marker(SynthContext& c, PhraseScan& s) : c_(c), s_(s), zero_(s.text.Code(phoneme::kLevelFirst + 4)) {}

    // Level codes: #n is #0 + n.
    BYTE L(int n) const { return static_cast<BYTE>(zero_ + n); }
    BYTE Lv() const { return L(c_.prosody.range.pitchLevel); }
    void Slot(const Vowel& v, int slot, BYTE code) { s_.Write(v.slot + slot - 1, code); }

private:
    SynthContext& c_;
    PhraseScan& s_;
    BYTE zero_;
};

// The pitch level of the last "b" record in (after, before) sets the range's level.
void ApplyLevelRecord(SynthContext& c, const std::array<int, 3>& b, int count, int after, int before)
{
    int chosen = -1;
    for (int i = 0; i < count; ++i)
        if (b[i] > after && b[i] < before)
            chosen = b[i];
    if (chosen < 0)
        return;
    const BYTE* r = c.tokens.phrase.data() + chosen;
    prosody::SetPitchRange(c, prosody::kKeep, prosody::kKeep, static_cast<std::int8_t>(r[2]), prosody::kKeep);
}

} // namespace

namespace prosody {

void Intonation(SynthContext& c)
{
    PhraseScan s(c);
    Marker m(c, s);
    TokenState& t = c.tokens;
    const TextPack& text = s.text;
    if (s.End() < 13 || t.groupHeader < 0)
        return;
    BYTE* bytes = t.phrase.data();
    const int open = 0, close = t.groupHeader;
    BYTE& openB2 = bytes[open + 4];
    BYTE& closeB1 = bytes[close + 3];
    BYTE& carry = c.prosody.finalLevelCarry;

    if (t.noSplitting & 0x08) {
        if (openB2 == 0)
            openB2 = m.Lv();
        if (closeB1 == 0)
            closeB1 = m.Lv();
        return;
    }

    const bool hasI = bytes[6] == 'I';
    const int T = hasI ? bytes[8] : 4;
    const int B = hasI ? (bytes[9] & 0x7F) : kLow;
    bool D = false;

    std::vector<Vowel> vowels(1); // numbered from 1
    vowels.reserve(kMaxVowels);
    std::array<int, 3> bRecords{};
    int bCount = 0;
    bool c29 = false, c30 = false, c31 = false, down = false, secondaryFirst = false;
    int first = 0, last = 0, nucleus = 0, focusEnd = 0;
    const BYTE downMarker = text.Code(phoneme::kDown);
    const BYTE wordGroup79 = text.Code(79);
    const BYTE primaryMin = text.Code(phoneme::kPrimary);
    const BYTE secondary = text.Code(phoneme::kSecondary);

    for (int p = 12; p < s.End();) {
        if (s.IsCommand(p)) {
            const BYTE letter = bytes[p + 1];
            const auto v1 = static_cast<std::int16_t>(bytes[p + 2] << 8 | bytes[p + 3]);
            if (letter == 'D')
                D = v1 > 0;
            else if (letter == 'b' && bCount < 3)
                bRecords[bCount++] = p;
            else if (letter == '~') {
                c29 = c29 || v1 == 29;
                c30 = c30 || v1 == 30;
                c31 = c31 || v1 == 31;
            }
            p += 7;
            if (p < s.End() && s.IsBoundary(p))
                ++p;
            continue;
        }
        const BYTE code = bytes[p];
        if (code == downMarker) {
            down = true;
        } else if (s.IsBoundary(p)) {
            down = false;
            if (code != wordGroup79)
                c29 = c30 = c31 = false;
        } else if (s.IsVowel(p) && static_cast<int>(vowels.size()) < kMaxVowels) {
            const int g = static_cast<int>(vowels.size());
            vowels.push_back({p + 1, 0});
            const BYTE mark = p + 1 < s.End() ? bytes[p + 1] : 0;
            if (mark >= primaryMin && (CodeClasses(text, mark) & codeclass::kMark)) {
                if (!down) {
                    vowels[g].kind = c30 ? 1 : c31 ? 2 : 3;
                    if (vowels[g].kind <= 2 && secondaryFirst && nucleus == 0)
                        first = g;
                    if (first == 0)
                        first = g;
                    if (c29)
                        focusEnd = g;
                    else if (focusEnd == 0)
                        nucleus = g;
                }
                last = g;
            } else if (mark == secondary) {
                if (first == 0 && !down) {
                    first = g;
                    vowels[g].kind = 3;
                    secondaryFirst = true;
                } else if (down) {
                    last = g;
                }
            }
            p += 4;
            continue;
        }
        ++p;
    }
    const int vowelCount = static_cast<int>(vowels.size()) - 1;

    // The phrase ends in a pause when its last phoneme before the closing header is sl.
    const Found lastPhoneme = s.PrevPhoneme(close);
    const bool endsInPause = lastPhoneme && lastPhoneme.code == text.Code(phoneme::kSilence);

    auto noAccent = [&] {
        const BYTE level = carry ? carry : m.Lv();
        if (openB2 == 0)
            openB2 = level;
        if (closeB1 == 0)
            closeB1 = level;
    };
    if (vowelCount == 0)
        return noAccent();

    int F = 0, N = 0;
    if (focusEnd) {
        F = first;
        N = focusEnd;
    } else if (nucleus == 0 && T != 5) {
        F = N = last ? last : vowelCount;
        vowels[F].kind = 3;
    } else {
        F = first;
        N = nucleus;
    }
    if (F == 0 || N == 0)
        return noAccent();
    const int u = vowels[F].kind;
    int k1 = 0;
    for (int g = F; g <= N && g <= vowelCount; ++g)
        if (vowels[g].kind) {
            k1 = vowels[g].kind;
            break;
        }

    ApplyLevelRecord(c, bRecords, bCount, -1, vowels[F].slot);

    // The initial level and the value at the first accent.
    BYTE E = 0, ch = 0;
    if (F == 1) {
        E = (u == 1 || u == 2) ? m.L(-1) : m.Lv();
        ch = u == 2 ? m.L(0) : 0;
    } else if (F != N && u != 1 && k1 != 1) {
        ch = m.L(0);
        E = m.L(0);
    } else {
        E = (B == kHigh || (B == kRising && (u == 1 || u == 2))) ? m.L(5) : m.L(0);
        if ((D && (u == 2 || u == 3) && B != kLow) || (B == kHigh && (u == 1 || u == 2)))
            ch = m.L(5);
        else if ((B == kLow && (u == 2 || u == 3)) || (B == kRising && u == 2))
            ch = m.L(0);
    }
    if (openB2 == 0) {
        if (carry) {
            openB2 = carry;
            if (bytes[open] == text.Code(phoneme::kMajorPhrase) && F > 1)
                m.Slot(vowels[1], 3,
                       F == N && (B == kHigh || (B == kRising && (u == 1 || u == 2))) ? m.L(5) : m.L(0));
        } else {
            openB2 = E;
        }
    }
    if (u == 2)
        m.Slot(vowels[F], 2, ch);
    else if (F > 1)
        m.Slot(vowels[F], ch && ch >= m.L(5) ? 3 : 2, ch);

    // The accents between the first accent and the nucleus.
    BYTE lastO = ch, lastM = 0;
    bool stepSeven = false;
    int cur = F, G = u;
    while (cur < N) {
        int J = cur + 1;
        while (J <= vowelCount && vowels[J].kind == 0)
            ++J;
        if (J > vowelCount)
            break;
        stepSeven = true;
        const int I = vowels[J].kind;
        ApplyLevelRecord(c, bRecords, bCount, vowels[cur].slot, vowels[J].slot);
        m.Slot(vowels[cur], G == 2 ? 3 : 2, G == 1 ? m.L(-1) : m.L(5));
        const BYTE M = (B == kLow && (G == 2 || G == 3) && (I == 2 || I == 3)) ? m.Lv() : 0;
        BYTE O = 0;
        if (I == 2)
            O = m.L(0);
        else if (J == N && (B == kHigh || J - cur == 1) && (G == 2 || G == 3))
            O = m.L(5);
        else if (B != kHigh && (G == 2 || G == 3) && I == 3)
            O = m.Lv();
        else if ((D && G == 1 && I == 3) || (B == kHigh && (G == 2 || G == 3) && I == 1) ||
                 (D && B == kHigh && (G == 2 || G == 3) && I == 3))
            O = m.L(5);
        if (I == 2) {
            m.Slot(vowels[J], 2, m.L(0));
        } else if (J - cur < 2) {
            if (J == N)
                m.Slot(vowels[J], 3, O);
        } else {
            if (O && O < m.L(5) && B != kRising)
                m.Slot(vowels[J], 2, O);
            else
                m.Slot(vowels[J], 3, O);
            if (J - cur > 2)
                m.Slot(vowels[cur + 1], 2, M);
        }
        cur = J;
        G = I;
        lastO = O;
        lastM = M;
    }

    // The nucleus and the end of the phrase.
    const int un = vowels[N].kind;
    ApplyLevelRecord(c, bRecords, bCount, vowels[N].slot, s.End());
    BYTE value = 0, d = 0, M2 = 0;
    if (un == 1) {
        value = m.L(-1);
        d = (T == 1 || T == 3) ? m.L(5) : m.L(-1);
    } else {
        value = m.L(5);
        switch (T) {
        case 1: d = m.L(7); break;
        case 2: d = m.L(5); break;
        case 3: d = m.L(5); M2 = m.L(0); break;
        case 4: d = endsInPause ? m.L(-3) : m.L(0); break;
        case 5: d = m.L(0); break;
        case 6: d = m.Lv(); break;
        case 8: d = m.L(7); M2 = m.Lv(); break;
        case 9: d = m.Lv(); M2 = m.Lv(); break;
        default:
            d = lastO;
            M2 = stepSeven ? lastM : 0;
            break;
        }
    }
    m.Slot(vowels[N], un == 2 ? 3 : 2, value);
    const bool followed = N < vowelCount;
    bool toLastPoint = true;
    if ((T == 3 || T == 4 || T == 5) && un == 3) {
        m.Slot(vowels[N], 3, T == 4 && N == vowelCount ? m.L(-2) : m.L(0));
    } else if ((T == 3 || T == 4 || T == 5) && un == 2) {
        if (followed)
            m.Slot(vowels[N + 1], 2, m.L(0));
    } else if (T == 8 || T == 9) {
        if (followed)
            m.Slot(vowels[N + 1], 2, M2);
    }
    if (toLastPoint && followed && (un != 2 || vowelCount - N >= 2))
        m.Slot(vowels[vowelCount], 2, M2);
    if (closeB1 == 0)
        closeB1 = d;
    carry = endsInPause ? 0 : d;
}

void Accents(SynthContext& context)
{
    if (!context.voice || context.tokens.phraseLength < 0)
        return;
    Allophones(context);
    Intonation(context);
}

} // namespace prosody

void RunProsody(SynthContext& context)
{
    prosody::Accents(context);
}
