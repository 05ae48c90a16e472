// Intelligibility of the two speech modules, measured by a recogniser trained here with
// Debian's sphinxtrain and pocketsphinx (tools/recogniser/train-and-score): about 200
// headwords of the shipped data set per language are spoken by the module through the
// WAV sink and recognised against a vocabulary of about 1,000 headwords, beside three
// controls spoken and scored in the same run: espeak-ng's own voice (the ceiling),
// espeak-ng resynthesised through a 10-coefficient LPC vocoder (the vocoder's ceiling)
// and espeak-ng time-reversed (the floor). All audio is at the module's rate.
//
// The counters are word accuracies in per cent. Limits: the Russian recogniser is
// trained on the festvox-ru speaker, whose recordings the module's voice is cut from,
// and on espeak-ng renderings of other headwords, with the module's own transcription as
// its pronunciations; the German one on espeak-ng only, with espeak-ng's pronunciations. The work folder is bench/intelligibility/<language> in the
// build folder; the WAV files there can be listened to. One run trains for minutes.

#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/WaveOutput.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "bench/IntelligibilityWords.h"
#include "bench/RecogniserScores.h"
#include "speech/tests/Transcriptions.h"
#include "tools/voicebuild/Signal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(QX_GERMAN_RUSSIAN_SOURCE)
namespace {

namespace fs = std::filesystem;

constexpr size_t kTestEvery = 5; // every 5th vocabulary word is spoken: 200 words

using intelligibility::Utf8;

struct Language {
    int side;                // 0 German, 1 Russian
    const char* name;        // de, ru
    const LanguagePack& pack;
};

void WriteWav(const fs::path& path, const std::vector<float>& x, int rate)
{
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&out](uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
    const auto bytes = static_cast<uint32_t>(x.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : x)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L))));
}

// A 10-coefficient LPC vocoder: every 10 ms the all-pole envelope of a 25 ms window and
// its residual level, excited by a pulse train at the detected period where the frame
// is voiced and by white noise elsewhere.
std::vector<float> Vocode(const std::vector<float>& x, int rate)
{
    constexpr int kOrder = 10;
    constexpr double kEmphasis = 0.9;
    const int hop = rate / 100, width = rate / 40;
    std::vector<double> e(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        e[i] = x[i] - (i ? kEmphasis * x[i - 1] : 0.0);
    std::vector<float> out(x.size());
    std::mt19937 noise(1);
    std::normal_distribution<double> gauss(0, 1);
    double memory[kOrder] = {};
    double deemph = 0, phase = 0;
    for (size_t start = 0; start < x.size(); start += static_cast<size_t>(hop)) {
        // Windowed frame centred on this hop.
        std::vector<double> w(static_cast<size_t>(width), 0.0), raw(static_cast<size_t>(width), 0.0);
        double wsum = 0;
        for (int i = 0; i < width; ++i) {
            const long at = static_cast<long>(start) + hop / 2 - width / 2 + i;
            const double win = 0.54 - 0.46 * std::cos(2 * M_PI * i / (width - 1));
            wsum += win * win;
            if (at >= 0 && at < static_cast<long>(x.size())) {
                w[static_cast<size_t>(i)] = e[static_cast<size_t>(at)] * win;
                raw[static_cast<size_t>(i)] = x[static_cast<size_t>(at)] * win;
            }
        }
        double r[kOrder + 1] = {};
        for (int k = 0; k <= kOrder; ++k)
            for (int i = k; i < width; ++i)
                r[k] += w[static_cast<size_t>(i)] * w[static_cast<size_t>(i - k)];
        double a[kOrder + 1] = {1};
        double err = r[0] * (1 + 1e-9) + 1e-6;
        for (int i = 1; i <= kOrder; ++i) {
            double acc = r[i];
            for (int j = 1; j < i; ++j)
                acc -= a[j] * r[i - j];
            const double k = acc / err;
            double prev[kOrder + 1];
            std::copy(a, a + kOrder + 1, prev);
            a[i] = k;
            for (int j = 1; j < i; ++j)
                a[j] = prev[j] - k * prev[i - j];
            err *= 1 - k * k;
        }
        const double gain = std::sqrt(std::max(err, 0.0) / wsum);
        // Voicing: the strongest normalised autocorrelation for periods of 60-400 Hz.
        double r0 = 0;
        for (double v : raw)
            r0 += v * v;
        int period = 0;
        double best = 0.35;
        for (int lag = rate / 400; lag <= rate / 60 && lag < width; ++lag) {
            double c = 0;
            for (int i = lag; i < width; ++i)
                c += raw[static_cast<size_t>(i)] * raw[static_cast<size_t>(i - lag)];
            if (r0 > 0 && c / r0 > best) {
                best = c / r0;
                period = lag;
            }
        }
        for (size_t n = start; n < std::min(x.size(), start + static_cast<size_t>(hop)); ++n) {
            double excitation;
            if (period) {
                phase += 1;
                excitation = 0;
                if (phase >= period) {
                    phase -= period;
                    excitation = std::sqrt(static_cast<double>(period));
                }
            } else {
                excitation = gauss(noise);
            }
            double y = gain * excitation;
            for (int j = 1; j <= kOrder; ++j)
                y += a[j] * memory[j - 1];
            std::copy_backward(memory, memory + kOrder - 1, memory + kOrder);
            memory[0] = y;
            deemph = y + kEmphasis * deemph;
            out[n] = static_cast<float>(deemph);
        }
    }
    return out;
}

// espeak-ng's rendering of a word (UTF-8 letters only) at the module's rate.
std::vector<float> Espeak(const Language& lang, const std::string& utf8, const fs::path& tmp)
{
    const std::string command = std::string("espeak-ng -v ") + lang.name + " -w '" + tmp.string() + "' '" + utf8 + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    const voicebuild::Wav w = voicebuild::ReadWav(tmp.string());
    return voicebuild::Resample(w.samples, w.rate, static_cast<int>(lang.pack.sampleRate));
}

void Measure(benchmark::State& state, const Language& lang)
{
    const intelligibility::WordLists lists = intelligibility::SelectWords(lang.side);
    const fs::path work = fs::path(QX_BINARY_DIR) / "bench" / "intelligibility" / lang.name;
    // QX_INTELLIGIBILITY_REUSE=1 with a model trained by an earlier run: only the module
    // speaks, every vocabulary word, and the words are scored without training again (a
    // finer measure of changes to the voice in seconds; the controls stay as measured).
    const bool reuse = std::getenv("QX_INTELLIGIBILITY_REUSE") && fs::exists(work / "model" / "means");
    fs::remove_all(work / "test");
    for (const char* cond : {"module", "espeak", "vocoder", "reversed"})
        if (!reuse || cond == std::string("module"))
            fs::create_directories(work / "test" / cond);
    std::ofstream vocab(work / "vocab.txt"), training(work / "train-words.txt");
    std::vector<const intelligibility::Word*> tests;
    for (size_t i = 0; i < lists.vocabulary.size(); ++i) {
        const intelligibility::Word& w = lists.vocabulary[i];
        vocab << w.id << ' ' << Utf8(lang.side, w.plain) << '\n';
        if (i % kTestEvery == 0 || reuse)
            tests.push_back(&w);
    }
    for (const intelligibility::Word& w : lists.training)
        training << w.id << ' ' << Utf8(lang.side, w.plain) << '\n';
    vocab.close();
    training.close();
    if (lang.side == 1) {
        // The recogniser's Russian pronunciations: the module's own transcription.
        text_test::Transcriber transcribe(false);
        std::ofstream pron(work / "pron.txt");
        for (const char* list : {"vocab.txt", "train-words.txt"}) {
            std::ifstream in(work / list);
            std::string id, word;
            while (in >> id >> word)
                pron << id << ' ' << transcribe(word) << '\n';
        }
    }

    // The module through the WAV sink; the controls from espeak-ng.
    std::unique_ptr<SynthContext> context = std::make_unique<SynthContext>();
    context->text = &lang.pack.text();
    context->voice = &lang.pack.voice();
    std::vector<SHORT> buffer(kSampleBufferCapacity);
    VoiceInstance instance;
    instance.output.samples = buffer.data();
    instance.output.capacity = kSampleBufferCapacity;
    WaveOutput output(lang.pack.sampleRate, [](DWORD) {});
    const int rate = static_cast<int>(lang.pack.sampleRate);
    for (const intelligibility::Word* w : tests) {
        const std::string& id = w->id;
        const fs::path wav = work / "test" / "module" / (id + ".wav");
        setenv("QX_WAVE_OUT", wav.c_str(), 1);
        std::vector<BYTE> text(w->headword.begin(), w->headword.end());
        text.push_back(0);
        SpeakText(*context, instance, text.data(), lang.pack, output);
        if (reuse)
            continue;
        std::vector<float> spoken = Espeak(lang, Utf8(lang.side, w->plain), work / "espeak.tmp.wav");
        WriteWav(work / "test" / "espeak" / (id + ".wav"), spoken, rate);
        WriteWav(work / "test" / "vocoder" / (id + ".wav"), Vocode(spoken, rate), rate);
        std::reverse(spoken.begin(), spoken.end());
        WriteWav(work / "test" / "reversed" / (id + ".wav"), spoken, rate);
    }
    unsetenv("QX_WAVE_OUT");

    for (auto _ : state)
        if (!intelligibility::ScoreConditions(state, work, lang.name, reuse, "train.log"))
            return;
    state.counters["vocabulary"] = static_cast<double>(lists.vocabulary.size());
    state.counters["spoken"] = static_cast<double>(tests.size());
}

void BM_GermanIntelligibility(benchmark::State& state)
{
    Measure(state, {0, "de", GermanPack()});
}
BENCHMARK(BM_GermanIntelligibility)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RussianIntelligibility(benchmark::State& state)
{
    Measure(state, {1, "ru", RussianPack()});
}
BENCHMARK(BM_RussianIntelligibility)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
#endif
