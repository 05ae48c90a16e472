#include "speech/Utterance.h"

#include "speech/PipelineStages.h"

#include <algorithm>

LONG SpeakText(SynthContext& context, VoiceInstance& instance, BYTE* text, const LanguagePack& pack,
               WaveOutput& output)
{
    instance.output.sampleCount = 0;
    const BYTE* mapped = nullptr;
    WorkText work;
    if (text) {
        pack.mapText(text, work);
        if (pack.writesBack) {
            // The mapped text is never longer than the text it came from.
            std::copy(work.bytes.begin(), work.bytes.begin() + work.length + 1, text);
            mapped = text;
        } else {
            mapped = work.Data();
        }
    }
    RunUtterance(context, mapped, instance);
    return output.PlaySamples(instance.output.samples, instance.output.sampleCount);
}

int RunUtterance(SynthContext& context, const BYTE* mappedText, VoiceInstance& instance)
{
    if (!mappedText)
        return kNoText;
    // 1. The input and the output of the utterance.
    context.inputText = mappedText;
    context.output = instance.output;
    // 2. Queue and engine state.
    context.queue.Reset();
    EngineReset(context);
    PipelineReset(context);
    // 3. Normaliser, reader, tokens, frame template, filter and sample count.
    SelectAbbreviations(context);
    ResetInputReader(context);
    ResetTokenState(context);
    ResetFrameTemplate(context);
    context.synthesiser.Reset(context.output);
    // 4. Every phrase that ends inside the text.
    RunTokenLoop(context);
    // 5.-7. The phrase still in the phrase buffer.
    RunProsody(context);
    if (!(context.outputFlags & SynthContext::kNoSynthesis))
        RunSynthesisDriver(context);
    context.queue.Flush();
    // 8. The instance keeps the count that is played.
    instance.output = context.output;
    context.output.sampleCount = 0;
    // 9. End of the utterance.
    context.queue.Put(MakeStopFrame(20));
    context.queue.Put(MakeEndFrame());
    return 0;
}
