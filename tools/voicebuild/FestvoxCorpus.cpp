// The Russian recordings: one speaker's utterances of the festvox-ru package, labelled
// with about fifty phones that map nearly one to one onto the Russian build's codes.

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/Signal.h"
#include "tools/voicebuild/StopReleases.h"

#include "speech/PhonemeNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace voicebuild {

namespace {

int Code(const char* name)
{
    const std::string_view* names = RussianPhonemeNames();
    for (int c = 1; c <= 52; ++c)
        if (names[c] == name)
            return c;
    return -1;
}

// Source phone -> the build's codes it can stand for, best first. Stressed vowels stand
// for the full vowels, the first-level reductions for the reduced ones; "r" also serves
// the group-initial r and the stressed a and u their fronted variants. The recordings
// label the further reduced vowel by the consonant before it: "ay" after hard consonants
// (the build's "="), "ae" after palatalised ones (the build's "I").
const std::map<std::string, std::vector<std::string>>& PhoneMap()
{
    static const std::map<std::string, std::vector<std::string>> m = {
        {"pau", {"sl"}}, {"p", {"p"}}, {"pp", {"pj"}}, {"t", {"t"}}, {"tt", {"tj"}}, {"k", {"k"}},
        {"kk", {"kj"}}, {"b", {"b"}}, {"bb", {"bj"}}, {"d", {"d"}}, {"dd", {"dj"}}, {"g", {"g"}},
        {"gg", {"gj"}}, {"m", {"m"}}, {"mm", {"mj"}}, {"n", {"n"}}, {"nn", {"nj"}}, {"f", {"f"}},
        {"ff", {"fj"}}, {"v", {"v"}}, {"vv", {"vj"}}, {"s", {"s"}}, {"ss", {"sj"}}, {"z", {"z"}},
        {"zz", {"zj"}}, {"h", {"x"}}, {"hh", {"xj"}}, {"sh", {"sh"}}, {"zh", {"zh"}}, {"c", {"c"}},
        {"ch", {"ch"}}, {"sch", {"Sj"}}, {"l", {"l"}}, {"ll", {"lj"}}, {"r", {"r", "=r"}},
        {"rr", {"rj", "=rj"}}, {"j", {"j"}}, {"ii", {"i"}}, {"ee", {"e"}}, {"aa", {"a", "A"}},
        {"oo", {"o"}}, {"uu", {"u", "U"}}, {"yy", {"y"}}, {"i", {"I"}}, {"ay", {"="}}, {"e", {"E"}},
        {"a", {"^"}}, {"ae", {"I"}}, {"u", {"U", "u"}}, {"ur", {"U", "u"}}, {"y", {"y"}},
    };
    return m;
}

bool IsVoicelessStop(int code)
{
    static const int stops[] = {Code("p"), Code("pj"), Code("t"), Code("tj"), Code("k"), Code("kj")};
    return std::find(std::begin(stops), std::end(stops), code) != std::end(stops);
}

} // namespace

Corpus LoadFestvoxRussian(const std::string& voiceDir, const std::string& copyrightFile, int rate)
{
    Corpus c;
    c.rate = rate;
    c.notice = ReadText(copyrightFile);
    c.description = "festvox-ru: recorded utterances of one Russian speaker with phone labels";
    std::vector<std::string> ids;
    for (const auto& e : std::filesystem::directory_iterator(voiceDir + "/lab"))
        if (e.path().extension() == ".lab")
            ids.push_back(e.path().stem().string());
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> kept;
    for (const std::string& id : ids) {
        if (!std::filesystem::exists(voiceDir + "/wav/" + id + ".wav"))
            continue;
        std::ifstream in(voiceDir + "/lab/" + id + ".lab");
        UtteranceInfo u;
        std::string line;
        double previous = 0;
        bool header = true;
        while (std::getline(in, line)) {
            if (header) {
                header = line != "#";
                continue;
            }
            std::istringstream fields(line);
            double end = 0;
            int colour = 0;
            std::string label;
            if (!(fields >> end >> colour >> label))
                continue;
            Phone p;
            p.start = previous;
            p.end = end;
            previous = end;
            const auto it = PhoneMap().find(label);
            if (it != PhoneMap().end())
                for (const std::string& name : it->second)
                    p.codes.push_back(Code(name.c_str()));
            u.phones.push_back(p);
        }
        // The voiceless stops' releases, found in the recording at its own rate.
        const Wav w = ReadWav(voiceDir + "/wav/" + id + ".wav");
        MarkStopReleases(u, w.samples, w.rate, IsVoicelessStop);
        c.utterances.push_back(std::move(u));
        kept.push_back(id);
    }
    const std::string dir = voiceDir;
    c.audio = [dir, kept, rate](size_t i) {
        const Wav w = ReadWav(dir + "/wav/" + kept[i] + ".wav");
        return w.rate == rate ? w.samples : Resample(w.samples, w.rate, rate);
    };
    return c;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace voicebuild
