#include "speech/SampleFile.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"

#include <limits>
#include <new>

namespace {

constexpr DWORD kMaxDword = std::numeric_limits<DWORD>::max();
// The most samples a file can take whose byte length, with a WAV header's 36 bytes
// counted in its RIFF size, still fits the header's 32-bit fields.
constexpr DWORD kMaxWritableSamples = (kMaxDword - 36) / 2;

// Closes the file however the operation ends.
class OpenFile {
public:
    explicit OpenFile(HANDLE handle) : handle_(handle) {}
    ~OpenFile()
    {
        if (IsOpen())
            CloseHandle(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return handle_; }

private:
    HANDLE handle_;
};

HANDLE OpenForReading(LPCWSTR path)
{
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                       nullptr);
}

HANDLE OpenForWriting(LPCWSTR path)
{
    return CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

bool ReadExactly(const SampleFileCalls& calls, HANDLE file, void* to, DWORD bytes)
{
    DWORD read = 0;
    return calls.readFile(file, to, bytes, &read, nullptr) && read == bytes;
}

bool WriteExactly(const SampleFileCalls& calls, HANDLE file, const void* from, DWORD bytes)
{
    DWORD written = 0;
    return calls.writeFile(file, from, bytes, &written, nullptr) && written == bytes;
}

// The number of sample bytes in an open file: all of it in the raw form, what follows
// the header in the WAV form.
LONG SampleBytesOf(HANDLE file, int mode, DWORD& sampleBytes)
{
    DWORD sizeHigh = 0;
    const DWORD size = GetFileSize(file, &sizeHigh);
    if ((size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) || sizeHigh != 0)
        return kWaveFileTooLong;
    if (mode != kWavMode) {
        sampleBytes = size;
        return kWaveOk;
    }
    if (size < kWavHeaderBytes)
        return kWaveCannotRead;
    sampleBytes = size - kWavHeaderBytes;
    return kWaveOk;
}

// The steps both readers take first: the raw form's header zeroed, the file opened, and
// the byte count of its samples.
LONG StartReading(const OpenFile& file, int mode, WavHeader& header, DWORD& sampleBytes)
{
    if (mode != kWavMode)
        header = WavHeader{};
    if (!file.IsOpen())
        return kWaveCannotOpenForReading;
    return SampleBytesOf(file.Handle(), mode, sampleBytes);
}

// Reads the header (WAV form) and then the file's samples into a buffer that holds them.
// Only whole samples are read: an odd last byte is no sample.
LONG ReadHeaderAndSamples(const SampleFileCalls& calls, HANDLE file, int mode, WavHeader& header, SHORT* buffer,
                          DWORD count)
{
    if (mode == kWavMode) {
        BYTE bytes[kWavHeaderBytes];
        if (!ReadExactly(calls, file, bytes, kWavHeaderBytes))
            return kWaveCannotRead;
        header = ReadWavHeader(bytes);
    }
    return ReadExactly(calls, file, buffer, count * 2) ? kWaveOk : kWaveCannotRead;
}

// Makes the buffer hold at least `samples` + `extraSamples` samples, replacing it when it
// is smaller. A capacity beyond 32 bits cannot be had either.
LONG EnsureCapacity(const SampleFileCalls& calls, std::unique_ptr<SHORT[]>& buffer, DWORD& capacitySamples,
                    DWORD samples, DWORD extraSamples)
{
    const bool representable = extraSamples <= kMaxDword - samples;
    if (representable && capacitySamples >= samples + extraSamples)
        return kWaveOk;
    buffer.reset();
    capacitySamples = 0;
    if (representable)
        buffer = calls.allocateSamples(samples + extraSamples);
    if (!buffer)
        return kWaveNoMemory;
    capacitySamples = samples + extraSamples;
    return kWaveOk;
}

// Writes the header bytes (when there are any) and the samples, then flushes the file.
LONG WriteAndFlush(const SampleFileCalls& calls, HANDLE file, const BYTE* headerBytes, const SHORT* samples,
                   DWORD count)
{
    if (headerBytes != nullptr && !WriteExactly(calls, file, headerBytes, kWavHeaderBytes))
        return kWaveCannotWrite;
    if (!WriteExactly(calls, file, samples, count * 2))
        return kWaveCannotWrite;
    // Samples the file system has not taken are not written.
    return calls.flushFileBuffers(file) ? kWaveOk : kWaveCannotWrite;
}

// Creates or truncates the file and writes the samples, after the header when there is
// one; the header's data length and RIFF size are set first when they do not fit.
LONG WriteSamples(LPCWSTR path, WavHeader* header, const SHORT* samples, DWORD count, const SampleFileCalls& calls)
{
    if (count > kMaxWritableSamples)
        return kWaveCannotWrite;
    const OpenFile file(OpenForWriting(path));
    if (!file.IsOpen())
        return kWaveCannotOpenForWriting;
    if (header == nullptr)
        return WriteAndFlush(calls, file.Handle(), nullptr, samples, count);
    if (header->dataBytes != count * 2) {
        header->dataBytes = count * 2;
        header->riffSize = count * 2 + 36;
    }
    BYTE headerBytes[kWavHeaderBytes];
    WriteWavHeader(*header, headerBytes);
    return WriteAndFlush(calls, file.Handle(), headerBytes, samples, count);
}

} // namespace

std::unique_ptr<SHORT[]> AllocateSamples(DWORD count)
{
    return std::unique_ptr<SHORT[]>(new (std::nothrow) SHORT[count]);
}

LONG ReadSampleFile(LPCWSTR path, SHORT* buffer, DWORD capacityBytes, DWORD& count, int mode, WavHeader& header,
                    const SampleFileCalls& calls)
{
    count = 0;
    const OpenFile file(OpenForReading(path));
    DWORD sampleBytes = 0;
    if (const LONG result = StartReading(file, mode, header, sampleBytes); result != kWaveOk)
        return result;
    if (sampleBytes > capacityBytes)
        return kWaveFileTooLong;
    if (const LONG result = ReadHeaderAndSamples(calls, file.Handle(), mode, header, buffer, sampleBytes / 2);
        result != kWaveOk)
        return result;
    count = sampleBytes / 2;
    return kWaveOk;
}

LONG ReadSampleFileGrow(LPCWSTR path, std::unique_ptr<SHORT[]>& buffer, DWORD& capacitySamples, DWORD& count,
                        DWORD extraSamples, int mode, WavHeader& header, const SampleFileCalls& calls)
{
    count = 0;
    const OpenFile file(OpenForReading(path));
    DWORD sampleBytes = 0;
    if (const LONG result = StartReading(file, mode, header, sampleBytes); result != kWaveOk)
        return result;
    const DWORD samples = sampleBytes / 2;
    if (const LONG result = EnsureCapacity(calls, buffer, capacitySamples, samples, extraSamples); result != kWaveOk)
        return result;
    if (const LONG result = ReadHeaderAndSamples(calls, file.Handle(), mode, header, buffer.get(), samples);
        result != kWaveOk)
        return result;
    count = samples;
    return kWaveOk;
}

LONG WriteSampleFile(LPCWSTR path, const SHORT* samples, DWORD count, const SampleFileCalls& calls)
{
    return WriteSamples(path, nullptr, samples, count, calls);
}

LONG WriteWavFile(LPCWSTR path, const SHORT* samples, DWORD count, WavHeader& header, const SampleFileCalls& calls)
{
    return WriteSamples(path, &header, samples, count, calls);
}
