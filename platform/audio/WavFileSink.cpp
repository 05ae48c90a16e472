// The WAV-file sink: every buffer written to the device is appended to the file in the
// format the device was opened with, and the header's lengths are kept up to date after
// each buffer, so the file is complete whenever a buffer has completed.

#include "platform/audio/WaveSink.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace {

constexpr DWORD kWavHeaderBytes = 44;

void PutWord(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

void PutDword(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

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
        PutDword(&h[4], dataBytes_ + 36);
        std::copy(std::begin(wave), std::end(wave), h.begin() + 8);
        PutDword(&h[16], 16);
        PutWord(&h[20], format_.wFormatTag);
        PutWord(&h[22], format_.nChannels);
        PutDword(&h[24], format_.nSamplesPerSec);
        PutDword(&h[28], format_.nAvgBytesPerSec);
        PutWord(&h[32], format_.nBlockAlign);
        PutWord(&h[34], format_.wBitsPerSample);
        std::copy(std::begin(data), std::end(data), h.begin() + 36);
        PutDword(&h[40], dataBytes_);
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
