// The pronunciation dictionary's layout as the speech data compiler writes it and the
// engine searches it: keys, blocks, the three entry forms and their scripts.

#include "speech/PronunciationDictionary.h"
#include "speech/rus/RussianText.h"
#include "tools/speechdata/SpeechData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace speechdata;

class PronunciationDictionaryTest : public ::testing::Test {
protected:
    // Compiles dictionary lines (UTF-8) with the Russian build's rules into `faults`;
    // `name` receives the source's path.
    static CompiledDictionary Compile(const std::string& lines, Faults& faults, std::string* name = nullptr)
    {
        char path[] = "/tmp/qx-dictionary-XXXXXX";
        const int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        close(fd);
        std::ofstream(path) << lines;
        CompiledDictionary d = CompileDictionary(Language::Russian(), RussianText(),
                                                 RussianText().transcription->rules, nullptr, path, faults);
        std::remove(path);
        if (name)
            *name = path;
        return d;
    }

    // Compiles lines that hold no fault.
    static CompiledDictionary Compile(const std::string& lines)
    {
        Faults faults;
        CompiledDictionary d = Compile(lines, faults);
        EXPECT_TRUE(faults.list.empty()) << (faults.list.empty() ? "" : faults.list[0]);
        return d;
    }

    static std::string Script(const DictionaryTables& t, const char* utf8)
    {
        std::string word;
        EXPECT_TRUE(Language::Russian().ToEngine(utf8, word));
        ScriptBuffer s;
        if (!LookUpWord(t, RussianText().letterIndex, reinterpret_cast<const BYTE*>(word.data()),
                        static_cast<int>(word.size()), s))
            return "not found";
        std::string out;
        for (const BYTE* c = s.bytes.data(); *c; c += 3)
            out += std::string(1, static_cast<char>(c[0])) + std::to_string(c[1]) + "," + std::to_string(c[2]) + " ";
        return out;
    }
};

TEST_F(PronunciationDictionaryTest, WordsAreFoundInTheirBlocksAndOthersAreNot)
{
    // Thirty words over several blocks of eight; each sets the stress on its last vowel.
    const char* words[] = {"вода",  "вожак", "возок", "волна", "вопль", "ворон", "восток", "вотум", "вошка", "гора",
                           "город", "горох", "горюн", "гостья", "готик", "грач",  "гроза", "груша", "губа",  "гусар",
                           "дверь", "двор",  "дедок", "дело",  "день",  "дача",  "доска", "думка", "дубок", "дуга"};
    // Each word with the rules' phonemes and its last vowel stressed.
    std::string lines;
    const std::string pron[] = {"v o d a '",     "v o zh a ' k", "v o z o ' k",  "v o l n a '", "v o ' p lj",
                                "v o r o ' n",   "v o s t o ' k", "v o t u ' m", "v o sh k a '", "g o r a '",
                                "g o r o ' t",   "g o r o ' x",  "g o rj u ' n", "g o sj tj j a '", "g o tj i ' k",
                                "g r a ' ch",    "g r o z a '",  "g r u sh a '", "g u b a '",   "g u s a ' r",
                                "d vj e ' rj",   "d v o ' r",    "dj e d o ' k", "dj e l o '",  "dj e ' nj",
                                "d a ch a '",   "d o s k a '",  "d u m k a '",  "d u b o ' k", "d u g a '"};
    for (size_t i = 0; i < std::size(words); ++i)
        lines += std::string(words[i]) + " " + pron[i] + "\n";
    const CompiledDictionary d = Compile(lines);
    const DictionaryTables t = d.View();
    EXPECT_EQ(d.words, 30);
    for (const char* w : words) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Script(t, w), "S1,0 ");
    }
    // Before every entry of its partition, between entries, a prefix of an entry's key
    // and an entry's key with more letters are all not found.
    for (const char* w : {"ва", "вод", "водах", "гор", "городок", "грачи", "дуб", "ёж", "яблоко"}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Script(t, w), "not found");
    }
}

TEST_F(PronunciationDictionaryTest, TheLongEntryFormKeepsItsLastByteOutOfTheScript)
{
    // A whole transcription long enough for the 0xFF form (32 to 47 bytes).
    std::string pron;
    for (int i = 0; i < 18; ++i)
        pron += i % 2 ? "a " : "b ";
    pron += "a '";
    CompiledDictionary d = Compile("бабабабабабабабаба " + pron + "\n");
    std::string expected = "T0,0 ";
    for (int i = 0; i < 18; ++i)
        expected += i % 2 ? "X41,0 " : "X7,0 ";
    expected += "X41,0 X58,0 ";
    EXPECT_EQ(Script(d.View(), "бабабабабабабабаба"), expected);

    // Find the entry: the only one, in its partition.
    size_t at = d.entries.size();
    for (size_t i = 0; i < d.entries.size(); ++i)
        if (d.entries[i] == 0xFF) {
            at = i;
            break;
        }
    ASSERT_LT(at, d.entries.size());
    const int length = (d.entries[at + 1] >> 4) + 32;
    ASSERT_LE(at + static_cast<size_t>(length), d.entries.size());
    // Whatever the last byte holds, the script is the same.
    for (BYTE last : {BYTE{0x00}, BYTE{0x55}, BYTE{0xF3}}) {
        d.entries[at + static_cast<size_t>(length) - 1] = last;
        EXPECT_EQ(Script(d.View(), "бабабабабабабабаба"), expected);
    }
}

TEST_F(PronunciationDictionaryTest, AWordWrittenTwiceIsAFaultThatNamesBothLines)
{
    // The same word twice with different stress; the faults stop the build (the compiler
    // writes nothing).
    Faults faults;
    std::string path;
    Compile("вода v o d a '\nдом d o ' m\nвода v o ' d a\nёж j o ' sh\nёж j o ' sh\n", faults, &path);
    std::vector<std::string> expected = {path + ":3: the same key as " + path + ":1",
                                         path + ":5: the same key as " + path + ":4"};
    std::sort(faults.list.begin(), faults.list.end());
    EXPECT_EQ(faults.list, expected);
}

TEST_F(PronunciationDictionaryTest, AWordWithYoIsAlsoFoundWrittenWithYe)
{
    // Text mostly writes ё as е: the word is found both ways, unless its е spelling is a
    // word of its own (всё, все).
    // Spelled with е the rules give e, so the entry found for it replaces the whole word.
    const CompiledDictionary alone = Compile("всё f sj o '\nтётя tj o ' tj a\n");
    EXPECT_EQ(Script(alone.View(), "всё"), "S1,0 ");
    EXPECT_EQ(Script(alone.View(), "все").substr(0, 5), "T0,0 ");
    EXPECT_EQ(Script(alone.View(), "тётя"), "S2,0 ");
    EXPECT_EQ(Script(alone.View(), "тетя").substr(0, 5), "T0,0 ");
    const CompiledDictionary both = Compile("всё f sj o '\nвсе f sj e '\n");
    EXPECT_EQ(Script(both.View(), "всё"), "S1,0 ");
    EXPECT_EQ(Script(both.View(), "все"), "S1,0 ");
}

TEST_F(PronunciationDictionaryTest, KeysEndInTheFinalLetterFlag)
{
    const TextPack& ru = RussianText();
    const DictionaryTables& t = ru.transcription->dictionary;
    WordKey plain, final;
    const BYTE ab[] = {'a', 'b'}, abo[] = {'a', 'b', 'o'};
    EncodeWord(t, ru.letterIndex, ab, 2, plain);
    EncodeWord(t, ru.letterIndex, abo, 3, final);
    // The final "o" is left out and the flag nibble is 1.
    ASSERT_EQ(plain.count, final.count);
    EXPECT_EQ(plain.nibbles[static_cast<size_t>(plain.count - 1)], 0);
    EXPECT_EQ(final.nibbles[static_cast<size_t>(final.count - 1)], 1);
    EXPECT_TRUE(std::equal(plain.nibbles.begin(), plain.nibbles.begin() + plain.count - 1, final.nibbles.begin()));
}

} // namespace
