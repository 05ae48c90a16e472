// The vowel instances the Russian voice's units are cut from, on the installed
// recordings: each vowel's segments come from instances whose formants lie near the
// vowel's typical ones (a short instance, half made of its neighbours, strays), and a back
// vowel's tail, heard mostly after plain consonants, is not cut from one fronted by a
// palatalised consonant before it. Under a high shelf, the frames the units of the close
// back vowels are cut from keep their first two formants apart.

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/Signal.h"
#include "tools/voicebuild/VoiceBuilder.h"
#include "tools/voicebuild/VoiceSettings.h"
#include "tools/voicebuild/VowelEdges.h"

#include "speech/PhonemeNames.h"
#include "speech/SoundTables.h"
#include "speech/VoicePack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace voicebuild;

constexpr const char* kVoice = "/usr/share/festival/voices/russian/msu_ru_nsh_clunits";
constexpr int kRate = 10800;

double Median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A vowel segment of a unit: where it was cut from and whether it is the vowel's tail.
struct Cut {
    std::string vowel;
    int utt, phone;
    bool tail;
};

// The vowel segments of the units cut from a recorded pair ("a>b a.2@utt:phone[...] ...").
std::vector<Cut> VowelCuts(const BuiltVoice& voice, const std::set<std::string>& vowels)
{
    std::vector<Cut> out;
    std::set<std::pair<int, int>> seen;
    for (const std::string& line : voice.unitSources) {
        std::istringstream in(line);
        std::string pair, seg;
        in >> pair;
        const std::string first = pair.substr(0, pair.find('>'));
        while (in >> seg) {
            const size_t dot = seg.find('.'), at = seg.find('@'), colon = seg.find(':'), open = seg.find('[');
            const std::string name = seg.substr(0, dot);
            if (!vowels.count(name))
                continue;
            const int utt = std::stoi(seg.substr(at + 1, colon - at - 1));
            const int phone = std::stoi(seg.substr(colon + 1, open - colon - 1));
            const bool tail = name == first;
            if (seen.insert({utt, phone * 2 + (tail ? 1 : 0)}).second)
                out.push_back({name, utt, phone, tail});
        }
    }
    return out;
}

TEST(VowelChoiceTest, RussianVowelsAreCutFromInstancesOfTypicalFormants)
{
    if (!std::filesystem::exists(kVoice))
        GTEST_SKIP() << "festvox-ru is not installed";
    const Corpus corpus = LoadFestvoxRussian(kVoice, "/usr/share/doc/festvox-ru/copyright", kRate);
    const std::string_view* names = RussianPhonemeNames();
    const SoundTables& tables = RussianSoundTables();
    auto code = [&](const std::string& name) {
        for (int c = 1; c <= tables.unitFactor; ++c)
            if (names[c] == name)
                return c;
        return 0;
    };
    auto soft = [&](int utt, int phone) {
        const auto& phones = corpus.utterances[static_cast<size_t>(utt)].phones;
        if (phone == 0 || phones[static_cast<size_t>(phone - 1)].codes.empty())
            return false;
        const BYTE f = tables.features[static_cast<size_t>(phones[static_cast<size_t>(phone - 1)].codes[0])];
        return (f & feature::kPalatal) && !(f & feature::kVowel);
    };
    // The Russian voice's settings that choose the instances (no level limit, which
    // changes no choice).
    Language lang{tables, names, 51, 52, 41, false, 0.0, 60.0, false};
    lang.windowMs = 30;
    lang.lagWindowHz = 20;
    lang.vowelChoice = 2;
    lang.scoredVowelSeconds = 0.012;
    lang.plainVowelTails = true;
    lang.glideJoins = true;
    const BuiltVoice voice = BuildVoice(corpus, lang);

    // Every instance of the vowels that carry the fault, at least 40 ms long, measured at
    // its centre: the typical formants after plain consonants.
    const std::set<std::string> vowels{"a", "o", "u", "=", "^", "I", "E", "U"};
    std::map<std::pair<int, int>, FormantPair> measured;
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> plain;
    auto measure = [&](const std::vector<float>& x, int utt, int phone) {
        const Phone& p = corpus.utterances[static_cast<size_t>(utt)].phones[static_cast<size_t>(phone)];
        const FormantPair f = Formants(x, static_cast<int>((p.start + p.end) / 2 * kRate), kRate);
        measured[{utt, phone}] = f;
        return f;
    };
    for (size_t u = 0; u < corpus.utterances.size(); ++u) {
        const auto& phones = corpus.utterances[u].phones;
        std::vector<float> x;
        for (size_t j = 0; j < phones.size(); ++j) {
            const Phone& p = phones[j];
            if (p.codes.empty() || p.end - p.start < 0.04 || soft(static_cast<int>(u), static_cast<int>(j)))
                continue;
            const std::string name(names[p.codes[0]]);
            if (!vowels.count(name))
                continue;
            if (x.empty())
                x = corpus.audio(u);
            const FormantPair f = measure(x, static_cast<int>(u), static_cast<int>(j));
            plain[name].first.push_back(f.f1);
            plain[name].second.push_back(f.f2);
        }
    }
    const std::vector<Cut> cuts = VowelCuts(voice, vowels);
    std::map<int, std::vector<float>> audio;
    std::map<std::string, std::vector<double>> stray;
    std::map<std::string, int> tails, frontedTails;
    for (const Cut& c : cuts) {
        if (!audio.count(c.utt))
            audio[c.utt] = corpus.audio(static_cast<size_t>(c.utt));
        const auto known = measured.find({c.utt, c.phone});
        const FormantPair f = known != measured.end() ? known->second : measure(audio[c.utt], c.utt, c.phone);
        auto& [f1, f2] = plain[c.vowel];
        const bool fronted = soft(c.utt, c.phone);
        if (!fronted)
            stray[c.vowel].push_back(std::abs(std::log(f.f1 / Median(f1))) + std::abs(std::log(f.f2 / Median(f2))));
        if (c.tail && code(c.vowel) != 0) {
            ++tails[c.vowel];
            frontedTails[c.vowel] += fronted ? 1 : 0;
        }
    }
    for (const auto& [vowel, list] : stray) {
        SCOPED_TRACE(vowel);
        if (list.size() < 10)
            continue; // a vowel the recordings label after palatalised consonants only
        // The segments' formants lie within a fifth of the typical ones in the median
        // (chosen by duration alone below 40 ms, I's strayed by 0.38 and E's by 0.28).
        EXPECT_LT(Median(list), 0.2);
    }
    // The tails of the back vowels a, o, u: fewer than a fifth come from fronted instances
    // (some pairs were recorded after palatalised consonants only; scored against all
    // instances alike, a quarter of u's tails were fronted).
    for (const char* vowel : {"a", "o", "u"}) {
        SCOPED_TRACE(vowel);
        ASSERT_GE(tails[vowel], 10);
        EXPECT_LT(frontedTails[vowel] * 5, tails[vowel]);
    }
}

// The first two formants each analysed frame of a unit's vowel segment plays, by vowel:
// every frame of the voice once.
std::map<std::string, std::vector<FormantPair>> UnitVowelFrames(const BuiltVoice& voice, const std::string_view* names,
                                                                const std::set<std::string>& vowels)
{
    std::map<std::string, std::vector<FormantPair>> out;
    std::set<int> seen;
    for (const auto& unit : voice.unitSpans)
        for (const BuiltVoice::SegmentSpan& s : unit) {
            const std::string name(names[s.code]);
            if (!vowels.count(name))
                continue;
            for (const auto& r : s.records)
                for (int v : {r.startVector, r.endVector})
                    if (v >= 0 && seen.insert(v).second) {
                        Reflection k{};
                        for (size_t d = 0; d < k.size(); ++d)
                            k[d] = voice.vectors[static_cast<size_t>(v)][d] / 128.0;
                        out[name].push_back(PlayedFormants(k, kRate));
                    }
        }
    return out;
}

TEST(VowelChoiceTest, UnderAHighShelfCloseBackVowelsAreNotCutFromMergedFrames)
{
    if (!std::filesystem::exists(kVoice))
        GTEST_SKIP() << "festvox-ru is not installed";
    const Corpus corpus = LoadFestvoxRussian(kVoice, "/usr/share/doc/festvox-ru/copyright", kRate);
    const std::unique_ptr<VoiceSettings> settings = SettingsFor(corpus, false);
    Language& lang = settings->language;
    // The shelf that merges them (flat below 500 Hz, 1.5 times as steep as a pre-emphasis
    // of 0.9 above), the edges scored; no level limit, which changes no choice.
    lang.voicedPreEmphasis = 0;
    lang.vowelPreEmphasis = -1;
    lang.shelfCornerHz = 500;
    lang.shelfRise = 1.5;
    lang.shelfHalfLength = 3;
    lang.vowelEdgeMergeCost = 3;
    lang.vowelEdgeMergeRatio = 2;
    lang.unitPeakLimit = 0;
    lang.peakTargetMargin = 0;
    lang.chainPeakLimit = 0;
    lang.entryPeakLimit = 0;
    const BuiltVoice voice = BuildVoice(corpus, lang);

    // The speaker's u and o after plain consonants, at the centres of instances of 40 ms
    // and more.
    std::map<std::string, std::vector<double>> recorded;
    for (size_t u = 0; u < corpus.utterances.size(); ++u) {
        const auto& phones = corpus.utterances[u].phones;
        std::vector<float> x;
        for (size_t j = 1; j < phones.size(); ++j) {
            const Phone& p = phones[j];
            if (p.codes.empty() || p.end - p.start < 0.04 || phones[j - 1].codes.empty())
                continue;
            const std::string name(lang.names[p.codes[0]]);
            if ((name != "u" && name != "o") ||
                (lang.tables.features[static_cast<size_t>(phones[j - 1].codes[0])] & feature::kPalatal))
                continue;
            if (x.empty())
                x = corpus.audio(u);
            recorded[name].push_back(Formants(x, static_cast<int>((p.start + p.end) / 2 * kRate), kRate).f2);
        }
    }
    // Merged frames play one low peak and the third formant as the second, beyond twice
    // the speaker's second (with the edges scored 12 of u's 294 frames and 13 of o's 300;
    // without, 48 of 308 and 24 of 306).
    const auto frames = UnitVowelFrames(voice, lang.names, {"u", "o"});
    for (const char* vowel : {"u", "o"}) {
        SCOPED_TRACE(vowel);
        const FormantPair typical{0, Median(recorded[vowel])};
        const auto& list = frames.at(vowel);
        ASSERT_GE(list.size(), 100u);
        const auto merged = std::count_if(list.begin(), list.end(),
                                          [&](const FormantPair& f) { return MergedFormants(f, typical, 2.0); });
        std::printf("%s: %ld of %zu frames merged\n", vowel, static_cast<long>(merged), list.size());
        EXPECT_LT(merged * 12, static_cast<long>(list.size())) << merged << " of " << list.size();
    }
}

} // namespace
