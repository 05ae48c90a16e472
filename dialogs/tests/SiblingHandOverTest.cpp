// The main dialog's hand-overs, run as its handlers will run them: the full entry of a
// headword to a test Memorix through the real exchange block (every translation after its
// headword, filtered by a tapped article word), the phrase book started with the word as
// one argument, and the offer page when the library is missing.
#include "dialogs/links/SiblingHandOver.h"
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/tests/SiblingsSupport.h"

#include <gmock/gmock.h>

namespace {

template <typename Fixture>
class SiblingHandOverTestOf : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        siblings = std::make_unique<SiblingsSupport>([this](const std::string& r) { return this->Linux(r); });
        this->settings.registryKey = u"Software\\Talvarenix\\QXDERU";
        this->settings.LoadHistory();
    }
    void TearDown() override
    {
        siblings.reset();
        ::unsetenv("QX_SIBLING_MODE");
        Fixture::TearDown();
    }
    SiblingContext Context()
    {
        return {&this->settings, &this->engine, &siblings->related, this->owner_, this->strings, nullptr,
                siblings->appModule};
    }
    // The index of the headword in the current source.
    LONG Index(const char16_t* word)
    {
        WCHAR text[64] = {};
        std::copy_n(word, std::char_traits<char16_t>::length(word), text);
        LONG index = -1;
        this->engine.FindWordOrNearest(text, &index);
        return index;
    }
    std::unique_ptr<SiblingsSupport> siblings;
};
using SiblingHandOverTest = SiblingHandOverTestOf<DialogsFixture>;
using SiblingHandOverTestAtScale2 = SiblingHandOverTestOf<DialogsFixtureAtScale2>;

TEST_F(SiblingHandOverTest, TheFullEntryGoesWithEachTranslationAfterItsHeadword)
{
    const LONG reise = CreateDict(u"Reise");
    AddPair(reise, u"Haus", u"здание", 0, 2, NoTag, u"haʊs");
    ASSERT_EQ(engine.SelectSource(0), 1);
    siblings->InstallLibrary();
    siblings->InstallMemorix();
    SetWindowTextW(owner_, u"QXDERU");
    EXPECT_TRUE(HandWordEntryToMemorix(Context(), Index(u"Haus"), nullptr));
    const std::string report = siblings->WaitForReport("end\t");
    EXPECT_THAT(report, ::testing::HasSubstr("open\t0\n"));
    // The headword repeats before each translation of each source.
    const auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t at = report.find(s); at != std::string::npos; at = report.find(s, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("1\t7\tHaus\t"), 2u);
    EXPECT_THAT(report, ::testing::HasSubstr("2\t25\tдом\t"));
    EXPECT_THAT(report, ::testing::HasSubstr("2\t25\tздание\t"));
}

TEST_F(SiblingHandOverTest, ATappedArticleWordThatIsNoTranslationLeavesTheBlockEmpty)
{
    siblings->InstallLibrary();
    siblings->InstallMemorix();
    const std::u16string tapped = u"nichts";
    EXPECT_TRUE(HandWordEntryToMemorix(Context(), Index(u"Haus"), &tapped));
    const std::string report = siblings->WaitForReport("end\t");
    EXPECT_THAT(report, ::testing::HasSubstr("open\t0\nstatus\t")) << "the header and no record";
}

TEST_F(SiblingHandOverTest, ThePhraseBookGetsTheWordAsOneArgumentAfterItsLanguage)
{
    siblings->InstallLibrary();
    siblings->InstallLocutor();
    EXPECT_TRUE(FindPhrasesInLocutor(Context(), u"Haus \"& rm -rf", nullptr));
    EXPECT_THAT(siblings->WaitForReport("Haus"), ::testing::HasSubstr("0007 Haus \"& rm -rf"));
    std::filesystem::remove(Linux("helper-result.txt"));
    const std::u16string tapped = u"дом";
    EXPECT_TRUE(FindPhrasesInLocutor(Context(), u"", &tapped));
    EXPECT_THAT(siblings->WaitForReport("дом"), ::testing::HasSubstr("0025 дом")) << "an article word is in the "
                                                                                      "second language";
}

TEST_F(SiblingHandOverTest, WithoutTheLibraryTheOfferPageOfThePhraseBookShowsWithTheInputPanelDown)
{
    // The page has no entry: the input panel that typing left up goes down.
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    std::u16string title;
    bool panelShown = true;
    ThenIn([&](HWND offer) {
        title = ItemText(offer, 873);
        panelShown = InputPanelShown();
        SaveScreen("offer-page-locutor-scale1");
        Command(offer, 307);
    });
    EXPECT_FALSE(FindPhrasesInLocutor(Context(), u"Haus", nullptr));
    EXPECT_EQ(title, u"Talvarenix Locutor 2008");
    EXPECT_FALSE(panelShown);
}

TEST_F(SiblingHandOverTestAtScale2, TheOfferPageAtScale2UsesTheLargePictureAndTallerLines)
{
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    int pictureHeight = 0;
    int lineHeight = 0;
    bool panelShown = true;
    ThenIn([&](HWND offer) {
        panelShown = InputPanelShown();
        RECT picture{};
        GetWindowRect(GetDlgItem(offer, 902), &picture);
        pictureHeight = picture.bottom - picture.top;
        RECT need{};
        GetWindowRect(GetDlgItem(offer, 870), &need);
        lineHeight = need.bottom - need.top;
        SaveScreen("offer-page-scale2");
        Command(offer, 307);
    });
    EXPECT_FALSE(HandHistoryToMemorix(Context()));
    EXPECT_EQ(pictureHeight, 120);
    EXPECT_EQ(lineHeight, 26);
    EXPECT_FALSE(panelShown) << "the page has no entry: the panel goes down";
}

} // namespace
