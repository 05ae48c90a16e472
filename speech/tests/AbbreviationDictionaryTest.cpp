#include "speech/AbbreviationDictionary.h"
#include "speech/tests/TextSide.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace text_test;

AbbreviationDictionary Build(std::span<const AbbreviationDictionary::Source> sources)
{
    const TextPack& p = GermanText();
    return AbbreviationDictionary(sources, p.letterIndex, {p.names, p.NameCount(), p.Code(phoneme::kWordGroup)});
}

// Walks the trie over a key the way the normaliser does; the node or -1.
int Walk(const AbbreviationDictionary& d, const std::string& key)
{
    const TextPack& p = GermanText();
    int node = 0;
    for (char ch : key) {
        node = d.Child(node, p.letterIndex[static_cast<BYTE>(ch)]);
        if (node < 0)
            return -1;
    }
    return node;
}

TEST(AbbreviationDictionaryTest, TheTrieFindsEveryKeyAndNothingElse)
{
    const AbbreviationDictionary::Source sources[] = {
        {"ab", "? a"}, {"abc", "b e"}, {"b", "t s e"}, {"ba", "d e"}, {"z. b", "? E f"}, {"ua", "? i"}, {"a", "k aa"},
    };
    AbbreviationDictionary d = Build(sources);
    ASSERT_TRUE(d.Faults().empty());
    const TextPack& p = GermanText();
    for (const auto& s : sources) {
        SCOPED_TRACE(s.key);
        int node = Walk(d, s.key);
        ASSERT_GE(node, 0);
        EXPECT_TRUE(d.EndsEntry(node));
        std::array<BYTE, AbbreviationDictionary::kMaxExpansion> out{};
        int n = d.Expansion(node, out.data());
        EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + n), Codes(p, s.expansion));
    }
    // Prefixes of keys are nodes without an entry; other strings are not found.
    EXPECT_FALSE(d.EndsEntry(Walk(d, "z. ")));
    for (const char* absent : {"c", "aa", "abcd", "bb", "u", "z.b", "ub", "bab"}) {
        SCOPED_TRACE(absent);
        int node = Walk(d, absent);
        EXPECT_TRUE(node < 0 || !d.EndsEntry(node));
    }
    // The stored layout: every node's check names the letter that leads into it, and
    // entries reach their leaves through a negative base.
    for (size_t i = 1; i < d.Nodes().size(); ++i) {
        const auto& n = d.Nodes()[i];
        if (n.check & AbbreviationDictionary::kEnds) {
            ASSERT_LT(n.base, 0);
            EXPECT_LT(static_cast<size_t>(-n.base - 1), d.Leaves().size());
        }
    }
    EXPECT_EQ(d.Leaves().size(), std::size(sources));
}

TEST(AbbreviationDictionaryTest, ExpansionBytesAreEscapedAndEndWithBit7)
{
    // Codes above 126 are stored as 127 and the code - 126: the German command delimiter
    // 132 and the embedded command byte 253.
    const AbbreviationDictionary::Source sources[] = {{"x", "a @ !n,2,1 b"}};
    AbbreviationDictionary d = Build(sources);
    ASSERT_TRUE(d.Faults().empty());
    const auto bytes = d.ExpansionBytes();
    const TextPack& p = GermanText();
    const BYTE a = static_cast<BYTE>(p.CodeOf("a")), b = static_cast<BYTE>(p.CodeOf("b"));
    std::vector<BYTE> expected = {a, 127, 132 - 126, 127, 253 - 126, 'n', 0, 2, 0, 1, static_cast<BYTE>(b | 0x80)};
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.end()), expected);
    std::array<BYTE, AbbreviationDictionary::kMaxExpansion> out{};
    int n = d.Expansion(Walk(d, "x"), out.data());
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + n),
              (std::vector<BYTE>{a, 132, 253, 'n', 0, 2, 0, 1, b}));
}

TEST(AbbreviationDictionaryTest, FaultsOfTheSourcesAreReported)
{
    const AbbreviationDictionary::Source sources[] = {{"ok", "a"}, {"ok", "b"}, {"x", "nosuchname"}, {"", "a"},
                                                      {"\x01", "a"}};
    AbbreviationDictionary d = Build(sources);
    EXPECT_EQ(d.Faults().size(), 4u);
    EXPECT_GE(Walk(d, "ok"), 0);
}

TEST(AbbreviationDictionaryTest, TheRussianDictionaryIsEmptyAndEveryLookUpFails)
{
    EXPECT_TRUE(RussianText().abbreviations.Empty());
    EXPECT_FALSE(GermanText().abbreviations.Empty());
    EXPECT_TRUE(GermanText().abbreviations.Faults().empty());
    EXPECT_TRUE(GermanText().strings.Faults().empty());
    EXPECT_TRUE(RussianText().strings.Faults().empty());
}

TEST(AbbreviationDictionaryTest, EmbeddedCommandsAreCarriedOutWhenTheExpansionIsWritten)
{
    // The build's own dictionary replaced by one whose entry switches spelling on.
    const AbbreviationDictionary::Source sources[] = {{"sp", "? E s !n,1,1 p e"}, {"cmd", "k !r,5,3"}};
    AbbreviationDictionary d = Build(sources);
    TextSide side(true);
    side.Context().normaliser.abbreviations = &d;
    auto run = [&](const char* text) {
        std::vector<BYTE> t(text, text + std::strlen(text) + 1);
        side.Start(t);
        side.Context().normaliser.abbreviations = &d;
        std::vector<BYTE> all;
        for (int i = 0; i < 200; ++i) {
            NormaliserState& n = side.Context().normaliser;
            n.count = 0;
            int r = NormaliseUnit(side.Context());
            all.insert(all.end(), n.output.begin(), n.output.begin() + n.count);
            if (r < 0)
                break;
        }
        return Describe(all, side.Pack());
    };
    std::string spelled = run("sp ab");
    EXPECT_NE(spelled.find("[? E s]"), std::string::npos) << spelled;
    EXPECT_NE(spelled.find("[p e]"), std::string::npos) << spelled;
    // After the embedded command, the next word is spelled.
    EXPECT_NE(spelled.find("[? aa '] [b e ']"), std::string::npos) << spelled;
    std::string passed = run("cmd");
    EXPECT_NE(passed.find("{r 5 3}"), std::string::npos) << passed;
}

TEST(AbbreviationDictionaryTest, TheFirstAlternativeWhoseConditionsHoldIsWritten)
{
    // German condition letters: "k" the first letter is a capital, "o" the unit before
    // was a number, "g" a dot follows (and is taken with the abbreviation).
    const AbbreviationDictionary::Source sources[] = {
        {"qq", "? aa ?k b e ?o t s e"},
        {"dt", "d O ' j t sh ?g d e"},
    };
    AbbreviationDictionary d = Build(sources);
    ASSERT_TRUE(d.Faults().empty());
    TextSide side(true);
    auto run = [&](const char* text) {
        std::vector<BYTE> t(text, text + std::strlen(text) + 1);
        side.Start(t);
        side.Context().normaliser.abbreviations = &d;
        std::vector<BYTE> all;
        for (int i = 0; i < 200; ++i) {
            NormaliserState& n = side.Context().normaliser;
            n.count = 0;
            int r = NormaliseUnit(side.Context());
            all.insert(all.end(), n.output.begin(), n.output.begin() + n.count);
            if (r < 0)
                break;
        }
        return Describe(all, side.Pack());
    };
    EXPECT_EQ(run("Qq"), " [? aa] .");
    EXPECT_EQ(run("5 qq"), " [f Y ' n f] [b e] .");
    EXPECT_EQ(run("qq"), " [t s e] .");
    // With option 10 every condition is false: the last alternative.
    EXPECT_EQ(run("~n10,1]Qq"), " [t s e] .");
    EXPECT_EQ(run("dt. x"), " [d O ' j t sh] [? I ' k s] .");
    EXPECT_EQ(run("dt x"), " [d e] [? I ' k s] .");
}

} // namespace
