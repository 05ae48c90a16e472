// Intelligibility of the two speech modules, measured by a recogniser trained here with
// Debian's sphinxtrain and pocketsphinx (tools/recogniser/train-and-score): about 200
// headwords of the shipped data set per language are spoken by the module through the
// WAV sink and recognised against a vocabulary of about 1,000 headwords, beside three
// controls spoken and scored in the same run: espeak-ng's own voice (the ceiling),
// espeak-ng resynthesised through a 10-coefficient LPC vocoder (the vocoder's ceiling)
// and espeak-ng time-reversed (the floor). All audio is at the module's rate.
//
// The counters are word accuracies in per cent, each condition's twice: as spoken, and
// ("-matched") with the silence at the words' ends made that of the isolated words the
// recogniser was trained on (bench/WordEdges.h). Limits: the Russian recogniser is
// trained on the festvox-ru speaker, whose recordings the module's voice is cut from,
// and on espeak-ng renderings of other headwords, with the module's own transcription as
// its pronunciations; the German one on espeak-ng only, with espeak-ng's pronunciations.
// The work folder is bench/intelligibility/<language> in the build folder; the WAV files
// there can be listened to. One run trains for minutes.

#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/WaveOutput.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "bench/IntelligibilityWords.h"
#include "bench/LpcVocoder.h"
#include "bench/RecogniserScores.h"
#include "bench/WavFile.h"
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
using bench_audio::Vocode;
using bench_audio::WriteWav;

constexpr size_t kTestEvery = 5; // every 5th vocabulary word is spoken: 200 words

using intelligibility::Utf8;

struct Language {
    int side;                // 0 German, 1 Russian
    const char* name;        // de, ru
    const LanguagePack& pack;
};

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
        if (!intelligibility::ScoreConditions(state, work, lang.name, reuse, "train.log", work))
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
