// What the jumps and the history read of headwords: translations over every entry source,
// the homonym that lists the word a jump came from, and the first translation.
#include "MainWndFixture.h"

#include "mainwnd/lookup/HeadwordTranslations.h"

namespace {

const char* const Homonyms =
    "pos\tN\n"
    "gender\tF\n"
    "1\tAbend\t\tвечер\n"
    "1\tBank\t\tбанк|N|F\n"
    "1\tBank\t\tскамья|N|F\tлавка\n"
    "1\tBank\t\tотмель\n"
    "1\tBankett\t\tбанкет\n"
    "1\tLeer\t\n"
    "2\tбанк\t\tBank\n";

class HeadwordTranslationsTest : public DescribedSetTest {
protected:
    void SetUp() override { Open(Homonyms); }
    LONG FirstBank() { return Find(u"Bank"); }
};

TEST_F(HeadwordTranslationsTest, TextAndAllTranslationsOfAHeadword)
{
    const LONG bank = FirstBank();
    ASSERT_GE(bank, 0);
    std::vector<CString> translations;
    CString word;
    GetHeadwordAndTranslations(engine, bank + 1, &translations, &word);
    EXPECT_EQ(std::u16string(word.View()), u"Bank");
    ASSERT_EQ(translations.size(), 2u);
    EXPECT_EQ(std::u16string(translations[0].View()), u"скамья");
    EXPECT_EQ(std::u16string(translations[1].View()), u"лавка");
    GetHeadwordAndTranslations(engine, engine.GetHeadwordCount(), &translations, &word);
    EXPECT_TRUE(word.IsEmpty());
    EXPECT_TRUE(translations.empty());
}

TEST_F(HeadwordTranslationsTest, TheHomonymListingTheStartingWordIsChosen)
{
    const LONG bank = FirstBank();
    struct Case {
        BOOL forward;
        LONG start;
        const char16_t* fromWord;
        BOOL found;
        LONG index;
    };
    const Case cases[] = {
        {TRUE, bank, u"отмель", TRUE, bank + 2},
        {FALSE, bank + 2, u"банк", TRUE, bank},
        {FALSE, bank + 2, u"лавка", TRUE, bank + 1},
        // Not among the homonyms: the walk leaves the run and fails, index unchanged.
        {TRUE, bank, u"вечер", FALSE, bank},
        {FALSE, bank, u"банкет", FALSE, bank},
        // Walking off the start of the list fails too.
        {FALSE, 0, u"nothing", FALSE, 0},
    };
    for (const Case& c : cases) {
        LONG index = c.start;
        EXPECT_EQ(ChooseHomonymByTranslation(engine, c.forward, &index, CString(c.fromWord), CString(u"bank")), c.found)
            << Utf16ToUtf8(c.fromWord);
        EXPECT_EQ(index, c.index) << Utf16ToUtf8(c.fromWord);
    }
}

TEST_F(HeadwordTranslationsTest, FirstTranslationForTheHistory)
{
    EXPECT_EQ(FirstTranslationOf(engine, FirstBank() + 1), u"скамья");
    EXPECT_EQ(FirstTranslationOf(engine, Find(u"Leer")), u"");
    EXPECT_EQ(FirstTranslationOf(engine, -1), u"");
    EXPECT_EQ(FirstTranslationOf(engine, engine.GetHeadwordCount()), u"");
}

} // namespace
