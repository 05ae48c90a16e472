#pragma once
// Runs the trained recogniser of the intelligibility measures on a work folder (its
// test/<condition>/ WAV files against vocab.txt) and reports each condition's word
// accuracy as the benchmark counter "<condition>%".

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace intelligibility {

// decodeOnly: score with the model already trained in the folder instead of training it
// first. Returns false (and marks the benchmark skipped) when the script fails.
inline bool ScoreConditions(benchmark::State& state, const std::filesystem::path& work, const std::string& language,
                            bool decodeOnly, const std::string& logName)
{
    const std::string command = std::string(decodeOnly ? "DECODE_ONLY=1 " : "") + QX_SOURCE_DIR +
                                "/tools/recogniser/train-and-score '" + work.string() + "' " + language + " > '" +
                                (work / logName).string() + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError(("the recogniser failed (see " + logName + " in the work folder)").c_str());
        return false;
    }
    std::ifstream scores(work / "scores.txt");
    std::string cond;
    double correct = 0, total = 0;
    while (scores >> cond >> correct >> total)
        state.counters[cond + "%"] = total > 0 ? 100.0 * correct / total : 0.0;
    return true;
}

} // namespace intelligibility
