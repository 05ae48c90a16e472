// Finding sibling programs through the keys their installations write, and starting the
// test sibling with a word.

#include "RelatedTestSupport.h"

namespace {

const std::u16string kProgram = u"\\Program Files\\Sibling\\Sibling.exe";

struct Key {
    const char16_t* name;
    const char16_t* path; // null: the key without a "Path" value; kLongPath: 255 characters
};

const char16_t* const kLongPath = u"*";

struct LookUpCase {
    const char* what;
    DWORD kind;
    WORD first;
    WORD second;
    std::vector<Key> keys;
    DWORD status;
    const char16_t* path;  // expected on status 0
    WORD secondBack;
};

std::vector<LookUpCase> LookUpCases()
{
    return {
        {"flash cards: the pair key exists, the path is under Memorix", 1, 7, 25,
         {{u"MXDERU", nullptr}, {u"Memorix", u"\\Program Files\\Memorix\\Memorix.exe"}}, RELATED_OK,
         u"\\Program Files\\Memorix\\Memorix.exe", 25},
        {"flash cards: without the pair key there is no path", 1, 7, 25,
         {{u"Memorix", u"\\Program Files\\Memorix\\Memorix.exe"}}, RELATED_NO_PATH, nullptr, 25},
        {"flash cards: a path in the pair key is not used", 1, 7, 25, {{u"MXDERU", u"\\x.exe"}}, RELATED_NO_PATH,
         nullptr, 25},
        {"phrase book, Chinese: the second script row's key", 0, 7, 239,
         {{u"LR-DEZHCTR", u"\\c.exe"}, {u"LR-DEZHTR", u"\\d.exe"}}, RELATED_OK, u"\\c.exe", 245},
        {"phrase book, Chinese: the first script row's key", 0, 7, 239,
         {{u"LR-DEZHMTR", u"\\m.exe"}, {u"LR-DEZHCTR", u"\\c.exe"}}, RELATED_OK, u"\\m.exe", 242},
        {"phrase book, Chinese: only the default key", 0, 7, 239, {{u"LR-DEZHTR", u"\\d.exe"}}, RELATED_OK,
         u"\\d.exe", 245},
        {"phrase book, Chinese: nothing installed", 0, 7, 239, {}, RELATED_NO_PATH, nullptr, 245},
        {"an empty path value ends the search", 0, 7, 239, {{u"LR-DEZHMTR", u""}, {u"LR-DEZHTR", u"\\d.exe"}},
         RELATED_NO_PATH, nullptr, 242},
        {"phrase book, Japanese", 0, 25, 234, {{u"LR-RUJAKN", u"\\j.exe"}}, RELATED_OK, u"\\j.exe", 250},
        {"a language without a code adds nothing", 0, 3, 25, {{u"LR-RU", u"\\r.exe"}}, RELATED_OK, u"\\r.exe", 25},
        {"key names without regard to case", 0, 7, 25, {{u"lr-deru", u"\\l.exe"}}, RELATED_OK, u"\\l.exe", 25},
        {"dictionary, Chinese script form", 3, 7, 242, {{u"QXDEZHTR", u"\\q.exe"}}, RELATED_OK, u"\\q.exe", 239},
        {"dictionary without script rows", 12, 7, 242, {{u"QXDEZHMTR", u"\\q.exe"}, {u"QXDEZHTR", u"\\z.exe"}},
         RELATED_OK, u"\\q.exe", 242},
        {"flash cards, Japanese", 4, 7, 17, {{u"MXDEJAKJKN", nullptr}, {u"Memorix", u"\\mx.exe"}}, RELATED_OK,
         u"\\mx.exe", 237},
        {"flash cards, Chinese, the default pair key", 1, 7, 239, {{u"MXDEZHTR", nullptr}, {u"Memorix", u"\\mx.exe"}},
         RELATED_OK, u"\\mx.exe", 245},
        {"third product: the default prefix has no hyphen", 5, 7, 25, {{u"WJ-DERU", u"\\h.exe"}, {u"WJDERU", u"\\w.exe"}},
         RELATED_OK, u"\\w.exe", 25},
        {"third product: script rows with the hyphen", 2, 7, 239, {{u"WJ-DEZHMTR", u"\\w.exe"}}, RELATED_OK,
         u"\\w.exe", 242},
        {"phrase book, second run", 7, 7, 237, {{u"LR-DEJAKN", u"\\k.exe"}}, RELATED_OK, u"\\k.exe", 250},
        {"a path of 255 characters", 10, 7, 25, {{u"LR-DERU", kLongPath}}, RELATED_OK, kLongPath, 25},
        {"unknown kind", 15, 7, 239, {{u"LR-DEZHTR", u"\\d.exe"}}, RELATED_BAD_ARGUMENT, nullptr, 239},
    };
}

class SiblingProgramsTest : public RelatedFixture {
protected:
    // The phrase book installed under a pair key, started in the mode that reports its command line.
    void InstallPhraseBook(const std::u16string& pairKey)
    {
        InstallSibling(kProgram);
        WriteSiblingKey(pairKey, &kProgram);
        ::setenv("QX_SIBLING_MODE", "echo", 1);
        Reset();
    }
};

TEST_F(SiblingProgramsTest, LookUpThroughTheInstallationKeys)
{
    const std::u16string longPath = u"\\" + std::u16string(250, u'p') + u".exe";
    auto expand = [&](const char16_t* path) { return path == kLongPath ? longPath : std::u16string(path); };
    for (const LookUpCase& c : LookUpCases()) {
        SCOPED_TRACE(c.what);
        RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Talvarenix"); // the previous case's keys
        for (const Key& key : c.keys) {
            const std::u16string path = key.path != nullptr ? expand(key.path) : std::u16string();
            WriteSiblingKey(key.name, key.path != nullptr ? &path : nullptr);
        }
        WORD first = c.first;
        WORD second = c.second;
        WCHAR path[256];
        std::fill(std::begin(path), std::end(path), u'#');
        EXPECT_EQ(lib_.GetPath(c.kind, &first, &second, path), c.status);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.secondBack);
        if (c.status == RELATED_OK)
            EXPECT_EQ(std::u16string(path), expand(c.path));
        else
            EXPECT_EQ(path[0], u'#'); // left as it was
    }
}

TEST_F(SiblingProgramsTest, PathValuesThatCannotBeProgramPaths)
{
    WORD first = 7;
    WORD second = 25;
    WCHAR path[256] = {};
    // Too long for the path buffer, and not text.
    const std::u16string tooLong = u"\\" + std::u16string(300, u'p');
    WriteSiblingKey(u"LR-DERU", &tooLong);
    EXPECT_EQ(lib_.GetPath(0, &first, &second, path), RELATED_NO_PATH);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix\\LR-DERU", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    const DWORD number = 42;
    ASSERT_EQ(RegSetValueExW(key, u"Path", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(lib_.GetPath(0, &first, &second, path), RELATED_NO_PATH);
    EXPECT_EQ(lib_.GetPath(0, nullptr, &second, path), RELATED_BAD_ARGUMENT);
    EXPECT_EQ(lib_.GetPath(0, &first, &second, nullptr), RELATED_BAD_ARGUMENT);
}

TEST_F(SiblingProgramsTest, TheSiblingGetsTheLanguageAndTheWordAsItsCommandLine)
{
    InstallPhraseBook(u"LR-DERU");
    struct StartCase {
        DWORD language;
        const char16_t* word;
        const char16_t* commandLine;
    };
    const StartCase cases[] = {
        {7, u"Haus", u"0007 Haus"},
        {25, u"\u0434\u043E\u043C", u"0025 \u0434\u043E\u043C"},
        {7, u"", u"0007"},
        {7, nullptr, u"0007"},
        {7, u"zwei Worte   ", u"0007 zwei Worte"},
        {7, u"  vorn", u"0007   vorn"},
        {7, u"\"quoted\" 'single' \\\"escaped\\\"", u"0007 \"quoted\" 'single' \\\"escaped\\\""},
        {7, u"$(touch /tmp/qx-relsw-pwned) `id` ; | & > < * ? %PATH% \t",
         u"0007 $(touch /tmp/qx-relsw-pwned) `id` ; | & > < * ? %PATH% \t"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.commandLine));
        Reset();
        WORD first = 7;
        WORD second = 25;
        ASSERT_EQ(lib_.SendWord(0, &first, &second, c.language, c.word), 1u);
        ASSERT_TRUE(WaitUntilReady());
        EXPECT_EQ(Result(), Utf16ToUtf8(c.commandLine));
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/qx-relsw-pwned"));
}

TEST_F(SiblingProgramsTest, ASide2WordCarriesTheProductsLanguageNumber)
{
    InstallPhraseBook(u"LR-DEZHTR");
    WORD first = 7;
    WORD second = 239;
    ASSERT_EQ(lib_.SendWord(0, &first, &second, 239, u"\u5B57"), 1u);
    ASSERT_TRUE(WaitUntilReady());
    EXPECT_EQ(Result(), Utf16ToUtf8(u"0245 \u5B57"));
    EXPECT_EQ(second, 245);
}

TEST_F(SiblingProgramsTest, NothingIsStartedWithoutALanguageOfThePairOrAProgram)
{
    InstallPhraseBook(u"LR-DERU");
    WORD first = 7;
    WORD second = 25;
    EXPECT_EQ(lib_.SendWord(0, &first, &second, 9, u"house"), 0u);
    EXPECT_EQ(lib_.SendWord(0, nullptr, &second, 7, u"Haus"), 0u);
    EXPECT_EQ(lib_.SendWord(15, &first, &second, 7, u"Haus"), 0u);
    EXPECT_EQ(lib_.SendWord(1, &first, &second, 7, u"Haus"), 0u); // no flash-card program
    const std::u16string missing = u"\\Program Files\\Gone\\Gone.exe";
    WriteSiblingKey(u"LR-DERU", &missing);
    EXPECT_EQ(lib_.SendWord(0, &first, &second, 7, u"Haus"), 0u);
    const std::u16string outside = u"\\..\\bin\\sh";
    WriteSiblingKey(u"LR-DERU", &outside);
    EXPECT_EQ(lib_.SendWord(0, &first, &second, 7, u"-c id"), 0u);
    // None of the calls started a program: nothing has written a result.
    EXPECT_EQ(Result(), "");
}

} // namespace
