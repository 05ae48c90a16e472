#pragma once
// Where an open waveform output device sends its samples: a WAV file or an ALSA device.

#include "platform/audio/WaveOut.h"

#include <atomic>
#include <memory>
#include <string>

class WaveSink {
public:
    virtual ~WaveSink() = default;

    // True when Play blocks for about the sound's duration, so that buffers must be
    // played on a thread of their own to keep waveOutWrite asynchronous.
    virtual bool PlaysInRealTime() const = 0;

    // Plays (or stores) the bytes; a whole number of sample frames. Returns false when
    // the sink failed. A real-time sink stops early once `stop` becomes true.
    virtual bool Play(const BYTE* data, DWORD bytes, const std::atomic<bool>& stop) = 0;

    // Waits until everything played so far has been heard, or `stop` becomes true.
    virtual void Drain(const std::atomic<bool>& stop) = 0;

    // Throws away whatever is still waiting to be heard.
    virtual void Discard() = 0;
};

// The WAV file named by QX_WAVE_OUT (created or truncated), or null when it cannot be created.
std::unique_ptr<WaveSink> OpenWavFileSink(const std::string& path, const WAVEFORMATEX& format);

// ALSA's default PCM device, or null when there is none.
std::unique_ptr<WaveSink> OpenAlsaSink(const WAVEFORMATEX& format);
