// The voice's pitch range and its ladder of fourteen levels: set by the engine reset and
// the inline commands, adjusted per phrase by the phrase's state, and lowered step by
// step by the downstep of a declination command.

#include "speech/Prosody.h"

#include "speech/SynthContext.h"
#include "speech/VoicePack.h"

#include <algorithm>
#include <cassert>

namespace {

std::int16_t Clamp(int v)
{
    return static_cast<std::int16_t>(std::clamp(v, 40, 600));
}

// A product taken as 16-bit, as the range's arithmetic does.
int Low16(int v)
{
    return static_cast<std::int16_t>(v);
}

} // namespace

namespace prosody {

void BuildLadder(SynthContext& c)
{
    PitchRange& r = c.prosody.range;
    assert(r.baseF0 >= 40 && r.baseF0 <= 600 && r.topF0 >= 40 && r.topF0 <= 600 && r.highF0 >= 40 &&
           r.highF0 <= 600 && r.pitchLevel >= -3 && r.pitchLevel <= 10);
    const int base = r.baseF0, top = r.topF0, high = r.highF0;
    const int e = (5 * (top - base) + 8) >> 4;
    r.Level(-3) = static_cast<std::int16_t>(base);
    r.Level(-2) = static_cast<std::int16_t>(base + e);
    r.Level(-1) = static_cast<std::int16_t>(top - e);
    r.Level(0) = static_cast<std::int16_t>(top);
    const int t = Low16(13 * (high - top));
    for (int j = 1; j <= 10; ++j) {
        r.Level(j) = static_cast<std::int16_t>(top + ((t * j + 64) >> 7));
        c.queue.Service();
    }
}

void SetPitchRange(SynthContext& c, int base, int topOffset, int level, int highOffset)
{
    PitchRange& r = c.prosody.range;
    if (base != kKeep) {
        if (base < 40)
            base = base == 0 ? 80 : 40;
        r.baseF0 = static_cast<std::int16_t>(std::min(base, 600));
    }
    if (topOffset != kKeep) {
        int top = r.baseF0 + (r.baseF0 >> 2);
        if (topOffset != 0)
            top += (topOffset * r.baseF0) >> 9;
        // Every pitch of the range stays within 40..600, the default top of a high base too.
        r.topF0 = Clamp(top);
    }
    if (level != kKeep) {
        if (level == 0)
            level = c.voice ? c.voice->defaultPitchLevel : 2;
        r.pitchLevel = static_cast<std::int8_t>(std::clamp(level, -3, 10));
    }
    if (highOffset != kKeep) {
        int high = 2 * r.baseF0;
        if (highOffset != 0)
            high += (highOffset * r.baseF0 * 5) >> 9;
        r.highF0 = Clamp(high);
        r.highF0Saved = r.highF0;
    }
    BuildLadder(c);
}

void AdjustForPhrase(SynthContext& c, int a, int b)
{
    PitchRange& r = c.prosody.range;
    int top = r.baseF0 + (r.baseF0 >> 2);
    top += (a * top) >> 7;
    top = std::clamp(top, static_cast<int>(r.baseF0), 600);
    int high = r.highF0Saved + (Low16(a * r.highF0Saved) >> 7);
    high += Low16(b * high) >> 7;
    high = std::clamp(high, top, 600);
    r.topF0 = static_cast<std::int16_t>(top);
    r.highF0 = static_cast<std::int16_t>(high);
    BuildLadder(c);
}

void Declination(SynthContext& c)
{
    PitchRange& r = c.prosody.range;
    const int top = r.topF0, high = r.highF0;
    if (high - top <= (top >> 3))
        return;
    const unsigned k = r.declination == 1 ? 218u : static_cast<WORD>((5 * r.declination + 1) >> 1);
    const unsigned d = ((((k * static_cast<unsigned>(high - top)) & 0xFFFF) + 128) & 0xFFFF) >> 8;
    r.highF0 = static_cast<std::int16_t>(top + static_cast<int>(d));
    const std::int16_t old = r.Level(r.pitchLevel);
    r.Level(0) = static_cast<std::int16_t>(top);
    for (int j = 1; j <= 10; ++j)
        r.Level(j) = static_cast<std::int16_t>(top + ((13 * static_cast<int>(d) * j + 64) >> 7));
    r.Level(r.pitchLevel) = std::min(r.Level(5), old);
}

void PitchCommand(SynthContext& c, BYTE letter, std::int16_t value1, std::int16_t value2)
{
    const int level = c.voice ? c.voice->defaultPitchLevel : 2;
    switch (letter) {
    case 'D': c.prosody.range.declination = static_cast<std::int8_t>(value1 & 0xFF); break;
    case 'P': AdjustForPhrase(c, value1, value2); break;
    case 'f': SetPitchRange(c, value1, 0, level, 0); break;
    case 'h': SetPitchRange(c, kKeep, kKeep, kKeep, value1); break;
    case 'l': SetPitchRange(c, kKeep, value1, kKeep, kKeep); break;
    case 'v':
        if (value1 >= 0 && value1 <= 3)
            SetPitchRange(c, 0, 0, level, 0);
        break;
    default: break;
    }
}

int LevelPeriod(const PitchRange& range, int level)
{
    const int pitch = range.Level(std::clamp(level, -3, 10));
    // A pitch of 40 would need a period of 260 samples, more than a target carries; the
    // period is held within what the driver renders.
    return std::clamp(10400 / std::max(pitch, 1), 20, 255);
}

} // namespace prosody
