#pragma once
// Playback of an utterance's samples through the waveform output device: one block, one
// header, and a wait computed from the byte count.

#include "platform/audio/WaveOut.h"
#include "platform/kernel/BaseTypes.h"
#include "platform/kernel/Time.h"

// Result codes of the playback and the sample-file operations: 0 success, failures negative.
constexpr LONG kWaveOk = 0;
constexpr LONG kWaveCannotOpenForReading = -1;
constexpr LONG kWaveCannotOpenForWriting = -2;
constexpr LONG kWaveCannotRead = -3;
constexpr LONG kWaveCannotWrite = -4;
constexpr LONG kWaveFileTooLong = -5;
constexpr LONG kWaveCannotOpenDevice = -6;
constexpr LONG kWaveCannotPlayBlock = -7;
constexpr LONG kWaveNoMemory = -8;

// The 44-byte RIFF/WAVE header of a sample file, little-endian, field by field. The
// format-taking playback uses the format fields; the sample-file operations read and
// write the whole record.
struct WavHeader {
    BYTE riffTag[4] = {};     // "RIFF"
    DWORD riffSize = 0;       // data length + 36
    BYTE waveTag[4] = {};     // "WAVE"
    BYTE fmtTag[4] = {};      // "fmt "
    DWORD fmtBytes = 0;       // 16
    WORD formatTag = 0;
    WORD channels = 0;
    DWORD samplesPerSec = 0;
    DWORD avgBytesPerSec = 0;
    WORD blockAlign = 0;
    WORD bitsPerSample = 0;
    BYTE dataTag[4] = {};     // "data"
    DWORD dataBytes = 0;
};
constexpr size_t kWavHeaderBytes = 44;
// Reads the fields of a header at their fixed offsets.
WavHeader ReadWavHeader(const BYTE (&bytes)[kWavHeaderBytes]);
// Writes the fields of a header at their fixed offsets.
void WriteWavHeader(const WavHeader& header, BYTE (&bytes)[kWavHeaderBytes]);

// The mode of Play and of the sample-file readers that takes a WAV header's format and
// form; any other mode plays in the build's format and reads raw samples.
constexpr int kWavMode = 1;

// 16-bit mono PCM at the given rate.
WAVEFORMATEX MakePlaybackFormat(DWORD sampleRate);

// Multiplies every sample by 4, held to the 16-bit range.
void AmplifySamples(SHORT* samples, DWORD count);

// How long the playback of `bytes` bytes is waited for: whole milliseconds, with the
// bytes per millisecond truncated.
DWORD PlaybackWaitMilliseconds(DWORD bytes, DWORD avgBytesPerSec);

// The text of a result code, by its absolute value; 10 and beyond are "Unknown error.".
const WCHAR* ErrorText(LONG code);

class WaveOutput {
public:
    using SleepFunction = void (*)(DWORD milliseconds);

    explicit WaveOutput(DWORD sampleRate, SleepFunction sleep = Sleep)
        : sampleRate_(sampleRate), sleep_(sleep)
    {
    }

    // Plays `count` samples in the build's format and returns when they have been played.
    // The samples are amplified in place first.
    LONG PlaySamples(SHORT* samples, DWORD count);
    // The same in the header's format (PCM, no extra bytes).
    LONG PlaySamplesWithFormat(SHORT* samples, DWORD count, const WavHeader& header);
    // Mode 1 plays with the header's format, any other mode with the build's.
    LONG Play(SHORT* samples, DWORD count, int mode, const WavHeader& header);

private:
    LONG PlayBlock(SHORT* samples, DWORD count, const WAVEFORMATEX& format);

    DWORD sampleRate_;
    SleepFunction sleep_;
};
