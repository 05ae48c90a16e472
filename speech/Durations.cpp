// The durations pass: walks the marked phrase and writes the unit list (one diphone unit
// per pair of neighbouring phonemes, and the embedded commands) and the segment list (up
// to three prosody segments per phoneme, each with its duration factor and its amplitude
// targets). A phoneme's segments before its unit belong to the unit that pairs it with
// the phoneme before, those after it to the next unit.

#include "speech/Prosody.h"

#include "speech/PhonemeCodes.h"
#include "speech/PhraseScan.h"
#include "speech/SynthContext.h"
#include "speech/VoicePack.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace {

using namespace feature;

class DurationWalk {
public:
    explicit DurationWalk(SynthContext& c) : c_(c), s_(c), p_(c.prosody), v_(*c.voice), german_(s_.text.german)
    {
        sl_ = s_.text.Code(phoneme::kSilence);
        gap_ = s_.text.Code(phoneme::kGap);
    }

    void Run()
    {
        const Found closing = s_.PrevBoundary(s_.End());
        const int stop = closing ? closing.at : s_.End() - 1;
        BYTE prev = p_.carriedPhoneme;
        for (int pos = 0; pos <= stop && pos < s_.End();) {
            if (s_.IsCommand(pos)) {
                PushCommand(pos);
                pos += 7;
                continue;
            }
            const BYTE x = s_.At(pos);
            if (s_.IsPhoneme(pos) && x >= 1 && x <= gap_) {
                Phoneme(prev, x, pos);
                prev = x;
            }
            ++pos;
        }
        PushUnit(prev, gap_);
        p_.carriedPhoneme = gap_;
        assert(p_.unitCount < ProsodyState::kUnits && p_.segmentCount < ProsodyState::kSegments);
    }

private:
    void Phoneme(BYTE prev, BYTE x, int pos)
    {
        const PartLayout layout = v_.parts[x];
        const bool vowel = (v_.Features(x) & kVowel) != 0;
        for (int part = 0; part < layout.head; ++part)
            PushSegment(100, pos, part);
        PushUnit(prev, x);
        for (int part = layout.firstTail; part < layout.firstTail + layout.tail; ++part)
            PushSegment(vowel && part == 1 ? VowelPercent(pos) : 100, pos, part);
    }

    void PushUnit(BYTE prev, BYTE x)
    {
        c_.queue.Service();
        if (p_.unitCount >= ProsodyState::kUnits - 1) {
            if (!german_)
                p_.failed = true;
            return;
        }
        UnitRef& u = p_.units[p_.unitCount++];
        u = {static_cast<std::int16_t>(p_.pendingSegments), -1, -1, static_cast<WORD>(prev * v_.unitFactor + x)};
        p_.pendingSegments = 0;
    }

    void PushCommand(int pos)
    {
        const BYTE* b = &c_.tokens.phrase[pos];
        const BYTE letter = b[1];
        if (std::string_view("DIPbfhl").find(static_cast<char>(letter)) != std::string_view::npos)
            return;
        if (p_.unitCount >= ProsodyState::kUnits - 1) {
            if (!german_)
                p_.failed = true;
            return;
        }
        p_.units[p_.unitCount++] = {0, static_cast<std::int16_t>(b[2] << 8 | b[3]),
                                    static_cast<std::int16_t>(b[4] << 8 | b[5]),
                                    static_cast<WORD>(kCommandUnit | letter)};
    }

    bool IsVoicelessFricative(BYTE code) const { return (v_.Features(code) & 0x44) == kFricative; }
    bool Is(BYTE code, const char* name) const { return code != 0 && code == s_.Code(name); }

    int MarkNumber(int pos) const
    {
        const Found m = s_.NextMark(pos);
        return m ? m.code : 0;
    }

    void PushSegment(int a, int pos, int part)
    {
        const BYTE x = s_.At(pos);
        const BYTE fx = v_.Features(x);
        const Found prev = s_.PrevPhoneme(pos);
        const Found next = s_.NextPhoneme(pos);
        if (c_.reader.stopClosure && (fx & kStop) && part == 2)
            a >>= 2;
        const int lastPhoneme = gap_ - 2; // the last code before sl
        auto phonemeCode = [&](const Found& f) { return f && f.code >= 1 && f.code <= lastPhoneme; };
        int raise = 0;
        bool vowelLike = (fx & kVowel) != 0;
        if (!german_) {
            if (IsVoicelessFricative(x) && phonemeCode(prev) && phonemeCode(next) &&
                (IsVoicelessFricative(prev.code) || IsVoicelessFricative(next.code)))
                a = a * 11 >> 4;
        } else {
            vowelLike = vowelLike || Is(x, "j") || Is(x, "r") || Is(x, "R");
            a = GermanFactor(a, pos, part, x, prev, next, raise);
        }
        const bool nextVowel = next && (v_.Features(next.code) & kVowel);
        const auto& row = v_.Targets(x, nextVowel);
        int s = row[part], e = row[part + 3];
        if (vowelLike) {
            const bool prevVowel = prev && (v_.Features(prev.code) & kVowel);
            if (!prevVowel && part == 0) {
                s -= 5;
            } else {
                if (part == 2 && (!nextVowel || !prev))
                    e -= 5;
                else if (part == 0 || part == 2)
                    e = kNoTarget;
                s = kNoTarget;
            }
        }
        if (german_ && s != kNoTarget)
            s += raise;
        c_.queue.Service();
        if (p_.segmentCount >= ProsodyState::kSegments - 1) {
            p_.failed = true;
            return;
        }
        const int factor = german_ ? ((a - (a >> 3)) + 1) >> 1 : (a + 1) >> 1;
        p_.segments[p_.segmentCount++] = {static_cast<BYTE>(x * 3 + part - 3),
                                          static_cast<BYTE>(std::clamp(factor, 0, 255)),
                                          static_cast<std::int8_t>(std::clamp(s, -128, 127)),
                                          static_cast<std::int8_t>(std::clamp(e, -128, 127)), -1};
        ++p_.pendingSegments;
    }

    bool ShortVowel(BYTE code) const
    {
        for (const char* n : {"I", "Y", "E", "OE", "a", "O", "U"})
            if (Is(code, n))
                return true;
        return false;
    }

    int GermanFactor(int a, int pos, int part, BYTE x, const Found& prev, const Found& next, int& raise) const
    {
        const BYTE fx = v_.Features(x);
        const bool vowel = (fx & kVowel) != 0;
        const bool stopOrNasal = (fx & (kStop | kNasal)) != 0;
        const BYTE fn = next ? v_.Features(next.code) : 0;
        const bool nextVowel = (fn & kVowel) != 0;
        if (vowel) {
            if (part == 2 && next && (fn & kConsonant) && (fn & kVoiced) && !Is(next.code, "j") &&
                !Is(next.code, "R") && !Is(next.code, "r")) {
                const Found boundary = s_.NextBoundary(next.at);
                for (Found f = next; f && (!boundary || f.at < boundary.at); f = s_.NextPhoneme(f.at)) {
                    const BYTE ff = v_.Features(f.code);
                    if ((ff & kVowel) || ((ff & kConsonant) && !(ff & kVoiced))) {
                        a = 60;
                        break;
                    }
                }
            }
            return a;
        }
        if (!stopOrNasal || part == 0) {
            const bool last = s_.LastOfGroup(pos);
            const int nextMark = next ? MarkNumber(next.at) : 0;
            const bool excluded = Is(x, "h") || Is(x, "r0") || Is(x, "j") || Is(x, "r");
            const bool inLimits = prev && next && prev.code <= gap_ - 2 && next.code <= gap_ - 2;
            if (prev && !excluded && nextVowel && ((nextMark >= 1 && nextMark <= 5) || last)) {
                const Found prevVowel = PrevVowel(pos);
                if (((fx & kVoiced) || !(fx & kStop)) && !(prevVowel && ShortVowel(prevVowel.code))) {
                    a >>= 1;
                    if (IsVoicelessFricative(x) && (v_.Features(prev.code) & kVowel))
                        raise = 9;
                }
            } else if (IsVoicelessFricative(x) && inLimits &&
                       (IsVoicelessFricative(prev.code) || IsVoicelessFricative(next.code) || Twins(x, prev.code) ||
                        Twins(x, next.code))) {
                a = a * 11 >> 4;
            } else if ((fx & kConsonant) &&
                       ((!s_.FirstOfGroup(pos) && prev && (v_.Features(prev.code) & kConsonant)) ||
                        ((fn & kConsonant) && !(last && MarkNumber(pos) > 4)))) {
                a = a * 9 >> 4;
            }
            if (Is(x, "t") && next && Is(next.code, "s"))
                a >>= 1;
        } else if (Is(x, "b") && next && Is(next.code, "m")) {
            a = a * 11 >> 4;
        }
        if (Is(x, "m") && prev && Is(prev.code, "b"))
            a *= 2;
        return a;
    }

    bool Twins(BYTE x, BYTE y) const
    {
        static constexpr const char* kPairs[][2] = {{"f", "v"}, {"s", "z"}, {"sh", "zh"}};
        for (const auto& p : kPairs)
            if ((Is(x, p[0]) && Is(y, p[1])) || (Is(x, p[1]) && Is(y, p[0])))
                return true;
        return false;
    }

    Found PrevVowel(int pos) const
    {
        for (Found f = s_.PrevPhoneme(pos); f; f = s_.PrevPhoneme(f.at))
            if (v_.Features(f.code) & kVowel)
                return f;
        return {};
    }

    int VowelPercent(int pos) const
    {
        const BYTE x = s_.At(pos);
        const int m = std::clamp(MarkNumber(pos), 0, 8);
        const Found next = s_.NextPhoneme(pos);
        const Found boundary = s_.NextBoundary(pos);
        const bool vowelFollows = static_cast<bool>(s_.NextVowel(pos));
        const int ctx = (!vowelFollows && boundary && boundary.code == s_.text.Code(phoneme::kMajorPhrase)) ? 2
                        : PrevVowel(pos)                                                                     ? 1
                                                                                                             : 0;
        const bool last = s_.LastOfGroup(pos);
        const BYTE fn = next ? v_.Features(next.code) : 0;
        if (!german_) {
            int d = static_cast<std::int16_t>(v_.markScale[m] * v_.vowelBase[x][1]) >> 5;
            if (last)
                d += 50;
            else {
                if (fn & kVoiced)
                    d += 20;
                if (fn & kFricative)
                    d += 25;
            }
            d += v_.markAdd[m];
            d += ctx == 2 ? 65 : ctx == 0 ? 20 : 0;
            d = d - ((v_.markScale[m] * 60) >> 5) + v_.vowelAdd[x];
            return std::max(d, 10);
        }
        BYTE base = x;
        if (m <= 2) {
            static constexpr const char* kShort[][2] = {{"i", "I"}, {"y", "Y"}, {"e", "E"}, {"EE", "E"},
                                                        {"oe", "OE"}, {"o", "O"}, {"u", "U"}, {"aa", "a"}};
            for (const auto& p : kShort) {
                if (!Is(x, p[0]))
                    continue;
                bool keep = false;
                if (Is(x, "o"))
                    keep = next && Is(next.code, "R");
                if (Is(x, "aa") && next &&
                    (Is(next.code, "l") || Is(next.code, "m") || Is(next.code, "n") || Is(next.code, "r"))) {
                    const Found after = s_.NextPhoneme(next.at);
                    keep = !after || s_.FirstOfGroup(after.at);
                }
                if (!keep)
                    base = s_.Code(p[1]);
            }
        }
        int b = v_.vowelBase[base][1];
        b += ctx == 2 ? 65 : ctx == 0 ? 20 : 0;
        const int scale = Is(x, "aa") ? 32 : v_.markScale[m];
        int d = (scale * b) >> 5;
        if (last)
            d += (fn & kVowel) && m > 3 ? 80 : 50;
        d += v_.vowelAdd[x];
        const bool schwa = Is(x, "=") || Is(x, "=R");
        d -= schwa ? 40 : 60;
        const int least = (Is(x, "aj") || Is(x, "aw") || Is(x, "oj")) ? 55 : schwa ? 10 : 30;
        return std::max(d, least);
    }

    SynthContext& c_;
    PhraseScan s_;
    ProsodyState& p_;
    const VoicePack& v_;
    bool german_;
    BYTE sl_ = 0, gap_ = 0;
};

} // namespace

namespace prosody {

void Durations(SynthContext& context)
{
    if (!context.voice)
        return;
    DurationWalk(context).Run();
}

} // namespace prosody
