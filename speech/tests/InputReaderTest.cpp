#include "speech/InputReader.h"
#include "speech/tests/TextSide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace text_test;

// Reads a whole engine-code text through the reader, ending every unit after each
// character, and shows it: characters as they are, a placeholder as "{L v1 v2}", the
// end of the input as "|".
std::string ReadAll(TextSide& side, const std::vector<BYTE>& text, int limit = 4000)
{
    side.Start(text);
    SynthContext& c = side.Context();
    std::string out;
    for (int i = 0; i < limit; ++i) {
        int ch = ReadChar(c);
        if (ch < 0) {
            out += '|';
            break;
        }
        if (ch == kPlaceholder) {
            TextCommand cmd = CurrentCommand(c);
            out += "{" + std::string(1, static_cast<char>(cmd.letter)) + " " + std::to_string(cmd.value1) + " " +
                   std::to_string(cmd.value2) + "}";
        } else {
            out += static_cast<char>(ch);
        }
        EndUnit(c);
    }
    return out;
}

std::vector<BYTE> Bytes(const std::string& s)
{
    std::vector<BYTE> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

TEST(InputReaderTest, EscapesAndInlineCommandsAsTheReaderDeliversThem)
{
    struct Case {
        const char* text;
        const char* read;
    };
    const Case cases[] = {
        {"\\~", "~} |"},
        {"\\\\", "\\} |"},
        {"\\a", "\\a} |"},
        {"~n2,1]123", "{n 2 1}123} |"},
        {"~n0]", "{n 0 0}} |"},
        {"~n-5+3]x", "{n -5 3}x} |"},
        {"~c[]", "~c[]} |"},
        {"~c]", "{c 0 0}} |"},
        {"~%HH3", "{~ 15 51}} |"},
        {"~%HX3", "~%HX3} |"},
        {"~%MH6", "~%MH6} |"},
        {"~*M", "{~ 29 23}} |"},
        {"~>A", "{~ 32 65}} |"},
        {"~.~/~?~|~,", "{~ 10 0}{~ 11 0}{~ 12 0}{~ 13 0}{~ 14 0}} |"},
        {"~~2,4]", "{~ 2 4}} |"},
        {"~//]anything\nda", "da} |"},
        {"~//]to the bracket]da", "da} |"},
        {"~n123456]", "~n123456]} |"},
        {"~n12345]", "{n 12345 0}} |"},
        {"~n99999]", "{n -31073 0}} |"},
        {"~n1,]", "~n1,]} |"},
        {"~n+]", "~n+]} |"},
        {"a~n1", "a~n1} |"},
        {"~q", "~q} |"},
        // A text that is no command is read again, its own commands recognised.
        {"~x~n1]y", "~x{n 1 0}y} |"},
        // A byte 127 of the text is a blank, never a command placeholder.
        {"a\x7F" "b", "a b} |"},
    };
    TextSide side(false);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(ReadAll(side, Bytes(k.text)), k.read);
    }
}

TEST(InputReaderTest, TheCommandCharacterCanChangeWhileTheTildeKeepsTheShortForms)
{
    TextSide side(false);
    side.Start(Bytes("~c91][n1,1]~+x~n1]"));
    SynthContext& c = side.Context();
    std::string out;
    for (int ch = ReadChar(c); ch >= 0; ch = ReadChar(c)) {
        if (ch == kPlaceholder) {
            TextCommand cmd = CurrentCommand(c);
            out += "{" + std::string(1, static_cast<char>(cmd.letter)) + std::to_string(cmd.value1) + "}";
            if (cmd.letter == 'c')
                ExecuteCommand(c, cmd);
        } else {
            out += static_cast<char>(ch);
        }
        EndUnit(c);
    }
    EXPECT_EQ(out, "{c91}{n1}{~27}x~n1]} ");

    // The command character 0 switches bracket commands off.
    side.Start(Bytes("~c]~n1]"));
    ASSERT_EQ(ReadChar(c), kPlaceholder);
    ExecuteCommand(c, CurrentCommand(c));
    EndUnit(c);
    std::string rest;
    for (int ch = ReadChar(c); ch >= 0 && ch != '}'; ch = ReadChar(c))
        rest += static_cast<char>(ch);
    EXPECT_EQ(rest, "~n1]");
}

TEST(InputReaderTest, EachBuildClosesTheTextWithItsOwnCharacters)
{
    TextSide russian(false);
    EXPECT_EQ(ReadAll(russian, Bytes("ab")), "ab} |");
    EXPECT_EQ(ReadAll(russian, Bytes("")), "} |");
    TextSide german(true);
    EXPECT_EQ(ReadAll(german, Bytes("ab")), "ab.  |");
    EXPECT_EQ(ReadAll(german, Bytes("")), ".  |");
}

TEST(InputReaderTest, PushedBackCharactersComeAgainWithTheirCommands)
{
    TextSide side(false);
    side.Start(Bytes("ab~r7,8]cd"));
    SynthContext& c = side.Context();
    std::vector<int> first;
    for (int i = 0; i < 4; ++i)
        first.push_back(ReadChar(c));
    EXPECT_EQ(first, (std::vector<int>{'a', 'b', kPlaceholder, 'c'}));
    PushBack(c, 3);
    EXPECT_EQ(ReadChar(c), 'b');
    EXPECT_EQ(ReadChar(c), kPlaceholder);
    EXPECT_EQ(CurrentCommand(c).letter, 'r');
    EXPECT_EQ(CurrentCommand(c).value2, 8);
    // The unit ends before the command: its record moves with the unread bytes.
    PushBack(c, 1);
    EndUnit(c);
    EXPECT_EQ(c.reader.previousChar, 'b');
    EXPECT_EQ(ReadChar(c), kPlaceholder);
    EXPECT_EQ(CurrentCommand(c).value1, 7);
    EXPECT_EQ(ReadChar(c), 'c');
    EXPECT_EQ(ReadChar(c), 'd');
}

TEST(InputReaderTest, AUnitThatFillsTheWindowEndsTheUtterance)
{
    TextSide side(false);
    side.Start(Bytes(std::string(700, 'a')));
    SynthContext& c = side.Context();
    std::string tail;
    int count = 0;
    for (int ch = ReadChar(c); ch >= 0; ch = ReadChar(c)) {
        tail += static_cast<char>(ch);
        ++count;
        ASSERT_LT(count, 600);
    }
    ASSERT_GE(tail.size(), 5u);
    EXPECT_EQ(tail.substr(tail.size() - 5), " \n}} ");
    EXPECT_EQ(ReadChar(c), -1);
}

TEST(InputReaderTest, CommandsWithoutRoomForTheirRecordsEndTheInputWithBlanks)
{
    // One unit of many commands: every record takes five bytes from the window's top.
    std::string text = "a";
    for (int i = 0; i < 150; ++i)
        text += "~r1]";
    TextSide side(false);
    side.Start(Bytes(text));
    SynthContext& c = side.Context();
    int placeholders = 0;
    int blanks = 0;
    for (int i = 0; i < 2000; ++i) {
        int ch = ReadChar(c);
        if (ch < 0)
            break;
        if (ch == kPlaceholder) {
            ++placeholders;
            EXPECT_EQ(CurrentCommand(c).letter, 'r');
        } else if (ch == ' ') {
            ++blanks;
        }
    }
    EXPECT_EQ(ReadChar(c), -1);
    EXPECT_GT(placeholders, 50);
    EXPECT_LT(placeholders, 150);
    EXPECT_GT(blanks, 0);
}

TEST(InputReaderTest, CommandsSetTheOptionsAndModes)
{
    TextSide side(false);
    SynthContext& c = side.Context();
    side.Start(Bytes(""));
    InputReaderState& r = c.reader;
    struct Step {
        TextCommand cmd;
        bool passedOn;
    };
    EXPECT_FALSE(ExecuteCommand(c, {'n', 2, 1}));
    EXPECT_EQ(r.options[option::kDigits], 1);
    EXPECT_FALSE(ExecuteCommand(c, {'n', 7, 3}));
    EXPECT_EQ(r.options[option::kAcronymLength], 3);
    EXPECT_EQ(r.options[option::kNoCapitalAnnouncement], 1);
    EXPECT_FALSE(ExecuteCommand(c, {'n', 7, 0}));
    EXPECT_EQ(r.options[option::kAcronymLength], 5);
    EXPECT_EQ(r.options[option::kNoCapitalAnnouncement], 0);
    EXPECT_FALSE(ExecuteCommand(c, {'n', 13, 0}));
    EXPECT_EQ(r.options[option::kNumberConventions], 2);
    EXPECT_FALSE(ExecuteCommand(c, {'n', 14, 0}));
    EXPECT_EQ(r.options[option::kInputCode], 1);
    EXPECT_FALSE(ExecuteCommand(c, {'n', 15, 9}));
    EXPECT_FALSE(ExecuteCommand(c, {'n', 3, 0x101}));
    EXPECT_EQ(r.options[option::kPunctuation], 1);
    EXPECT_FALSE(ExecuteCommand(c, {'n', 0, 0}));
    EXPECT_EQ(r.options[option::kDigits], 0);
    EXPECT_EQ(r.options[option::kPunctuation], 0);

    EXPECT_FALSE(ExecuteCommand(c, {'o', 3, 2}));
    EXPECT_EQ(c.outputFlags, 2);
    EXPECT_FALSE(ExecuteCommand(c, {'o', 2, 0}));
    EXPECT_EQ(c.outputFlags, 2);
    EXPECT_FALSE(ExecuteCommand(c, {'o', 0, 0}));
    EXPECT_EQ(c.outputFlags, 0);
    EXPECT_TRUE(ExecuteCommand(c, {'o', 1, 0}));
    EXPECT_TRUE(ExecuteCommand(c, {'o', 4, 0}));

    EXPECT_FALSE(ExecuteCommand(c, {'Q', 1, 0}));
    EXPECT_EQ(r.stopClosure, 1);
    EXPECT_FALSE(ExecuteCommand(c, {'Q', 2, 0}));
    EXPECT_EQ(r.stopClosure, 1);
    EXPECT_FALSE(ExecuteCommand(c, {'z', 20, 4}));
    EXPECT_EQ(r.z[20], 4);
    EXPECT_FALSE(ExecuteCommand(c, {'z', 8, 4}));
    EXPECT_EQ(r.z[8], 0);
    EXPECT_FALSE(ExecuteCommand(c, {'z', 0, 0}));
    EXPECT_EQ(r.z[20], 0);
    EXPECT_FALSE(ExecuteCommand(c, {'c', 200, 0}));
    EXPECT_EQ(r.commandChar, '~');

    EXPECT_FALSE(ExecuteCommand(c, {'p', 1, 0}));
    EXPECT_FALSE(r.phonemeNames);
    EXPECT_FALSE(ExecuteCommand(c, {'p', 0, 0}));
    EXPECT_TRUE(r.phonemeNames);
    EXPECT_FALSE(ExecuteCommand(c, {'x', 0, 0}));
    EXPECT_FALSE(r.phonemeNames);
    EXPECT_TRUE(r.raw);
    EXPECT_FALSE(ExecuteCommand(c, {'t', 0, 0}));
    EXPECT_FALSE(r.raw);
    // phoneme mode on, then back: the output holds 0xFE and 0xFF.
    const NormaliserState& n = c.normaliser;
    ASSERT_EQ(n.count, 2);
    EXPECT_EQ(n.output[0], 0xFE);
    EXPECT_EQ(n.output[1], 0xFF);

    EXPECT_TRUE(ExecuteCommand(c, {'r', 5, 3}));
    EXPECT_TRUE(ExecuteCommand(c, {'~', 24, 0}));

    EXPECT_FALSE(ExecuteCommand(c, {'n', 2, 1}));
    EXPECT_FALSE(ExecuteCommand(c, {'C', 1, 2}));
    EXPECT_EQ(r.options[option::kDigits], 0);
}

TEST(InputReaderTest, InputCodeTwoConvertsWindows1251OnReading)
{
    TextSide side(false);
    std::vector<BYTE> text = Bytes("~n14,2]");
    text.pop_back();
    for (BYTE b : {0xC4, 0xE0, 0xB9, 0xA8, 0x96})
        text.push_back(b);
    text.push_back(0);
    side.Start(text);
    SynthContext& c = side.Context();
    ASSERT_EQ(ReadChar(c), kPlaceholder);
    ExecuteCommand(c, CurrentCommand(c));
    EndUnit(c);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(ReadChar(c));
    EXPECT_EQ(got, (std::vector<int>{0x84, 0xA0, 0xFC, 0xB4, 0xC4}));
}

} // namespace
