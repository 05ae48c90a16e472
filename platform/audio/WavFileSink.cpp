// The WAV-file sink: every buffer written to the device is appended to the file in the
// format the device was opened with, and the header's lengths are kept up to date after
// each buffer, so the file is complete whenever a buffer has completed.

#include "platform/audio/WaveSink.h"

#include "platform/kernel/ByteOrder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace {

constexpr DWORD kWavHeaderBytes = 44;

class WavFileSink final : public WaveSink {
public:
    WavFileSink(std::FILE* file, const WAVEFORMATEX& format) : file_(file), format_(format) {}
    ~WavFileSink() override { std::fclose(file_); }

    bool WriteHeader()
    {
        std::array<BYTE, kWavHeaderBytes> h{};
        const BYTE riff[] = {'R', 'I', 'F', 'F'};
        const BYTE wave[] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
        const BYTE data[] = {'d', 'a', 't', 'a'};
        std::copy(std::begin(riff), std::end(riff), h.begin());
        WriteLe32(&h[4], dataBytes_ + 36);
        std::copy(std::begin(wave), std::end(wave), h.begin() + 8);
        WriteLe32(&h[16], 16);
        WriteLe16(&h[20], format_.wFormatTag);
        WriteLe16(&h[22], format_.nChannels);
        WriteLe32(&h[24], format_.nSamplesPerSec);
        WriteLe32(&h[28], format_.nAvgBytesPerSec);
        WriteLe16(&h[32], format_.nBlockAlign);
        WriteLe16(&h[34], format_.wBitsPerSample);
        std::copy(std::begin(data), std::end(data), h.begin() + 36);
        WriteLe32(&h[40], dataBytes_);
        return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size() &&
               std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0;
    }

    bool PlaysInRealTime() const override { return false; }

    bool Play(const BYTE* data, DWORD bytes, const std::atomic<bool>&) override
    {
        const DWORD whole = bytes - bytes % format_.nBlockAlign;
        if (whole > 0 && std::fwrite(data, 1, whole, file_) != whole)
            return false;
        dataBytes_ += whole;
        return WriteHeader();
    }

    void Drain(const std::atomic<bool>&) override {}
    void Discard() override {}

private:
    std::FILE* file_;
    WAVEFORMATEX format_;
    DWORD dataBytes_ = 0;
};

} // namespace

std::unique_ptr<WaveSink> OpenWavFileSink(const std::string& path, const WAVEFORMATEX& format)
{
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file)
        return nullptr;
    auto sink = std::make_unique<WavFileSink>(file, format);
    if (!sink->WriteHeader())
        return nullptr;
    return sink;
}
