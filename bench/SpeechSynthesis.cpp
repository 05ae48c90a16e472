// Whole headwords spoken by each module's engine, text to samples (front end, transcription,
// prosody, synthesis driver and synthesiser, without playback): the real-time factor, that
// is seconds of speech made per second of work on one core, over a fixed sample of the
// shipped data set's headwords (every 50th), and a single word for comparison.

#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/ShippedSet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Speaker {
public:
    explicit Speaker(const LanguagePack& pack) : pack_(pack), buffer_(kSampleBufferCapacity)
    {
        c_->text = &pack.text();
        c_->voice = &pack.voice();
    }
    // Samples made for the text.
    DWORD Speak(const std::string& text)
    {
        WorkText work;
        pack_.mapText(reinterpret_cast<const BYTE*>(text.c_str()), work);
        VoiceInstance instance;
        instance.output.samples = buffer_.data();
        instance.output.capacity = kSampleBufferCapacity;
        RunUtterance(*c_, work.Data(), instance);
        return instance.output.sampleCount;
    }

private:
    const LanguagePack& pack_;
    std::vector<SHORT> buffer_;
    std::unique_ptr<SynthContext> c_ = std::make_unique<SynthContext>();
};

void Run(benchmark::State& state, const LanguagePack& pack, const std::vector<std::string>& words)
{
    Speaker speaker(pack);
    double samples = 0;
    for (auto _ : state)
        for (const std::string& w : words)
            samples += speaker.Speak(w);
    // Seconds of speech per second of work.
    state.counters["realtime"] =
        benchmark::Counter(samples / pack.sampleRate, benchmark::Counter::kIsRate);
    state.counters["words"] = benchmark::Counter(static_cast<double>(words.size()) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_RussianWord(benchmark::State& state)
{
    Run(state, RussianPack(), {"\xF1\xEB\xEE\xE2\xE0\xF0\xFC"}); // словарь
}
BENCHMARK(BM_RussianWord);

void BM_GermanWord(benchmark::State& state)
{
    Run(state, GermanPack(), {"W\xF6rterbuch"});
}
BENCHMARK(BM_GermanWord);

#if defined(QX_GERMAN_RUSSIAN_SOURCE)
std::vector<std::string> Sample(int side)
{
    const std::vector<std::string> all = text_test::ShippedHeadwords(side);
    std::vector<std::string> out;
    for (size_t i = 0; i < all.size(); i += 50)
        out.push_back(all[i]);
    return out;
}

void BM_RussianHeadwords(benchmark::State& state)
{
    static const std::vector<std::string> words = Sample(1);
    Run(state, RussianPack(), words);
}
BENCHMARK(BM_RussianHeadwords)->Unit(benchmark::kMillisecond);

void BM_GermanHeadwords(benchmark::State& state)
{
    static const std::vector<std::string> words = Sample(0);
    Run(state, GermanPack(), words);
}
BENCHMARK(BM_GermanHeadwords)->Unit(benchmark::kMillisecond);
#endif

} // namespace
