#include "speech/SpeechModule.h"

#include "speech/Utterance.h"

#include "platform/kernel/WideString.h"

#include <algorithm>
#include <new>

SpeechModule::SpeechModule(const LanguagePack& pack, std::unique_ptr<SHORT[]> sampleBuffer,
                           WaveOutput::SleepFunction sleep)
    : pack_(pack), sampleBuffer_(std::move(sampleBuffer)), wave_(pack.sampleRate, sleep)
{
    context_.text = &pack.text();
    context_.voice = &pack.voice();
}

SpeechModule::~SpeechModule()
{
    // A module unloaded while its instance is in use frees the instance with it.
    if (registry_)
        for (InstanceSlot* s = registry_.get(); s->key != kEndKey; ++s)
            delete s->instance;
}

std::unique_ptr<SHORT[]> SpeechModule::AllocateSampleBuffer()
{
    return std::unique_ptr<SHORT[]>(new (std::nothrow) SHORT[kSampleBufferCapacity]);
}

InstanceSlot* SpeechModule::FindSlot(BYTE key) const
{
    if (!registry_)
        return nullptr;
    for (InstanceSlot* s = registry_.get(); s->key != kEndKey; ++s)
        if (s->key == key)
            return s;
    return nullptr;
}

size_t SpeechModule::SlotCount() const
{
    size_t n = 0;
    if (registry_)
        while (registry_[n].key != kEndKey)
            ++n;
    return n;
}

const InstanceSlot* SpeechModule::Slot() const
{
    return FindSlot(pack_.key);
}

// The slot of `key`; a new one (no instance, use count 0) is added when there is none.
// Null when memory is short.
InstanceSlot* SpeechModule::FindOrAddSlot(BYTE key)
{
    if (InstanceSlot* s = FindSlot(key))
        return s;
    const size_t n = SlotCount();
    std::unique_ptr<InstanceSlot[]> grown(new (std::nothrow) InstanceSlot[n + 2]);
    if (!grown)
        return nullptr;
    if (registry_)
        std::copy(registry_.get(), registry_.get() + n, grown.get());
    grown[n] = InstanceSlot{nullptr, 0, key, 0};
    grown[n + 1] = InstanceSlot{nullptr, 0, kEndKey, 0};
    registry_ = std::move(grown);
    return &registry_[n];
}

void SpeechModule::RemoveSlot(BYTE key)
{
    InstanceSlot* slot = FindSlot(key);
    if (!slot)
        return;
    const size_t n = SlotCount();
    if (n == 1) {
        registry_.reset();
        return;
    }
    const size_t at = static_cast<size_t>(slot - registry_.get());
    std::unique_ptr<InstanceSlot[]> shrunk(new (std::nothrow) InstanceSlot[n]);
    if (!shrunk) {
        // Without memory for a shorter array the slot is closed up in place.
        std::copy(registry_.get() + at + 1, registry_.get() + n + 1, registry_.get() + at);
        return;
    }
    std::copy(registry_.get(), registry_.get() + at, shrunk.get());
    std::copy(registry_.get() + at + 1, registry_.get() + n + 1, shrunk.get() + at);
    registry_ = std::move(shrunk);
}

// One user less of the instance of `key`; the last one frees it and its slot.
void SpeechModule::ReleaseInstance(BYTE key)
{
    InstanceSlot* slot = FindSlot(key);
    if (!slot)
        return;
    if (slot->useCount > 0)
        --slot->useCount;
    if (slot->useCount == 0) {
        delete slot->instance;
        slot->instance = nullptr;
        RemoveSlot(key);
        current_ = nullptr;
    }
}

LONG SpeechModule::RestartBuffer(OutputDescriptor* output)
{
    output->sampleCount = 0;
    return 0;
}

INT SpeechModule::InitTTS()
{
    InstanceSlot* slot = FindOrAddSlot(pack_.key);
    if (!slot)
        return 0;
    if (slot->useCount != 0) {
        ++slot->useCount;
        current_ = slot->instance;
        return 1;
    }
    auto* instance = new (std::nothrow) VoiceInstance{};
    if (!instance) {
        RemoveSlot(pack_.key);
        return 0;
    }
    slot->instance = instance;
    slot->useCount = 1;
    if (!sampleBuffer_) {
        ReleaseInstance(pack_.key);
        return 0;
    }
    std::fill_n(sampleBuffer_.get(), kSampleBufferCapacity, SHORT{0});
    instance->output.samples = sampleBuffer_.get();
    instance->output.capacity = kSampleBufferCapacity;
    instance->output.onBufferFull = RestartBuffer;
    instance->output.key = pack_.key;
    current_ = instance;
    return 1;
}

INT SpeechModule::DeInitTTS()
{
    if (!current_)
        return 0;
    ReleaseInstance(static_cast<BYTE>(current_->output.key));
    return 1;
}

INT SpeechModule::SayTTS(LPSTR text)
{
    if (!current_)
        return 0;
    SpeakText(context_, *current_, reinterpret_cast<BYTE*>(text), pack_, wave_);
    return 1;
}

INT SpeechModule::SayTTSW(LPCWSTR text, BYTE (*toCodePage)(WCHAR unit))
{
    if (!current_ || !text)
        return 0;
    const size_t count = WideLength(text);
    if (count == 0)
        return 0;
    std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[count + 1]());
    if (!bytes)
        return 0;
    for (size_t i = 0; i < count; ++i)
        bytes[i] = toCodePage(text[i]);
    SpeakText(context_, *current_, bytes.get(), pack_, wave_);
    return 1;
}
