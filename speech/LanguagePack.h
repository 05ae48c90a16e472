#pragma once
// What a language build brings to the shared engine: its key, its sample rate and the
// mapping of the caller's text into the engine's character code, its text data and its voice.

#include "speech/TextPack.h"
#include "speech/VoicePack.h"
#include "speech/WorkText.h"
#include "platform/kernel/BaseTypes.h"

struct LanguagePack {
    // The module's LanguageId (low byte significant): 25 Russian, 7 German.
    BYTE key;
    // Sample rate of the played sound.
    DWORD sampleRate;
    // Maps the caller's 8-bit text into WorkText.
    void (*mapText)(const BYTE* text, WorkText& out);
    // True when the mapped text is written back over the caller's buffer and spoken from there.
    bool writesBack;
    // The text side's data of the build.
    const TextPack& (*text)();
    // The sound side's tables and the voice of the build.
    const VoicePack& (*voice)();
};
