// Where the Russian voice's units were cut, as the builder reports it for research tools
// (BuiltVoice::unitSpans), on the installed recordings: every segment's stretch lies
// within its labelled phone and its records cover it in order, each analysed at its ends
// unless silent, the parts cut from one phone continue each other, a unit
// cut from a recorded pair passes from the one phone into the next without a gap, and a
// phoneme's parts at the end of the units before it and at the start of the units after
// it are each played once. Words rebuilt from these stretches (the voice ladder's
// waveform rung) hold every part of every phone once, in its order. Where the releases
// of voiceless stops are played voiced from the recording's voicing on, a release before
// a vowel plays none of that voicing as noise.

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/VoiceBuilder.h"
#include "tools/voicebuild/VoiceSettings.h"
#include "tools/voicebuild/VoicingOnset.h"

#include "speech/SoundTables.h"
#include "speech/VoicePack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace voicebuild;

constexpr const char* kVoice = "/usr/share/festival/voices/russian/msu_ru_nsh_clunits";
constexpr int kRate = 10800;

// A unit's segments grouped by the phone instance they were cut from, in their order.
struct Group {
    int utterance, phone;
    std::vector<int> parts;
};

// The pause is played whole, and as often as prosody repeats it: its segments are left
// out.
std::vector<Group> Groups(const std::vector<BuiltVoice::SegmentSpan>& spans, int silence)
{
    std::vector<Group> out;
    for (const BuiltVoice::SegmentSpan& s : spans) {
        if (s.code == silence)
            continue;
        if (out.empty() || out.back().utterance != s.utterance || out.back().phone != s.phone)
            out.push_back({s.utterance, s.phone, {}});
        out.back().parts.push_back(s.part);
    }
    return out;
}

// The Russian voice built once for the tests: the shipped settings without the level
// limits, which move no cut, and with the releases of voiceless stops played voiced from
// where the recording is voiced and their noise analysed over short windows of its own
// (both off in the shipped voice), which keep every part in its place.
struct Built {
    Corpus corpus;
    std::unique_ptr<VoiceSettings> settings;
    BuiltVoice voice;
};

const Built& RussianVoice()
{
    static const Built built = [] {
        Built b;
        b.corpus = LoadFestvoxRussian(kVoice, "/usr/share/doc/festvox-ru/copyright", kRate);
        b.settings = SettingsFor(b.corpus, false);
        Language& lang = b.settings->language;
        lang.unitPeakLimit = 0;
        lang.peakTargetMargin = 0;
        lang.chainPeakLimit = 0;
        lang.voicedReleaseOnsets = true;
        lang.burstWindowMs = 10;
        b.voice = BuildVoice(b.corpus, lang);
        return b;
    }();
    return built;
}

TEST(UnitSpansTest, RussianUnitsAreCutFromWholeOrderedParts)
{
    if (!std::filesystem::exists(kVoice))
        GTEST_SKIP() << "festvox-ru is not installed";
    const Built& built = RussianVoice();
    const Corpus& corpus = built.corpus;
    const Language& lang = built.settings->language;
    const SoundTables& tables = lang.tables;
    const BuiltVoice& voice = built.voice;
    const int n = tables.unitFactor;
    ASSERT_EQ(voice.unitSpans.size(), voice.unitIndex.size());

    // By phoneme: the parts the units ending in it hold (its head) and those the units
    // starting with it hold (its tail), each as the set of part lists seen.
    std::map<int, std::set<std::vector<int>>> heads, tails;
    int pairs = 0;
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) {
            const auto& spans = voice.unitSpans[static_cast<size_t>(a * n + b)];
            SCOPED_TRACE(std::string(lang.names[a]) + ">" + std::string(lang.names[b]));
            for (size_t i = 0; i < spans.size(); ++i) {
                const BuiltVoice::SegmentSpan& s = spans[i];
                ASSERT_LT(static_cast<size_t>(s.utterance), corpus.utterances.size());
                const auto& phones = corpus.utterances[static_cast<size_t>(s.utterance)].phones;
                ASSERT_LT(static_cast<size_t>(s.phone), phones.size());
                const Phone& p = phones[static_cast<size_t>(s.phone)];
                EXPECT_GE(s.start, p.start - 1e-9);
                EXPECT_LE(s.end, p.end + 1e-9);
                EXPECT_LT(s.start, s.end);
                // Its records cover it in order, each analysed at both ends unless silent.
                ASSERT_FALSE(s.records.empty());
                EXPECT_NEAR(s.records.front().start, s.start, 1.0 / kRate);
                EXPECT_NEAR(s.records.back().end, s.end, 1.0 / kRate);
                for (size_t r = 0; r < s.records.size(); ++r) {
                    const BuiltVoice::SegmentSpan::Record& record = s.records[r];
                    EXPECT_LT(record.start, record.end);
                    if (r > 0) {
                        EXPECT_DOUBLE_EQ(record.start, s.records[r - 1].end);
                    }
                    if (record.silent)
                        continue;
                    EXPECT_GE(record.startVector, 0);
                    EXPECT_GE(record.endVector, 0);
                    EXPECT_LT(static_cast<size_t>(record.startVector), voice.vectors.size());
                    EXPECT_LT(static_cast<size_t>(record.endVector), voice.vectors.size());
                }
                if (i == 0)
                    continue;
                const BuiltVoice::SegmentSpan& before = spans[i - 1];
                if (before.utterance == s.utterance && before.phone == s.phone) {
                    // The next part of the same phone, where the one before ended.
                    EXPECT_EQ(s.part, before.part + 1);
                    EXPECT_DOUBLE_EQ(s.start, before.end);
                } else if (before.utterance == s.utterance && before.phone + 1 == s.phone) {
                    // Across the label boundary of a recorded pair.
                    EXPECT_DOUBLE_EQ(before.end, phones[static_cast<size_t>(before.phone)].end);
                    EXPECT_DOUBLE_EQ(s.start, p.start);
                }
            }
            const std::vector<Group> groups = Groups(spans, lang.silence);
            if (groups.size() == 2 && groups[0].utterance == groups[1].utterance &&
                groups[0].phone + 1 == groups[1].phone)
                ++pairs;
            if (groups.size() == 2) {
                tails[a].insert(groups[0].parts);
                heads[b].insert(groups[1].parts);
            } else if (groups.size() == 1 && (a == lang.gap || a == lang.silence)) {
                // After the gap or the pause a unit holds the phoneme's head alone.
                heads[b].insert(groups[0].parts);
            } else if (groups.size() == 1) {
                // Before the pause, or before a phoneme of one part, which the unit that
                // starts with it plays whole.
                tails[a].insert(groups[0].parts);
            }
        }
    // Most units are cut from recorded pairs.
    EXPECT_GT(pairs, n * n / 4);

    // Every phoneme's head and tail together hold each of its parts once, from part 0.
    for (const auto& [code, tailSets] : tails) {
        SCOPED_TRACE(std::string(lang.names[code]));
        ASSERT_EQ(tailSets.size(), 1u);
        const std::vector<int>& tail = *tailSets.begin();
        std::vector<int> all;
        if (heads.count(code)) {
            ASSERT_EQ(heads[code].size(), 1u);
            all = *heads[code].begin();
        }
        all.insert(all.end(), tail.begin(), tail.end());
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i], static_cast<int>(i));
    }
}

// The labels end many a voiceless stop after the vowel after it has begun; the vowel's
// first periods then lie in the stop's release. With voicedReleaseOnsets no record of
// noise in the release of a voiceless stop before a vowel holds such periods: they are
// played voiced. With burstWindowMs each such record plays one set, analysed over its own
// stretch.
TEST(UnitSpansTest, RussianReleasesPlayNoVoicingAsNoise)
{
    if (!std::filesystem::exists(kVoice))
        GTEST_SKIP() << "festvox-ru is not installed";
    const Built& built = RussianVoice();
    const Language& lang = built.settings->language;
    ASSERT_TRUE(lang.voicedReleaseOnsets);
    const SoundTables& tables = lang.tables;
    const int n = tables.unitFactor;
    auto feature = [&](int code) { return tables.features[static_cast<size_t>(code)]; };
    std::map<int, std::vector<float>> audio;
    int releases = 0, split = 0;
    for (int a = 1; a < lang.silence; ++a) {
        if (!(feature(a) & feature::kStop) || (feature(a) & feature::kVoiced))
            continue;
        for (int b = 1; b < lang.silence; ++b) {
            if (!(feature(b) & feature::kVowel))
                continue;
            for (const BuiltVoice::SegmentSpan& s : built.voice.unitSpans[static_cast<size_t>(a * n + b)]) {
                const auto& phones = built.corpus.utterances[static_cast<size_t>(s.utterance)].phones;
                const size_t next = static_cast<size_t>(s.phone) + 1;
                if (s.code != a || s.part != PartCount(tables.parts[static_cast<size_t>(a)]) - 1 ||
                    next >= phones.size() || phones[next].codes.empty() || !(feature(phones[next].codes[0]) & feature::kVowel))
                    continue;
                SCOPED_TRACE(std::string(lang.names[a]) + ">" + std::string(lang.names[b]));
                auto [it, loaded] = audio.try_emplace(s.utterance);
                if (loaded)
                    it->second = built.corpus.audio(static_cast<size_t>(s.utterance));
                ++releases;
                bool voiced = false;
                for (const BuiltVoice::SegmentSpan::Record& r : s.records) {
                    voiced = voiced || r.voiced;
                    if (r.silent || r.voiced)
                        continue;
                    if (lang.burstWindowMs > 0) {
                        EXPECT_EQ(r.startVector, r.endVector) << "noise record [" << r.start << ", " << r.end << "] s";
                    }
                    // Clearly voiced (a margin above the builder's own threshold, whose
                    // windows lay on another grid of samples).
                    EXPECT_EQ(VoicingOnset(it->second, static_cast<int>(std::lround(r.start * kRate)),
                                           static_cast<int>(std::lround(r.end * kRate)), kRate, 0.85),
                              -1)
                        << "noise record [" << r.start << ", " << r.end << "] s";
                }
                split += voiced ? 1 : 0;
            }
        }
    }
    // The recordings hold voiceless stops whose release turns voiced, and others.
    EXPECT_GT(releases, 40);
    EXPECT_GT(split, 0);
    EXPECT_LT(split, releases);
}

} // namespace
