#pragma once
// The synthesis driver's working state: the ring of frame records of the fetched units,
// the frame under construction, the coefficient sets, the pitch, amplitude and timing
// tracks and the voice settings.
//
// Invariants: the ring holds at most kRingSlots - 1 records; pitchInt = pitchQ8 >> 8
// after every frame; the voiced period of a frame lies in 20..255. Threading: the
// speaking thread only.

#include "speech/ProsodyState.h"

#include "platform/kernel/BaseTypes.h"

#include <array>
#include <cstdint>

using CoefficientSet = std::array<std::int16_t, 10>;

struct RingRecord {
    std::array<BYTE, 8> bytes{};
    std::int16_t duration = 0;
};

struct DriverState {
    static constexpr int kRingSlots = 10;
    static constexpr int kFrameBytes = 17;

    std::array<RingRecord, kRingSlots> ring{};
    int ringWrite = 0;
    int ringRead = 0;
    // The record being rendered and the one whose word gives its end set.
    RingRecord record;
    RingRecord successor;
    BYTE previousByte0 = 0x80;

    std::array<BYTE, kFrameBytes> frame{};
    CoefficientSet setA{}, setCurrent{}, setB{};

    WORD pitchQ8 = 62 << 8;
    std::int16_t pitchInt = 62;
    WORD targetPitchQ8 = 62 << 8;

    std::int32_t toPitchTarget = 0;
    std::int16_t unitLeft = 0;
    std::int16_t voicedLeft = 0;
    std::int16_t frameLeft = 0;
    std::int16_t toAmpTarget = 0;

    WORD amplitudeQ8 = 0;
    std::int16_t ampTarget = 0;
    ProsodySegment segment;
    int segmentsLeft = 0;
    int segmentsInUnits = 0;

    PitchTarget current;
    PitchTarget next;

    std::int16_t frameLength = 0;
    bool lastVoiced = false;
    int excitationClass = 0;
    int excitationType = 48;

    int eSetting = 48;
    int gOffset = 16;
    int uOffset = -18;
    int rate = 0;
    int requestedRate = 0;
    int appliedRate = 0;
    std::array<std::int16_t, 16> scaledDurations{};

    bool freshRecord = false;
    // The remembered excitation class of the records being fetched.
    int fetchClass = 0;
    bool fetchVoiced = false;
};
