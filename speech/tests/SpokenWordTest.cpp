// Headwords spoken end to end: by the modules into the WAV sink, by the engine over the
// whole shipped set, and the vowels' formants against the voices' sources.

#include "speech/SpeechModule.h"
#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/ShippedSet.h"
#include "speech/tests/WavFile.h"
#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/Signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

using namespace speech_test;

void NoWait(DWORD) {}

std::vector<float> ToFloat(const std::vector<SHORT>& s)
{
    return {s.begin(), s.end()};
}

class SpokenWordTest : public WaveSinkFixture {
protected:
    WavFile Say(const LanguagePack& pack, std::string text, const std::string& keepAs = "")
    {
        std::filesystem::remove(wav_);
        SpeechModule module(pack, SpeechModule::AllocateSampleBuffer(), NoWait);
        EXPECT_EQ(module.InitTTS(), 1);
        EXPECT_EQ(module.SayTTS(text.data()), 1);
        module.DeInitTTS();
#if defined(QX_SPOKEN_DIR)
        // For a person to listen to.
        if (!keepAs.empty()) {
            std::filesystem::create_directories(QX_SPOKEN_DIR);
            std::filesystem::copy_file(wav_, std::filesystem::path(QX_SPOKEN_DIR) / (keepAs + ".wav"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
#endif
        return ReadWav(wav_);
    }
};

TEST_F(SpokenWordTest, AHeadwordOfEachLanguageIsSpokenIntoTheWaveSink)
{
    struct Word {
        const LanguagePack& pack;
        const char* text;
        const char* keepAs;
        DWORD rate;
    };
    const Word words[] = {
        {RussianPack(), "\xF1\xEB\xEE\xE2\xE0\xF0\xFC", "rus-slovar", 10800},      // словарь
        {RussianPack(), "\xEC\xEE\xEB\xEE\xEA\xEE", "rus-moloko", 10800},          // молоко
        {RussianPack(), "\xE7\xE4\xF0\xE0\xE2\xF1\xF2\xE2\xF3\xE9", "rus-zdravstvuj", 10800},
        {GermanPack(), "W\xF6rterbuch", "ger-woerterbuch", 10000},
        {GermanPack(), "Milch", "ger-milch", 10000},
        {GermanPack(), "Guten Tag", "ger-guten-tag", 10000},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(w.keepAs);
        const WavFile wav = Say(w.pack, w.text, w.keepAs);
        ExpectMonoPcm(wav, w.rate);
        const double seconds = static_cast<double>(wav.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.25);
        EXPECT_LT(seconds, 3.0);
        const std::vector<float> x = ToFloat(wav.samples);
        const int loud = voicebuild::LoudestCentre(x, static_cast<int>(w.rate), 0, static_cast<int>(x.size()));
        const double level = voicebuild::LevelDb(x, loud - 150, loud + 150);
        EXPECT_GT(level, -30.0) << "the word is heard";
        EXPECT_LT(level, -3.0);
    }
}

// The engine's raw samples and frames of one text.
struct Utterance {
    std::vector<SHORT> samples;
    bool periodsInRange = true;
    // The driver played the last phrase's units to the end instead of stopping it early
    // (a unit it could not fetch, or a phrase the prosody could not lay out).
    bool everyUnitPlayed = true;
};

class EngineSpeaker {
public:
    explicit EngineSpeaker(const LanguagePack& pack) : pack_(pack), buffer_(kSampleBufferCapacity)
    {
        c_->text = &pack.text();
        c_->voice = &pack.voice();
        c_->frameTap = [](const SynthFrame& f, void* data) {
            auto* ok = static_cast<bool*>(data);
            // Voiced frames: pulse excitation with a gain.
            if ((f[0] & 0x30) == 0x10 && f[2] != 0 && f[0] != kControlFrame && (f[3] < 20))
                *ok = false;
        };
    }

    Utterance Speak(const std::string& text)
    {
        Utterance u;
        c_->frameTapData = &u.periodsInRange;
        WorkText work;
        pack_.mapText(reinterpret_cast<const BYTE*>(text.c_str()), work);
        VoiceInstance instance;
        instance.output.samples = buffer_.data();
        instance.output.capacity = kSampleBufferCapacity;
        RunUtterance(*c_, work.Data(), instance);
        u.everyUnitPlayed = c_->prosody.unitRead >= c_->prosody.unitCount;
        u.samples.assign(buffer_.begin(), buffer_.begin() + instance.output.sampleCount);
        return u;
    }

private:
    const LanguagePack& pack_;
    std::vector<SHORT> buffer_;
    std::unique_ptr<SynthContext> c_ = std::make_unique<SynthContext>();
};

#if defined(QX_GERMAN_RUSSIAN_SOURCE)
#ifdef NDEBUG
constexpr size_t kHeadwordStep = 1;
#else
constexpr size_t kHeadwordStep = 8; // the sanitizer build speaks every eighth headword
#endif

TEST(ShippedHeadwordsTest, EveryHeadwordIsSpokenWithoutOverflow)
{
    for (int side : {0, 1}) {
        const LanguagePack& pack = side == 0 ? GermanPack() : RussianPack();
        SCOPED_TRACE(side == 0 ? "German" : "Russian");
        const std::vector<std::string> words = text_test::ShippedHeadwords(side);
        ASSERT_GT(words.size(), 10000u);
        EngineSpeaker speaker(pack);
        size_t silent = 0, cutShort = 0, wrapped = 0, loudWhenPlayed = 0, badPeriods = 0, spoken = 0;
        for (size_t i = 0; i < words.size(); i += kHeadwordStep, ++spoken) {
            const Utterance u = speaker.Speak(words[i]);
            int wordPeak = 0, jump = 0;
            for (size_t j = 0; j < u.samples.size(); ++j) {
                wordPeak = std::max(wordPeak, std::abs(static_cast<int>(u.samples[j])));
                if (j > 0)
                    jump = std::max(jump, std::abs(u.samples[j] - u.samples[j - 1]));
            }
            // A lattice output that wrapped its 16 bits jumps by more than half the range.
            wrapped += jump > 32767;
            // Playback multiplies by 4 and holds what passes the 16-bit range (clipping).
            loudWhenPlayed += wordPeak > 8191;
            silent += wordPeak < 64;
            cutShort += !u.everyUnitPlayed;
            badPeriods += !u.periodsInRange;
        }
        EXPECT_EQ(wrapped, 0u);
        EXPECT_EQ(silent, 0u);
        EXPECT_EQ(cutShort, 0u) << "headwords the driver stopped before their end";
        EXPECT_EQ(badPeriods, 0u);
        // Both voices' levels are limited when they are built: no headword reaches beyond a
        // quarter of the range, where playback's factor of four would clip it.
        EXPECT_EQ(loudWhenPlayed, 0u) << loudWhenPlayed << " of " << spoken;
        std::printf("%s: %zu of %zu headwords reach beyond a quarter of the range\n", side == 0 ? "German" : "Russian",
                    loudWhenPlayed, spoken);
    }
}
#endif

// Formants of a vowel, the median over instances.
struct Formants {
    double f1 = 0, f2 = 0;
};

Formants Median(std::vector<voicebuild::FormantPair> v)
{
    auto median = [](std::vector<double> x) {
        std::sort(x.begin(), x.end());
        return x.empty() ? 0.0 : x[x.size() / 2];
    };
    std::vector<double> f1, f2;
    for (const auto& f : v) {
        f1.push_back(f.f1);
        f2.push_back(f.f2);
    }
    return {median(f1), median(f2)};
}

// The vowel's frames of one spoken word: the loudest 60 ms, where the vowel holds.
std::vector<voicebuild::FormantPair> VowelFrames(const LanguagePack& pack, const std::string& text)
{
    EngineSpeaker speaker(pack);
    const Utterance u = speaker.Speak(text);
    const std::vector<float> x = ToFloat(u.samples);
    const int rate = static_cast<int>(pack.sampleRate);
    const int loud = voicebuild::LoudestCentre(x, rate, 0, static_cast<int>(x.size()));
    std::vector<voicebuild::FormantPair> around;
    for (int at = loud - rate * 30 / 1000; at <= loud + rate * 30 / 1000; at += rate / 200)
        around.push_back(voicebuild::Formants(x, at, rate));
    return around;
}

Formants Output(const LanguagePack& pack, const std::string& text)
{
    return Median(VowelFrames(pack, text));
}

// The median over the vowel's frames of several words.
Formants Output(const LanguagePack& pack, const std::vector<std::string>& texts)
{
    std::vector<voicebuild::FormantPair> all;
    for (const std::string& text : texts) {
        for (const voicebuild::FormantPair& f : VowelFrames(pack, text))
            all.push_back(f);
    }
    return Median(all);
}

void ExpectWithin(const Formants& out, const Formants& source, const std::string& vowel)
{
    std::printf("%s: F1 %.0f (source %.0f), F2 %.0f (source %.0f)\n", vowel.c_str(), out.f1, source.f1, out.f2, source.f2);
    EXPECT_NEAR(out.f1, source.f1, 0.15 * source.f1) << vowel << " F1";
    EXPECT_NEAR(out.f2, source.f2, 0.15 * source.f2) << vowel << " F2";
}

TEST(VowelFormantsTest, RussianVowelsFollowTheRecordedSpeaker)
{
    const voicebuild::Corpus corpus = voicebuild::LoadFestvoxRussian(
        "/usr/share/festival/voices/russian/msu_ru_nsh_clunits", "/dev/null", 10800);
    ASSERT_FALSE(corpus.utterances.empty());
    std::map<int, std::vector<voicebuild::FormantPair>> source;
    for (size_t u = 0; u < corpus.utterances.size() && u < 150; ++u) {
        const std::vector<float> x = corpus.audio(u);
        for (const voicebuild::Phone& p : corpus.utterances[u].phones)
            if (!p.codes.empty() && p.end - p.start > 0.07)
                source[p.codes[0]].push_back(voicebuild::Formants(x, static_cast<int>((p.start + p.end) / 2 * 10800), 10800));
    }
    struct Vowel {
        const char* name;
        int code;
        std::vector<std::string> words;
    };
    // Every stressed vowel in three words of one syllable, between hard consonants but i,
    // which follows a soft one.
    const Vowel vowels[] = {
        {"i", 39, {"\xEC\xE8\xF0", "\xEF\xE8\xF2\xFC", "\xEB\xE8\xF1\xF2"}}, // мир пить лист
        {"e", 40, {"\xEB\xE5\xF1", "\xEC\xE5\xEB", "\xF1\xE5\xEB"}},         // лес мел сел
        {"a", 41, {"\xF2\xE0\xEA", "\xEF\xE0\xF0", "\xE7\xE0\xEB"}},         // так пар зал
        {"o", 43, {"\xEA\xEE\xF2", "\xE4\xEE\xEC", "\xF1\xEE\xEA"}},         // кот дом сок
        {"u", 44, {"\xF1\xF3\xEF", "\xE4\xF3\xE1", "\xF2\xF3\xF2"}},         // суп дуб тут
        {"y", 46, {"\xF2\xFB", "\xF1\xFB\xF0", "\xE4\xFB\xEC"}},              // ты сыр дым
    };
    for (const Vowel& v : vowels)
        ExpectWithin(Output(RussianPack(), v.words), Median(source[v.code]), v.name);
}

TEST(VowelFormantsTest, GermanVowelsFollowTheirSource)
{
    struct Vowel {
        const char* name;
        const char* word;
        const char* spoken;
    };
    // Every monophthong, stressed, in a headword; espeak-ng speaks the same vowel from
    // phoneme input.
    const Vowel vowels[] = {
        {"i", "Lied", "l'i:t"},   {"y", "s\xFC\xDF", "z'y:s"}, {"I", "mit", "m'It"},     {"Y", "M\xFCll", "m'yl"},
        {"e", "See", "z'e:"},     {"oe", "b\xF6se", "b'Y:z@"}, {"E", "Bett", "b'Et"},    {"EE", "z\xE4h", "ts'E:"},
        {"OE", "H\xF6lle", "h'Wl@"}, {"aa", "Tal", "t'A:l"},    {"a", "Mann", "m'an"},    {"O", "Sonne", "z'On@"},
        {"o", "so", "z'o:"},      {"U", "Mund", "m'Unt"},     {"u", "Schuh", "S'u:"},
    };
    for (const Vowel& v : vowels) {
        const std::vector<float> x = voicebuild::SpeakGerman(v.spoken, 10000);
        ASSERT_FALSE(x.empty());
        const int loud = voicebuild::LoudestCentre(x, 10000, 0, static_cast<int>(x.size()));
        std::vector<voicebuild::FormantPair> around;
        for (int at = loud - 300; at <= loud + 300; at += 50)
            around.push_back(voicebuild::Formants(x, at, 10000));
        ExpectWithin(Output(GermanPack(), v.word), Median(around), v.name);
    }
}

// The longest run of near-silence, in ms, between a spoken word's first and last loud
// samples: a voiceless stop's closure between two vowels.
double LongestInnerSilenceMs(const std::vector<SHORT>& samples, int rate)
{
    constexpr int kQuiet = 40, kLoud = 400;
    size_t first = samples.size(), last = 0;
    for (size_t j = 0; j < samples.size(); ++j)
        if (std::abs(static_cast<int>(samples[j])) > kLoud) {
            first = std::min(first, j);
            last = j;
        }
    size_t longest = 0, run = 0;
    for (size_t j = first; j <= last && j < samples.size(); ++j) {
        run = std::abs(static_cast<int>(samples[j])) < kQuiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return 1000.0 * static_cast<double>(longest) / rate;
}

TEST(StopClosureTest, GermanVoicelessStopsBetweenVowelsKeepTheirClosure)
{
    // espeak-ng closes about 40 ms before a voiceless stop's release between vowels; a
    // closure played much shorter is not heard, and the word loses its stop ("Katze" heard
    // as "Kasse"). The played closure includes the driver's gap before the noise.
    EngineSpeaker speaker(GermanPack());
    const int rate = static_cast<int>(GermanPack().sampleRate);
    for (const char* word : {"Katze", "Mappe", "Ecke", "H\xFCtte", "Akne", "Rippe"}) {
        SCOPED_TRACE(word);
        const Utterance u = speaker.Speak(word);
        const double closureMs = LongestInnerSilenceMs(u.samples, rate);
        std::printf("%s: closure %.0f ms\n", word, closureMs);
        EXPECT_GE(closureMs, 30);
        // Not a pause either: the word stays one word.
        EXPECT_LE(closureMs, 120);
    }
}

} // namespace
