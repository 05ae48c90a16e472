// Lists and link files cut short or with bytes changed: opening fails, or every access
// either returns what was built or reports that it could not decode. Nothing may crash,
// hang or read outside its buffers (the sanitizer build checks the last).
#include "dictengine/dataset/DalReader.h"
#include "dictengine/dataset/DapReader.h"

#include "dictengine/dataset/tests/DecodeAllCheck.h"
#include "dictengine/dataset/tests/TestFiles.h"
#include "tools/dictbuild/DalWriter.h"
#include "tools/dictbuild/DapWriter.h"
#include "tools/dictbuild/DataSetBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SortedWords()
{
    std::vector<std::string> words;
    for (int i = 0; i < 120; ++i)
        words.push_back("w" + std::to_string(1000 + i * 7) + (i % 3 == 0 ? "haus" : "ung"));
    words.push_back(words.back());
    return words;
}

std::vector<LinkRecord> Records()
{
    std::vector<LinkRecord> records;
    for (DWORD i = 0; i < 121; ++i)
        records.push_back(i % 5 == 0 ? LinkRecord{} : LinkRecord{{BYTE(i % 3), i * 1000}, {BYTE(i % 3), i * 1000 + 2}});
    return records;
}

struct Form {
    const char* name;
    WORD blockSize;
    DWORD wideThreshold;
};

const Form Forms[] = {{"normal", 8, NormalFormLimit}, {"wide", 16, 0}};

// Every access to the list, checked against what was built wherever it succeeds.
void ReadAllEntries(DapReader& reader, const std::vector<std::string>& words, bool checkTexts)
{
    std::vector<char> buffer(reader.MaxLength() + 1u);
    for (LONG i = 0; i < static_cast<LONG>(reader.EntryCount()); ++i)
        if (reader.GetEntry(i, buffer.data()) == 0 && checkTexts) {
            ASSERT_EQ(buffer.data(), words[static_cast<std::size_t>(i)]) << i;
        }
    for (LONG i = static_cast<LONG>(reader.EntryCount()); i-- > 0;)
        if (reader.GetEntry(i, buffer.data()) == 0 && checkTexts) {
            ASSERT_EQ(buffer.data(), words[static_cast<std::size_t>(i)]) << i;
        }
    for (const char* text : {"", "w1500", "zzz", "w1007ung"})
        reader.Find(text, buffer.data());
}

void ReadAllRecords(DalReader& reader, const std::vector<LinkRecord>& records, bool checkItems)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (LONG k = 0; k < static_cast<LONG>(reader.EntryCount()); ++k) {
            const LONG i = pass == 0 ? k : static_cast<LONG>(reader.EntryCount()) - 1 - k;
            const DalRecord* r = reader.GetRecord(i);
            if (r == nullptr || !checkItems)
                continue;
            const LinkRecord& want = records[static_cast<std::size_t>(i)];
            ASSERT_EQ(r->itemCount, want.size()) << i;
            for (std::size_t j = 0; j < want.size(); ++j)
                ASSERT_EQ(r->values[j], want[j].value) << i;
        }
    }
}

TEST(DamagedFiles, ListsCutShortOpenNotOrDecodeOnlyWhatIsThere)
{
    TempDir dir;
    const std::vector<std::string> words = SortedWords();
    for (const Form& form : Forms) {
        const std::vector<BYTE> bytes = BuildHeadwordList(words, {form.blockSize, form.wideThreshold, {"haus", "ung"}});
        int opened = 0;
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const std::string path = dir.Write("cut.bin", std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
            ExpectDecodeAllIsThePlainReads(path, std::string(form.name) + " cut at " + std::to_string(size));
            DapReader reader;
            if (reader.Open(path.c_str()) != 0)
                continue;
            ++opened;
            ReadAllEntries(reader, words, true);
            EXPECT_NE(reader.GetEntry(static_cast<LONG>(words.size()) - 1, nullptr), 0) << form.name << " cut at " << size;
        }
        EXPECT_GT(opened, 0) << form.name << ": files cut inside the entries still open";
    }
}

TEST(DamagedFiles, LinkFilesCutShortOpenNotOrDecodeOnlyWhatIsThere)
{
    TempDir dir;
    const std::vector<LinkRecord> records = Records();
    for (const Form& form : Forms) {
        const std::vector<BYTE> bytes = BuildLinkRecords(records, {form.blockSize, form.wideThreshold});
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            DalReader reader;
            if (reader.Open(dir.Write("cut.bin", std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(size))).c_str()) != 0)
                continue;
            ReadAllRecords(reader, records, true);
            EXPECT_EQ(reader.GetRecord(static_cast<LONG>(records.size()) - 1), nullptr) << form.name << " cut at " << size;
        }
    }
}

TEST(DamagedFiles, ChangedBytesNeverCrashOrHang)
{
    TempDir dir;
    const std::vector<std::string> words = SortedWords();
    const std::vector<LinkRecord> records = Records();
    const std::vector<BYTE> list = BuildHeadwordList(words, {8, NormalFormLimit, {"haus", "ung"}});
    const std::vector<BYTE> links = BuildLinkRecords(records, {8, NormalFormLimit});
    std::mt19937 random(17);
    for (int round = 0; round < 400; ++round) {
        std::vector<BYTE> l = list;
        std::vector<BYTE> r = links;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int c = 0; c < changes; ++c) {
            // Mostly in the head, where counts, addresses and trees are.
            const std::size_t at = random() % 2 == 0 ? random() % 64 : random() % l.size();
            l[at % l.size()] = static_cast<BYTE>(random());
            r[at % r.size()] = static_cast<BYTE>(random());
        }
        const std::string path = dir.Write("l.bin", l);
        ExpectDecodeAllIsThePlainReads(path, "round " + std::to_string(round));
        DapReader dap;
        if (dap.Open(path.c_str()) == 0)
            ReadAllEntries(dap, words, false);
        DalReader dal;
        if (dal.Open(dir.Write("r.bin", r).c_str()) == 0)
            ReadAllRecords(dal, records, false);
    }
}

} // namespace
