#include "platform/audio/WaveOut.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits)
{
    const WORD align = static_cast<WORD>(channels * bits / 8);
    return WAVEFORMATEX{WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

std::vector<BYTE> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DWORD Dword(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24;
}

WORD Word(const std::vector<BYTE>& b, size_t at)
{
    return static_cast<WORD>(b[at] | b[at + 1] << 8);
}

// Each test chooses its device through the environment: a WAV file, an ALSA
// configuration, or neither.
class WaveOutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("qx_waveout_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        unsetenv("QX_WAVE_OUT");
    }
    void TearDown() override
    {
        unsetenv("QX_WAVE_OUT");
        unsetenv("ALSA_CONFIG_PATH");
        fs::remove_all(dir_);
    }

    fs::path UseWavFile()
    {
        fs::path wav = dir_ / "out.wav";
        setenv("QX_WAVE_OUT", wav.c_str(), 1);
        return wav;
    }

    // An ALSA configuration with the given text as its only file.
    void UseAlsaConfig(const char* text)
    {
        fs::path conf = dir_ / "asound.conf";
        std::ofstream(conf) << text;
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    }

    fs::path dir_;
};

TEST_F(WaveOutTest, WavSinkStoresEveryBufferInTheFormatOpened)
{
    struct Case {
        WAVEFORMATEX format;
        std::vector<std::vector<BYTE>> buffers;
    };
    const Case cases[] = {
        {Pcm(1, 10800, 16), {{0x34, 0x12, 0x00, 0x80}, {0xFF, 0x7F}}},
        {Pcm(1, 10000, 16), {{}}},
        // A stray byte that does not fill a sample frame is not a sample.
        {Pcm(2, 22050, 8), {{1, 2, 3, 4, 5}}},
    };
    for (const Case& c : cases) {
        const fs::path wav = UseWavFile();
        HWAVEOUT device = nullptr;
        ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &c.format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        std::vector<BYTE> expected;
        for (auto buffer : c.buffers) {
            WAVEHDR header{};
            header.lpData = reinterpret_cast<LPSTR>(buffer.data());
            header.dwBufferLength = static_cast<DWORD>(buffer.size());
            header.dwFlags = WHDR_ENDLOOP;
            ASSERT_EQ(waveOutPrepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
            ASSERT_EQ(waveOutWrite(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
            EXPECT_TRUE(header.dwFlags & WHDR_DONE);
            EXPECT_FALSE(header.dwFlags & WHDR_INQUEUE);
            EXPECT_EQ(waveOutUnprepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
            EXPECT_FALSE(header.dwFlags & WHDR_PREPARED);
            expected.insert(expected.end(), buffer.begin(), buffer.end() - buffer.size() % c.format.nBlockAlign);
        }
        EXPECT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
        EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);

        const std::vector<BYTE> file = ReadFile(wav);
        ASSERT_EQ(file.size(), 44 + expected.size());
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
        EXPECT_EQ(Dword(file, 4), 36 + expected.size());
        EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Dword(file, 16), 16u);
        EXPECT_EQ(Word(file, 20), WAVE_FORMAT_PCM);
        EXPECT_EQ(Word(file, 22), c.format.nChannels);
        EXPECT_EQ(Dword(file, 24), c.format.nSamplesPerSec);
        EXPECT_EQ(Dword(file, 28), c.format.nAvgBytesPerSec);
        EXPECT_EQ(Word(file, 32), c.format.nBlockAlign);
        EXPECT_EQ(Word(file, 34), c.format.wBitsPerSample);
        EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
        EXPECT_EQ(Dword(file, 40), expected.size());
        EXPECT_EQ(std::vector<BYTE>(file.begin() + 44, file.end()), expected);
    }
}

TEST_F(WaveOutTest, RejectsBadArgumentsAsThePlatformDoes)
{
    UseWavFile();
    const WAVEFORMATEX good = Pcm(1, 10800, 16);
    HWAVEOUT device = nullptr;
    EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &good, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutOpen(&device, 5, &good, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    WAVEFORMATEX badTag = good;
    badTag.wFormatTag = 3;
    WAVEFORMATEX badAlign = good;
    badAlign.nBlockAlign = 4;
    WAVEFORMATEX badBits = Pcm(1, 10800, 12);
    for (const WAVEFORMATEX& f : {badTag, badAlign, badBits})
        EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), WAVERR_BADFORMAT);
    EXPECT_EQ(device, nullptr);

    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &good, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    short samples[4] = {};
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples);
    header.dwBufferLength = sizeof samples;
    EXPECT_EQ(waveOutWrite(device, &header, WAVEHDR_SIZE), WAVERR_UNPREPARED);
    EXPECT_EQ(waveOutPrepareHeader(device, &header, sizeof(WAVEHDR) + 1), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutPrepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutWrite(device, &header, 16), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutUnprepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutReset(device), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_INVALHANDLE);
}

// Opening fails the way the platform call does when the chosen device is not there.
TEST_F(WaveOutTest, OpenFailsWithoutTheDevice)
{
    // A WAV file in a folder that does not exist.
    setenv("QX_WAVE_OUT", (dir_ / "missing" / "out.wav").c_str(), 1);
    const WAVEFORMATEX f = Pcm(1, 10000, 16);
    HWAVEOUT device = nullptr;
    EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), MMSYSERR_ERROR);
    EXPECT_EQ(device, nullptr);
    // Neither a WAV file nor an ALSA device.
    unsetenv("QX_WAVE_OUT");
    UseAlsaConfig("# no devices\n");
    EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
}

// ALSA's null device stands in for a sound card: buffers go through the player thread.
TEST_F(WaveOutTest, AlsaDevicePlaysBuffersAsynchronouslyAndCompletesThem)
{
    UseAlsaConfig("pcm.!default { type null }\n");
    const WAVEFORMATEX f = Pcm(1, 10800, 16);
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    std::vector<short> samples(1080, 1000);
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * 2);
    ASSERT_EQ(waveOutPrepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    // Wait for the player thread to hand the buffer back.
    for (int i = 0; i < 5000 && !(header.dwFlags & WHDR_DONE); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(header.dwFlags & WHDR_DONE);
    EXPECT_EQ(waveOutUnprepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);

    // A reset hands back a buffer still queued, and close then succeeds.
    ASSERT_EQ(waveOutPrepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
    EXPECT_TRUE(header.dwFlags & WHDR_DONE);
    EXPECT_FALSE(header.dwFlags & WHDR_INQUEUE);
    EXPECT_EQ(waveOutUnprepareHeader(device, &header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
}

} // namespace
