// User-dictionary files: what a save writes, what a load reads back, files that must be
// refused without touching the dictionary in memory, and saves that fail part-way.
#include "dictengine/userdict/tests/UserDictHelpers.h"

#include "dictengine/userdict/UserDictFileSink.h"
#include "dictengine/userdict/tests/FailingSink.h"
#include "tests/support/CaseName.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>

namespace {

using UserDictFileTest = UserDictTestBase;

constexpr const WCHAR* Path = u"\\Dicts\\mine.dic";

DWORD At32(const std::vector<BYTE>& b, size_t offset) { return ReadLe32(b.data() + offset); }

void Put32(std::vector<BYTE>& b, size_t offset, DWORD v) { WriteLe32(b.data() + offset, v); }

// Where section s begins in a file's bytes.
size_t SectionStart(const std::vector<BYTE>& b, int s)
{
    size_t at = UserDictSectionsOffset;
    for (int k = 0; k < s; ++k)
        at += At32(b, UserDictHeaderSize + 4 * k);
    return at;
}

void FillSample(CUserDict& d)
{
    InitGermanRussian(d);
    std::memcpy(d.Header().name, u"Meine Wörter", 26);
    std::memcpy(d.Header().author, u"A. Autor", 18);
    std::memcpy(d.Header().comment, u"Kommentar", 20);
    d.Header().kind = 0x12345678;
    d.Header().readOnly = 0;
    AddPair(d, Word(u"Haus", u"ein Gebäude", u"haʊs", "data-1", "d2"), Word(u"дом", u"", u"dom"), 1, 2, 0, 0);
    AddPair(d, Word(u"Haus"), Word(u"здание"), 1, 2, 4, 0);
    AddPair(d, Word(u"кошка"), Word(u"Katze", u"Tier"), 2, 1, 1, 0);
    AddPair(d, Word(u"Zug"), Word(u"поезд", u"", u"", "", "long data field"), 1, 0, 0, 1);
}

TEST_F(UserDictFileTest, AnEmptyDictionaryIsHeaderAndTenZeroSizes)
{
    CUserDict d;
    InitGermanRussian(d);
    ASSERT_EQ(d.Save(Path), 1);
    const std::vector<BYTE> b = FileBytes("mine.dic");
    ASSERT_EQ(b.size(), 1308u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 4), std::string("ud0\0", 4));
    EXPECT_EQ(At32(b, 8), German);
    EXPECT_EQ(At32(b, 12), Russian);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(At32(b, 1268 + 4 * s), 0u);
    CUserDict reread;
    ASSERT_EQ(reread.Load(Path), 1);
    EXPECT_EQ(reread.GetWordCount(1), 0);
    EXPECT_FALSE(Exists("mine.dic.tmp"));
}

TEST_F(UserDictFileTest, ASavedDictionaryReadsBackWithAllItsWordsPairsAndHeader)
{
    CUserDict d;
    FillSample(d);
    ASSERT_EQ(d.Save(Path), 1);
    const std::vector<BYTE> first = FileBytes("mine.dic");

    CUserDict reread;
    SetGermanRussian(reread);
    ASSERT_EQ(reread.Load(Path), 1);
    EXPECT_EQ(Snapshot(reread), Snapshot(d));
    const UserDictHeader& h = reread.Header();
    EXPECT_EQ(std::u16string(h.name), u"Meine Wörter");
    EXPECT_EQ(std::u16string(h.author), u"A. Autor");
    EXPECT_EQ(std::u16string(h.comment), u"Kommentar");
    EXPECT_EQ(h.kind, 0x12345678u);
    EXPECT_EQ(h.readOnly, 0);
    EXPECT_EQ(h.language1, German);
    EXPECT_EQ(h.oneDirection, 0u);
    // Saved again, the same bytes.
    ASSERT_EQ(reread.Save(u"\\Dicts\\again.dic"), 1);
    EXPECT_EQ(FileBytes("again.dic"), first);

    CUserDict header;
    EXPECT_TRUE(header.ReadHeader(Path));
    EXPECT_EQ(std::u16string(header.Header().name), u"Meine Wörter");
    EXPECT_EQ(header.GetWordCount(1), 0);
}

TEST_F(UserDictFileTest, TextRunsHoldWordCommentAndTranscriptionBackToBack)
{
    CUserDict d;
    InitGermanRussian(d);
    ASSERT_EQ(AddPair(d, Word(u"ab", u"", u""), Word(u"в", u"xy", u"z")), 1);
    ASSERT_EQ(d.Save(Path), 1);
    const std::vector<BYTE> b = FileBytes("mine.dic");
    const size_t record1 = SectionStart(b, 0);
    EXPECT_EQ(b[record1 + 4], 3);    // "ab" and its terminator
    EXPECT_EQ(b[record1 + 6], 0);    // no comment
    EXPECT_EQ(b[record1 + 8], 1);    // no transcription: the terminator alone
    const size_t texts1 = SectionStart(b, 4);
    EXPECT_EQ(At32(b, UserDictHeaderSize + 16), 8u);   // "ab\0" + "\0"
    EXPECT_EQ(b[texts1], 'a');
    EXPECT_EQ(b[texts1 + 6], 0);
    const size_t record2 = SectionStart(b, 1);
    EXPECT_EQ(b[record2 + 6], 2);
    const size_t texts2 = SectionStart(b, 5);
    // "в\0" "xy" "z\0": the transcription follows the comment without a terminator between.
    EXPECT_EQ(b[texts2 + 4], 'x');
    EXPECT_EQ(b[texts2 + 8], 'z');
    EXPECT_EQ(At32(b, UserDictHeaderSize + 20), 12u);
    // Both halves of the pair, each naming the other side's word.
    const size_t links1 = SectionStart(b, 2), links2 = SectionStart(b, 3);
    EXPECT_EQ(At32(b, links1 + 0), NoLink);
    EXPECT_EQ(At32(b, links1 + 4), 0u);
    EXPECT_EQ(At32(b, links1 + 8), NoLink);
    EXPECT_EQ(At32(b, links2 + 4), 0u);
    EXPECT_EQ(At32(b, record1 + 28), 0u);
    EXPECT_EQ(At32(b, record1 + 32), 0u);
    EXPECT_EQ(b[record1 + 36], 1);
}

TEST_F(UserDictFileTest, SaveHeaderChangesOnlyTheHeader)
{
    CUserDict d;
    FillSample(d);
    ASSERT_EQ(d.Save(Path), 1);
    const std::vector<BYTE> before = FileBytes("mine.dic");

    CUserDict header;
    ASSERT_TRUE(header.ReadHeader(Path));
    std::memcpy(header.Header().name, u"Neu\0", 8);
    ASSERT_EQ(header.SaveHeader(Path), 1);
    const std::vector<BYTE> after = FileBytes("mine.dic");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(after.begin() + 1268, after.end(), before.begin() + 1268));
    CUserDict reread;
    SetGermanRussian(reread);
    ASSERT_EQ(reread.Load(Path), 1);
    EXPECT_EQ(std::u16string(reread.Header().name), u"Neu");
    EXPECT_EQ(Snapshot(reread), Snapshot(d));

    // No file: nothing is created. A file that is no user dictionary is left alone.
    EXPECT_EQ(header.SaveHeader(u"\\Dicts\\missing.dic"), 0);
    EXPECT_FALSE(Exists("missing.dic"));
    std::vector<BYTE> other(2000, 'x');
    WriteFileBytes("other.dic", other);
    EXPECT_EQ(header.SaveHeader(u"\\Dicts\\other.dic"), 0);
    EXPECT_EQ(FileBytes("other.dic"), other);
}

TEST_F(UserDictFileTest, AFileThatCannotBeCreatedIsReported)
{
    CUserDict d;
    FillSample(d);
    EXPECT_EQ(d.Save(u"\\NoFolder\\mine.dic"), 0);
    EXPECT_EQ(d.Save(u""), 0);
    CUserDict other;
    EXPECT_EQ(other.Load(u"\\Dicts\\absent.dic"), 0);
    EXPECT_FALSE(other.ReadHeader(u"\\Dicts\\absent.dic"));
}

TEST_F(UserDictFileTest, ASaveKeepsTheFilesModeAndNeverGoesOverAReadOnlyFile)
{
    CUserDict d;
    FillSample(d);
    ASSERT_EQ(d.Save(Path), 1);
    const std::string file = Linux("Dicts/mine.dic");
    auto mode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
    };
    EXPECT_EQ(mode(), 0600u); // a new file is the user's alone

    // A mode the user chose survives the save through the pending file.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    AddPair(d, Word(u"Baum"), Word(u"дерево"), 1, 2, 0, 0);
    ASSERT_EQ(d.Save(Path), 1);
    EXPECT_EQ(mode(), 0640u);

    // Read-only: refused, file and mode untouched, no pending file left.
    const std::vector<BYTE> before = FileBytes("mine.dic");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    AddPair(d, Word(u"Wald"), Word(u"лес"), 1, 2, 0, 0);
    EXPECT_EQ(d.Save(Path), 0);
    EXPECT_EQ(FileBytes("mine.dic"), before);
    EXPECT_EQ(mode(), 0444u);
    EXPECT_FALSE(Exists("mine.dic.tmp"));
}

// A damaged file: the bytes of the sample file changed by the case.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<BYTE>&)> damage;
};

class DamagedUserDictTest : public UserDictTestBase, public ::testing::WithParamInterface<DamageCase> {};

// The sample's side-1 word "Haus" is the first record, with two pairs.
const DamageCase damageCases[] = {
    {"empty", [](std::vector<BYTE>& b) { b.clear(); }},
    {"header cut short", [](std::vector<BYTE>& b) { b.resize(1000); }},
    {"size table cut short", [](std::vector<BYTE>& b) { b.resize(1290); }},
    {"truncated in section 0", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 0) + 20); }},
    {"truncated after section 0", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 1)); }},
    {"truncated after section 1", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 2)); }},
    {"truncated after section 2", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 3)); }},
    {"truncated after section 3", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 4)); }},
    {"truncated after section 4", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 5)); }},
    {"truncated after section 5", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 6)); }},
    {"truncated after section 6", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 7)); }},
    {"truncated after section 7", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 8)); }},
    {"truncated after section 8", [](std::vector<BYTE>& b) { b.resize(SectionStart(b, 9)); }},
    {"last byte missing", [](std::vector<BYTE>& b) { b.pop_back(); }},
    {"bytes behind the last section", [](std::vector<BYTE>& b) { b.push_back(0); b.push_back(0); }},
    {"wrong signature", [](std::vector<BYTE>& b) { b[2] = '1'; }},
    {"header four bytes short", [](std::vector<BYTE>& b) { b.erase(b.begin() + 1200, b.begin() + 1204); }},
    {"header four bytes long", [](std::vector<BYTE>& b) { b.insert(b.begin() + 1200, 4, 0); }},
    {"section size beyond the file", [](std::vector<BYTE>& b) { Put32(b, 1268 + 4 * 4, 0x7FFFFFF0); }},
    {"section size with the top bit", [](std::vector<BYTE>& b) { Put32(b, 1268, 0x80000028); }},
    {"sizes moved between sections",
     [](std::vector<BYTE>& b) {
         Put32(b, 1268 + 4 * 6, At32(b, 1268 + 4 * 6) + 4);
         Put32(b, 1268 + 4 * 7, At32(b, 1268 + 4 * 7) - 4);
     }},
    {"word section not whole records",
     [](std::vector<BYTE>& b) {
         Put32(b, 1268, At32(b, 1268) - 4);
         Put32(b, 1268 + 4, At32(b, 1268 + 4) + 4);
     }},
    {"link sections of different sizes",
     [](std::vector<BYTE>& b) {
         Put32(b, 1268 + 8, At32(b, 1268 + 8) + 16);
         Put32(b, 1268 + 12, At32(b, 1268 + 12) - 16);
     }},
    {"text offset beyond the section", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 0), 0x10000); }},
    {"odd text offset", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 0), 1); }},
    {"word length zero", [](std::vector<BYTE>& b) { b[SectionStart(b, 0) + 4] = 0; }},
    {"word without its terminator", [](std::vector<BYTE>& b) { b[SectionStart(b, 0) + 4] = 2; }},
    {"comment running past the texts", [](std::vector<BYTE>& b) { WriteLe16(b.data() + SectionStart(b, 0) + 6, 60000); }},
    {"first data field beyond its pool", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 0) + 16, 1000); }},
    {"second data field offset beyond its pool", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 0) + 20, 0xFFFFFFF0); }},
    {"two words sharing a text run",
     [](std::vector<BYTE>& b) { std::memcpy(&b[SectionStart(b, 0) + 40], &b[SectionStart(b, 0)], 12); }},
    {"first link beyond the section", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 0) + 28, 0x1000); }},
    {"first link not on a record", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 0) + 28, 4); }},
    {"link count above the chain", [](std::vector<BYTE>& b) { b[SectionStart(b, 0) + 36] = 3; }},
    {"link count below the chain", [](std::vector<BYTE>& b) { b[SectionStart(b, 0) + 36] = 1; }},
    {"a chain that loops",
     [](std::vector<BYTE>& b) {
         const size_t r = SectionStart(b, 0);
         Put32(b, SectionStart(b, 2) + At32(b, r + 32) + 8, At32(b, r + 28));
     }},
    {"partner beyond the other side", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 2) + 4, 4000); }},
    {"halves that do not name each other", [](std::vector<BYTE>& b) { Put32(b, SectionStart(b, 3) + 4, 40); }},
    {"words without links but link records",
     [](std::vector<BYTE>& b) {
         for (int s = 0; s < 2; ++s)
             for (size_t r = SectionStart(b, s); r < SectionStart(b, s + 1); r += 40) {
                 Put32(b, r + 28, NoLink);
                 Put32(b, r + 32, NoLink);
                 b[r + 36] = 0;
             }
     }},
};

TEST_P(DamagedUserDictTest, IsRefusedAndTheDictionaryInMemoryStaysAsItWas)
{
    CUserDict sample;
    FillSample(sample);
    ASSERT_EQ(sample.Save(Path), 1);
    std::vector<BYTE> bytes = FileBytes("mine.dic");
    GetParam().damage(bytes);
    WriteFileBytes("damaged.dic", bytes);

    CUserDict d;
    InitGermanRussian(d);
    ASSERT_EQ(AddPair(d, Word(u"bleibt"), Word(u"остаётся")), 1);
    std::memcpy(d.Header().name, u"vorher", 14);
    const DictSnapshot before = Snapshot(d);
    EXPECT_EQ(d.Load(u"\\Dicts\\damaged.dic"), 0);
    EXPECT_EQ(Snapshot(d), before);
    EXPECT_EQ(std::u16string(d.Header().name), u"vorher");
    EXPECT_EQ(FileBytes("damaged.dic"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedUserDictTest, ::testing::ValuesIn(damageCases), CaseName<DamageCase>);

TEST_F(UserDictFileTest, ASaveThatFailsAtAnyStepLeavesThePreviousFileAsItWas)
{
    CUserDict d;
    FillSample(d);
    ASSERT_EQ(d.Save(Path), 1);
    const std::vector<BYTE> previous = FileBytes("mine.dic");
    ASSERT_EQ(AddPair(d, Word(u"neu"), Word(u"новый")), 1);
    std::memcpy(d.Header().name, u"geändert", 18);

    FailingSink counter(0);
    ASSERT_EQ(d.Save(Path, counter), 1);
    const std::vector<BYTE> complete = FileBytes("mine.dic");
    ASSERT_NE(complete, previous);
    WriteFileBytes("mine.dic", previous);
    ASSERT_GE(counter.steps, 15);   // create, header, sizes, ten sections, finish, replace

    for (int failAt = 1; failAt <= counter.steps; ++failAt) {
        FailingSink sink(failAt);
        EXPECT_EQ(d.Save(Path, sink), 0) << failAt;
        EXPECT_EQ(FileBytes("mine.dic"), previous) << failAt;
        EXPECT_FALSE(Exists("mine.dic.tmp")) << failAt;
    }
    for (int failAt = 1; failAt <= 5; ++failAt) {
        FailingSink sink(failAt);
        EXPECT_EQ(d.SaveHeader(Path, sink), 0) << failAt;
        EXPECT_EQ(FileBytes("mine.dic"), previous) << failAt;
        EXPECT_FALSE(Exists("mine.dic.tmp")) << failAt;
    }
    ASSERT_EQ(d.Save(Path), 1);
    EXPECT_EQ(FileBytes("mine.dic"), complete);
}

} // namespace
