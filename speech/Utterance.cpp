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
    // The input and the output of the utterance.
    context.inputText = mappedText;
    context.output = instance.output;
    // Queue and engine state start afresh.
    context.queue.Reset();
    EngineReset(context);
    PipelineReset(context);
    // So do the normaliser, reader, tokens, frame template, filter and sample count.
    SelectAbbreviations(context);
    ResetInputReader(context);
    ResetTokenState(context);
    ResetFrameTemplate(context);
    context.synthesiser.Reset(context.output);
    // Every phrase that ends inside the text is spoken.
    RunTokenLoop(context);
    // Then the phrase still in the phrase buffer.
    RunProsody(context);
    if (!(context.outputFlags & SynthContext::kNoSynthesis))
        RunSynthesisDriver(context);
    context.queue.Flush();
    // The instance keeps the count that is played.
    instance.output = context.output;
    context.output.sampleCount = 0;
    // The stop and end frames close the utterance.
    context.queue.Put(MakeStopFrame(20));
    context.queue.Put(MakeEndFrame());
    return 0;
}
