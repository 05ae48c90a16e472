// qx-voicebuild rus|ger <output.cpp> [<source folder>]: builds a speech module's voice
// from the installed Debian packages (Russian: the festvox-ru recordings; German:
// espeak-ng speaking carrier phrases) and writes its tables as C++.

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/VoiceBuilder.h"

#include "speech/PhonemeNames.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: qx-voicebuild rus|ger <output.cpp> [<source folder>]\n";
        return 2;
    }
    const std::string language = argv[1], output = argv[2];
    try {
        using namespace voicebuild;
        Corpus corpus;
        std::string function;
        if (language == "rus") {
            const std::string dir = argc > 3 ? argv[3] : "/usr/share/festival/voices/russian/msu_ru_nsh_clunits";
            corpus = LoadFestvoxRussian(dir, "/usr/share/doc/festvox-ru/copyright", 10800);
            function = "RussianVoiceData";
        } else if (language == "ger") {
            corpus = SpeakGermanCorpus("/usr/share/doc/espeak-ng-data/copyright", 10000);
            function = "GermanVoiceData";
        } else {
            std::cerr << "qx-voicebuild: unknown language " << language << "\n";
            return 2;
        }
        if (corpus.utterances.empty())
            throw std::runtime_error("no recordings found (is the source package installed?)");
        const bool german = language == "ger";
        Language lang{german ? GermanSoundTables() : RussianSoundTables(),
                            german ? GermanPhonemeNames() : RussianPhonemeNames(),
                            german ? 55 : 51,
                            german ? 56 : 52,
                            german ? 41 : 41,
                            german,
                            german ? 0.7 : 0.0,
                            german ? 20.0 : 60.0,
                            german};
        if (!german) {
            // The recorded speaker's vowels: close first and second formants (o, u) stay
            // apart with a longer window and a narrower lag window; each diphone is cut from
            // an instance whose vowel is typical (the short instances scored too, a vowel's
            // tail against the vowel after plain consonants, so that a fronted a or u after
            // a palatalised consonant does not serve the plain one), kept by the ten
            // coefficients and not made loud by its filter; the targets take off what the
            // filters add to the level beyond the gain correction.
            lang.windowMs = 30;
            lang.lagWindowHz = 20;
            lang.vowelChoice = 2;
            lang.levelsBySynthesis = true;
            lang.scoredVowelSeconds = 0.012;
            lang.plainVowelTails = true;
            // Playback multiplies the samples by four: a quarter of the range is the most a
            // word may reach, less a margin for what the simulation of the units misses
            // (the pitch and the durations of the prosody, the amplitude passing its
            // target on a glide).
            lang.unitPeakLimit = 7600;
            lang.peakTargetMargin = 3;
            lang.glideJoins = true;
            // The codebook keeps its random start. A tree start refined until it holds
            // still, the frames weighted by the square root of their records' durations,
            // was recognised better over builds with 1 % of the frames left out, but moved
            // o's and y's second formants beyond 15 % and let a few headwords overflow.
            // Over random starts the voice's words and its loudest headwords vary widely
            // (some starts move u's second formant to the front or let headwords
            // overflow); this one keeps every vowel's formants and every headword's level
            // within bounds.
            lang.codebookSeed = 4;
        }
        // QX_VOICEBUILD_PERTURB=<seed>: the codebook leaves out 1 % of the frames and draws
        // its random start with the seed, for measuring how stable a voice is.
        if (const char* perturb = std::getenv("QX_VOICEBUILD_PERTURB"))
            lang.codebookPerturbation = static_cast<std::uint32_t>(std::strtoul(perturb, nullptr, 10));
        // Russian segments are at most 1.4 times as long as the speaker's typical ones,
        // played at the per cent the durations pass typically gives a vowel's middle part
        // (a vowel's stressed uses where it has any; the reduced vowels at the pass's
        // minimum), with the voice's typical pitch period: both as tools/durationreport
        // measures them on headwords. Shorter segments stay as cut: lengthening them to
        // 0.7 times the typical (the reduced vowels most) moved e's first formant below
        // the speaker's by a quarter and let one headword overflow; taking off what the driver
        // adds (each record rounded up to whole periods, a gap at each change of voicing)
        // so that the heard durations match the speaker's was recognised worse.
        std::unique_ptr<UnitDurations> durations;
        if (!german) {
            DurationSettings d;
            d.names = lang.names;
            d.codes = lang.tables.unitFactor;
            d.silence = lang.silence;
            for (int code = 0; code <= d.codes; ++code)
                d.vowel.push_back((lang.tables.features[static_cast<size_t>(code)] & feature::kVowel) != 0);
            d.middlePercent = {{"i", 56}, {"e", 56}, {"a", 92}, {"A", 76}, {"o", 66}, {"u", 66},
                               {"U", 62}, {"y", 82}, {"I", 10}, {"E", 20}, {"^", 10}, {"=", 10}};
            d.period = 89;
            d.low = 0;
            // Stored for the length they are heard (`asPlayed` for the fricatives and
            // affricates), s, sh, zh, c, ch are heard within a tenth of the speaker's
            // typical durations instead of a sixth to a third longer, but were recognised
            // 0.9 points worse over three codebook starts (within the spread): stored as cut.
            durations = std::make_unique<UnitDurations>(corpus, std::move(d));
            lang.durations = durations.get();
        }
        if (german) {
            // espeak-ng's loudest vowels (a before r) would reach beyond a quarter of the
            // range at their fixed targets: their entries are kept below the limit.
            lang.entryPeakLimit = 8000;
            // Most of the entries refitted for it are played within the limit by most of
            // their frames: those keep the entry unchanged, only the loud ones take a
            // refitted copy (the close rounded vowels' first formants stay in place).
            lang.loudEntries = 80;
            // espeak-ng voices b, d, g after a pause, as no word of its own starts them.
            lang.silentInitialClosures = true;
            // With silent closures a release starts the lattice at full level: every unit
            // is played after its possible predecessors and kept within the limit.
            lang.unitPeakLimit = 7800;
            lang.peakTargetMargin = 3;
        }
        const BuiltVoice voice = BuildVoice(corpus, lang);
        const std::string tmp = output + ".tmp";
        {
            std::ofstream out(tmp);
            out << WriteVoiceSource(voice, corpus, function);
            if (!out)
                throw std::runtime_error("cannot write " + output);
        }
        std::rename(tmp.c_str(), output.c_str());
        // QX_VOICEBUILD_SOURCES=<file>: where every unit was cut, for looking into a voice.
        if (const char* sources = std::getenv("QX_VOICEBUILD_SOURCES")) {
            std::ofstream list(sources);
            for (const std::string& line : voice.unitSources)
                list << line << '\n';
        }
        std::cerr << "qx-voicebuild " << language << ": " << voice.unitData.size() << " bytes of units ("
                  << voice.fromPairs << " pairs, " << voice.fromTwins << " twins, " << voice.fromHalves << " halves, " << voice.refitted << " codebook entries refitted)\n";
    } catch (const std::exception& e) {
        std::cerr << "qx-voicebuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
