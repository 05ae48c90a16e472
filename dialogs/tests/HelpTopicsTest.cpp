// The help commands' viewer arguments, the bracket rule of the pair code, the viewer
// started through the system programs, and the help files the build installs with the
// sections the arguments name.
#include "dialogs/links/HelpTopics.h"

#include "platform/shell/SystemPrograms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

CAppSettings& PairSettings(const char16_t* code1, const char16_t* code2)
{
    static CAppSettings settings;
    settings.lang[0].code = code1;
    settings.lang[1].code = code2;
    return settings;
}

TEST(HelpTopicsTest, EachTopicHasItsArgument)
{
    const CAppSettings& s = PairSettings(u"DE", u"RU");
    EXPECT_EQ(HelpTopicCommandLine(s, HelpTopic::Contents), u"file:kzDERU.htm#Main_Contents");
    EXPECT_EQ(HelpTopicCommandLine(s, HelpTopic::AboutLanguages), u"file:\\windows\\kzDERU.htm#Language Information");
    EXPECT_EQ(HelpTopicCommandLine(s, HelpTopic::Awards), u"file:kzDERU.htm#Awards");
    EXPECT_EQ(HelpTopicCommandLine(s, HelpTopic::RelatedSoftware), u"file:\\windows\\kzDERU-related.htm");
}

TEST(HelpTopicsTest, OnlyTheFirstBracketOfEachKindGoes)
{
    const CAppSettings& s = PairSettings(u"D(E)", u"(R)U");
    EXPECT_EQ(HelpTopicCommandLine(s, HelpTopic::Awards), u"file:kzDE(R)U.htm#Awards");
}

TEST(HelpTopicsTest, TheViewerIsStartedWithTheArgument)
{
    auto recorder = std::make_shared<RecordingSystemPrograms>();
    auto previous = InstallSystemPrograms(recorder);
    OpenHelpTopic(PairSettings(u"DE", u"RU"), HelpTopic::Awards);
    InstallSystemPrograms(previous);
    const auto requests = recorder->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].program, u"peghelp.exe");
    EXPECT_EQ(requests[0].text, u"file:kzDERU.htm#Awards");
}

std::string HelpFile(const char* name)
{
    std::ifstream in(std::string(QX_APP_DIR) + "/Windows/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(HelpTopicsTest, TheInstalledHelpFilesHoldTheSections)
{
    const std::string pair = HelpFile("kzDERU.htm");
    ASSERT_FALSE(pair.empty());
    for (const char* section : {"Main_Contents", "Language Information", "Awards"})
        EXPECT_NE(pair.find(std::string("name=\"") + section + "\""), std::string::npos) << section;
    const std::string related = HelpFile("kzDERU-related.htm");
    ASSERT_FALSE(related.empty());
    EXPECT_NE(related.find("Memorix"), std::string::npos);
    EXPECT_NE(related.find("Locutor"), std::string::npos);
}

} // namespace
