// The German units before a pause: a word's last consonant mostly follows its last vowel,
// so the carrier phrases end every consonant after a vowel at least once, and the builder
// cuts a consonant's unit before the pause from such an instance where the corpus has one
// (the source speaks a consonant after another at a phrase's end short and weak).

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/VoiceBuilder.h"
#include "tools/voicebuild/VoiceSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace voicebuild;

constexpr double kShortest = 0.012; // the builder cuts no unit from a shorter phone
constexpr int kFirstConsonant = 1, kLastConsonant = 31, kFirstVowel = 32, kLastVowel = 54, kPause = 55;

bool IsVowelCode(int code)
{
    return code >= kFirstVowel && code <= kLastVowel;
}

const Corpus& GermanCorpus()
{
    static const Corpus corpus = SpeakGermanCorpus("/usr/share/doc/espeak-ng-data/copyright", 10000);
    return corpus;
}

// Where a consonant's unit before the pause was cut, for the units the voice cut from a
// recorded pair ("l>sl l.1@54:24[1884-1941] l.2@54:24[...]"): utterance and phone.
struct PauseCut {
    std::string consonant;
    int utt, phone;
};

std::vector<PauseCut> ConsonantPauseCuts(const BuiltVoice& voice, const Language& lang)
{
    std::set<std::string> consonants;
    for (int c = kFirstConsonant; c <= kLastConsonant; ++c)
        consonants.insert(std::string(lang.names[c]));
    const std::string pause = ">" + std::string(lang.names[lang.silence]);
    std::vector<PauseCut> out;
    for (const std::string& line : voice.unitSources) {
        std::istringstream in(line);
        std::string pair, seg;
        in >> pair;
        const size_t arrow = pair.find('>');
        if (arrow == std::string::npos || pair.substr(arrow) != pause || !consonants.count(pair.substr(0, arrow)))
            continue;
        const std::string consonant = pair.substr(0, arrow);
        // The consonant's own segment (a twin's name where the pair was not recorded).
        if (in >> seg && seg.substr(0, seg.find('.')) == consonant) {
            const size_t at = seg.find('@'), colon = seg.find(':'), open = seg.find('[');
            out.push_back({consonant, std::stoi(seg.substr(at + 1, colon - at - 1)),
                           std::stoi(seg.substr(colon + 1, open - colon - 1))});
        }
    }
    return out;
}

bool AfterVowel(const Corpus& corpus, const PauseCut& cut)
{
    const auto& phones = corpus.utterances[static_cast<size_t>(cut.utt)].phones;
    return cut.phone > 0 && !phones[static_cast<size_t>(cut.phone - 1)].codes.empty() &&
           IsVowelCode(phones[static_cast<size_t>(cut.phone - 1)].codes[0]);
}

// The source devoices b, d, g, v, z, zh before a pause (the phone is not the one asked
// for and stays unlabelled): only the consonants it speaks there count.
TEST(PauseUnitsTest, EveryConsonantThatEndsAPhraseEndsOneAfterAVowel)
{
    const Corpus& corpus = GermanCorpus();
    ASSERT_FALSE(corpus.utterances.empty());
    std::set<int> ended, afterVowel;
    for (const UtteranceInfo& u : corpus.utterances)
        for (size_t i = 1; i + 1 < u.phones.size(); ++i) {
            const Phone &before = u.phones[i - 1], &p = u.phones[i], &next = u.phones[i + 1];
            if (p.codes.empty() || next.codes.empty() || next.codes[0] != kPause || p.end - p.start < kShortest)
                continue;
            ended.insert(p.codes[0]);
            if (!before.codes.empty() && IsVowelCode(before.codes[0]))
                afterVowel.insert(p.codes[0]);
        }
    std::string missing;
    int consonants = 0;
    for (int c = kFirstConsonant; c <= kLastConsonant; ++c)
        if (ended.count(c)) {
            ++consonants;
            if (!afterVowel.count(c))
                missing += std::to_string(c) + " ";
        }
    EXPECT_GT(consonants, 20) << "consonants that end a phrase at all";
    EXPECT_EQ(missing, "") << "consonants that end a phrase only after another consonant";
}

TEST(PauseUnitsTest, AConsonantBeforeThePauseIsCutAfterAVowel)
{
    const Corpus& corpus = GermanCorpus();
    ASSERT_FALSE(corpus.utterances.empty());
    const std::unique_ptr<VoiceSettings> settings = SettingsFor(corpus, true);
    ASSERT_GT(settings->language.clusterBeforePauseCost, 0);
    struct Case {
        double cost;
        bool allAfterVowels;
    };
    // Without the cost the choice by duration alone takes some consonant after another
    // (the fixture holds a choice for the cost to make); with it every one follows a vowel.
    for (const Case c : {Case{0, false}, Case{settings->language.clusterBeforePauseCost, true}}) {
        Language lang = settings->language;
        lang.clusterBeforePauseCost = c.cost;
        const BuiltVoice voice = BuildVoice(corpus, lang);
        const std::vector<PauseCut> cuts = ConsonantPauseCuts(voice, lang);
        ASSERT_GT(cuts.size(), 20u) << "cost " << c.cost;
        std::string clustered;
        for (const PauseCut& cut : cuts)
            if (!AfterVowel(corpus, cut))
                clustered += cut.consonant + " ";
        if (c.allAfterVowels)
            EXPECT_EQ(clustered, "") << "consonants before the pause cut after another consonant";
        else
            EXPECT_NE(clustered, "") << "every consonant before the pause follows a vowel by its duration alone";
    }
}

} // namespace
