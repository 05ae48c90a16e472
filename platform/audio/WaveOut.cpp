// The waveform output device. Buffers are played in the order written; a buffer's header
// gets WHDR_DONE once it has been played (ALSA) or stored (WAV file). ALSA playback runs
// on a thread of the device so that waveOutWrite returns at once.

#include "platform/audio/WaveOut.h"

#include "platform/audio/WaveSink.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

struct QxWaveOut {
    std::unique_ptr<WaveSink> sink;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<WAVEHDR*> queue;   // written, not yet done; the front one may be playing
    std::atomic<bool> stop{false}; // set by reset and close to cut playback short
    bool closing = false;
    bool playing = false;          // the player thread is inside Play or Drain
    std::thread player;
};

namespace {

std::mutex gHandlesLock;
std::set<HWAVEOUT> gHandles;

bool IsOpen(HWAVEOUT hwo)
{
    std::lock_guard guard(gHandlesLock);
    return gHandles.count(hwo) != 0;
}

bool IsSupportedFormat(const WAVEFORMATEX& f)
{
    return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
           (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= 1000 &&
           f.nSamplesPerSec <= 192000 && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 &&
           f.nAvgBytesPerSec == f.nSamplesPerSec * f.nBlockAlign;
}

void Complete(WAVEHDR* header)
{
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
}

// The player thread of a real-time sink: plays the queued buffers one after the other and
// waits until each has been heard before marking it done.
void RunPlayer(QxWaveOut* device)
{
    std::unique_lock guard(device->lock);
    for (;;) {
        device->wake.wait(guard, [device] { return device->closing || !device->queue.empty(); });
        if (device->queue.empty())
            return;
        WAVEHDR* header = device->queue.front();
        device->playing = true;
        guard.unlock();
        device->sink->Play(reinterpret_cast<const BYTE*>(header->lpData), header->dwBufferLength, device->stop);
        device->sink->Drain(device->stop);
        guard.lock();
        device->playing = false;
        if (!device->queue.empty() && device->queue.front() == header) {
            device->queue.pop_front();
            Complete(header);
        }
        device->wake.notify_all();
    }
}

// Stops playback and marks every queued buffer done.
void StopPlayback(QxWaveOut* device)
{
    std::unique_lock guard(device->lock);
    device->stop = true;
    device->wake.wait(guard, [device] { return !device->playing; });
    for (WAVEHDR* header : device->queue)
        Complete(header);
    device->queue.clear();
    device->sink->Discard();
    device->stop = false;
}

// The checks every call on a header makes first.
MMRESULT CheckHeaderCall(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    if (!IsOpen(hwo))
        return MMSYSERR_INVALHANDLE;
    if (!pwh || cbwh != WAVEHDR_SIZE)
        return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

} // namespace

MMRESULT waveOutOpen(LPHWAVEOUT phwo, UINT uDeviceID, LPCWAVEFORMATEX pwfx, DWORD_PTR, DWORD_PTR, DWORD fdwOpen)
{
    if (!phwo || !pwfx)
        return MMSYSERR_INVALPARAM;
    if (uDeviceID != WAVE_MAPPER && uDeviceID != 0)
        return MMSYSERR_BADDEVICEID;
    if (fdwOpen != CALLBACK_NULL)
        return MMSYSERR_INVALFLAG;
    if (!IsSupportedFormat(*pwfx))
        return WAVERR_BADFORMAT;

    std::unique_ptr<WaveSink> sink;
    const char* wavPath = std::getenv("QX_WAVE_OUT");
    if (wavPath && *wavPath) {
        sink = OpenWavFileSink(wavPath, *pwfx);
        if (!sink)
            return MMSYSERR_ERROR;
    } else {
        sink = OpenAlsaSink(*pwfx);
        if (!sink)
            return MMSYSERR_NODRIVER;
    }

    auto* device = new QxWaveOut;
    device->sink = std::move(sink);
    if (device->sink->PlaysInRealTime())
        device->player = std::thread(RunPlayer, device);
    {
        std::lock_guard guard(gHandlesLock);
        gHandles.insert(device);
    }
    *phwo = device;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    if (const MMRESULT r = CheckHeaderCall(hwo, pwh, cbwh); r != MMSYSERR_NOERROR)
        return r;
    if (!pwh->lpData && pwh->dwBufferLength != 0)
        return MMSYSERR_INVALPARAM;
    std::lock_guard guard(hwo->lock);
    pwh->dwFlags = (pwh->dwFlags & ~(WHDR_DONE | WHDR_INQUEUE)) | WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    if (const MMRESULT r = CheckHeaderCall(hwo, pwh, cbwh); r != MMSYSERR_NOERROR)
        return r;
    std::unique_lock guard(hwo->lock);
    if (!(pwh->dwFlags & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    if (pwh->dwFlags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    pwh->dwFlags = (pwh->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    if (!hwo->sink->PlaysInRealTime()) {
        const bool stored = hwo->sink->Play(reinterpret_cast<const BYTE*>(pwh->lpData), pwh->dwBufferLength, hwo->stop);
        if (!stored) {
            pwh->dwFlags &= ~WHDR_INQUEUE;
            return MMSYSERR_ERROR;
        }
        Complete(pwh);
        return MMSYSERR_NOERROR;
    }
    hwo->queue.push_back(pwh);
    hwo->wake.notify_all();
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    if (const MMRESULT r = CheckHeaderCall(hwo, pwh, cbwh); r != MMSYSERR_NOERROR)
        return r;
    std::lock_guard guard(hwo->lock);
    if (pwh->dwFlags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    pwh->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT hwo)
{
    if (!IsOpen(hwo))
        return MMSYSERR_INVALHANDLE;
    StopPlayback(hwo);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT hwo)
{
    if (!IsOpen(hwo))
        return MMSYSERR_INVALHANDLE;
    {
        std::lock_guard guard(hwo->lock);
        if (!hwo->queue.empty())
            return WAVERR_STILLPLAYING;
        hwo->closing = true;
        hwo->wake.notify_all();
    }
    if (hwo->player.joinable())
        hwo->player.join();
    {
        std::lock_guard guard(gHandlesLock);
        gHandles.erase(hwo);
    }
    delete hwo;
    return MMSYSERR_NOERROR;
}
