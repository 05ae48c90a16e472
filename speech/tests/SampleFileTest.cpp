#include "speech/SampleFile.h"
#include "speech/tests/WavFile.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/WideString.h"
#include "platform/tests/kernel/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace speech_test;

// A header as a file holds it: 10800 Hz mono 16-bit, 20 bytes of data.
const BYTE kHeaderBytes[kWavHeaderBytes] = {'R', 'I', 'F', 'F', 56, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                            16, 0, 0, 0, 1, 0, 1, 0, 0x30, 0x2A, 0, 0, 0x60, 0x54, 0, 0,
                                            2, 0, 16, 0, 'd', 'a', 't', 'a', 20, 0, 0, 0};

const std::vector<SHORT> kSamples = {0, 1, -1, 32767, -32768, 0x1234, -300, 7, 8, 9};

// The platform's calls, failing as a test sets them up: the n-th read (counted from 1)
// fails or comes back short, flushing fails, memory is short.
int gReadCalls = 0;
int gFailingRead = 0;
bool gShortInsteadOfFailed = false;
int gAllocations = 0;

BOOL FailingNthRead(HANDLE file, LPVOID to, DWORD bytes, LPDWORD read, LPOVERLAPPED overlapped)
{
    if (++gReadCalls != gFailingRead)
        return ReadFile(file, to, bytes, read, overlapped);
    if (!gShortInsteadOfFailed)
        return FALSE;
    return ReadFile(file, to, bytes - 1, read, overlapped);
}

BOOL FailingFlush(HANDLE)
{
    return FALSE;
}

std::unique_ptr<SHORT[]> NoMemory(DWORD)
{
    ++gAllocations;
    return nullptr;
}

std::unique_ptr<SHORT[]> CountedAllocation(DWORD count)
{
    ++gAllocations;
    return AllocateSamples(count);
}

// Writes beyond `bytes` bytes of a file fail while this lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

std::vector<BYTE> LittleEndian(const std::vector<SHORT>& samples)
{
    std::vector<BYTE> bytes;
    for (SHORT s : samples) {
        bytes.push_back(static_cast<BYTE>(s & 0xFF));
        bytes.push_back(static_cast<BYTE>(static_cast<WORD>(s) >> 8));
    }
    return bytes;
}

class SampleFileTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        gReadCalls = 0;
        gFailingRead = 0;
        gShortInsteadOfFailed = false;
        gAllocations = 0;
    }

    void MakeFile(const std::string& relative, const std::vector<BYTE>& bytes) const
    {
        MakeLinuxFile(relative, std::string(bytes.begin(), bytes.end()));
    }

    void MakeWavFile(const std::string& relative, const std::vector<SHORT>& samples) const
    {
        std::vector<BYTE> bytes(std::begin(kHeaderBytes), std::end(kHeaderBytes));
        const std::vector<BYTE> data = LittleEndian(samples);
        bytes.insert(bytes.end(), data.begin(), data.end());
        MakeFile(relative, bytes);
    }

    std::vector<BYTE> FileBytes(const std::string& relative) const
    {
        std::ifstream in(Linux(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Nothing holds the file open: it can be had for sole use.
    static void ExpectClosed(LPCWSTR path)
    {
        HANDLE h = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE) << "the file was left open";
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }

    // Holds the file open for sole use, as another application would.
    static HANDLE Hold(LPCWSTR path)
    {
        HANDLE h = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        return h;
    }
};

TEST(WavHeaderLayout, WritesBackTheBytesItRead)
{
    const WavHeader h = ReadWavHeader(kHeaderBytes);
    EXPECT_EQ(h.riffSize, 56u);
    EXPECT_EQ(h.fmtBytes, 16u);
    EXPECT_EQ(h.samplesPerSec, 10800u);
    EXPECT_EQ(h.avgBytesPerSec, 21600u);
    EXPECT_EQ(std::string(h.dataTag, h.dataTag + 4), "data");
    BYTE out[kWavHeaderBytes] = {};
    WriteWavHeader(h, out);
    EXPECT_EQ(std::vector<BYTE>(std::begin(out), std::end(out)),
              std::vector<BYTE>(std::begin(kHeaderBytes), std::end(kHeaderBytes)));
}

TEST_F(SampleFileTest, RawSamplesGoOutLittleEndianAndComeBack)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\My Documents", nullptr));
    ASSERT_EQ(WriteSampleFile(u"\\My Documents\\s.raw", kSamples.data(), 10), kWaveOk);
    EXPECT_EQ(FileBytes("My Documents/s.raw"), LittleEndian(kSamples));
    ExpectClosed(u"\\My Documents\\s.raw");

    // Writing again truncates the file.
    ASSERT_EQ(WriteSampleFile(u"\\My Documents\\s.raw", kSamples.data(), 3), kWaveOk);
    EXPECT_EQ(FileBytes("My Documents/s.raw").size(), 6u);
    ASSERT_EQ(WriteSampleFile(u"\\My Documents\\s.raw", kSamples.data(), 10), kWaveOk);

    std::vector<SHORT> buffer(12, 99);
    DWORD count = 77;
    WavHeader header = ReadWavHeader(kHeaderBytes);
    ASSERT_EQ(ReadSampleFile(u"\\My Documents\\s.raw", buffer.data(), 20, count, 0, header), kWaveOk);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(std::vector<SHORT>(buffer.begin(), buffer.begin() + 10), kSamples);
    EXPECT_EQ(buffer[10], 99) << "nothing beyond the file's samples is written";
    EXPECT_EQ(header.riffSize, 0u) << "the raw form zeroes the header";
    EXPECT_EQ(header.samplesPerSec, 0u);
    EXPECT_EQ(header.riffTag[0], 0);
    ExpectClosed(u"\\My Documents\\s.raw");
}

TEST_F(SampleFileTest, AnOddLastByteIsNoSample)
{
    std::vector<BYTE> bytes = LittleEndian({5, 6});
    bytes.push_back(0x7F);
    MakeFile("odd.raw", bytes);
    std::vector<SHORT> buffer(3, 99);
    DWORD count = 0;
    WavHeader header;
    ASSERT_EQ(ReadSampleFile(u"\\odd.raw", buffer.data(), 5, count, 0, header), kWaveOk);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(buffer, (std::vector<SHORT>{5, 6, 99}));

    // The growing reader makes room for the whole samples only, and reads no more.
    std::unique_ptr<SHORT[]> grown;
    DWORD capacity = 0;
    ASSERT_EQ(ReadSampleFileGrow(u"\\odd.raw", grown, capacity, count, 0, 0, header), kWaveOk);
    EXPECT_EQ(capacity, 2u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(grown[1], 6);
}

TEST_F(SampleFileTest, WavFileGetsItsDataLengthAndRiffSizeFromTheCount)
{
    WavHeader header = ReadWavHeader(kHeaderBytes);
    header.dataBytes = 0;
    header.riffSize = 0;
    ASSERT_EQ(WriteWavFile(u"\\w.wav", kSamples.data(), 7, header), kWaveOk);
    EXPECT_EQ(header.dataBytes, 14u) << "the caller's header is corrected";
    EXPECT_EQ(header.riffSize, 50u);

    const WavFile w = ReadWav(Linux("w.wav"));
    ExpectMonoPcm(w, 10800);
    EXPECT_EQ(w.dataBytes, 14u);
    EXPECT_EQ(w.riffSize, 50u);
    EXPECT_EQ(w.samples, std::vector<SHORT>(kSamples.begin(), kSamples.begin() + 7));
    ExpectClosed(u"\\w.wav");

    // An empty file is a header alone.
    ASSERT_EQ(WriteWavFile(u"\\w.wav", kSamples.data(), 0, header), kWaveOk);
    EXPECT_EQ(header.dataBytes, 0u);
    EXPECT_EQ(header.riffSize, 36u);
    EXPECT_EQ(FileBytes("w.wav").size(), kWavHeaderBytes);
}

TEST_F(SampleFileTest, AHeaderWithTheRightDataLengthIsWrittenAsItStands)
{
    // The data length fits the count; the RIFF size and the format block size do not
    // matter then and stay as the caller has them.
    std::vector<BYTE> expected(std::begin(kHeaderBytes), std::end(kHeaderBytes));
    expected[4] = 0xEE;
    expected[5] = 0x01;
    expected[16] = 18;
    BYTE given[kWavHeaderBytes];
    std::copy(expected.begin(), expected.end(), given);
    WavHeader header = ReadWavHeader(given);
    ASSERT_EQ(WriteWavFile(u"\\w.wav", kSamples.data(), 10, header), kWaveOk);
    EXPECT_EQ(header.riffSize, 0x1EEu);

    const std::vector<BYTE> data = LittleEndian(kSamples);
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(FileBytes("w.wav"), expected);
}

TEST_F(SampleFileTest, WavReadersTakeTheHeaderAndTheSamplesAfterIt)
{
    MakeWavFile("r.wav", kSamples);
    WavHeader header;
    std::vector<SHORT> buffer(10);
    DWORD count = 0;
    // The capacity counts the sample bytes after the header.
    ASSERT_EQ(ReadSampleFile(u"\\r.wav", buffer.data(), 20, count, kWavMode, header), kWaveOk);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(buffer, kSamples);
    BYTE back[kWavHeaderBytes];
    WriteWavHeader(header, back);
    EXPECT_EQ(std::vector<BYTE>(std::begin(back), std::end(back)),
              std::vector<BYTE>(std::begin(kHeaderBytes), std::end(kHeaderBytes)));
    EXPECT_EQ(ReadSampleFile(u"\\r.wav", buffer.data(), 19, count, kWavMode, header), kWaveFileTooLong);
    EXPECT_EQ(count, 0u);

    std::unique_ptr<SHORT[]> grown;
    DWORD capacity = 0;
    WavHeader other;
    ASSERT_EQ(ReadSampleFileGrow(u"\\r.wav", grown, capacity, count, 5, kWavMode, other), kWaveOk);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(capacity, 15u);
    EXPECT_EQ(std::vector<SHORT>(grown.get(), grown.get() + 10), kSamples);
    EXPECT_EQ(other.samplesPerSec, 10800u);
    EXPECT_EQ(other.dataBytes, 20u);
    ExpectClosed(u"\\r.wav");
}

TEST_F(SampleFileTest, TheGrowingReaderReplacesOnlyABufferThatIsTooSmall)
{
    MakeFile("g.raw", LittleEndian(kSamples));
    struct Case {
        DWORD capacity;
        DWORD extra;
        bool replaced;
        DWORD capacityAfter;
    };
    for (const Case& c : {Case{0, 0, true, 10}, Case{14, 5, true, 15}, Case{15, 5, false, 15}, Case{100, 0, false, 100}}) {
        SCOPED_TRACE(testing::Message() << c.capacity << " + " << c.extra);
        gAllocations = 0;
        std::unique_ptr<SHORT[]> buffer = c.capacity ? AllocateSamples(c.capacity) : nullptr;
        const SHORT* before = buffer.get();
        DWORD capacity = c.capacity;
        DWORD count = 0;
        WavHeader header;
        SampleFileCalls calls;
        calls.allocateSamples = CountedAllocation;
        ASSERT_EQ(ReadSampleFileGrow(u"\\g.raw", buffer, capacity, count, c.extra, 0, header, calls), kWaveOk);
        EXPECT_EQ(gAllocations, c.replaced ? 1 : 0);
        if (!c.replaced) {
            EXPECT_EQ(buffer.get(), before);
        }
        EXPECT_EQ(capacity, c.capacityAfter);
        EXPECT_EQ(count, 10u);
        EXPECT_EQ(std::vector<SHORT>(buffer.get(), buffer.get() + 10), kSamples);
    }
}

TEST_F(SampleFileTest, AFileThatCannotBeOpenedForReading)
{
    MakeFile("held.raw", LittleEndian(kSamples));
    const HANDLE held = Hold(u"\\held.raw");
    for (const char16_t* path : {u"\\missing.raw", u"\\No Folder\\s.raw", u"\\held.raw", u"\\..\\s.raw"}) {
        SCOPED_TRACE(Utf16ToUtf8(path));
        for (int mode : {0, kWavMode}) {
            std::vector<SHORT> buffer(10);
            DWORD count = 5;
            WavHeader header = ReadWavHeader(kHeaderBytes);
            EXPECT_EQ(ReadSampleFile(path, buffer.data(), 20, count, mode, header), kWaveCannotOpenForReading);
            EXPECT_EQ(count, 0u);
            EXPECT_EQ(header.samplesPerSec, mode == kWavMode ? 10800u : 0u);

            std::unique_ptr<SHORT[]> grown;
            DWORD capacity = 0;
            EXPECT_EQ(ReadSampleFileGrow(path, grown, capacity, count, 0, mode, header), kWaveCannotOpenForReading);
            EXPECT_EQ(grown, nullptr);
        }
    }
    CloseHandle(held);
}

TEST_F(SampleFileTest, AFileThatCannotBeOpenedForWritingIsLeftAsItWas)
{
    MakeFile("held.raw", LittleEndian(kSamples));
    const HANDLE held = Hold(u"\\held.raw");
    for (const char16_t* path : {u"\\No Folder\\s.raw", u"\\held.raw", u"\\bad|name.raw"}) {
        SCOPED_TRACE(Utf16ToUtf8(path));
        WavHeader header = ReadWavHeader(kHeaderBytes);
        EXPECT_EQ(WriteSampleFile(path, kSamples.data(), 3), kWaveCannotOpenForWriting);
        EXPECT_EQ(WriteWavFile(path, kSamples.data(), 3, header), kWaveCannotOpenForWriting);
        EXPECT_EQ(header.dataBytes, 20u);
    }
    CloseHandle(held);
    EXPECT_EQ(FileBytes("held.raw"), LittleEndian(kSamples));
}

TEST_F(SampleFileTest, SamplesBeyondTheCapacityAreRefusedWhole)
{
    MakeFile("s.raw", LittleEndian(kSamples));
    std::vector<SHORT> buffer(10, 99);
    DWORD count = 0;
    WavHeader header;
    EXPECT_EQ(ReadSampleFile(u"\\s.raw", buffer.data(), 19, count, 0, header), kWaveFileTooLong);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(buffer, std::vector<SHORT>(10, 99)) << "nothing is read";
    ExpectClosed(u"\\s.raw");
}

TEST_F(SampleFileTest, AFileBeyondThirtyTwoBitsIsTooLongForBothReaders)
{
    MakeFile("huge.raw", {});
    std::filesystem::resize_file(Linux("huge.raw"), (ULONGLONG{1} << 32) + 20);
    for (int mode : {0, kWavMode}) {
        std::vector<SHORT> buffer(10);
        DWORD count = 0;
        WavHeader header;
        EXPECT_EQ(ReadSampleFile(u"\\huge.raw", buffer.data(), 0xFFFFFFFFu, count, mode, header), kWaveFileTooLong);
        std::unique_ptr<SHORT[]> grown;
        DWORD capacity = 0;
        SampleFileCalls calls;
        calls.allocateSamples = CountedAllocation;
        EXPECT_EQ(ReadSampleFileGrow(u"\\huge.raw", grown, capacity, count, 0, mode, header, calls), kWaveFileTooLong);
        EXPECT_EQ(gAllocations, 0);
    }
    ExpectClosed(u"\\huge.raw");
}

TEST_F(SampleFileTest, ShortAndFailedReads)
{
    MakeFile("s.raw", LittleEndian(kSamples));
    MakeWavFile("s.wav", kSamples);
    MakeFile("stub.wav", std::vector<BYTE>(std::begin(kHeaderBytes), std::begin(kHeaderBytes) + 43));
    struct Case {
        const char16_t* path;
        int mode;
        int failingRead; // 0: the file itself is short
        bool shortRead;
    };
    for (const Case& c : {Case{u"\\stub.wav", kWavMode, 0, false}, Case{u"\\s.raw", 0, 1, true},
                          Case{u"\\s.raw", 0, 1, false}, Case{u"\\s.wav", kWavMode, 1, true},
                          Case{u"\\s.wav", kWavMode, 2, true}, Case{u"\\s.wav", kWavMode, 2, false}}) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.path) << " read " << c.failingRead << (c.shortRead ? " short" : " failed"));
        SampleFileCalls calls;
        calls.readFile = FailingNthRead;
        gFailingRead = c.failingRead;
        gShortInsteadOfFailed = c.shortRead;

        gReadCalls = 0;
        std::vector<SHORT> buffer(10);
        DWORD count = 5;
        WavHeader header;
        EXPECT_EQ(ReadSampleFile(c.path, buffer.data(), 20, count, c.mode, header, calls), kWaveCannotRead);
        EXPECT_EQ(count, 0u);

        gReadCalls = 0;
        std::unique_ptr<SHORT[]> grown;
        DWORD capacity = 0;
        count = 5;
        EXPECT_EQ(ReadSampleFileGrow(c.path, grown, capacity, count, 0, c.mode, header, calls), kWaveCannotRead);
        EXPECT_EQ(count, 0u);
        ExpectClosed(c.path);
    }
}

TEST_F(SampleFileTest, FailedWritesOnAFileThatCannotGrow)
{
    struct Case {
        rlim_t limit;
        bool wav;
    };
    // Room for part of the samples; for part of the header.
    for (const Case& c : {Case{8, false}, Case{54, true}, Case{20, true}}) {
        SCOPED_TRACE(testing::Message() << c.limit << (c.wav ? " wav" : " raw"));
        WavHeader header = ReadWavHeader(kHeaderBytes);
        LONG result = kWaveOk;
        {
            const FileSizeLimit limit(c.limit);
            result = c.wav ? WriteWavFile(u"\\full.wav", kSamples.data(), 10, header)
                           : WriteSampleFile(u"\\full.wav", kSamples.data(), 10);
        }
        EXPECT_EQ(result, kWaveCannotWrite);
        EXPECT_EQ(FileBytes("full.wav").size(), c.limit);
        ExpectClosed(u"\\full.wav");
    }
}

TEST_F(SampleFileTest, AFailedFlushIsAFailedWrite)
{
    SampleFileCalls calls;
    calls.flushFileBuffers = FailingFlush;
    WavHeader header = ReadWavHeader(kHeaderBytes);
    EXPECT_EQ(WriteSampleFile(u"\\f.raw", kSamples.data(), 10, calls), kWaveCannotWrite);
    EXPECT_EQ(WriteWavFile(u"\\f.wav", kSamples.data(), 10, header, calls), kWaveCannotWrite);
    ExpectClosed(u"\\f.raw");
    ExpectClosed(u"\\f.wav");
}

TEST_F(SampleFileTest, ACountWhoseBytesDoNotFitThirtyTwoBitsIsNotWritten)
{
    // Without the check count x 2 would wrap and a shorter file pass for success; the
    // samples are never touched, so a short buffer serves.
    WavHeader header = ReadWavHeader(kHeaderBytes);
    EXPECT_EQ(WriteSampleFile(u"\\big.raw", kSamples.data(), 0x80000000u), kWaveCannotWrite);
    EXPECT_EQ(WriteWavFile(u"\\big.wav", kSamples.data(), 0x7FFFFFF0u, header), kWaveCannotWrite);
    EXPECT_EQ(header.dataBytes, 20u);
    EXPECT_FALSE(std::filesystem::exists(Linux("big.raw")));
    EXPECT_FALSE(std::filesystem::exists(Linux("big.wav")));
}

TEST_F(SampleFileTest, WithoutMemoryTheGrowingReaderLeavesNoBuffer)
{
    MakeFile("s.raw", LittleEndian(kSamples));
    struct Case {
        DWORD extra;
        SampleFileCalls calls;
    };
    SampleFileCalls noMemory;
    noMemory.allocateSamples = NoMemory;
    SampleFileCalls counted;
    counted.allocateSamples = CountedAllocation;
    // Memory is short; or the capacity asked for does not fit 32 bits, so none is tried.
    for (const Case& c : {Case{0, noMemory}, Case{0xFFFFFFFFu - 9, counted}}) {
        SCOPED_TRACE(c.extra);
        gAllocations = 0;
        std::unique_ptr<SHORT[]> buffer = AllocateSamples(4);
        DWORD capacity = 4;
        DWORD count = 5;
        WavHeader header;
        EXPECT_EQ(ReadSampleFileGrow(u"\\s.raw", buffer, capacity, count, c.extra, 0, header, c.calls), kWaveNoMemory);
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(capacity, 0u);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(gAllocations, c.extra ? 0 : 1);
        ExpectClosed(u"\\s.raw");
    }
}

} // namespace
