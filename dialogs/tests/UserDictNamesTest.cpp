// The names and places of user-dictionary files, and what a rename may do with them.
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/userdict/UserDictNames.h"

namespace {

using UserDictNamesTest = DialogsFixture;

TEST_F(UserDictNamesTest, ARenameNeverTakesAnotherFileAndNeverMakesAPathARecordCannotHold)
{
    MakeLinuxFile("My Documents/KZ Dictionary/Reise.dic");
    MakeLinuxFile("My Documents/KZ Dictionary/Arbeit.dic");
    const std::u16string folder = FixedUserDictFolder();
    struct Case {
        const char* name;
        std::u16string from;
        std::u16string to;
        RenameDecision expected;
    };
    const Case cases[] = {
        {"free name", UserDictFilePath(folder, u"Reise"), UserDictFilePath(folder, u"Urlaub"), RenameDecision::Move},
        {"only the case", UserDictFilePath(folder, u"Reise"), UserDictFilePath(folder, u"REISE"),
         RenameDecision::KeepPath},
        {"another dictionary's file", UserDictFilePath(folder, u"Reise"), UserDictFilePath(folder, u"Arbeit"),
         RenameDecision::Refuse},
        {"another file in another case", UserDictFilePath(folder, u"Reise"), UserDictFilePath(folder, u"ARBEIT"),
         RenameDecision::Refuse},
        {"too long for a record", UserDictFilePath(folder, u"Reise"), UserDictFilePath(folder, std::u16string(250, u'x')),
         RenameDecision::Refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideRename(c.from, c.to), c.expected) << c.name;
}

TEST_F(UserDictNamesTest, RecordsHoldWholePathsOnly)
{
    UserDictEntry e;
    EXPECT_TRUE(MakeUserDictEntry(std::u16string(255, u'a'), 1, &e));
    EXPECT_EQ(UserDictEntryPath(e), std::u16string(255, u'a'));
    EXPECT_EQ(e.enabled, 1u);
    UserDictEntry untouched;
    EXPECT_FALSE(MakeUserDictEntry(std::u16string(256, u'b'), 1, &untouched));
    EXPECT_EQ(UserDictEntryPath(untouched), u"");
    settings.lang[0].code = u"DE";
    settings.lang[1].code = u"RU";
    EXPECT_EQ(DefaultDictStem(settings), u"DERU_def_dict");
    EXPECT_EQ(UserDictFolder(), u"\\My Documents\\KZ Dictionary");
}

} // namespace
