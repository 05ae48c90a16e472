#pragma once
// A WAV file written through the waveform sink, read back field by field, and the
// environment that picks the sink for a test.

#include "platform/kernel/BaseTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace speech_test {

struct WavFile {
    std::string riff, wave, fmt, data;
    DWORD riffSize = 0, fmtSize = 0, samplesPerSec = 0, avgBytesPerSec = 0, dataBytes = 0;
    WORD formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    std::vector<SHORT> samples;
    size_t fileBytes = 0;
};

inline WavFile ReadWav(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WavFile w;
    w.fileBytes = b.size();
    if (b.size() < 44)
        return w;
    auto word = [&b](size_t at) { return static_cast<WORD>(b[at] | b[at + 1] << 8); };
    auto dword = [&b](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24; };
    w.riff.assign(b.begin(), b.begin() + 4);
    w.riffSize = dword(4);
    w.wave.assign(b.begin() + 8, b.begin() + 12);
    w.fmt.assign(b.begin() + 12, b.begin() + 16);
    w.fmtSize = dword(16);
    w.formatTag = word(20);
    w.channels = word(22);
    w.samplesPerSec = dword(24);
    w.avgBytesPerSec = dword(28);
    w.blockAlign = word(32);
    w.bitsPerSample = word(34);
    w.data.assign(b.begin() + 36, b.begin() + 40);
    w.dataBytes = dword(40);
    for (size_t at = 44; at + 1 < b.size(); at += 2)
        w.samples.push_back(static_cast<SHORT>(word(at)));
    return w;
}

// Checks a 16-bit mono PCM file whose header agrees with its contents.
inline void ExpectMonoPcm(const WavFile& w, DWORD rate)
{
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.data, "data");
    EXPECT_EQ(w.fmtSize, 16u);
    EXPECT_EQ(w.formatTag, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.samplesPerSec, rate);
    EXPECT_EQ(w.avgBytesPerSec, rate * 2);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.bitsPerSample, 16);
    EXPECT_EQ(w.dataBytes, w.fileBytes - 44);
    EXPECT_EQ(w.riffSize, w.dataBytes + 36);
}

// A temporary folder for the test, with the waveform output going to a WAV file in it.
class WaveSinkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("qx_speech_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        wav_ = dir_ / "out.wav";
        setenv("QX_WAVE_OUT", wav_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("QX_WAVE_OUT");
        unsetenv("ALSA_CONFIG_PATH");
        std::filesystem::remove_all(dir_);
    }
    // Neither a WAV file nor an ALSA device.
    void UseNoDevice()
    {
        unsetenv("QX_WAVE_OUT");
        const auto conf = dir_ / "asound.conf";
        std::ofstream(conf) << "# no devices\n";
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    }

    std::filesystem::path dir_;
    std::filesystem::path wav_;
};

} // namespace speech_test
