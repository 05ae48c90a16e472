// The text side of both speech modules (front end, input reader, normaliser, token
// pipeline) on typical sentences: how many texts a second reach prosody as phrases.

#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/TextMapping.h"
#include "speech/ger/GermanText.h"
#include "speech/rus/RussianText.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void RunText(benchmark::State& state, const TextPack& pack, const char* text)
{
    auto context = std::make_unique<SynthContext>();
    context->text = &pack;
    WorkText work;
    for (auto _ : state) {
        if (pack.german)
            MapGermanText(reinterpret_cast<const BYTE*>(text), work);
        else
            MapRussianText(reinterpret_cast<const BYTE*>(text), work);
        context->inputText = work.Data();
        SelectAbbreviations(*context);
        ResetInputReader(*context);
        ResetTokenState(*context);
        benchmark::DoNotOptimize(RunTokenLoop(*context));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(work.length));
}

// Windows-1251: "Да, в 1999 году было 21 000 человек и $5."
void RussianSentence(benchmark::State& state)
{
    RunText(state, RussianText(),
            "\xC4\xE0, \xE2 1999 \xE3\xEE\xE4\xF3 \xE1\xFB\xEB\xEE 21 000 \xF7\xE5\xEB\xEE\xE2\xE5\xEA \xE8 $5.");
}
BENCHMARK(RussianSentence);

void GermanSentence(benchmark::State& state)
{
    RunText(state, GermanText(), "Am 21.06. um 12:30 Uhr kostet es z. B. 5 \x80, sagt Dr. M\xFCller.");
}
BENCHMARK(GermanSentence);

} // namespace
