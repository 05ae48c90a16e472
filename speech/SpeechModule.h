#pragma once
// A speech module's exported calls over the shared engine: the voice instance with its
// sample buffer, the registry that counts the users of the instance, and speaking.

#include "speech/LanguagePack.h"
#include "speech/OutputDescriptor.h"
#include "speech/SynthContext.h"
#include "speech/WaveOutput.h"

#include <memory>

// One registry slot; the registry is a heap array ended by a slot with key 255.
struct InstanceSlot {
    VoiceInstance* instance = nullptr;
    DWORD reserved = 0;
    BYTE key = 0;
    DWORD useCount = 0;
};

class SpeechModule {
public:
    static constexpr BYTE kEndKey = 255;

    // `sampleBuffer` holds kSampleBufferCapacity samples, or is null when it could not be
    // allocated (then every InitTTS fails).
    SpeechModule(const LanguagePack& pack, std::unique_ptr<SHORT[]> sampleBuffer,
                 WaveOutput::SleepFunction sleep = Sleep);
    ~SpeechModule();
    SpeechModule(const SpeechModule&) = delete;
    SpeechModule& operator=(const SpeechModule&) = delete;

    // The sample buffer of a module, or null when memory is short.
    static std::unique_ptr<SHORT[]> AllocateSampleBuffer();

    // 1 when an instance exists afterwards, 0 on failure.
    INT InitTTS();
    // 0 without an instance, else 1.
    INT DeInitTTS();
    // 0 without an instance, else 1 whatever happened while speaking.
    INT SayTTS(LPSTR text);
    // UTF-16 text converted unit by unit into the module's code page; 0 without an
    // instance, for a null or empty text and when memory is short, else 1.
    INT SayTTSW(LPCWSTR text, BYTE (*toCodePage)(WCHAR unit));

    VoiceInstance* CurrentInstance() const { return current_; }
    // The registry slot of this module's key, or null.
    const InstanceSlot* Slot() const;
    // Number of live slots in the registry.
    size_t SlotCount() const;
    SynthContext& Context() { return context_; }

private:
    InstanceSlot* FindSlot(BYTE key) const;
    InstanceSlot* FindOrAddSlot(BYTE key);
    void RemoveSlot(BYTE key);
    void ReleaseInstance(BYTE key);
    static LONG RestartBuffer(OutputDescriptor* output);

    const LanguagePack& pack_;
    std::unique_ptr<SHORT[]> sampleBuffer_;
    std::unique_ptr<InstanceSlot[]> registry_;
    VoiceInstance* current_ = nullptr;
    SynthContext context_;
    WaveOutput wave_;
};
