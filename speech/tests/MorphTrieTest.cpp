// The German morphology trie as the speech data compiler packs it and the engine reads
// it: exactly the listed members are found, in every dictionary, and the shipped trie
// cuts compounds only where its clusters allow.

#include "speech/MorphTrie.h"
#include "speech/tests/TextSide.h"
#include "tools/speechdata/SpeechData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using namespace speechdata;

CompiledMorph CompileFixture(const std::string& lines)
{
    char path[] = "/tmp/qx-morphology-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << lines;
    Faults faults;
    CompiledMorph m = CompileMorph(Language::German(), path, faults);
    std::remove(path);
    EXPECT_TRUE(faults.list.empty()) << (faults.list.empty() ? "" : faults.list[0]);
    return m;
}

// Every string of one to three letters over `alphabet`.
std::vector<std::string> Strings(const std::string& alphabet)
{
    std::vector<std::string> out;
    for (char a : alphabet) {
        out.push_back({a});
        for (char b : alphabet) {
            out.push_back({a, b});
            for (char c : alphabet)
                out.push_back({a, b, c});
        }
    }
    return out;
}

TEST(MorphTrieTest, ExactlyTheListedMembersAreFoundInEachDictionary)
{
    // Short members sharing letters across the dictionaries: a packing that gives two
    // nodes with children the same base answers for one node's children from the other
    // ("b" would be found as a prefix through "ab").
    const CompiledMorph m = CompileFixture("[prefixes]\nab cd a\n[suffixes]\nba dc\n[onsets]\nbd:3 db:2\n"
                                           "[codas]\nac:2 ca\n[never]\nabc bcd\n");
    const MorphTables t = m.View();
    const struct {
        WORD root;
        std::set<std::string> members;
    } dictionaries[] = {{t.prefixes, {"ab", "cd", "a"}},
                        {t.suffixes, {"ab", "cd"}}, // stored reversed
                        {t.onsets, {"bd", "db"}},
                        {t.codas, {"ac", "ca"}},
                        {t.neverSplit, {"abc", "bcd"}}};
    for (const auto& d : dictionaries)
        for (const std::string& s : Strings("abcd")) {
            SCOPED_TRACE(s);
            const int value = MemberValue(t, d.root, reinterpret_cast<const BYTE*>(s.data()), static_cast<int>(s.size()));
            EXPECT_EQ(value != 0, d.members.count(s) == 1);
        }
    // Cluster scores are the members' final values.
    EXPECT_EQ(MemberValue(t, t.onsets, reinterpret_cast<const BYTE*>("bd"), 2), 3);
    EXPECT_EQ(MemberValue(t, t.onsets, reinterpret_cast<const BYTE*>("db"), 2), 2);
    int matched = 0;
    EXPECT_EQ(LongestMember(t, t.prefixes, reinterpret_cast<const BYTE*>("abd"), 3, false, matched), 1);
    EXPECT_EQ(matched, 2);
}

TEST(MorphTrieTest, TheShippedTrieCutsOnlyBetweenACodaAndAnOnset)
{
    text_test::TextSide side(true);
    // A doubled s and the ch of one sound are never cut; loan clusters (gn, ct), -cht-
    // and n r l t before sch inside a stem neither; a coda rz before -lich lets the suffix stand.
    EXPECT_EQ(side.Normalise("Bewusstsein"), "bewusstsein .");
    EXPECT_EQ(side.Normalise("Magnesium"), "magnesium .");
    EXPECT_EQ(side.Normalise("Tochter"), "tochter .");
    EXPECT_EQ(side.Normalise("Pinscher"), "pinscher .");
    EXPECT_EQ(side.Normalise("Kirsche"), "kirsche .");
    EXPECT_EQ(side.Normalise("schmerzlich"), "schmerzlich .");
    // A lengthening h before r, Greek ph after a consonant and the stem and loan clusters
    // ft nth mn dsch lv are never cut.
    EXPECT_EQ(side.Normalise("Lehrer"), "lehrer .");
    EXPECT_EQ(side.Normalise("Morphologie"), "morphologie .");
    EXPECT_EQ(side.Normalise("Pulver"), "pulver .");
    EXPECT_EQ(side.Normalise("Chemnitz"), "chemnitz .");
    // ck stays together before an onset.
    EXPECT_EQ(side.Normalise("Recklinghausen"), "reck [{~ 28 0}] ling [{~ 28 0}] hausen .");
}

} // namespace
