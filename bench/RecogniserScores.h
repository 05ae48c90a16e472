#pragma once
// Runs the recogniser of the intelligibility measures on a work folder (its
// test/<condition>/ WAV files against vocab.txt) and reports each condition's word
// accuracy as the benchmark counter "<condition>%", twice: as spoken, and as
// "<condition>-matched%" with the silence at the words' ends made that of the isolated
// words the recogniser was trained on (WordEdges.h).

#include "bench/WavFile.h"
#include "bench/WordEdges.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace intelligibility {

// decodeOnly: score with the model already trained in the folder instead of training it
// first. trained: the folder the model was trained in (its tr/rendered.ctl lists the
// rendered training words in tr/wav). Returns false (and marks the benchmark skipped)
// when the script fails or the training words cannot be read.
inline bool ScoreConditions(benchmark::State& state, const std::filesystem::path& work, const std::string& language,
                            bool decodeOnly, const std::string& logName, const std::filesystem::path& trained)
{
    namespace fs = std::filesystem;
    auto run = [&](const char* mode) {
        const std::string command = std::string(mode) + " " + QX_SOURCE_DIR + "/tools/recogniser/train-and-score '" +
                                    work.string() + "' " + language + " >> '" + (work / logName).string() + "' 2>&1";
        if (std::system(command.c_str()) == 0)
            return true;
        state.SkipWithError(("the recogniser failed (see " + logName + " in the work folder)").c_str());
        return false;
    };
    fs::remove(work / logName);
    if (!decodeOnly && !run("TRAIN_ONLY=1"))
        return false;

    std::vector<fs::path> rendered;
    std::ifstream ctl(trained / "tr" / "rendered.ctl");
    for (std::string id; ctl >> id;)
        rendered.push_back(trained / "tr" / "wav" / (id + ".wav"));
    const std::optional<WordEdges> edges = MedianEdges(rendered);
    if (!edges) {
        state.SkipWithError("the recogniser's training words could not be read");
        return false;
    }
    state.counters["train_lead_ms"] = edges->leadMs;
    state.counters["train_trail_ms"] = edges->trailMs;
    std::vector<fs::path> spoken;
    for (const fs::directory_entry& d : fs::directory_iterator(work / "test"))
        if (d.is_directory() && !d.path().filename().string().ends_with("-matched"))
            spoken.push_back(d.path());
    for (const fs::path& dir : spoken) {
        const fs::path matched = dir.string() + "-matched";
        fs::remove_all(matched);
        fs::create_directories(matched);
        for (const fs::directory_entry& f : fs::directory_iterator(dir)) {
            const voicebuild::Wav w = voicebuild::ReadWav(f.path().string());
            bench_audio::WriteWav(matched / f.path().filename(), MatchEdges(w.samples, w.rate, *edges), w.rate);
        }
    }
    if (!run("DECODE_ONLY=1"))
        return false;

    std::ifstream scores(work / "scores.txt");
    std::string cond;
    double correct = 0, total = 0;
    while (scores >> cond >> correct >> total)
        state.counters[cond + "%"] = total > 0 ? 100.0 * correct / total : 0.0;
    return true;
}

} // namespace intelligibility
