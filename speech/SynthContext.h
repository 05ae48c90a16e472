#pragma once
// The engine's one working object: the state of every stage of the synthesiser. It is
// module-global, so a module speaks one utterance at a time.

#include "speech/DriverState.h"
#include "speech/FrameQueue.h"
#include "speech/InputReader.h"
#include "speech/LpcSynthesiser.h"
#include "speech/NormaliserState.h"
#include "speech/OutputDescriptor.h"
#include "speech/ProsodyState.h"
#include "speech/TokenState.h"

struct TextPack;
struct VoicePack;

struct SynthContext {
    // Bit 0: no synthesis (set by an inline command of the text).
    static constexpr BYTE kNoSynthesis = 0x01;

    // The utterance's sample buffer as the synthesiser fills it; copied from the voice
    // instance at the start of an utterance and back at its end.
    OutputDescriptor output;
    LpcSynthesiser synthesiser;
    FrameQueue queue{synthesiser, output};
    // The language build's text data; set by the module before the first utterance.
    const TextPack* text = nullptr;
    // The language build's sound-side tables and voice; set with `text`.
    const VoicePack* voice = nullptr;
    // The mapped text the input reader reads from.
    const BYTE* inputText = nullptr;
    BYTE outputFlags = 0;
    // Set by the synthesis driver to stop the utterance.
    bool abortFlag = false;

    InputReaderState reader;
    NormaliserState normaliser;
    TokenState tokens;
    ProsodyState prosody;
    DriverState driver;

    // Called with every phrase as it is handed to prosody (null: nobody listens).
    void (*phraseTap)(const SynthContext& context, void* data) = nullptr;
    void* phraseTapData = nullptr;
    // Called with every frame the synthesis driver hands to the frame queue.
    void (*frameTap)(const SynthFrame& frame, void* data) = nullptr;
    void* frameTapData = nullptr;

    SynthContext() = default;
    SynthContext(const SynthContext&) = delete;
    SynthContext& operator=(const SynthContext&) = delete;
};
