// The allophone pass: every phoneme of the closed phrase is replaced by its variant in
// context, walking from the start so that each rule sees the phonemes before it as
// already rewritten. The Russian and German builds have their own rules.

#include "speech/Prosody.h"

#include "speech/PhraseScan.h"
#include "speech/SynthContext.h"

#include <optional>

namespace {

using namespace feature;

struct Around {
    Found prev, next, prevBoundary, nextBoundary;
    bool first = false, last = false;
};

Around Look(const PhraseScan& s, int pos)
{
    Around a;
    a.prev = s.PrevPhoneme(pos);
    a.next = s.NextPhoneme(pos);
    a.prevBoundary = s.PrevBoundary(pos);
    a.nextBoundary = s.NextBoundary(pos);
    a.first = !a.prev || (a.prevBoundary && a.prev.at <= a.prevBoundary.at);
    a.last = a.nextBoundary && (!a.next || a.nextBoundary.at < a.next.at);
    return a;
}

void RussianAllophone(PhraseScan& s, int pos)
{
    static const struct {
        BYTE r, rj, eqr, eqrj, a, A, u, U, v, f, i, y, sl;
    } k = {34, 35, 36, 37, 41, 42, 44, 45, 19, 17, 39, 46, 51};
    const Around a = Look(s, pos);
    BYTE x = s.At(pos);
    if (a.first && x == k.r)
        x = k.eqr;
    else if (a.first && x == k.rj)
        x = k.eqrj;
    const bool prevInGroup = a.prev && (!a.prevBoundary || a.prev.at > a.prevBoundary.at);
    const bool nextInGroup = a.next && (!a.nextBoundary || a.next.at < a.nextBoundary.at);
    if ((x == k.a || x == k.u) && prevInGroup && nextInGroup && (s.Features(a.prev.code) & kPalatal) &&
        (s.Features(a.next.code) & kPalatal))
        x = x == k.a ? k.A : k.U;
    if (a.first && x == k.v && (!a.next || a.next.code == k.sl || a.last) &&
        !(a.next && (s.Features(a.next.code) & kVoiced)))
        x = k.f;
    if (a.first && x == k.i && a.prev && (s.Features(a.prev.code) & kConsonant) &&
        !(s.Features(a.prev.code) & kPalatal))
        x = k.y;
    s.Write(pos, x);
}

struct GermanCodes {
    BYTE p, p0, t, t0, k, k0, b, d, g, v, f, z, s, sh, x, c, eq, eqR, r, R, r0, q, sl;
    explicit GermanCodes(const PhraseScan& n)
        : p(n.Code("p")), p0(n.Code("p0")), t(n.Code("t")), t0(n.Code("t0")), k(n.Code("k")), k0(n.Code("k0")),
          b(n.Code("b")), d(n.Code("d")), g(n.Code("g")), v(n.Code("v")), f(n.Code("f")), z(n.Code("z")),
          s(n.Code("s")), sh(n.Code("sh")), x(n.Code("x")), c(n.Code("c")), eq(n.Code("=")), eqR(n.Code("=R")),
          r(n.Code("r")), R(n.Code("R")), r0(n.Code("r0")), q(n.Code("?")), sl(n.Code("sl"))
    {
    }
};

// Returns the offset after the phoneme (which moves when a glottal stop goes before it).
int GermanAllophone(PhraseScan& s, const GermanCodes& k, int pos)
{
    Around a = Look(s, pos);
    BYTE x = s.At(pos);
    const BYTE fx = s.Features(x);
    const BYTE fn = a.next ? s.Features(a.next.code) : 0;
    // Final devoicing.
    if ((fx & kConsonant) && ((fx & 0x06) || (fx & 0x44)) &&
        (!a.next || a.next.code == k.sl || (fn & (kFricative | kStop)) || a.last)) {
        if (x == k.b) x = k.p0;
        else if (x == k.d) x = k.t0;
        else if (x == k.g) x = k.k0;
        else if (x == k.v) x = k.f;
        else if (x == k.z) x = k.s;
    }
    // Unaspirated voiceless stops.
    if ((x == k.p || x == k.t || x == k.k) && (s.Features(x) & 0x06) == kStop) {
        bool plain = a.next && (a.next.code == k.s || a.next.code == k.sh || a.next.code == k.f);
        if (!plain && !a.first) {
            const Found mark = s.NextMark(pos);
            plain = a.last || !a.next || a.next.code == k.sl ||
                    (a.prev && (a.prev.code == k.s || a.prev.code == k.sh)) || (mark && mark.code < 3) ||
                    !(mark && a.nextBoundary && mark.at < a.nextBoundary.at);
        }
        if (plain)
            x = x == k.p ? k.p0 : x == k.t ? k.t0 : k.k0;
    }
    // The ach sound only after a back vowel.
    if (x == k.x) {
        const BYTE fp = a.prev ? s.Features(a.prev.code) : 0;
        if (!((fp & kVowel) && (fp & kBack) && !(fp & kConsonant)))
            x = k.c;
    }
    // A schwa and a following r melt into the vocalised ending.
    if (x == k.eq && a.next && a.next.code == k.r) {
        const Found after = s.NextPhoneme(a.next.at);
        const Found boundary = s.NextBoundary(a.next.at);
        if (after && ((boundary && after.at < boundary.at) || s.IsFirstOfGroup(after.at) || after.code == k.sl)) {
            x = k.eqR;
            s.ClearCode(a.next.at);
        }
    }
    if (x == k.r && !a.first) {
        const bool prevVowel = a.prev && (s.Features(a.prev.code) & kVowel);
        if (prevVowel && (!(fn & kVowel) || a.last))
            x = k.R;
        else if (!(a.prev && (s.Features(a.prev.code) & kVoiced)))
            x = k.r0;
    }
    s.Write(pos, x);
    // A vowel that begins its group starts with a glottal stop.
    if ((s.Features(x) & kVowel) && a.first) {
        const int before = s.End();
        s.InsertCode(k.q, pos);
        if (s.End() > before)
            return pos + 2;
    }
    return pos + 1;
}

} // namespace

namespace prosody {

void Allophones(SynthContext& context)
{
    PhraseScan s(context);
    const bool german = s.text.german;
    std::optional<GermanCodes> codes;
    if (german)
        codes.emplace(s);
    const int gap = s.text.Code(52);
    int pos = 0;
    while (pos < s.End() - 1) {
        if (s.IsCommand(pos)) {
            pos += 7;
            continue;
        }
        const BYTE x = s.At(pos);
        if (!s.IsPhoneme(pos) || x >= gap - 1) {
            ++pos;
            continue;
        }
        if (german) {
            pos = GermanAllophone(s, *codes, pos);
        } else {
            RussianAllophone(s, pos);
            ++pos;
        }
    }
}

} // namespace prosody
