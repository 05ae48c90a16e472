#pragma once
// The recordings a voice is cut from: utterances with their phone labels mapped onto the
// phoneme codes of the build, and their samples at the module's rate.

#include <functional>
#include <string>
#include <vector>

namespace voicebuild {

struct Phone {
    // The codes this phone can stand for, the best fitting first; empty: not usable.
    std::vector<int> codes;
    // Seconds.
    double start = 0;
    double end = 0;
    // For a stop whose closure the labels mark: where the closure is released (seconds;
    // 0: not marked, the stop's parts take fixed shares of the phone).
    double release = 0;
};

struct UtteranceInfo {
    std::vector<Phone> phones;
};

struct Corpus {
    int rate = 0;
    std::vector<UtteranceInfo> utterances;
    // The samples of utterance i at `rate` (loaded on demand).
    std::function<std::vector<float>(size_t)> audio;
    // The licence notice of the source, kept with what is derived from it.
    std::string notice;
    std::string description;
};

// The recorded Russian speaker of the festvox-ru package (lab/*.lab, wav/*.wav).
Corpus LoadFestvoxRussian(const std::string& voiceDir, const std::string& copyrightFile, int rate);

// German carrier phrases spoken by espeak-ng from phoneme input, with the phone
// positions its library reports.
Corpus SpeakGermanCorpus(const std::string& copyrightFile, int rate);

// German phonemes in espeak-ng's notation spoken by espeak-ng, at `rate`.
std::vector<float> SpeakGerman(const std::string& phonemes, int rate);

std::string ReadText(const std::string& path);

} // namespace voicebuild
