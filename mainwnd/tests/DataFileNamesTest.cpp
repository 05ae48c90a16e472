// The pair's data-file names: which transcription keys and records go to which side, for
// the pairs whose script forms share one key or one record file.

#include "mainwnd/dialog/DataFileNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct NamesCase {
    const char* name;
    LanguageId side1;
    LanguageId side2;
    std::set<std::u16string> present; // suffixes of the files that exist
    // Expected suffixes ("" for none): key 1, key 2, records 1, records 2.
    const char16_t* key1;
    const char16_t* key2;
    const char16_t* records1;
    const char16_t* records2;
};

class DataFileNamesTest : public ::testing::TestWithParam<NamesCase> {};

const std::u16string kPrefix = u"\\Program Files\\Talvarenix Dictionary\\Data\\PAIR";

std::u16string Suffix(const std::u16string& name)
{
    return name.empty() ? u"" : name.substr(kPrefix.size());
}

TEST_P(DataFileNamesTest, GivesEachSideItsTranscriptionFiles)
{
    const NamesCase& c = GetParam();
    const DataFileNames n = BuildDataFileNames(kPrefix, c.side1, c.side2, [&](const std::u16string& path) {
        return c.present.count(Suffix(path)) != 0;
    });
    EXPECT_EQ(Suffix(n.transcriptionKey1), c.key1);
    EXPECT_EQ(Suffix(n.transcriptionKey2), c.key2);
    EXPECT_EQ(Suffix(n.transcriptionRecords1), c.records1);
    EXPECT_EQ(Suffix(n.transcriptionRecords2), c.records2);
    // The six other names are passed as they are, present or not.
    EXPECT_EQ(Suffix(n.list1), u"_l1_key.bin");
    EXPECT_EQ(Suffix(n.list2), u"_l2_key.bin");
    EXPECT_EQ(Suffix(n.links1), u"_l1l2_rc.bin");
    EXPECT_EQ(Suffix(n.links2), u"_l2l1_rc.bin");
    EXPECT_EQ(Suffix(n.genderTable), u"_sex.bin");
    EXPECT_EQ(Suffix(n.posTable), u"_pofs.bin");
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, DataFileNamesTest,
    ::testing::Values(
        // The shipped German-Russian set: side 1's key and records under their "1" names.
        NamesCase{"GermanRussianShipped", 7, 25, {u"_tr_key1.bin", u"_tr1_rc.bin"}, u"_tr_key1.bin", u"", u"_tr1_rc.bin", u""},
        NamesCase{"BothSides", 7, 25, {u"_tr_key.bin", u"_tr_key2.bin", u"_tr_rc.bin", u"_tr2_rc.bin"}, u"_tr_key.bin",
                  u"_tr_key2.bin", u"_tr_rc.bin", u"_tr2_rc.bin"},
        // Side 2 in the script form 237 with only the plain files: both serve side 2.
        NamesCase{"SingleKeyPair", 9, 237, {u"_tr_key.bin", u"_tr_rc.bin"}, u"", u"_tr_key.bin", u"", u"_tr_rc.bin"},
        // 234 shares the records but not the key.
        NamesCase{"SingleRecordPair", 9, 234, {u"_tr_key.bin", u"_tr_key2.bin", u"_tr_rc.bin"}, u"_tr_key.bin",
                  u"_tr_key2.bin", u"", u"_tr_rc.bin"},
        NamesCase{"SpanishPair", 10, 239, {u"_tr_key.bin", u"_tr_rc.bin"}, u"", u"_tr_key.bin", u"", u"_tr_rc.bin"},
        // A single-key pair's side-2 names are not tested for existence.
        NamesCase{"SingleKeyPairWithoutFiles", 9, 237, {}, u"", u"_tr_key2.bin", u"", u"_tr2_rc.bin"},
        // Without any transcription file every name is empty.
        NamesCase{"NoTranscriptions", 7, 25, {}, u"", u"", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
