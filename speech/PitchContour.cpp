// The pitch contour pass: the level marks that the intonation pass left in the phrase
// become anchors, and each anchor a pitch target with the distance to the next one in
// units and its position inside the last of them. Pitch commands in the phrase act on
// the targets after them; a declination command lowers the high pitch at every further
// high accent.

#include "speech/Prosody.h"

#include "speech/CodeClasses.h"
#include "speech/PhonemeCodes.h"
#include "speech/PhraseScan.h"
#include "speech/SynthContext.h"

#include <array>
#include <cassert>

namespace {

struct Anchor {
    int pos = 0;
    int level = 0;
    int slot = 1;
};

constexpr int kMaxAnchors = 64;

bool PushTarget(SynthContext& c, BYTE kind, int period, int unitsAhead, int offset)
{
    c.queue.Service();
    ProsodyState& p = c.prosody;
    if (p.targetCount >= ProsodyState::kTargets - 1) {
        p.failed = true;
        return false;
    }
    p.targets[p.targetCount++] = {kind, static_cast<BYTE>(period), static_cast<std::int16_t>(unitsAhead),
                                  static_cast<std::int16_t>(offset)};
    return true;
}

void CommandsBetween(SynthContext& c, const PhraseScan& s, int from, int to)
{
    const BYTE* b = c.tokens.phrase.data();
    for (int p = from; p < to && p < s.End(); p = s.Step(p))
        if (s.IsCommand(p) && p + 6 < s.End())
            prosody::PitchCommand(c, b[p + 1], static_cast<std::int16_t>(b[p + 2] << 8 | b[p + 3]),
                                  static_cast<std::int16_t>(b[p + 4] << 8 | b[p + 5]));
}

// A voiced sonorant: voiced, neither stop nor fricative (vowels included).
bool VoicedSonorant(const PhraseScan& s, BYTE code)
{
    const BYTE f = s.Features(code);
    return (f & feature::kVoiced) && !(f & (feature::kStop | feature::kFricative));
}

} // namespace

namespace prosody {

void Contour(SynthContext& c)
{
    PhraseScan s(c);
    PitchRange& r = c.prosody.range;
    r.declination = 0;
    const BYTE state = c.tokens.phrase[6] == 'I' ? c.tokens.phrase[10] : 3;
    switch (state) {
    case 1: AdjustForPhrase(c, 5, 0); break;
    case 3: AdjustForPhrase(c, -5, 0); break;
    case 4: AdjustForPhrase(c, -5, 13); break;
    case 5: AdjustForPhrase(c, 5, 13); break;
    case 6: AdjustForPhrase(c, 0, -13); break;
    case 7: AdjustForPhrase(c, 0, 13); break;
    default: AdjustForPhrase(c, 0, 0); break;
    }

    const Found closing = s.PrevBoundary(s.End());
    if (!closing)
        return;
    const BYTE* b = c.tokens.phrase.data();
    const int zero = s.text.Code(phoneme::kLevelFirst + 4);
    const BYTE top = s.text.Code(phoneme::kLevelLast);

    std::array<Anchor, kMaxAnchors> anchors{};
    int count = 0;
    int prevBoundary = 0, prevVowel = 0;
    for (int p = 0; p < closing.at;) {
        if (s.IsCommand(p)) {
            p += 7;
            continue;
        }
        const BYTE code = b[p];
        if ((CodeClasses(s.text, code) & codeclass::kLevel) && code != top) {
            // Room is kept for the final anchor; further marks of a crowded phrase are
            // left out.
            if (count < kMaxAnchors - 1) {
                Anchor& a = anchors[count++];
                a.pos = std::max(prevBoundary, prevVowel);
                a.level = code - zero;
                a.slot = (a.pos == prevVowel && p == prevVowel + 3 && s.IsVowel(prevVowel)) ? 2 : 1;
            }
        } else if (s.IsBoundary(p)) {
            prevBoundary = p;
        } else if (s.IsVowel(p)) {
            prevVowel = p;
        }
        ++p;
    }
    const BYTE finalB1 = b[closing.at + 3];
    Anchor& last = anchors[count++];
    last.pos = closing.at;
    last.level = (CodeClasses(s.text, finalB1) & codeclass::kLevel) ? finalB1 - zero : 4;
    last.slot = 1;

    if (count >= 2)
        CommandsBetween(c, s, anchors[0].pos, anchors[1].pos);

    int carried = 0;
    bool highSeen = false;
    for (int k = 0; k + 1 < count; ++k) {
        const int a = anchors[k].pos, bpos = anchors[k + 1].pos;
        int u = bpos - a;
        if (u > 1) {
            u = 0;
            for (int p = s.Step(a); p < bpos; p = s.Step(p))
                if (!s.IsCommand(p) && s.IsPhoneme(p))
                    ++u;
            if (!s.IsBoundary(bpos))
                ++u;
        }
        int unitsAhead = u + carried;
        carried = 0;
        int offset = 0;
        if (s.IsBoundary(bpos)) {
            if (s.IsVowel(a)) {
                int n = 0;
                for (Found f = s.PrevPhoneme(bpos); f && f.at > a && !VoicedSonorant(s, f.code);
                     f = s.PrevPhoneme(f.at))
                    ++n;
                unitsAhead -= n;
                carried = n;
            }
            offset = 85;
        } else if (s.IsVowel(bpos)) {
            if (u == 0) {
                bool atBoundary = k + 2 < count && s.IsBoundary(anchors[k + 2].pos);
                const Found v = s.NextVowel(a);
                const bool vowelBefore = v && k + 2 < count && v.at < anchors[k + 2].pos;
                offset = atBoundary && !vowelBefore ? 45 : 80;
            } else {
                offset = anchors[k + 1].slot == 2 ? 80 : 5;
            }
        } else {
            c.prosody.failed = true;
            return;
        }
        if (r.declination != 0 && anchors[k].level > 4) {
            if (!highSeen)
                highSeen = true;
            else if (anchors[k].slot == 1 ||
                     (anchors[k].slot == 2 && k > 0 && anchors[k - 1].level < 1 && s.IsVowel(a)))
                Declination(c);
        }
        if (!PushTarget(c, 2, LevelPeriod(r, anchors[k].level), unitsAhead, offset))
            return;
        if (k > 0)
            CommandsBetween(c, s, a, bpos);
    }
    const int period = LevelPeriod(r, anchors[count - 1].level);
    if (carried != 0 && !PushTarget(c, 2, period, carried, 85))
        return;
    PushTarget(c, 1, period, 0, 0);
    assert(c.prosody.targetCount < ProsodyState::kTargets);
}

void Phrase(SynthContext& context)
{
    Durations(context);
    Contour(context);
}

} // namespace prosody
