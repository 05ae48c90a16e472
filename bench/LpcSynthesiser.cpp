// Synthesiser throughput: samples per second for a stream of voiced frames through the
// frame queue, as the synthesis driver puts them. The real-time factor at each build's
// sample rate (10800 Hz Russian, 10000 Hz German) is the rate divided by the throughput.

#include "speech/FrameQueue.h"
#include "speech/LpcSynthesiser.h"
#include "speech/OutputDescriptor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Voiced frames of one pitch period each, with gliding pitch and changing coefficients.
std::vector<SynthFrame> VoicedFrames()
{
    std::vector<SynthFrame> frames;
    for (int i = 0; i < 256; ++i) {
        SynthFrame f{};
        f[0] = 0xD1;
        const int period16 = 80 * 16 + (i * 37) % 640;
        f[1] = static_cast<BYTE>(period16 & 0x0F);
        f[2] = static_cast<BYTE>(150 + i % 40);
        f[3] = static_cast<BYTE>(period16 >> 4);
        const int k[10] = {-90, 60, 20, -15, 10, -8, 6, -4, 3, -2};
        for (int j = 0; j < 10; ++j)
            f[4 + j] = static_cast<BYTE>(static_cast<std::int8_t>(k[j] + (i % 7) - 3));
        frames.push_back(f);
    }
    return frames;
}

void RestartBuffer(OutputDescriptor& output)
{
    output.sampleCount = 0;
}

void BM_VoicedFrames(benchmark::State& state)
{
    std::vector<SHORT> samples(kSampleBufferCapacity);
    OutputDescriptor output;
    output.samples = samples.data();
    output.capacity = kSampleBufferCapacity;
    output.onBufferFull = [](OutputDescriptor* o) -> LONG {
        RestartBuffer(*o);
        return 0;
    };
    LpcSynthesiser synth;
    FrameQueue queue(synth, output);
    synth.Reset(output);
    queue.Reset();
    const std::vector<SynthFrame> frames = VoicedFrames();
    std::int64_t produced = 0;
    for (auto _ : state) {
        for (const SynthFrame& f : frames) {
            const DWORD before = output.sampleCount;
            queue.Put(f);
            produced += output.sampleCount >= before ? output.sampleCount - before : output.sampleCount;
        }
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["samples_per_s"] = benchmark::Counter(static_cast<double>(produced), benchmark::Counter::kIsRate);
    state.counters["realtime_x_10800Hz"] =
        benchmark::Counter(static_cast<double>(produced) / 10800.0, benchmark::Counter::kIsRate);
    state.counters["realtime_x_10000Hz"] =
        benchmark::Counter(static_cast<double>(produced) / 10000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VoicedFrames);

} // namespace
