#pragma once
// The settings each voice is built with: the build tool and the research benchmarks that
// rebuild a voice take them from here, so that they measure the voice the module ships.

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/UnitDurations.h"
#include "tools/voicebuild/VoiceBuilder.h"

#include <memory>

namespace voicebuild {

struct VoiceSettings {
    Language language;
    // The bounds that language.durations points to (null where the voice takes none).
    std::unique_ptr<UnitDurations> durations;
};

// The settings of the German (espeak-ng carrier phrases) or the Russian (festvox-ru)
// voice, for its corpus.
std::unique_ptr<VoiceSettings> SettingsFor(const Corpus& corpus, bool german);

} // namespace voicebuild
