// The exchange inside one process: two exchange objects, one writing and one reading the
// same block, and blocks written by hand; the end report goes to a recording target.

#include "RelatedTestSupport.h"

#include "relsw/RelatedExchange.h"
#include "relsw/RelatedWordRecord.h"

#include <filesystem>
#include <utility>

namespace {

class RecordingWindows final : public EndReportTarget {
public:
    bool PostDone(const std::u16string& title, DWORD used) override
    {
        posts.emplace_back(title, used);
        return windowExists;
    }
    std::vector<std::pair<std::u16string, DWORD>> posts;
    bool windowExists = true;
};

LPWSTR Text(const char16_t* s)
{
    return const_cast<LPWSTR>(s);
}

std::u16string Or(LPCWSTR s)
{
    return s != nullptr ? std::u16string(s) : u"<null>";
}

class RelatedExchangeTest : public DeviceRootFixture {
protected:
    // The raw bytes of the named block as a third party sees them.
    std::vector<BYTE> BlockBytes(const std::u16string& name, size_t count)
    {
        HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, (name + u"_RELATED_MEMORY").c_str());
        EXPECT_NE(mapping, nullptr);
        if (mapping == nullptr)
            return {};
        const auto* view = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
        std::vector<BYTE> bytes(view, view + count);
        UnmapViewOfFile(view);
        CloseHandle(mapping);
        return bytes;
    }

    RecordingWindows windows_;
    RelatedExchange writer_{windows_};
    RelatedExchange reader_{windows_};
};

TEST_F(RelatedExchangeTest, BlockLayoutFieldByField)
{
    ASSERT_EQ(writer_.Init(u"Q", u"KZMX", 64), RELATED_OK);
    EXPECT_EQ(writer_.DataInMemory(), 12u); // 8 + H, with H = 4 for one character
    EXPECT_EQ(BlockBytes(u"KZMX", 12), (std::vector<BYTE>{12, 0, 0, 0, 4, 0, 0, 0, 'Q', 0, 0, 0}));

    const RelatedWord empty{0x0107, nullptr, Text(u""), nullptr, Text(u"")};
    ASSERT_EQ(writer_.AddWord(&empty, 2), RELATED_OK);
    const RelatedWord word{25, Text(u"\u0434\u043E\u043C"), Text(u"n"), nullptr, Text(u"d")};
    ASSERT_EQ(writer_.AddWord(&word, 1), RELATED_OK);
    const BYTE raw[] = {0xAA, 0xBB, 0xCC};
    ASSERT_EQ(writer_.AddData(raw, 3, 0xDEADBEEF), RELATED_OK);

    const std::vector<BYTE> expected = {
        // used = 12 + (8 + 10) + (8 + 20) + (8 + 3)
        69, 0, 0, 0, 4, 0, 0, 0, 'Q', 0, 0, 0,
        // the empty word: ten data bytes, the language and four zero characters
        2, 0, 0, 0, 10, 0, 0, 0, 0x07, 0x01, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 0, 0, 0, 20, 0, 0, 0, 25, 0, 0x34, 0x04, 0x3E, 0x04, 0x3C, 0x04, 0, 0, 'n', 0, 0, 0, 0, 0, 'd', 0, 0, 0,
        0xEF, 0xBE, 0xAD, 0xDE, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(BlockBytes(u"KZMX", expected.size()), expected);
    EXPECT_EQ(writer_.DataInMemory(), 69u);
}

TEST_F(RelatedExchangeTest, ReaderTakesWordsQueriesAndCutsRecords)
{
    ASSERT_EQ(writer_.Init(u"QXDERU", u"KZMX", 256), RELATED_OK);
    const RelatedWord haus{7, Text(u"Haus"), Text(u"n"), Text(u"s"), Text(u"ha\u028As")};
    const RelatedWord empty{25, nullptr, nullptr, nullptr, nullptr};
    ASSERT_EQ(writer_.AddWord(&haus, 1), RELATED_OK);
    ASSERT_EQ(writer_.AddWord(&empty, 2), RELATED_OK);
    ASSERT_EQ(writer_.AddWord(&haus, 1), RELATED_OK);

    ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
    EXPECT_EQ(reader_.DataInMemory(), writer_.DataInMemory());
    RelatedWord got{};
    DWORD tag = 0;
    ASSERT_EQ(reader_.GetWord(&got, &tag), RELATED_OK);
    EXPECT_EQ(tag, 1u);
    EXPECT_EQ(got.language, 7);
    EXPECT_EQ(Or(got.text), u"Haus");
    EXPECT_EQ(Or(got.partOfSpeech), u"n");
    EXPECT_EQ(Or(got.gender), u"s");
    EXPECT_EQ(Or(got.transcription), u"ha\u028As");
    FreeWordTexts(got);
    EXPECT_EQ(got.text, nullptr);

    // A length query does not move; a buffer of 4 bytes takes 4 of the 10 and moves on.
    DWORD length = 0;
    ASSERT_EQ(reader_.GetData(&tag, nullptr, &length), RELATED_OK);
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(tag, 2u);
    length = 0;
    ASSERT_EQ(reader_.GetData(&tag, nullptr, &length), RELATED_OK);
    EXPECT_EQ(length, 10u);
    BYTE buffer[64] = {};
    length = 4;
    ASSERT_EQ(reader_.GetData(&tag, buffer, &length), RELATED_OK);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 5), (std::vector<BYTE>{25, 0, 0, 0, 0}));
    length = sizeof buffer;
    ASSERT_EQ(reader_.GetData(&tag, buffer, &length), RELATED_OK);
    EXPECT_EQ(length, 2u + 2 * 5 + 4 + 4 + 2 * 5);
    EXPECT_EQ(reader_.GetWord(&got, &tag), RELATED_END_OF_DATA);
    EXPECT_EQ(reader_.GetData(&tag, buffer, &length), RELATED_END_OF_DATA);

    // Opening again, and flushing, read from the first record again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(round == 0 ? reader_.Open(u"KZMX") : reader_.Flush(), RELATED_OK);
        ASSERT_EQ(reader_.GetWord(&got, &tag), RELATED_OK);
        EXPECT_EQ(Or(got.text), u"Haus");
        FreeWordTexts(got);
        ASSERT_EQ(reader_.GetWord(&got, &tag), RELATED_OK);
        EXPECT_EQ(got.language, 25);
        EXPECT_EQ(got.text, nullptr); // empty texts come back null
        EXPECT_EQ(got.transcription, nullptr);
    }
}

TEST_F(RelatedExchangeTest, FurtherHandOverRestartsTheOpenBlock)
{
    ASSERT_EQ(writer_.Init(u"QXDERU", u"KZMX", 128), RELATED_OK);
    const RelatedWord one{7, Text(u"alt"), nullptr, nullptr, nullptr};
    const RelatedWord two{7, Text(u"neu"), nullptr, nullptr, nullptr};
    ASSERT_EQ(writer_.AddWord(&one, 1), RELATED_OK);
    ASSERT_EQ(writer_.AddWord(&one, 1), RELATED_OK);
    // Another name and size are not looked at: the block, its header and size stay.
    ASSERT_EQ(writer_.Init(u"other", u"ELSE", 4), RELATED_OK);
    EXPECT_EQ(writer_.DataInMemory(), 8u + 14u);
    EXPECT_EQ(reader_.Open(u"ELSE"), RELATED_NOT_OPEN);
    ASSERT_EQ(writer_.AddWord(&two, 2), RELATED_OK);

    ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
    RelatedWord got{};
    DWORD tag = 0;
    ASSERT_EQ(reader_.GetWord(&got, &tag), RELATED_OK);
    EXPECT_EQ(Or(got.text), u"neu");
    FreeWordTexts(got);
    EXPECT_EQ(reader_.GetWord(&got, &tag), RELATED_END_OF_DATA);
    EXPECT_EQ(reader_.SetEnd(), RELATED_OK);
    ASSERT_EQ(windows_.posts.size(), 1u);
    EXPECT_EQ(windows_.posts[0].first, u"QXDERU");

    // A restart under a reader that is still reading: its reads stay inside the block.
    const RelatedWord longer{7, Text(u"ein l\u00E4ngeres Wort"), nullptr, nullptr, nullptr};
    ASSERT_EQ(writer_.AddWord(&longer, 3), RELATED_OK);
    ASSERT_EQ(reader_.Flush(), RELATED_OK);
    ASSERT_EQ(reader_.GetWord(&got, &tag), RELATED_OK);
    FreeWordTexts(got);
    ASSERT_EQ(writer_.Init(u"QXDERU", u"KZMX", 128), RELATED_OK);
    ASSERT_EQ(writer_.AddWord(&one, 1), RELATED_OK);
    EXPECT_EQ(reader_.GetWord(&got, &tag), RELATED_END_OF_DATA);
    ASSERT_EQ(writer_.Init(u"QXDERU", u"KZMX", 128), RELATED_OK);

    // Flushing the writer empties the block the same way.
    ASSERT_EQ(writer_.Flush(), RELATED_OK);
    EXPECT_EQ(writer_.DataInMemory(), 22u);
    ASSERT_EQ(reader_.Flush(), RELATED_OK);
    EXPECT_EQ(reader_.GetWord(&got, &tag), RELATED_END_OF_DATA);
}

TEST_F(RelatedExchangeTest, TheBlockCapacityIsKept)
{
    // 2 x 8 characters cannot hold the head of "QXDERU" (8 + 14 bytes).
    EXPECT_EQ(writer_.Init(u"QXDERU", u"KZMX", 8), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(writer_.DataInMemory(), 0u);
    EXPECT_EQ(reader_.Open(u"KZMX"), RELATED_NOT_OPEN);
    // Sizes whose byte count does not fit the used count, and names past the name buffer.
    EXPECT_EQ(writer_.Init(u"Q", u"KZMX", 0x80000000u), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(writer_.Init(u"Q", std::u16string(241, u'n').c_str(), 64), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(writer_.Init(u"Q", std::u16string(240, u'n').c_str(), 64), RELATED_OK);
    ASSERT_EQ(writer_.End(), RELATED_OK);

    ASSERT_EQ(writer_.Init(u"Q", u"KZMX", 16), RELATED_OK); // 32 bytes, records from 12
    const BYTE data[12] = {1, 2, 3};
    ASSERT_EQ(writer_.AddData(data, 12, 1), RELATED_OK); // exactly to the end
    EXPECT_EQ(writer_.DataInMemory(), 32u);
    EXPECT_EQ(writer_.AddData(data, 1, 2), RELATED_NOT_OPEN);
    const RelatedWord word{7, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(writer_.AddWord(&word, 2), RELATED_NOT_OPEN);
    EXPECT_EQ(writer_.DataInMemory(), 32u);
    EXPECT_EQ(writer_.AddData(data, 0xFFFFFFF8u, 2), RELATED_NOT_OPEN);
    EXPECT_EQ(BlockBytes(u"KZMX", 4), (std::vector<BYTE>{32, 0, 0, 0}));
}

TEST_F(RelatedExchangeTest, TheEndIsReportedOncePerBlock)
{
    ASSERT_EQ(writer_.Init(u"QXDERU", u"KZMX", 64), RELATED_OK);
    const RelatedWord word{7, Text(u"x"), nullptr, nullptr, nullptr};
    ASSERT_EQ(writer_.AddWord(&word, 1), RELATED_OK);
    const DWORD used = writer_.DataInMemory();

    ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
    EXPECT_EQ(reader_.SetEnd(), RELATED_OK);
    EXPECT_EQ(reader_.SetEnd(), RELATED_OK);
    EXPECT_EQ(reader_.End(), RELATED_OK);
    ASSERT_EQ(windows_.posts.size(), 1u);
    EXPECT_EQ(windows_.posts[0], std::make_pair(std::u16string(u"QXDERU"), used));

    // EndRelated alone reports; without a window the report still counts as done.
    windows_.windowExists = false;
    ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
    EXPECT_EQ(reader_.End(), RELATED_OK);
    EXPECT_EQ(windows_.posts.size(), 2u);
    ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
    EXPECT_EQ(reader_.SetEnd(), RELATED_OK);
    EXPECT_EQ(reader_.SetEnd(), RELATED_OK);
    EXPECT_EQ(windows_.posts.size(), 3u);
    EXPECT_EQ(reader_.End(), RELATED_OK);
    EXPECT_EQ(windows_.posts.size(), 3u);

    // The writer posts nothing, and a closed exchange ends nothing.
    EXPECT_EQ(writer_.SetEnd(), RELATED_NOT_OPEN);
    EXPECT_EQ(writer_.End(), RELATED_OK);
    EXPECT_EQ(writer_.End(), RELATED_NOT_OPEN);
    EXPECT_EQ(reader_.End(), RELATED_NOT_OPEN);
    EXPECT_EQ(windows_.posts.size(), 3u);
}

// Blocks another process wrote: every length and offset in them is checked.
struct MalformedCase {
    const char* what;
    std::vector<BYTE> block;
    DWORD dataStatus;   // of a length query of the first record
    DWORD wordStatus;   // of the first GetWordInRelated
    bool reported;      // whether the end report finds a title
};

std::vector<BYTE> Head(DWORD used, DWORD headerLength, std::u16string_view header, bool zero = true)
{
    std::vector<BYTE> b;
    PutLe32(b, used);
    PutLe32(b, headerLength);
    PutText(b, header, zero);
    return b;
}

std::vector<BYTE> WithRecord(std::vector<BYTE> b, DWORD tag, DWORD length, const std::vector<BYTE>& data)
{
    PutLe32(b, tag);
    PutLe32(b, length);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<MalformedCase> MalformedCases()
{
    // "QX" as header: H = 6, records from 14.
    const std::vector<BYTE> fine = {7, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<BYTE> oddHead = Head(35, 7, u"QX");
    oddHead.push_back(0xEE);
    const DWORD ok = RELATED_OK;
    const DWORD bad = RELATED_MALFORMED;
    const DWORD end = RELATED_END_OF_DATA;
    return {
        {"sound block", WithRecord(Head(34, 6, u"QX"), 1, 12, fine), ok, ok, true},
        {"used beyond the mapping", WithRecord(Head(100000, 6, u"QX"), 1, 12, fine), bad, bad, false},
        {"used at the maximum", WithRecord(Head(0xFFFFFFFF, 6, u"QX"), 1, 12, fine), bad, bad, false},
        {"header length 0", WithRecord(Head(34, 0, u"QX"), 1, 12, fine), bad, bad, false},
        {"header past used", Head(14, 200, u"QX"), bad, bad, false},
        {"header length at the maximum", Head(14, 0xFFFFFFFF, u"QX"), bad, bad, false},
        {"header without its zero", WithRecord(Head(32, 4, u"QX", false), 1, 12, fine), ok, ok, false},
        {"empty header", WithRecord(Head(30, 2, u""), 1, 12, fine), ok, ok, false},
        {"odd header length", WithRecord(oddHead, 1, 12, fine), ok, ok, true},
        {"used 0", Head(0, 6, u"QX"), bad, bad, false},
        {"no records", Head(14, 6, u"QX"), end, end, true},
        {"record head cut by used", WithRecord(Head(18, 6, u"QX"), 1, 12, fine), bad, bad, true},
        {"record length past used", WithRecord(Head(34, 6, u"QX"), 1, 13, fine), bad, bad, true},
        {"record length at the maximum", WithRecord(Head(34, 6, u"QX"), 1, 0xFFFFFFFF, fine), bad, bad, true},
        {"empty word record", WithRecord(Head(22, 6, u"QX"), 1, 0, {}), ok, bad, true},
        {"language only", WithRecord(Head(24, 6, u"QX"), 1, 2, {7, 0}), ok, bad, true},
        {"odd language", WithRecord(Head(23, 6, u"QX"), 1, 1, {7}), ok, bad, true},
        {"text without zero", WithRecord(Head(28, 6, u"QX"), 1, 6, {7, 0, 'a', 0, 'b', 0}), ok, bad, true},
        {"half a zero", WithRecord(Head(27, 6, u"QX"), 1, 5, {7, 0, 'a', 0, 0}), ok, bad, true},
        {"ends after three texts", WithRecord(Head(30, 6, u"QX"), 1, 8, {7, 0, 'a', 0, 0, 0, 0, 0}), ok, bad, true},
        {"fourth text unterminated", WithRecord(Head(32, 6, u"QX"), 1, 10, {7, 0, 0, 0, 0, 0, 0, 0, 'z', 0}), ok,
         bad, true},
    };
}

TEST_F(RelatedExchangeTest, MalformedBlocksAreAnsweredWithoutReadingOutside)
{
    for (const MalformedCase& c : MalformedCases()) {
        SCOPED_TRACE(c.what);
        windows_.posts.clear();
        ForeignBlock block(u"KZMX", c.block, 4096);
        ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
        RelatedWord word{};
        DWORD tag = 0;
        EXPECT_EQ(reader_.GetWord(&word, &tag), c.wordStatus);
        FreeWordTexts(word);
        // A record that could be taken, sound or not, is passed: the one record was the last.
        if (c.dataStatus == RELATED_OK) {
            EXPECT_EQ(reader_.GetWord(&word, &tag), RELATED_END_OF_DATA);
        }
        DWORD length = 0;
        ASSERT_EQ(reader_.Flush(), RELATED_OK);
        EXPECT_EQ(reader_.GetData(&tag, nullptr, &length), c.dataStatus);
        EXPECT_EQ(reader_.End(), RELATED_OK);
        EXPECT_EQ(windows_.posts.size(), c.reported ? 1u : 0u);
    }
}

TEST_F(RelatedExchangeTest, AShortWordRecordKeepsTheTextsTakenSoFar)
{
    const std::vector<BYTE> data = {9, 0, 'a', 0, 0, 0, 'n', 0, 0, 0, 'f', 0, 0, 0};
    ForeignBlock block(u"KZMX", WithRecord(Head(14 + 8 + 14, 6, u"QX"), 3, 14, data), 256);
    ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
    RelatedWord word{};
    DWORD tag = 0;
    EXPECT_EQ(reader_.GetWord(&word, &tag), RELATED_MALFORMED);
    EXPECT_EQ(word.language, 9);
    EXPECT_EQ(Or(word.text), u"a");
    EXPECT_EQ(Or(word.partOfSpeech), u"n");
    EXPECT_EQ(Or(word.gender), u"f");
    EXPECT_EQ(word.transcription, nullptr);
    FreeWordTexts(word);
    // The malformed record is passed as a whole.
    EXPECT_EQ(reader_.GetWord(&word, &tag), RELATED_END_OF_DATA);
}

TEST_F(RelatedExchangeTest, AHeldNameIsNotTakenOver)
{
    ForeignBlock block(u"KZMX", Head(14, 6, u"QX"), 256);
    EXPECT_EQ(writer_.Init(u"QXDERU", u"KZMX", 256), RELATED_WRONG_MODE);
    EXPECT_EQ(writer_.DataInMemory(), 0u);
    const BYTE data[1] = {1};
    EXPECT_EQ(writer_.AddData(data, 1, 1), RELATED_NOT_OPEN);
    EXPECT_EQ(std::vector<BYTE>(block.View(), block.View() + 14), Head(14, 6, u"QX"));
}

TEST_F(RelatedExchangeTest, AShrunkBlockReadsAsMalformedAndTheReaderLives)
{
    // Records across several pages, then the block's file cut short by a process of the
    // same user: the pages beyond its new end are gone.
    ASSERT_EQ(writer_.Init(u"Q", u"KZMX", 32768), RELATED_OK);
    const std::vector<BYTE> record(6000, 0x5A);
    for (DWORD tag = 1; tag <= 4; ++tag)
        ASSERT_EQ(writer_.AddData(record.data(), static_cast<DWORD>(record.size()), tag), RELATED_OK);
    ASSERT_EQ(reader_.Open(u"KZMX"), RELATED_OK);
    std::vector<BYTE> buffer(record.size());
    DWORD tag = 0;
    DWORD length = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(reader_.GetData(&tag, buffer.data(), &length), RELATED_OK);
    EXPECT_EQ(buffer, record);

    std::string backing;
    for (const auto& entry : std::filesystem::directory_iterator(Linux(".kernel-objects")))
        if (entry.path().filename().string().rfind("mapping-", 0) == 0)
            backing = entry.path().string();
    ASSERT_FALSE(backing.empty());

    for (std::uintmax_t size : {std::uintmax_t{8192}, std::uintmax_t{0}}) {
        SCOPED_TRACE(size);
        std::filesystem::resize_file(backing, size);
        length = static_cast<DWORD>(buffer.size());
        EXPECT_EQ(reader_.GetData(&tag, buffer.data(), &length), RELATED_MALFORMED);
        RelatedWord word{};
        EXPECT_EQ(reader_.GetWord(&word, &tag), RELATED_MALFORMED);
        EXPECT_EQ(reader_.Flush(), RELATED_OK);
        length = static_cast<DWORD>(buffer.size());
        EXPECT_EQ(reader_.GetData(&tag, buffer.data(), &length), RELATED_MALFORMED);
    }
    EXPECT_EQ(reader_.DataInMemory(), 0u);
    EXPECT_EQ(reader_.SetEnd(), RELATED_OK);
    EXPECT_TRUE(windows_.posts.empty()); // no title could be read, so no window is told
    EXPECT_EQ(reader_.End(), RELATED_OK);
}

} // namespace
