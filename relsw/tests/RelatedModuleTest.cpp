// relsw_8 loaded by name: its status numbers, and words travelling between this process
// and the test sibling in both directions.

#include "RelatedTestSupport.h"

#include "platform/user/DeviceBus.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"
#include "relsw/tests/helpers/SiblingReport.h"

namespace {

const std::u16string kMemorix = u"\\Program Files\\Memorix\\Memorix.exe";

LPWSTR Text(const std::u16string& s)
{
    return const_cast<LPWSTR>(s.c_str());
}

class RelatedModuleTest : public RelatedFixture {
protected:
    void SetUp() override
    {
        RelatedFixture::SetUp();
        InstallSibling(kMemorix);
    }
};

// A hidden window titled like the dictionary's request window, which closes the
// exchange through the library when the end message arrives, as that window does.
class RequestWindowTest : public RelatedModuleTest {
protected:
    void SetUp() override
    {
        RelatedModuleTest::SetUp();
        current_ = this;
        WNDCLASSW wc{};
        wc.lpfnWndProc = Procedure;
        wc.lpszClassName = u"RelatedRequestTest";
        ASSERT_NE(RegisterClassW(&wc), 0);
        window_ = CreateWindowExW(0, u"RelatedRequestTest", u"QXDERU", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(window_);
        ResetWindowSystem();
        const std::string bus = DeviceBusFolder();
        std::error_code ec;
        if (!bus.empty())
            std::filesystem::remove_all(bus, ec);
        current_ = nullptr;
        RelatedModuleTest::TearDown();
    }

    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP_RELATED_DONE && current_ != nullptr) {
            current_->done_.push_back(lParam);
            current_->endStatuses_.push_back(current_->lib_.End());
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    void Pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }

    static inline RequestWindowTest* current_ = nullptr;
    HWND window_ = nullptr;
    std::vector<LPARAM> done_;
    std::vector<DWORD> endStatuses_;
};

TEST_F(RelatedModuleTest, StatusesWithNothingOpen)
{
    DWORD tag = 0;
    DWORD length = 8;
    BYTE buffer[8] = {};
    RelatedWord word{};
    const RelatedWord some{7, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(lib_.AddData(buffer, 4, 1), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.AddWord(&some, 1), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.GetData(&tag, buffer, &length), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.GetWord(&word, &tag), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.Flush(), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.SetEnd(), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.End(), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.DataInMem(), 0u);
    EXPECT_EQ(lib_.FreeWord(&word), RELATED_OK);
    EXPECT_EQ(lib_.FreeWord(nullptr), RELATED_OK);
    // No writer holds the name.
    EXPECT_EQ(lib_.Open(u"KZMX"), RELATED_NOT_OPEN);
    // Missing arguments.
    EXPECT_EQ(lib_.Init(nullptr, u"KZMX", 64), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.Init(u"QXDERU", nullptr, 64), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.Init(u"QXDERU", u"KZMX", 0), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.Open(nullptr), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.DataInMem(), 0u);
}

TEST_F(RelatedModuleTest, StatusesOfTheWriter)
{
    ASSERT_EQ(lib_.Init(u"QXDERU", u"KZMX", 64), RELATED_OK);
    BYTE buffer[8] = {};
    DWORD tag = 0;
    DWORD length = 8;
    RelatedWord word{};
    EXPECT_EQ(lib_.AddData(nullptr, 4, 1), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.AddData(buffer, 0, 1), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.AddWord(nullptr, 1), RELATED_BAD_ARGUMENT);
    // Reading calls and the other role.
    EXPECT_EQ(lib_.Open(u"KZMX"), RELATED_WRONG_MODE);
    EXPECT_EQ(lib_.GetData(&tag, buffer, &length), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.GetWord(&word, &tag), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.SetEnd(), RELATED_NOT_OPEN);
    EXPECT_EQ(lib_.DataInMem(), 22u);
    EXPECT_EQ(lib_.Flush(), RELATED_OK);
    EXPECT_EQ(lib_.End(), RELATED_OK);
    EXPECT_EQ(lib_.End(), RELATED_NOT_OPEN);
}

TEST_F(RelatedModuleTest, AWordListTravelsToTheSibling)
{
    // Words as the dictionary hands them over: side-1 words with their tag texts and
    // transcriptions, side-2 translations with the word only.
    std::vector<std::u16string> texts;
    std::string expected;
    ASSERT_EQ(lib_.Init(u"QXDERU", u"KZMX", 16384 * 8), RELATED_OK);
    const std::u16string pos = u"n", gender = u"f", transcription = u"\u02C8h\u0251\u028As";
    for (int i = 0; i < 2000; ++i) {
        const bool side1 = i % 2 == 0;
        std::u16string text = side1 ? u"Wort " + Utf8ToUtf16(std::to_string(i)) + u" \"\u00C4\" -\t\\"
                                    : u"\u0441\u043B\u043E\u0432\u043E " + Utf8ToUtf16(std::to_string(i));
        RelatedWord word{static_cast<WORD>(side1 ? 7 : 25), Text(text), nullptr, nullptr, nullptr};
        if (side1 && i % 4 == 0) {
            word.partOfSpeech = Text(pos);
            word.gender = Text(gender);
            word.transcription = Text(transcription);
        }
        ASSERT_EQ(lib_.AddWord(&word, side1 ? 1 : 2), RELATED_OK) << i;
        expected += WordReportLine(side1 ? 1 : 2, word);
    }
    const DWORD used = lib_.DataInMem();

    // Started as the dictionary starts the flash-card program: without a command line.
    StartSibling(kMemorix, "read", u"");
    ASSERT_TRUE(WaitUntilReady());
    EXPECT_EQ(Result(), "cmdline\t\nopen\t0\n" + expected + "status\t2\nsetend\t0\nend\t0\n");
    EXPECT_EQ(lib_.DataInMem(), used);
    EXPECT_EQ(lib_.End(), RELATED_OK);
    // Both sides closed: the block is gone.
    EXPECT_EQ(lib_.Open(u"KZMX"), RELATED_NOT_OPEN);
}

TEST_F(RelatedModuleTest, DataRecordsTravelToTheSibling)
{
    ::setenv("QX_SIBLING_BLOCK", "LRXX", 1);
    ASSERT_EQ(lib_.Init(u"Q", u"LRXX", 1024), RELATED_OK);
    const BYTE one[] = {0x00, 0xFF, 0x10};
    std::vector<BYTE> big(700);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    ASSERT_EQ(lib_.AddData(one, 3, 0xFFFFFFFF), RELATED_OK);
    ASSERT_EQ(lib_.AddData(big.data(), 700, 0), RELATED_OK);
    StartSibling(kMemorix, "read-data", u"");
    ASSERT_TRUE(WaitUntilReady());
    std::string bigHex;
    for (BYTE b : big) {
        static const char digits[] = "0123456789abcdef";
        bigHex += digits[b >> 4];
        bigHex += digits[b & 15];
    }
    EXPECT_EQ(Result(), "cmdline\t\nopen\t0\n4294967295\t3\t00ff10\n0\t700\t" + bigHex +
                            "\nstatus\t2\nsetend\t0\nend\t0\n");
}

TEST_F(RelatedModuleTest, TheSiblingsBlockIsReadHereAndNotTakenOver)
{
    StartSibling(kMemorix, "hold-writer", u"MXDERU");
    ASSERT_TRUE(WaitUntilReady());
    ASSERT_EQ(Result(), "hold\t0\n");

    // The name is held by the other process: this one cannot become its writer.
    EXPECT_EQ(lib_.Init(u"QXDERU", u"KZMX", 8192), RELATED_WRONG_MODE);
    EXPECT_EQ(lib_.DataInMem(), 0u);
    const RelatedWord intruder{7, Text(u"fremd"), nullptr, nullptr, nullptr};
    EXPECT_EQ(lib_.AddWord(&intruder, 1), RELATED_NOT_OPEN);

    ASSERT_EQ(lib_.Open(u"KZMX"), RELATED_OK);
    EXPECT_EQ(lib_.Init(u"QXDERU", u"KZMX", 8192), RELATED_WRONG_MODE);
    EXPECT_EQ(lib_.AddWord(&intruder, 1), RELATED_NOT_OPEN);
    DWORD tag = 0;
    DWORD* nullTag = nullptr;
    DWORD length = 0;
    RelatedWord word{};
    EXPECT_EQ(lib_.GetData(nullTag, nullptr, &length), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.GetData(&tag, nullptr, nullptr), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.GetWord(nullptr, &tag), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.GetWord(&word, nullptr), RELATED_BAD_ARGUMENT);
    std::string got;
    for (int round = 0; round < 2; ++round) {
        DWORD status = RELATED_OK;
        while ((status = lib_.GetWord(&word, &tag)) == RELATED_OK) {
            got += WordReportLine(tag, word);
            lib_.FreeWord(&word);
        }
        EXPECT_EQ(status, RELATED_END_OF_DATA);
        EXPECT_EQ(lib_.Flush(), RELATED_OK);
    }
    const std::string three = "1\t7\teins\t-\t-\t-\n2\t7\tzwei\t-\t-\t-\n3\t7\tdrei\t-\t-\t-\n";
    EXPECT_EQ(got, three + three);
    EXPECT_EQ(lib_.DataInMem(), 8u + 14u + 3 * (8 + 2 + 10 + 6));
    EXPECT_EQ(lib_.SetEnd(), RELATED_OK);
    EXPECT_EQ(lib_.End(), RELATED_OK);
    Release();
}

TEST_F(RelatedModuleTest, AMalformedBlockGivesItsStatus)
{
    std::vector<BYTE> block;
    PutLe32(block, 14 + 8 + 4);
    PutLe32(block, 6);
    PutText(block, u"QX");
    PutLe32(block, 1);
    PutLe32(block, 4); // a word record of four bytes: the language and "a" without its zero
    block.insert(block.end(), {7, 0, 'a', 0});
    ForeignBlock foreign(u"KZMX", block, 64);
    ASSERT_EQ(lib_.Open(u"KZMX"), RELATED_OK);
    RelatedWord word{};
    DWORD tag = 0;
    EXPECT_EQ(lib_.GetWord(&word, &tag), RELATED_MALFORMED);
    EXPECT_EQ(lib_.FreeWord(&word), RELATED_OK);
    EXPECT_EQ(lib_.GetWord(&word, &tag), RELATED_END_OF_DATA);
    // The header length is changed under the reader: the next first read finds it 0.
    foreign.View()[4] = 0;
    EXPECT_EQ(lib_.Flush(), RELATED_OK);
    EXPECT_EQ(lib_.GetWord(&word, &tag), RELATED_MALFORMED);
}

TEST_F(RequestWindowTest, TheSiblingsEndMessageClosesTheWritersBlock)
{
    ASSERT_EQ(lib_.Init(u"QXDERU", u"KZMX", 8192), RELATED_OK);
    const std::u16string text = u"Haus";
    const RelatedWord word{7, Text(text), nullptr, nullptr, nullptr};
    ASSERT_EQ(lib_.AddWord(&word, 1), RELATED_OK);
    const DWORD used = lib_.DataInMem();

    StartSibling(kMemorix, "read", u"");
    ASSERT_TRUE(WaitUntilReady());
    EXPECT_EQ(Result(), "cmdline\t\nopen\t0\n1\t7\tHaus\t-\t-\t-\nstatus\t2\nsetend\t0\nend\t0\n");
    // The sibling's post has been taken by this process's queue before its report.
    Pump();
    ASSERT_EQ(done_, std::vector<LPARAM>{static_cast<LPARAM>(used)}); // SetEndOfRelated and EndRelated: one post
    EXPECT_EQ(endStatuses_, std::vector<DWORD>{RELATED_OK});
    EXPECT_EQ(lib_.DataInMem(), 0u);
    EXPECT_EQ(lib_.Open(u"KZMX"), RELATED_NOT_OPEN); // both sides closed: the block is gone
}

TEST_F(RequestWindowTest, AnEndMessageWithoutAnOpenWriterChangesNothing)
{
    // A stray end message while nothing is open.
    EXPECT_TRUE(PostMessageW(window_, WM_APP_RELATED_DONE, 0, 12345));
    Pump();
    EXPECT_EQ(endStatuses_, std::vector<DWORD>{RELATED_NOT_OPEN});
    EXPECT_EQ(lib_.DataInMem(), 0u);

    // This process reads a block whose header names its own window: the reader's end
    // report arrives after the reader has closed, and closes nothing more.
    StartSibling(kMemorix, "hold-writer", u"QXDERU");
    ASSERT_TRUE(WaitUntilReady());
    ASSERT_EQ(Result(), "hold\t0\n");
    ASSERT_EQ(lib_.Open(u"KZMX"), RELATED_OK);
    EXPECT_EQ(lib_.End(), RELATED_OK);
    Pump();
    EXPECT_EQ(done_, (std::vector<LPARAM>{12345, 8 + 14 + 3 * 26}));
    EXPECT_EQ(endStatuses_, (std::vector<DWORD>{RELATED_NOT_OPEN, RELATED_NOT_OPEN}));
    // The sibling's block is untouched by it: it can still be read.
    ASSERT_EQ(lib_.Open(u"KZMX"), RELATED_OK);
    EXPECT_EQ(lib_.DataInMem(), 8u + 14u + 3 * 26);
    EXPECT_EQ(lib_.End(), RELATED_OK);
    Release();
}

} // namespace
