// The ALSA sink: ALSA's default PCM device (on desktops its PulseAudio or PipeWire
// plug-in). Buffers are written in short chunks so that a reset stops playback quickly.

#include "platform/audio/WaveSink.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Latency asked of ALSA, and the chunk written at a time, in microseconds and
// milliseconds: a reset interrupts playback within about one chunk.
constexpr unsigned kLatencyMicroseconds = 100000;
constexpr DWORD kChunkMilliseconds = 10;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

class AlsaSink final : public WaveSink {
public:
    AlsaSink(snd_pcm_t* pcm, const WAVEFORMATEX& format) : pcm_(pcm), format_(format) {}
    ~AlsaSink() override { snd_pcm_close(pcm_); }

    bool PlaysInRealTime() const override { return true; }

    bool Play(const BYTE* data, DWORD bytes, const std::atomic<bool>& stop) override
    {
        const snd_pcm_uframes_t chunk = std::max<snd_pcm_uframes_t>(1, format_.nSamplesPerSec * kChunkMilliseconds / 1000);
        snd_pcm_uframes_t frames = bytes / format_.nBlockAlign;
        while (frames > 0 && !stop) {
            const snd_pcm_uframes_t n = std::min(frames, chunk);
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, data, n);
            if (written < 0) {
                if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0)
                    return false;
                continue;
            }
            data += static_cast<size_t>(written) * format_.nBlockAlign;
            frames -= static_cast<snd_pcm_uframes_t>(written);
        }
        return true;
    }

    void Drain(const std::atomic<bool>& stop) override
    {
        // A short sound may not have reached the start threshold: start it, then wait in
        // chunk-sized steps while the device still holds frames not yet heard.
        while (!stop) {
            snd_pcm_sframes_t delay = 0;
            if (snd_pcm_delay(pcm_, &delay) < 0 || delay <= 0)
                return;
            const snd_pcm_state_t state = snd_pcm_state(pcm_);
            if (state == SND_PCM_STATE_PREPARED)
                snd_pcm_start(pcm_);
            else if (state != SND_PCM_STATE_RUNNING)
                return;
            const auto waitFrames = std::min<snd_pcm_sframes_t>(delay, format_.nSamplesPerSec * kChunkMilliseconds / 1000);
            std::this_thread::sleep_for(std::chrono::microseconds(waitFrames * 1000000 / format_.nSamplesPerSec + 1));
        }
    }

    void Discard() override
    {
        snd_pcm_drop(pcm_);
        snd_pcm_prepare(pcm_);
    }

private:
    snd_pcm_t* pcm_;
    WAVEFORMATEX format_;
};

} // namespace

std::unique_ptr<WaveSink> OpenAlsaSink(const WAVEFORMATEX& format)
{
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return nullptr;
    const snd_pcm_format_t sampleFormat = format.wBitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.nChannels,
                           format.nSamplesPerSec, 1, kLatencyMicroseconds) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<AlsaSink>(pcm, format);
}
