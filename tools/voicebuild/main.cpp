// qx-voicebuild rus|ger <output.cpp> [<source folder>]: builds a speech module's voice
// from the installed Debian packages (Russian: the festvox-ru recordings; German:
// espeak-ng speaking carrier phrases) and writes its tables as C++.

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/VoiceBuilder.h"
#include "tools/voicebuild/VoiceSettings.h"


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
        const std::unique_ptr<VoiceSettings> settings = SettingsFor(corpus, language == "ger");
        Language& lang = settings->language;
        // QX_VOICEBUILD_PERTURB=<seed>: the codebook leaves out 1 % of the frames and draws
        // its random start with the seed, for measuring how stable a voice is.
        if (const char* perturb = std::getenv("QX_VOICEBUILD_PERTURB"))
            lang.codebookPerturbation = static_cast<std::uint32_t>(std::strtoul(perturb, nullptr, 10));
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
                  << voice.fromPairs << " pairs, " << voice.fromTwins << " twins, " << voice.fromHalves << " halves, " << voice.refitted << " codebook entries refitted, " << voice.chainTargetsLowered
                  << " target steps taken for chains, " << voice.chainsBeyond << " chains beyond the limit)\n";
    } catch (const std::exception& e) {
        std::cerr << "qx-voicebuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
