// qx-boundaryreport [<shift ms>] [<reach ms>] [<festvox voice folder>]: for every labelled
// boundary of the Russian recordings between a vowel and a consonant or pause, where the
// strongest spectral change of the right kind lies within the reach of the label (the
// voice builder's boundary search, at the voice's rate), as offsets from the label by
// class of the pair: count, mean, quartiles, the share moved 10 ms or more, and the
// spectral change at the label and at the change found. <shift ms> moves every label by
// that much before the search (a check that the search finds the shift again). A
// diagnostic of the labels; not part of the shipped program.

#include "tools/voicebuild/BoundaryRefinement.h"
#include "tools/voicebuild/Corpus.h"

#include "speech/PhonemeNames.h"
#include "speech/SoundTables.h"
#include "speech/VoicePack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace voicebuild;

// The class of a phone by its best code.
std::string ClassOf(int code)
{
    const std::string_view name = RussianPhonemeNames()[code];
    if (name == "sl")
        return "pause";
    const BYTE f = RussianSoundTables().features[static_cast<size_t>(code)];
    const bool voiced = (f & feature::kVoiced) != 0;
    if (f & feature::kVowel)
        return "V";
    if (f & feature::kAffricate)
        return "affricate";
    if (f & feature::kStop)
        return voiced ? "stop+v" : "stop-v";
    if (f & feature::kNasal)
        return "nasal";
    if (f & feature::kFricative)
        return voiced ? "fric+v" : "fric-v";
    if (name == "j")
        return "j";
    return "l/r";
}

struct Found {
    std::vector<double> offsets; // ms
    double changeAtLabel = 0, changeFound = 0;
};

double Quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv)
{
    const double shift = argc > 1 ? std::atof(argv[1]) / 1000 : 0;
    BoundarySearch search;
    if (argc > 2)
        search.reach = std::atof(argv[2]) / 1000;
    // Every strongest change, however little stronger than the one at the label.
    search.shortestPhone = 0;
    search.strongerBy = 0;
    const std::string dir = argc > 3 ? argv[3] : "/usr/share/festival/voices/russian/msu_ru_nsh_clunits";
    const int rate = 10800;
    const Corpus corpus = LoadFestvoxRussian(dir, "/dev/null", rate);
    if (corpus.utterances.empty()) {
        std::fprintf(stderr, "qx-boundaryreport: no recordings in %s\n", dir.c_str());
        return 1;
    }
    std::map<std::string, Found> byClass;
    Found all;
    for (size_t u = 0; u < corpus.utterances.size(); ++u) {
        const auto& phones = corpus.utterances[u].phones;
        const BandTrack track = TrackBands(corpus.audio(u), rate);
        for (size_t j = 0; j + 1 < phones.size(); ++j) {
            const Phone &a = phones[j], &b = phones[j + 1];
            if (a.codes.empty() || b.codes.empty())
                continue;
            const std::string ca = ClassOf(a.codes[0]), cb = ClassOf(b.codes[0]);
            // Into a vowel the low band rises, out of one it falls.
            const int way = ca != "V" && cb == "V" ? 1 : ca == "V" && cb != "V" ? -1 : 0;
            if (way == 0)
                continue;
            const double labelled = a.end + shift;
            const double t = StrongestChange(track, labelled, a.start, b.end, way, search);
            for (Found* f : {&byClass[ca + ">" + cb], &all}) {
                f->offsets.push_back((t - labelled) * 1000);
                f->changeAtLabel += SpectralChange(track, labelled, search.halfWindow);
                f->changeFound += SpectralChange(track, t, search.halfWindow);
            }
        }
    }
    std::printf("labels shifted %+.0f ms, reach %.0f ms, spans of %.0f ms each side\n", shift * 1000,
                search.reach * 1000, search.halfWindow * 1000);
    std::printf("%-18s %6s %7s %6s %6s %6s %7s %8s %8s\n", "boundary", "n", "mean", "q25", "median", "q75",
                ">=10ms", "dB@label", "dB@found");
    auto line = [](const std::string& name, const Found& f) {
        const double n = static_cast<double>(f.offsets.size());
        double mean = 0, far = 0;
        for (double o : f.offsets) {
            mean += o / n;
            far += std::abs(o) >= 10 - 1e-6 ? 1 / n : 0;
        }
        std::printf("%-18s %6zu %+7.1f %+6.1f %+6.1f %+6.1f %6.0f%% %8.1f %8.1f\n", name.c_str(), f.offsets.size(),
                    mean, Quantile(f.offsets, 0.25), Quantile(f.offsets, 0.5), Quantile(f.offsets, 0.75), far * 100,
                    f.changeAtLabel / n, f.changeFound / n);
    };
    for (const auto& [name, f] : byClass)
        if (f.offsets.size() >= 20)
            line(name, f);
    line("all", all);
    return 0;
}
