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
};

BuiltVoice BuildVoice(const Corpus& corpus, const Language& language);

// The C++ source of the voice's tables.
std::string WriteVoiceSource(const BuiltVoice& voice, const Corpus& corpus, const std::string& function);

} // namespace voicebuild
