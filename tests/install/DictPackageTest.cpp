// The dictionary package installed into a fresh device and removed again: its files,
// fonts, integration menu entries and the brand's key, the old-device question both
// ways, a reinstallation, the boot entry and the companion package at removal.

#include "PackageFixture.h"

namespace {

const std::u16string kItemRuDe = kMenuGroup + u"\\Russian-German";
const std::u16string kItemDeRu = kMenuGroup + u"\\German-Russian";

class DictPackageTest : public PackageTest {};

TEST_F(DictPackageTest, InstallsFilesFontsAndMenuEntriesAndRemovesThemAgain)
{
    PackageInstaller installer;
    ASSERT_EQ(installer.Install(DictPackage()), PackageInstaller::Result::Installed) << installer.Error();
    EXPECT_TRUE(installer.FailedFiles().empty());
    EXPECT_FALSE(installer.RestartRequested());

    // Only the note on the programs to close was shown, on a current device.
    ASSERT_EQ(installer.Questions().size(), 1u);
    EXPECT_EQ(installer.Questions()[0].caption, u"Talvarenix Installation");
    EXPECT_EQ(installer.Questions()[0].text,
              u"To install the integration module, you should close these applications: Pocket Internet Explorer, "
              u"Pocket File Explorer, Pocket Word, or restart the device.");
    EXPECT_EQ(installer.Questions()[0].buttons, std::vector<int>{IDOK});

    // The program's files lie in the install folder of the device root.
    EXPECT_TRUE(std::filesystem::exists(Linux("Program Files/Talvarenix Dictionary/qx_2008")));
    EXPECT_TRUE(std::filesystem::exists(Linux("Program Files/Talvarenix Dictionary/Data/DERU_def.dat")));
    EXPECT_NE(std::filesystem::status(Linux("Program Files/Talvarenix Dictionary/qx_2008")).permissions() &
                  std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    // The packed fonts became font files, added and announced to every program.
    EXPECT_TRUE(DeviceFileExists(u"\\Windows\\sildunir.ttf"));
    EXPECT_TRUE(DeviceFileExists(u"\\Windows\\arial.ttf"));
    EXPECT_FALSE(DeviceFileExists(u"\\Windows\\sildunir.tt_"));
    EXPECT_FALSE(DeviceFileExists(u"\\Windows\\arial.tt_"));
    Pump();
    EXPECT_EQ(MessagesTo(other_, WM_FONTCHANGE), 2);
    // The menu entries start the installed program with the direction's character.
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kItemRuDe, nullptr), kDictFolder + u"\\qx_2008.exe_1");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kItemDeRu, nullptr), kDictFolder + u"\\qx_2008.exe_0");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Software\\Talvarenix"));
    EXPECT_TRUE(PackageInstaller::IsInstalled(kDictName));

    // The user's dictionaries and boot entries of its own and of another folder.
    MakeLinuxFile("My Documents/KZ Dictionary/Meine Wörter.dic", "user words");
    SetValue(HKEY_LOCAL_MACHINE, u"init", u"Launch50", kDictFolder + u"\\OnReboot.exe");
    SetValue(HKEY_LOCAL_MACHINE, u"init", u"Depend50", u"14 00");
    SetValue(HKEY_LOCAL_MACHINE, u"init", u"Launch60", u"\\Program Files\\Other\\OnReboot.exe");
    SetValue(HKEY_LOCAL_MACHINE, u"init", u"Depend60", u"14 00");

    ASSERT_EQ(installer.Uninstall(kDictName), PackageInstaller::Result::Uninstalled);
    EXPECT_TRUE(installer.FailedFiles().empty());
    ASSERT_EQ(installer.Questions().size(), 1u);
    EXPECT_EQ(installer.Questions()[0].caption, u"Talvarenix Dictionary 2008");
    EXPECT_EQ(installer.Questions()[0].text, u"Uninstallation completed");
    EXPECT_FALSE(std::filesystem::exists(Linux("Program Files/Talvarenix Dictionary")));
    EXPECT_TRUE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/Meine Wörter.dic")));
    // The item keys went with their last value; the group stays.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kItemRuDe));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kItemDeRu));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kMenuGroup));
    // Only the package's own boot entry went.
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, u"init", u"Launch50"), u"<none>");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, u"init", u"Depend50"), u"<none>");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, u"init", u"Launch60"), u"\\Program Files\\Other\\OnReboot.exe");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, u"init", u"Depend60"), u"14 00");
    // The companion package named in config.ini is handed to the uninstaller.
    const auto requests = programs_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].program, u"\\Windows\\unload.exe");
    EXPECT_EQ(requests[0].text, u"Talvarenix Dictionary Data");
    EXPECT_FALSE(PackageInstaller::IsInstalled(kDictName));
    EXPECT_FALSE(DeviceFileExists(u"\\Windows\\AppMgr"));
    // The fonts stay: other programs may use them.
    EXPECT_TRUE(DeviceFileExists(u"\\Windows\\sildunir.ttf"));
}

TEST_F(DictPackageTest, AReinstallationSkipsTheFontsButWritesTheMenuEntriesAgain)
{
    PackageInstaller installer;
    ASSERT_EQ(installer.Install(DictPackage()), PackageInstaller::Result::Installed);
    RegDeleteKeyW(HKEY_CURRENT_USER, kItemDeRu.c_str());
    ASSERT_EQ(installer.Install(DictPackage()), PackageInstaller::Result::Installed);
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kItemDeRu, nullptr), kDictFolder + u"\\qx_2008.exe_0");
    // The packed fonts of the second copy were put into "\Windows\" and left packed.
    EXPECT_TRUE(DeviceFileExists(u"\\Windows\\sildunir.tt_"));
    EXPECT_TRUE(DeviceFileExists(u"\\Windows\\sildunir.ttf"));
}

class DictPackageOnAnOldDevice : public DictPackageTest {
protected:
    void SetUp() override
    {
        versionMajor_ = 3;
        DictPackageTest::SetUp();
    }
};

TEST_F(DictPackageOnAnOldDevice, NoToTheQuestionChangesNothing)
{
    const std::string package = DictPackage();
    const auto before = DeviceTree();
    PackageInstaller installer;
    installer.SetAnswers({IDNO});
    ASSERT_EQ(installer.Install(package), PackageInstaller::Result::Cancelled);
    ASSERT_EQ(installer.Questions().size(), 1u);
    EXPECT_EQ(installer.Questions()[0].caption, u"Installation");
    EXPECT_EQ(installer.Questions()[0].text,
              u"This program was not designed for PocketPC 2000,2002 devices. Do you wish to continue the "
              u"installation?");
    EXPECT_EQ(installer.Questions()[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(DeviceTree(), before);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Software\\Talvarenix"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kItemRuDe));
    EXPECT_FALSE(PackageInstaller::IsInstalled(kDictName));
}

TEST_F(DictPackageOnAnOldDevice, YesToTheQuestionInstalls)
{
    PackageInstaller installer;
    installer.SetAnswers({IDYES});
    ASSERT_EQ(installer.Install(DictPackage()), PackageInstaller::Result::Installed);
    ASSERT_EQ(installer.Questions().size(), 2u);
    EXPECT_EQ(installer.Questions()[0].answer, IDYES);
    EXPECT_EQ(installer.Questions()[1].caption, u"Talvarenix Installation");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kItemRuDe, nullptr), kDictFolder + u"\\qx_2008.exe_1");
}

TEST_F(DictPackageTest, TheCompanionRemovalFollowsTheConfigurationFile)
{
    struct Case {
        const char* name;
        std::string config; // empty: the package has no config.ini
        bool started;
        std::u16string commandLine;
    } cases[] = {
        {"missing file", "", false, u""},
        {"no ProductName", "Version=2.0\n", true, u""},
        {"a name beyond its buffer", "ProductName=" + std::string(400, 'n') + "\n", false, u""},
        {"control characters in the name", std::string("ProductName=Tal\x1b[2Jvarenix\n"), false, u""},
        {"an overlong line, then the name", std::string(900, '#') + "\nProductName=Talvarenix Data\n", true,
         u"Talvarenix Data"},
    };
    for (const Case& c : cases) {
        PackageInstaller installer;
        std::error_code ec;
        std::filesystem::remove_all(packages_ + "/dict", ec);
        ASSERT_EQ(installer.Install(DictPackage(c.config)), PackageInstaller::Result::Installed) << c.name;
        ASSERT_EQ(installer.Uninstall(kDictName), PackageInstaller::Result::Uninstalled) << c.name;
        const auto requests = programs_->Requests();
        if (c.started) {
            ASSERT_EQ(requests.size(), 1u) << c.name;
            EXPECT_EQ(requests.back().program, u"\\Windows\\unload.exe") << c.name;
            EXPECT_EQ(requests.back().text, c.commandLine) << c.name;
        } else {
            EXPECT_TRUE(requests.empty()) << c.name;
        }
        // The rest of the removal happens all the same.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kItemRuDe)) << c.name;
        programs_ = std::make_shared<RecordingSystemPrograms>();
        InstallSystemPrograms(programs_);
    }
}

} // namespace
