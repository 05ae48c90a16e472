// The pair state file on its own: its bytes, what a read keeps of short, damaged and
// outdated files, and a write that fails at any step leaving the previous list in place.

#include "mainwnd/dialog/PairStateFile.h"

#include "dictengine/userdict/tests/FailingSink.h"
#include "platform/kernel/ByteOrder.h"
#include "platform/kernel/WideString.h"
#include "platform/tests/kernel/DeviceRootFixture.h"

#include <fstream>

namespace {

const std::u16string kState = u"\\QXDERU.ini";

std::vector<unsigned char> Record(const std::u16string& path, DWORD enabled, size_t units = 0)
{
    std::vector<unsigned char> r(516, 0);
    for (size_t u = 0; u < path.size() && u < 256; ++u)
        WriteLe16(r.data() + 2 * u, path[u]);
    // Bytes after the terminator are not significant.
    for (size_t u = path.size() + 1; u < units; ++u)
        WriteLe16(r.data() + 2 * u, u'Z');
    WriteLe32(r.data() + 512, enabled);
    return r;
}
std::vector<unsigned char> File(DWORD count, const std::vector<std::vector<unsigned char>>& records)
{
    std::vector<unsigned char> bytes(4, 0);
    WriteLe32(bytes.data(), count);
    for (const auto& r : records)
        bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}

class PairStateFileTest : public DeviceRootFixture {
protected:
    std::vector<unsigned char> Bytes(const std::string& relative)
    {
        std::ifstream in(Linux(relative), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    void WriteBytes(const std::string& relative, const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(Linux(relative), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::pair<std::u16string, DWORD>> Listed(const std::vector<UserDictEntry>& entries)
    {
        std::vector<std::pair<std::u16string, DWORD>> out;
        for (const UserDictEntry& e : entries)
            out.emplace_back(e.path, e.enabled);
        return out;
    }
};

TEST_F(PairStateFileTest, TheListIsWrittenFieldByFieldAndReadBack)
{
    MakeLinuxFile("My Documents/KZ Dictionary/DERU_def_dict.dic");
    MakeLinuxFile("My Documents/KZ Dictionary/Reisen.dic");
    const std::vector<UserDictEntry> list = {
        MakeUserDictEntry(u"\\My Documents\\KZ Dictionary\\DERU_def_dict.dic", 1),
        MakeUserDictEntry(u"\\My Documents\\KZ Dictionary\\Reisen.dic", 0)};
    ASSERT_TRUE(WritePairState(kState, list));
    EXPECT_EQ(Bytes("QXDERU.ini"), File(2, {Record(u"\\My Documents\\KZ Dictionary\\DERU_def_dict.dic", 1),
                                            Record(u"\\My Documents\\KZ Dictionary\\Reisen.dic", 0)}));
    EXPECT_EQ(Listed(ReadPairState(kState)), Listed(list));

    // An empty list is four zero bytes.
    ASSERT_TRUE(WritePairState(kState, {}));
    EXPECT_EQ(Bytes("QXDERU.ini"), (std::vector<unsigned char>{0, 0, 0, 0}));
    EXPECT_TRUE(ReadPairState(kState).empty());
}

struct ReadCase {
    std::string name;
    std::vector<unsigned char> bytes;
    std::vector<std::pair<std::u16string, DWORD>> expected;
};

class PairStateReadTest : public PairStateFileTest, public ::testing::WithParamInterface<ReadCase> {};

const std::u16string kA = u"\\My Documents\\KZ Dictionary\\a.dic";
const std::u16string kB = u"\\My Documents\\KZ Dictionary\\b.dic";
const std::u16string kGone = u"\\My Documents\\KZ Dictionary\\gone.dic";
// A path that fills its whole field of 256 units, without a terminator.
const std::u16string kFull = u"\\My Documents\\" + std::u16string(242, u'x');

std::vector<unsigned char> Truncated(std::vector<unsigned char> bytes, size_t drop)
{
    bytes.resize(bytes.size() - drop);
    return bytes;
}

const ReadCase kReadCases[] = {
    {"CountZero", File(0, {}), {}},
    {"DeletedFileInTheMiddle",
     File(3, {Record(kA, 1), Record(kGone, 1),
                                 Record(kB, 0)}),
     {{kA, 1}, {kB, 0}}},
    {"InterruptedWriteKeepsTheWholeRecords",
     Truncated(File(3, {Record(kA, 1), Record(kB, 1),
                                           Record(kA, 0)}),
               300),
     {{kA, 1}, {kB, 1}}},
    {"CountLargerThanTheFile", File(0xFFFFFFFF, {Record(kB, 1)}), {{kB, 1}}},
    {"EmptyPathIsSkipped", File(2, {Record(u"", 1), Record(kA, 1)}),
     {{kA, 1}}},
    {"UnitsAfterTheTerminatorDoNotCount", File(1, {Record(kA, 1, 256)}),
     {{kA, 1}}},
    {"PathWithoutTerminatorIsDropped", File(2, {Record(kFull, 1), Record(kA, 1)}),
     {{kA, 1}}},
    {"ShorterThanTheCount", std::vector<unsigned char>{1, 0}, {}},
};

TEST_P(PairStateReadTest, KeepsWhatTheFileHolds)
{
    MakeLinuxFile("My Documents/KZ Dictionary/a.dic");
    MakeLinuxFile("My Documents/KZ Dictionary/b.dic");
    MakeLinuxFile("My Documents/" + std::string(242, 'x'));
    WriteBytes("QXDERU.ini", GetParam().bytes);
    EXPECT_EQ(Listed(ReadPairState(kState)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, PairStateReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PairStateFileTest, AMissingFileIsAnEmptyList)
{
    EXPECT_TRUE(ReadPairState(kState).empty());
}

TEST_F(PairStateFileTest, AWriteThatFailsAtAnyStepLeavesThePreviousListInPlace)
{
    MakeLinuxFile("My Documents/KZ Dictionary/a.dic");
    ASSERT_TRUE(WritePairState(kState, {MakeUserDictEntry(kA, 1)}));
    const auto previous = Bytes("QXDERU.ini");
    const std::vector<UserDictEntry> longer = {MakeUserDictEntry(kA, 0), MakeUserDictEntry(kB, 1)};

    FailingSink counter(0);
    ASSERT_TRUE(WritePairState(kState, longer, counter));
    ASSERT_GE(counter.steps, 4); // create, write, finish, replace
    WriteBytes("QXDERU.ini", previous);

    for (int failAt = 1; failAt <= counter.steps; ++failAt) {
        FailingSink sink(failAt);
        EXPECT_FALSE(WritePairState(kState, longer, sink)) << failAt;
        EXPECT_EQ(Bytes("QXDERU.ini"), previous) << failAt;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            files += entry.path().filename().string().rfind("QXDERU", 0) == 0 ? 1 : 0;
        EXPECT_EQ(files, 1) << "a pending file was left behind at step " << failAt;
    }
}

} // namespace
