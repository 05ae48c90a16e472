#include "speech/SynthesisDriver.h"

#include "speech/DriverTables.h"
#include "speech/Prosody.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/TextPack.h"
#include "speech/VoicePack.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

using namespace driver_tables;

constexpr int kUnitBytes = 40;
constexpr BYTE kLastOfSegment = 0x80;

int Kind(BYTE byte0)
{
    return (byte0 >> 4) & 7;
}

WORD Word(const BYTE* b)
{
    return static_cast<WORD>(b[0] | b[1] << 8);
}

bool IsCommandCode(WORD code)
{
    return (code & 0xF000) != 0;
}

// The failure of any step ends the phrase: the steps return false and Run queues the
// stop frame.
class Driver {
public:
    explicit Driver(SynthContext& c) : c_(c), d_(c.driver), p_(c.prosody), v_(*c.voice) {}

    void Run();
    bool FetchUnit(UnitRef& unit);

private:
    bool NextTarget(PitchTarget& into)
    {
        if (p_.targetRead >= p_.targetCount)
            return false;
        into = p_.targets[p_.targetRead++];
        return true;
    }
    bool PitchTiming();
    bool FetchAhead();
    bool NextRecord();
    bool AdvanceSegment();
    bool LoadCoefficientSets();
    bool Codeword(WORD word, CoefficientSet& into) const;
    void BuildFrame();
    void QueueGapFrame();
    void ApplyUnitCommand(const UnitRef& unit);
    void AddToTimers(int diff, bool voiced);

    SynthContext& c_;
    DriverState& d_;
    ProsodyState& p_;
    const VoicePack& v_;
    // Units fetched ahead are looked for from here.
    int fetchScan_ = 0;
};

bool Driver::Codeword(WORD word, CoefficientSet& into) const
{
    const int index = word & 0x1FF;
    if (index >= static_cast<int>(v_.codebook.size()))
        return false;
    const CodebookEntry& e = v_.codebook[static_cast<size_t>(index)];
    for (int i = 0; i < 10; ++i)
        into[i] = static_cast<std::int16_t>(static_cast<std::int8_t>(e[i] & 0xFF) * 2);
    return true;
}

bool Driver::FetchUnit(UnitRef& unit)
{
    if (d_.requestedRate != d_.appliedRate) {
        d_.appliedRate = d_.requestedRate;
        synthesis_driver::SetRate(c_, d_.requestedRate);
    }
    int duration = 0, voiced = 0;
    if (unit.segmentCount > 0) {
        if (unit.unitCode >= v_.unitIndex.size() || v_.unitIndex[unit.unitCode] == 0)
            return false;
        std::array<BYTE, kUnitBytes + 8> bytes{};
        const size_t offset = v_.unitIndex[unit.unitCode];
        for (size_t i = 0; i < kUnitBytes && offset + i < v_.unitData.size(); ++i)
            bytes[i] = v_.unitData[offset + i];
        int at = 0;
        for (int s = 0; s < unit.segmentCount; ++s) {
            const int index = p_.segmentConsumed + d_.segmentsLeft;
            if (index >= p_.segmentCount)
                return false;
            ProsodySegment& segment = p_.segments[index];
            int segmentDuration = 0;
            for (;;) {
                // A record that would run past the unit's 40 bytes, or one of the kinds
                // without a size, is outside the format.
                const int kind = Kind(bytes[at]);
                if (kind >= 6 || at + RecordSize[kind] > kUnitBytes)
                    return false;
                const int cls = bytes[at] & 0x0F;
                const int scaled = (d_.scaledDurations[cls] * segment.durationFactor) >> 6;
                const auto length = static_cast<std::int16_t>(((scaled & 0xFFFF) * 53) >> 2);
                c_.queue.Service();
                const int nextWrite = (d_.ringWrite + 1) % DriverState::kRingSlots;
                if (nextWrite == d_.ringRead)
                    return false;
                RingRecord& r = d_.ring[d_.ringWrite];
                std::copy(bytes.begin() + at, bytes.begin() + at + 8, r.bytes.begin());
                r.duration = length;
                d_.ringWrite = nextWrite;
                if (kind == 0) {
                    d_.fetchVoiced = false;
                    d_.fetchClass = 0;
                } else if (kind != 2) {
                    d_.fetchClass = Word(&bytes[at + 1]) >> 13;
                    d_.fetchVoiced = VoicedByClass[d_.fetchClass] != 0;
                }
                duration += length;
                if (d_.fetchVoiced)
                    voiced += length;
                segmentDuration += length;
                const bool last = (bytes[at] & kLastOfSegment) != 0;
                at += RecordSize[kind];
                if (last)
                    break;
            }
            segment.duration = static_cast<std::int16_t>(segmentDuration);
            ++d_.segmentsLeft;
        }
    }
    unit.duration = static_cast<std::int16_t>(duration);
    unit.voicedDuration = static_cast<std::int16_t>(voiced);
    return true;
}

// Fetches the next unit of the list that has not been fetched yet, for a record or a
// segment that lies beyond the units started.
bool Driver::FetchAhead()
{
    fetchScan_ = std::max(fetchScan_, p_.unitRead);
    for (; fetchScan_ < p_.unitCount; ++fetchScan_) {
        UnitRef& u = p_.units[fetchScan_];
        if (IsCommandCode(u.unitCode) || u.duration != -1)
            continue;
        return FetchUnit(u);
    }
    return false;
}

bool Driver::PitchTiming()
{
    const int u = d_.current.unitsAhead, o = d_.current.offset;
    if (u == -1) {
        d_.toPitchTarget = o * (d_.voicedLeft >= 1 ? d_.voicedLeft : d_.unitLeft) * 3 >> 8;
    } else if (u < -1) {
        return false;
    } else if (o == 0 && u == 0 && d_.voicedLeft >= 1) {
        d_.toPitchTarget = d_.voicedLeft;
    } else {
        const std::uint32_t part = (static_cast<std::uint32_t>(o) * 167u * 65536u) >> 20;
        d_.toPitchTarget = d_.unitLeft + static_cast<std::int32_t>(part) + u * 887;
    }
    c_.queue.Service();
    d_.targetPitchQ8 = static_cast<WORD>(d_.next.period << 8);
    return true;
}

bool Driver::AdvanceSegment()
{
    if (d_.segmentsLeft <= 0 && !FetchAhead())
        return false;
    if (p_.segmentConsumed >= p_.segmentCount)
        return false;
    d_.segment = p_.segments[p_.segmentConsumed++];
    --d_.segmentsLeft;
    if (d_.segment.startTarget != kNoTarget)
        d_.amplitudeQ8 = static_cast<WORD>(std::max<int>(d_.segment.startTarget, 0) << 8);
    int target = d_.segment.endTarget;
    int t = d_.segment.duration;
    for (int i = p_.segmentConsumed; target == kNoTarget; ++i) {
        while (i >= p_.segmentConsumed + d_.segmentsLeft)
            if (!FetchAhead())
                return false;
        const ProsodySegment& s = p_.segments[i];
        if (s.startTarget != kNoTarget) {
            target = s.startTarget;
        } else {
            t += s.duration;
            target = s.endTarget;
        }
    }
    d_.ampTarget = static_cast<std::int16_t>(target);
    d_.toAmpTarget = static_cast<std::int16_t>(t);
    return true;
}

bool Driver::NextRecord()
{
    if (d_.previousByte0 & kLastOfSegment) {
        if (--d_.segmentsInUnits < 0)
            return false;
        if (!AdvanceSegment())
            return false;
    }
    if (d_.ringRead == d_.ringWrite && !FetchAhead())
        return false;
    if (d_.ringRead == d_.ringWrite)
        return false;
    d_.record = d_.ring[d_.ringRead];
    d_.ringRead = (d_.ringRead + 1) % DriverState::kRingSlots;
    d_.frameLeft = static_cast<std::int16_t>(d_.frameLeft + d_.record.duration);
    d_.previousByte0 = d_.record.bytes[0];
    const int kind = Kind(d_.record.bytes[0]);
    if (kind == 2 || kind == 3) {
        while (d_.ringRead == d_.ringWrite)
            if (!FetchAhead())
                return false;
        d_.successor = d_.ring[d_.ringRead];
    }
    return true;
}


bool Driver::LoadCoefficientSets()
{
    const BYTE* r = d_.record.bytes.data();
    const int kind = Kind(r[0]);
    switch (kind) {
    case 1:
    case 3:
    case 5:
        if (!Codeword(Word(r + 1), d_.setA))
            return false;
        break;
    case 2:
    case 4: d_.setA = d_.setB; break;
    default: break;
    }
    switch (kind) {
    case 1: d_.setB = d_.setA; break;
    case 2:
    case 3: {
        const BYTE* n = d_.successor.bytes.data();
        const int nextKind = Kind(n[0]);
        if (!c_.text->german && !((SuccessorMask[kind] >> nextKind) & 1))
            return false;
        if (nextKind == 0 || nextKind >= 6 || !Codeword(Word(n + 1), d_.setB))
            return false;
        break;
    }
    case 4:
        if (!Codeword(Word(r + 1), d_.setB))
            return false;
        break;
    case 5:
        if (!Codeword(Word(r + 3), d_.setB))
            return false;
        break;
    default: break;
    }
    const bool smoothed = c_.text->german ? kind != 0 : (kind != 0 && kind != 6);
    if (smoothed && d_.rate < -80) {
        int s = 0;
        for (int i = 0; i < 10; ++i)
            s += std::abs(d_.setA[i] - d_.setB[i]);
        s >>= 2;
        s += s >> 1;
        if (d_.frameLeft < s) {
            const int diff = s - d_.frameLeft;
            d_.frameLeft = static_cast<std::int16_t>(s);
            d_.voicedLeft = static_cast<std::int16_t>(d_.voicedLeft + diff);
            d_.unitLeft = static_cast<std::int16_t>(d_.unitLeft + diff);
            d_.toAmpTarget = static_cast<std::int16_t>(d_.toAmpTarget + diff);
            d_.toPitchTarget += diff;
        }
    }
    d_.freshRecord = true;
    return true;
}

void Driver::QueueGapFrame()
{
    std::array<BYTE, DriverState::kFrameBytes> saved = d_.frame;
    d_.frame[2] = 0;
    d_.frame[0] = kStopFrameKind;
    d_.frame[3] = 62;
    synthesis_driver::QueueFrame(c_);
    d_.frame = saved;
}

void Driver::BuildFrame()
{
    std::array<BYTE, DriverState::kFrameBytes>& f = d_.frame;
    const BYTE* r = d_.record.bytes.data();
    const int kind = Kind(r[0]);
    if (kind == 1 || kind == 3 || kind == 5 || kind == 6) {
        d_.excitationClass = Word(r + 1) >> 13;
        d_.excitationType = (d_.excitationClass == 0 || d_.excitationClass == 4)
                                ? d_.eSetting
                                : ExcitationByClass[static_cast<size_t>(d_.excitationClass)];
    }
    if (kind == 0) {
        d_.excitationType = 0;
        int D = d_.frameLeft;
        if (D < 104) {
            f[2] = 0;
            f[0] = kStopFrameKind;
            f[3] = static_cast<BYTE>(std::max(D, 62));
            d_.frameLength = static_cast<std::int16_t>(D);
            return;
        }
        if (d_.lastVoiced) {
            QueueGapFrame();
            D -= 62;
        }
        f.fill(0);
        f[0] = 0xD8; // eight periods
        while (D >= 2041) {
            f[3] = 255;
            synthesis_driver::QueueFrame(c_);
            D -= 2040;
        }
        if (D >= 104) {
            f[3] = static_cast<BYTE>(D >> 3);
        } else {
            f[0] = kStopFrameKind;
            f[3] = static_cast<BYTE>(std::max(D, 62));
        }
        d_.frameLength = d_.frameLeft;
        return;
    }
    const bool voiced = VoicedByClass[static_cast<size_t>(d_.excitationClass & 7)] != 0;
    int P = 104;
    if (voiced) {
        if (!d_.lastVoiced)
            QueueGapFrame();
        P = std::clamp<int>(d_.pitchInt, 20, 255);
    } else if (d_.lastVoiced) {
        QueueGapFrame();
    }
    d_.lastVoiced = voiced;
    d_.frameLength = static_cast<std::int16_t>(P);
    f[0] = d_.excitationType == 32 ? 0xE1 : kStopFrameKind;
    f[3] = static_cast<BYTE>(P);
    f[1] = static_cast<BYTE>((d_.pitchQ8 >> 4) & 0x0F);

    // The coefficients move from the record's start set towards its end set, each frame
    // covering about P / (P + 3/4 of the record's rest) of the remaining distance.
    if (d_.freshRecord) {
        d_.setCurrent = d_.setA;
    } else if (P >= d_.frameLeft) {
        d_.setCurrent = d_.setB;
    } else if (kind != 1) {
        const int x = ((d_.frameLeft - (d_.frameLeft >> 2) + P) & 0xFFFF) >> 5;
        const int o = L(P) - L(x + 1) - 128;
        for (int i = 0; i < 10; ++i) {
            const auto diff = static_cast<std::int16_t>(d_.setB[i] - d_.setCurrent[i]);
            const int magnitude = std::abs(static_cast<int>(diff));
            const int h = i < 3 ? (magnitude + 1) >> 1 : magnitude >> 1;
            const int step = E(L(h) + o);
            d_.setCurrent[i] = static_cast<std::int16_t>(d_.setCurrent[i] + (diff >= 0 ? step : -step));
        }
    }
    const CoefficientSet& k = d_.setCurrent;
    f[4] = static_cast<BYTE>(k[0] >> 1);
    f[1] = static_cast<BYTE>(f[1] | ((k[0] & 1) << 7));
    for (int i = 1; i <= 2; ++i)
        f[4 + i] = static_cast<BYTE>(k[i] >= 0 ? (k[i] + 1) >> 1 : (k[i] - 1) >> 1);
    for (int i = 3; i < 10; ++i)
        f[4 + i] = static_cast<BYTE>(k[i] >> 1);

    // The gain byte; a sum outside the byte is held at its ends rather than wrapped, so a
    // quiet frame never turns into a loud one.
    const int a = (d_.amplitudeQ8 + 128) >> 8;
    const int gain = 2 * (d_.gOffset + (voiced ? 0 : d_.uOffset) + a);
    f[2] = static_cast<BYTE>(std::clamp(gain, 0, 255));
    if (!d_.freshRecord) {
        const int h = d_.ampTarget - a;
        if (h != 0) {
            const int step = 16 * E(L(std::abs(h)) + L(P) - L(((P + d_.toAmpTarget + 8) & 0xFFFF) >> 4));
            const int target = std::max(0, static_cast<int>(d_.ampTarget)) << 8;
            int amp = d_.amplitudeQ8 + (h > 0 ? step : -step);
            amp = h > 0 ? std::min(amp, std::max(target, static_cast<int>(d_.amplitudeQ8)))
                        : std::max(amp, std::min(target, static_cast<int>(d_.amplitudeQ8)));
            d_.amplitudeQ8 = static_cast<WORD>(std::clamp(amp, 0, 0xFFFF));
        }
    }

    // The pitch glides by about P / toPitchTarget of the remaining difference.
    std::uint32_t u = (static_cast<std::uint32_t>(d_.toPitchTarget + P + 8)) >> 4;
    int multiplier = 32;
    if (u > 255) {
        u = (u + 8) >> 4;
        multiplier = 2;
    }
    const int diff = ((d_.targetPitchQ8 + 16) >> 5) - ((d_.pitchQ8 + 16) >> 5);
    if (diff != 0) {
        const int uArg = u + 1 > 0xFFFF ? 0xFFFF : static_cast<int>(u + 1);
        const int lu = uArg > 255 ? 255 : L(uArg);
        const int step = E(L(P) - lu + L(std::abs(diff)) - 128) * multiplier;
        d_.pitchQ8 = static_cast<WORD>(d_.pitchQ8 + (diff > 0 ? step : -step));
    }
    d_.pitchInt = static_cast<std::int16_t>(d_.pitchQ8 >> 8);
    d_.freshRecord = false;
    assert(!voiced || f[3] >= 20);
    assert(d_.ringRead >= 0 && d_.ringRead < DriverState::kRingSlots && d_.ringWrite >= 0 &&
           d_.ringWrite < DriverState::kRingSlots);
}

void Driver::ApplyUnitCommand(const UnitRef& unit)
{
    const BYTE letter = static_cast<BYTE>(unit.unitCode & 0xFF);
    const int value = unit.duration, value2 = unit.voicedDuration;
    std::array<BYTE, DriverState::kFrameBytes> saved = d_.frame;
    auto control = [&](int v1, int v2) {
        d_.frame.fill(0);
        d_.frame[0] = kControlFrame;
        d_.frame[1] = letter;
        d_.frame[2] = static_cast<BYTE>((v1 >> 8) & 0xFF);
        d_.frame[3] = static_cast<BYTE>(v1 & 0xFF);
        d_.frame[4] = static_cast<BYTE>((v2 >> 8) & 0xFF);
        d_.frame[5] = static_cast<BYTE>(v2 & 0xFF);
        synthesis_driver::QueueFrame(c_);
        d_.frame = saved;
    };
    switch (letter) {
    case 'e': {
        const int x = static_cast<std::int16_t>(static_cast<std::int16_t>(value << 4) >> 4) * 16;
        if (x < 1) {
            d_.eSetting = 48;
            control(3, 0);
        } else {
            d_.eSetting = x;
            if (x > 32)
                control(value, value2);
        }
        break;
    }
    case 'g': d_.gOffset = value >= -70 && value <= 40 ? value + 16 : 16; break;
    case 'u': d_.uOffset = value >= -70 && value <= 40 ? value - 18 : -18; break;
    case 'r': synthesis_driver::SetRate(c_, value); break;
    case 'v': c_.queue.Flush(); break;
    default: control(value, value2); break;
    }
}

void Driver::AddToTimers(int diff, bool voiced)
{
    d_.unitLeft = static_cast<std::int16_t>(d_.unitLeft + diff);
    d_.toPitchTarget += diff;
    d_.toAmpTarget = static_cast<std::int16_t>(d_.toAmpTarget + diff);
    if (voiced)
        d_.voicedLeft = static_cast<std::int16_t>(d_.voicedLeft + diff);
}

void Driver::Run()
{
    synthesis_driver::ResetLists(c_);
    d_.current = PitchTarget{0, 62, 0, 0};
    d_.next = PitchTarget{0, 62, 0, 0};
    d_.pitchInt = 62;
    d_.targetPitchQ8 = 62 << 8;
    d_.segmentsInUnits = 0;
    d_.segmentsLeft = 0;
    d_.lastVoiced = false;
    d_.previousByte0 = kLastOfSegment;

    prosody::Phrase(c_);
    if (p_.failed || !NextTarget(d_.next))
        return synthesis_driver::FailureStop(c_);
    d_.toPitchTarget = 0;
    d_.frameLeft = d_.unitLeft = d_.voicedLeft = 0;
    int started = 0;

    for (;;) {
        while (d_.unitLeft < 1) {
            if (p_.unitRead >= p_.unitCount)
                return;
            UnitRef& ref = p_.units[p_.unitRead];
            if (IsCommandCode(ref.unitCode)) {
                ApplyUnitCommand(ref);
                ++p_.unitRead;
                continue;
            }
            if (ref.duration == -1 && !FetchUnit(ref))
                return synthesis_driver::FailureStop(c_);
            const UnitRef unit = ref;
            ++p_.unitRead;
            if (d_.next.kind == 1 && d_.toPitchTarget < 1 && d_.unitLeft < 1 && d_.frameLeft < 1)
                return synthesis_driver::FailureStop(c_);
            d_.segmentsInUnits += unit.segmentCount;
            d_.voicedLeft = static_cast<std::int16_t>(std::max(0, d_.unitLeft + unit.voicedDuration));
            d_.unitLeft = static_cast<std::int16_t>(d_.unitLeft + unit.duration);
            ++started;
        }
        if (d_.toPitchTarget < 1) {
            bool again = true;
            while (again) {
                const PitchTarget promoted = d_.next;
                d_.next.unitsAhead = static_cast<std::int16_t>(d_.next.unitsAhead + d_.current.unitsAhead);
                d_.current = d_.next;
                if (d_.current.kind != 1 && !NextTarget(d_.next))
                    return synthesis_driver::FailureStop(c_);
                again = promoted.unitsAhead == 0 && promoted.offset == 0 && promoted.kind != 1;
            }
            d_.pitchInt = d_.current.period;
            d_.pitchQ8 = static_cast<WORD>(d_.current.period << 8);
        }
        if (started > 0) {
            d_.current.unitsAhead = static_cast<std::int16_t>(d_.current.unitsAhead - started);
            started = 0;
            if (d_.current.unitsAhead < -1) {
                d_.current.unitsAhead = -1;
                std::array<BYTE, DriverState::kFrameBytes> saved = d_.frame;
                d_.frame.fill(0);
                d_.frame[0] = kStopFrameKind;
                synthesis_driver::QueueFrame(c_);
                d_.frame = saved;
            }
            PitchTiming();
        }
        if (d_.toPitchTarget < 1 && !PitchTiming())
            return synthesis_driver::FailureStop(c_);
        while (d_.frameLeft < 1)
            if (!NextRecord() || !LoadCoefficientSets())
                return synthesis_driver::FailureStop(c_);
        BuildFrame();
        const int P = d_.frameLength;
        if (d_.frameLeft < P) {
            const int diff = P - d_.frameLeft;
            d_.frameLeft = static_cast<std::int16_t>(P);
            AddToTimers(diff, d_.lastVoiced);
        }
        d_.frameLeft = static_cast<std::int16_t>(d_.frameLeft - P);
        AddToTimers(-P, d_.lastVoiced);
        if (d_.toPitchTarget < 1 && d_.toPitchTarget == d_.voicedLeft && d_.unitLeft > 0 && !PitchTiming())
            return synthesis_driver::FailureStop(c_);
        if (c_.abortFlag)
            return;
        synthesis_driver::QueueFrame(c_);
    }
}

} // namespace

namespace synthesis_driver {

void Run(SynthContext& context)
{
    if (!context.voice)
        return;
    Driver(context).Run();
}

void ResetVoice(SynthContext& context)
{
    DriverState& d = context.driver;
    d.eSetting = 48;
    d.excitationType = 48;
    d.gOffset = 16;
    d.uOffset = -18;
    d.excitationClass = 0;
    d.rate = 0;
    d.requestedRate = 0;
    d.appliedRate = 0;
    d.scaledDurations = DurationClasses;
}

void ResetLists(SynthContext& context)
{
    ProsodyState& p = context.prosody;
    p.unitCount = p.unitRead = 0;
    p.segmentCount = p.segmentConsumed = 0;
    p.targetCount = p.targetRead = 0;
    p.pendingSegments = 0;
    p.failed = false;
    context.driver.ringRead = context.driver.ringWrite = 0;
}

void SetRate(SynthContext& context, int r)
{
    DriverState& d = context.driver;
    if (r == 0) {
        d.scaledDurations = DurationClasses;
        return;
    }
    r = std::max(r, -100);
    d.rate = r;
    for (size_t i = 0; i < DurationClasses.size(); ++i) {
        const int b = DurationClasses[i];
        d.scaledDurations[i] = static_cast<std::int16_t>(b < 12 ? b : std::max(12, b * (r + 100) / 100));
    }
}

void FailureStop(SynthContext& context)
{
    context.driver.frame.fill(0);
    context.driver.frame[0] = kStopFrameKind;
    QueueFrame(context);
}

void QueueFrame(SynthContext& context)
{
    std::array<BYTE, DriverState::kFrameBytes>& f = context.driver.frame;
    SynthFrame frame{};
    std::copy(f.begin(), f.begin() + kSynthFrameBytes, frame.begin());
    const bool endFrame = frame[0] == kControlFrame && frame[1] == kResetCommand;
    if (frame[0] != kControlFrame && frame[2] != 0) {
        // The filter's own gain is taken off the gain index.
        int sum = 0;
        for (int i = 5; i <= 13; ++i)
            sum += GainCorrection(frame[static_cast<size_t>(i)]);
        const int g0 = (frame[1] & 0x80) ? (GainCorrection(frame[4]) + GainCorrection(static_cast<BYTE>(frame[4] + 1))) / 2
                                         : GainCorrection(frame[4]);
        const int total = static_cast<std::int16_t>(sum + g0);
        frame[2] = static_cast<BYTE>(std::clamp(frame[2] - ((total + 16) >> 5), 0, 255));
        if (frame[0] & 0x20) {
            if (frame[0] & 0x10) {
                frame[0] = static_cast<BYTE>((frame[0] & 0x0F) | 0xE0);
            } else {
                const int d = frame[3];
                if (d == 104) {
                    frame[0] = 0xE8;
                    frame[3] = 13;
                } else if (d > 160) {
                    frame[0] = 0xEE;
                    frame[3] = static_cast<BYTE>(d >> 4);
                } else if (d > 80) {
                    frame[0] = 0xE8;
                    frame[3] = static_cast<BYTE>(d >> 3);
                } else if (d > 40) {
                    frame[0] = 0xE4;
                    frame[3] = static_cast<BYTE>(d >> 2);
                } else if (d > 20) {
                    frame[0] = 0xE2;
                    frame[3] = static_cast<BYTE>(d >> 1);
                } else {
                    frame[0] = 0xE1;
                }
            }
            frame[1] = 0;
        }
    }
    if ((context.outputFlags & SynthContext::kNoSynthesis) && !endFrame)
        return;
    if (context.frameTap)
        context.frameTap(frame, context.frameTapData);
    context.queue.Put(frame);
}

} // namespace synthesis_driver

// The pipeline's entries of the driver.

void RunSynthesisDriver(SynthContext& context)
{
    synthesis_driver::Run(context);
}

void EngineReset(SynthContext& context)
{
    context.abortFlag = false;
    context.outputFlags = 0;
    context.reader.endState = 0;
    context.prosody.carriedPhoneme = context.text ? context.text->Code(52) : BYTE{52};
    synthesis_driver::ResetVoice(context);
    prosody::SetPitchRange(context, 0, 0, 0, 0);
    if (context.text && context.text->german)
        context.prosody.finalLevelCarry = 0;
}

void PipelineReset(SynthContext& context)
{
    synthesis_driver::ResetLists(context);
    ResetFrameTemplate(context);
    DriverState& d = context.driver;
    d.current = PitchTarget{0, 62, 0, 0};
    d.next = PitchTarget{0, 62, 0, 0};
    d.pitchQ8 = 62 << 8;
    d.pitchInt = 62;
    d.targetPitchQ8 = 62 << 8;
    d.segmentsInUnits = 0;
    d.segmentsLeft = 0;
}

void ResetFrameTemplate(SynthContext& context)
{
    context.driver.frame.fill(0);
    context.driver.frame[0] = kStopFrameKind;
    context.driver.frame[3] = 255;
}
