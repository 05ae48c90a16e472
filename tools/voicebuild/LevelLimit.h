#pragma once
// The level limit of a built voice, kept where the engine itself plays it: short chains of
// phonemes, spoken as words between pauses by the engine's own sound side (accents,
// durations, pitch contour, synthesis driver and synthesiser) from the voice's tables.
// Where a chain's samples reach beyond the limit, the amplitude targets that the loud
// frames play at come down, and only those: each by as many target steps as the frame's
// peak lies beyond the limit.
//
// Whatever a unit's neighbours, the driver's glides of the coefficients and the
// amplitude, its gaps, the excitation of noise and pulse and the lattice's fixed-point
// arithmetic are the engine's; only the chains' phonemes, stresses and pitches are
// chosen here. Threading: the tables are only read while chains are played (by several
// threads at once); targets change between the rounds of plays.

#include "tools/voicebuild/VoiceBuilder.h"

#include "speech/SoundTables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace voicebuild {

struct ChainLimitSettings {
    // The highest sample a chain may reach (0: no limit).
    int limit = 0;
    // The phonemes combined into chains of three (empty: every phoneme of the build).
    std::vector<int> phonemes;
    // The boundary tones (the phrase's pitch setting) the chains are spoken at.
    std::vector<int> pitches = {82};
    // Rounds of lowering the targets of the chains still beyond the limit.
    int rounds = 10;
    int threads = 4;
};

// One loud frame of a chain: where its peak falls.
struct ChainPeak {
    std::vector<int> chain; // phoneme codes
    int stressed = -1;      // index into chain of the stressed vowel, -1: none
    int pitch = 0;
    int peak = 0;
    int code = 0; // the segment the frame belongs to: phoneme code and part
    int part = 0;
    std::array<int, 2> entries{-1, -1}; // the codebook entries it plays
};

// Speaks phoneme chains with a built voice through the engine's sound side.
class ChainPlayer {
public:
    ChainPlayer(const SoundTables& tables, const std::string_view* names, bool german, const BuiltVoice& voice);
    ~ChainPlayer();
    ChainPlayer(const ChainPlayer&) = delete;
    ChainPlayer& operator=(const ChainPlayer&) = delete;

    // Whether the voice has a unit for every pair of the chain (pauses around it).
    bool Playable(const std::vector<int>& chain) const;

    struct Frame {
        int firstSample;
        int segment;   // index into the phrase's prosody segments
        int amplitude; // the driver's amplitude (target scale) as the frame is queued
        int peak;
        // The codebook entries of the record the frame plays (its start and end sets; -1:
        // none).
        std::array<int, 2> entries;
    };
    struct Played {
        std::vector<short> samples;
        std::vector<Frame> frames;
        // The phrase's prosody segments: code (phoneme x 3 + part - 3) and targets.
        struct Segment {
            int code, part;
            int startTarget, endTarget;
        };
        std::vector<Segment> segments;
    };
    // The chain spoken as one word between pauses, as a headword spoken alone is: the
    // vowel at `stressed` (an index into the chain, -1: none) takes the main stress, the
    // vowels before it "`" and those after it "$2"; `pitch` is the phrase's boundary tone.
    Played Speak(const std::vector<int>& chain, int stressed, int pitch) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Plays every chain of three of the settings' phonemes, with each of its vowels stressed
// in turn, at each pitch, and lowers the measured targets (never the build's fixed
// rows) of the frames beyond the limit until every chain stays within it, or the rounds
// are spent. Returns the chains still beyond the limit (empty: the voice keeps it).
std::vector<ChainPeak> LimitChainPeaks(const SoundTables& tables, const std::string_view* names, bool german,
                                       const ChainLimitSettings& settings, BuiltVoice& voice);

} // namespace voicebuild
