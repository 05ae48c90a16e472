#include "speech/WaveOutput.h"

#include "platform/kernel/ByteOrder.h"

#include <algorithm>
#include <cstdint>

namespace {

const WCHAR* const kErrorTexts[10] = {
    u"No errors.",
    u"Can not open data file for reading.\r\n\r\nPossibly file is already opened by another application or bad Path/Filename.",
    u"Can not open data file for writing.\r\n\r\nPossibly file is already opened by another application or bad Path/Filename.",
    u"Can not read data file.",
    u"Can not write data file.",
    u"File too long.",
    u"Can not open waveform output audio device.",
    u"Can not write signal block to device (can not play signal block).",
    u"Not enough memory.",
    u"Unknown error.",
};

} // namespace

WavHeader ReadWavHeader(const BYTE (&bytes)[kWavHeaderBytes])
{
    WavHeader h;
    std::copy_n(bytes + 0, 4, h.riffTag);
    h.riffSize = ReadLe32(bytes + 4);
    std::copy_n(bytes + 8, 4, h.waveTag);
    std::copy_n(bytes + 12, 4, h.fmtTag);
    h.fmtBytes = ReadLe32(bytes + 16);
    h.formatTag = ReadLe16(bytes + 20);
    h.channels = ReadLe16(bytes + 22);
    h.samplesPerSec = ReadLe32(bytes + 24);
    h.avgBytesPerSec = ReadLe32(bytes + 28);
    h.blockAlign = ReadLe16(bytes + 32);
    h.bitsPerSample = ReadLe16(bytes + 34);
    std::copy_n(bytes + 36, 4, h.dataTag);
    h.dataBytes = ReadLe32(bytes + 40);
    return h;
}

void WriteWavHeader(const WavHeader& h, BYTE (&bytes)[kWavHeaderBytes])
{
    std::copy_n(h.riffTag, 4, bytes + 0);
    WriteLe32(bytes + 4, h.riffSize);
    std::copy_n(h.waveTag, 4, bytes + 8);
    std::copy_n(h.fmtTag, 4, bytes + 12);
    WriteLe32(bytes + 16, h.fmtBytes);
    WriteLe16(bytes + 20, h.formatTag);
    WriteLe16(bytes + 22, h.channels);
    WriteLe32(bytes + 24, h.samplesPerSec);
    WriteLe32(bytes + 28, h.avgBytesPerSec);
    WriteLe16(bytes + 32, h.blockAlign);
    WriteLe16(bytes + 34, h.bitsPerSample);
    std::copy_n(h.dataTag, 4, bytes + 36);
    WriteLe32(bytes + 40, h.dataBytes);
}

WAVEFORMATEX MakePlaybackFormat(DWORD sampleRate)
{
    return WAVEFORMATEX{WAVE_FORMAT_PCM, 1, sampleRate, sampleRate * 16 / 8, 2, 16, 0};
}

void AmplifySamples(SHORT* samples, DWORD count)
{
    // Held at the ends of the 16-bit range: a sample wrapped round would sound as a click.
    for (DWORD i = 0; i < count; ++i)
        samples[i] = static_cast<SHORT>(std::clamp(4 * static_cast<int>(samples[i]), -32768, 32767));
}

DWORD PlaybackWaitMilliseconds(DWORD bytes, DWORD avgBytesPerSec)
{
    const DWORD bytesPerMillisecond = avgBytesPerSec / 1000;
    // A rate below 1000 bytes a second cannot be opened; never divide by zero.
    return bytesPerMillisecond ? bytes / bytesPerMillisecond : 0;
}

const WCHAR* ErrorText(LONG code)
{
    const DWORD index = code < 0 ? 0u - static_cast<DWORD>(code) : static_cast<DWORD>(code);
    return kErrorTexts[index < 10 ? index : 9];
}

LONG WaveOutput::PlaySamples(SHORT* samples, DWORD count)
{
    AmplifySamples(samples, count);
    return PlayBlock(samples, count, MakePlaybackFormat(sampleRate_));
}

LONG WaveOutput::PlaySamplesWithFormat(SHORT* samples, DWORD count, const WavHeader& header)
{
    AmplifySamples(samples, count);
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, header.channels, header.samplesPerSec, header.avgBytesPerSec,
                              header.blockAlign, header.bitsPerSample, 0};
    return PlayBlock(samples, count, format);
}

LONG WaveOutput::Play(SHORT* samples, DWORD count, int mode, const WavHeader& header)
{
    return mode == kWavMode ? PlaySamplesWithFormat(samples, count, header) : PlaySamples(samples, count);
}

LONG WaveOutput::PlayBlock(SHORT* samples, DWORD count, const WAVEFORMATEX& format)
{
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        return kWaveCannotOpenDevice;

    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples);
    header.dwBufferLength = count * 2;
    header.dwFlags = WHDR_ENDLOOP;
    header.dwLoops = 0;

    LONG result = kWaveOk;
    if (waveOutPrepareHeader(device, &header, WAVEHDR_SIZE) != MMSYSERR_NOERROR ||
        waveOutWrite(device, &header, WAVEHDR_SIZE) != MMSYSERR_NOERROR)
        result = kWaveCannotPlayBlock;
    else
        sleep_(PlaybackWaitMilliseconds(header.dwBufferLength, format.nAvgBytesPerSec));

    waveOutUnprepareHeader(device, &header, WAVEHDR_SIZE);
    waveOutReset(device);
    waveOutClose(device);
    return result;
}
