#pragma once
// Cuts a voice out of a corpus: the best instance of every diphone, analysed by LPC into
// frame records, the coefficients quantised into a 500-entry codebook, amplitude targets
// from the measured levels, and a unit for every phoneme pair the build can produce
// (from the nearest twin pair, or from two half units, where the corpus lacks the pair).

#include "tools/voicebuild/Corpus.h"

#include "speech/SoundTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace voicebuild {

struct BuiltVoice {
    std::vector<std::uint16_t> unitIndex;
    std::vector<std::uint8_t> unitData;
    std::vector<std::array<std::int8_t, 10>> codebook;
    std::vector<std::array<std::int8_t, 6>> targets;
    // How the units were found.
    int fromPairs = 0, fromTwins = 0, fromHalves = 0, empty = 0;
};

struct Language {
    const SoundTables& tables;
    const std::string_view* names;
    // Codes of the silence unit and the gap.
    int silence;
    int gap;
    // The reference vowel whose steady part the build's fixed target sets the level of.
    int referenceVowel;
    bool german;
    // The analysis window in ms and the lag window's width in Hz (it widens the
    // formants a little and keeps the filters stable; a narrow one keeps close formants
    // apart).
    int windowMs = 20;
    double lagHz = 60;
    // The weight of a vowel instance's formants in the choice of the instance to cut
    // from: instances near the vowel's typical formants whose formants the ten
    // coefficients keep; 0: by duration only.
    double vowelChoice = 0;
    // Amplitude targets that take off the level by which a segment's filters, given the
    // pulse or the noise, exceed the reference vowel's beyond the synthesiser's gain
    // correction (never raising a target), so that loud filters do not play too loud.
    bool levelsBySynthesis = false;
};

BuiltVoice BuildVoice(const Corpus& corpus, const Language& language);

// The C++ source of the voice's tables.
std::string WriteVoiceSource(const BuiltVoice& voice, const Corpus& corpus, const std::string& function);

} // namespace voicebuild
