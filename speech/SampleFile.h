#pragma once
// Sample files: 16-bit samples read from and written to a file, either raw or after a
// 44-byte WAV header. Sizes are in bytes unless a name says samples; the result codes are
// those of the waveform output.

#include "speech/WaveOutput.h"

#include "platform/kernel/Files.h"

#include <memory>

// A heap buffer of `count` samples, or null when memory is short.
std::unique_ptr<SHORT[]> AllocateSamples(DWORD count);

// The file and memory calls the sample-file operations make besides opening and closing:
// the platform's own unless a test puts failing ones in.
struct SampleFileCalls {
    BOOL (*readFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) = ReadFile;
    BOOL (*writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) = WriteFile;
    BOOL (*flushFileBuffers)(HANDLE) = FlushFileBuffers;
    std::unique_ptr<SHORT[]> (*allocateSamples)(DWORD count) = AllocateSamples;
};

// Reads the samples of a file into `buffer`, which holds `capacityBytes` bytes; `count`
// receives the number of samples. In the WAV form (kWavMode) the header comes first into `header`;
// the raw form zeroes `header`. A file whose samples do not fit is refused whole (-5).
LONG ReadSampleFile(LPCWSTR path, SHORT* buffer, DWORD capacityBytes, DWORD& count, int mode, WavHeader& header,
                    const SampleFileCalls& calls = {});

// The same into a heap buffer that is replaced by a larger one when it holds fewer than
// the file's samples plus `extraSamples`; `capacitySamples` follows it. When memory is
// short the buffer is gone and both `count` and `capacitySamples` are 0 (-8).
LONG ReadSampleFileGrow(LPCWSTR path, std::unique_ptr<SHORT[]>& buffer, DWORD& capacitySamples, DWORD& count,
                        DWORD extraSamples, int mode, WavHeader& header, const SampleFileCalls& calls = {});

// Creates or truncates the file and writes `count` samples to it, raw.
LONG WriteSampleFile(LPCWSTR path, const SHORT* samples, DWORD count, const SampleFileCalls& calls = {});

// The same after a WAV header. A header whose data length is not count x 2 gets that
// data length and the RIFF size that goes with it before it is written; a header that is
// already right is written as it stands.
LONG WriteWavFile(LPCWSTR path, const SHORT* samples, DWORD count, WavHeader& header,
                  const SampleFileCalls& calls = {});
