#include "speech/TextMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Mapped(void (*map)(const BYTE*, WorkText&), const std::string& text)
{
    WorkText out;
    map(reinterpret_cast<const BYTE*>(text.c_str()), out);
    EXPECT_EQ(out.bytes[out.length], 0) << "terminated";
    return Bytes(out.bytes.begin(), out.bytes.begin() + out.length);
}

struct MappingCase {
    const char* name;
    std::string text; // Windows-1251 or Windows-1252 bytes
    Bytes expected;
};

TEST(TextMappingTest, RussianText)
{
    const MappingCase cases[] = {
        {"capital and small letters become small", "\xCC\xE0\xEC\xE0", {0xAC, 0xA0, 0xAC, 0xA0}},
        {"the same from small letters", "\xEC\xE0\xEC\xE0", {0xAC, 0xA0, 0xAC, 0xA0}},
        {"stress mark before a vowel", "\xEC`\xE0\xEC\xE0", {0xAC, 0xB0, 0xAC, 0xA0}},
        {"stress mark before a capital vowel", "`\xC0`\xA8`\xFF", {0xB0, 0xD5, 0xCA}},
        {"yo is the stressed yo, small or capital", "\xA8\xEB\xEA\xE0\xE5\xB8", {0xD5, 0xAB, 0xAA, 0xA0, 0xA5, 0xD5}},
        {"preposition v joins the next word", "\xE2 \xE4\xEE\xEC\xE5", {0xA2, 0xA4, 0xAE, 0xAC, 0xA5}},
        {"capital V too", "\xC2 \xE4\xEE\xEC\xE5", {0xA2, 0xA4, 0xAE, 0xAC, 0xA5}},
        {"v with a blank at the end", "\xE2 ", {0xA2}},
        {"a word ending in v keeps its blank", "\xEB\xE5\xE2 \xE4", {0xAB, 0xA5, 0xA2, ' ', 0xA4}},
        {"v after a blank or punctuation is a preposition", "\xE4\xE0, \xE2 \xE4 (\xE2 \xE4", {0xA4, 0xA0, ',', ' ', 0xA2, 0xA4, ' ', '(', 0xA2, 0xA4}},
        {"ellipsis becomes one full stop", "\xE4\xE0...", {0xA4, 0xA0, '.'}},
        {"four full stops become two", "....", {'.', '.'}},
        {"digits, Latin letters and punctuation pass", "Ab 1,2!?", {'A', 'b', ' ', '1', ',', '2', '!', '?'}},
        {"bytes without a mapping pass", "\x7F\x85", {0x7F, 0x85}},
        {"the number sign takes its place in the engine's code", "\xB9 5", {0xFC, ' ', '5'}},
        {"stress mark before a consonant is dropped", "`\xE4\xE0", {0xA4, 0xA0}},
        {"stress mark at the end is dropped", "\xE4\xE0`", {0xA4, 0xA0}},
        {"empty text", "", {}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mapped(MapRussianText, c.text), c.expected);
    }
}

TEST(TextMappingTest, GermanText)
{
    const MappingCase cases[] = {
        {"umlauts and sharp s", "Gr\xFC\xDF" "e", {'G', 'r', 0x81, 's', 'e'}},
        {"o and a umlaut", "\xF6l \xE4h", {0x94, 'l', ' ', 0x84, 'h'}},
        {"capital umlauts and other bytes stay", "\xC4\xD6\xDC\xE9", {0xC4, 0xD6, 0xDC, 0xE9}},
        {"ellipsis", "ja...", {'j', 'a', '.'}},
        {"a backquote is just a character", "`a", {'`', 'a'}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mapped(MapGermanText, c.text), c.expected);
    }
}

TEST(TextMappingTest, LongTextIsCutAt255Characters)
{
    for (auto map : {MapRussianText, MapGermanText}) {
        const Bytes out = Mapped(map, std::string(300, '1'));
        EXPECT_EQ(out.size(), 255u);
    }
    // An ellipsis counts as the one character it becomes.
    EXPECT_EQ(Mapped(MapRussianText, std::string(600, '.')).size(), 200u);
}

TEST(TextMappingTest, SingleCharacters)
{
    const std::pair<BYTE, BYTE> letters[] = {
        {0xC0, 0xA0}, {0xCF, 0xAF}, {0xD0, 0xE0}, {0xDF, 0xEF}, {0xE0, 0xA0}, {0xEF, 0xAF},
        {0xF0, 0xE0}, {0xFF, 0xEF}, {0xA8, 0xD5}, {0xB8, 0xD5}, {'a', 255}, {0xBF, 255}, {0x80, 255},
    };
    for (auto [in, out] : letters)
        EXPECT_EQ(MapRussianChar(in), out) << std::hex << int(in);

    const std::pair<BYTE, BYTE> vowels[] = {
        {0xE0, 0xB0}, {0xE5, 0xB2}, {0xE8, 0xB7}, {0xEE, 0xB9}, {0xF3, 0xBE}, {0xFB, 0xC2}, {0xFD, 0xC4},
        {0xFE, 0xC6}, {0xFF, 0xCA}, {0xB8, 0xD5}, {0xC0, 0xB0}, {0xC5, 0xB2}, {0xC8, 0xB7}, {0xCE, 0xB9},
        {0xD3, 0xBE}, {0xDB, 0xC2}, {0xDD, 0xC4}, {0xDE, 0xC6}, {0xDF, 0xCA}, {0xA8, 0xD5},
        {0xE4, 255}, {'a', 255}, {0, 255},
    };
    for (auto [in, out] : vowels)
        EXPECT_EQ(MapStressedVowel(in), out) << std::hex << int(in);
}

} // namespace
