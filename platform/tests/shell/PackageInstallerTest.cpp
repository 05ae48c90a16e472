// The package installer on its own: manifests that could reach outside their folders,
// the answers given to boxes of every kind, and packages whose hook cannot be used.

#include "../user/UserTestSupport.h"

#include "platform/kernel/Files.h"
#include "platform/shell/PackageInstaller.h"
#include "platform/user/Dialogs.h"

#include <filesystem>
#include <fstream>

namespace {

class PackageInstallerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        char pattern[] = "/tmp/qx-package-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        package_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(package_, ec);
        WindowTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(package_ + "/" + name).parent_path());
        std::ofstream(package_ + "/" + name, std::ios::binary) << text;
    }
    std::string package_;
};

TEST_F(PackageInstallerTest, ManifestsThatCouldLeaveTheirFoldersAreRefused)
{
    const std::string head = "Name=Pkg\nInstallFolder=\\Program Files\\Pkg\n";
    struct Case {
        const char* name;
        std::string manifest;
        bool valid;
    } cases[] = {
        {"plain", head + "File=a.txt\nFile=Data/b.dat\nWindowsFile=c.ttf\n", true},
        {"parent folder", head + "File=../outside.txt\n", false},
        {"parent inside a path", head + "File=Data/../../x\n", false},
        {"absolute source", head + "File=/etc/passwd\n", false},
        {"backslash in a source", head + "File=..\\x\n", false},
        {"dot component", head + "File=./a.txt\n", false},
        {"forbidden character", head + "File=a|b.txt\n", false},
        {"hook outside", head + "SetupHook=../hook.so\n", false},
        {"name with a separator", "Name=a\\b\nInstallFolder=\\P\n", false},
        {"name ..", "Name=..\nInstallFolder=\\P\n", false},
        {"relative install folder", "Name=Pkg\nInstallFolder=Program Files\n", false},
        {"install folder with ..", "Name=Pkg\nInstallFolder=\\Program Files\\..\\Windows\n", false},
        {"unknown key", head + "Registry=HKLM\n", false},
        {"self-registering file not listed", head + "SelfRegister=x.so\n", false},
        {"line without =", head + "File\n", false},
    };
    for (const Case& c : cases) {
        Write("package.ini", c.manifest);
        PackageManifest manifest;
        std::string error;
        EXPECT_EQ(ReadPackageManifest(package_, manifest, error), c.valid) << c.name << ": " << error;
    }
    Write("package.ini", head + "# a comment\nFile=Data/b.dat\nWindowsFile=c.ttf\nSelfRegister=c.ttf\n");
    PackageManifest manifest;
    std::string error;
    ASSERT_TRUE(ReadPackageManifest(package_, manifest, error)) << error;
    ASSERT_EQ(manifest.files.size(), 2u);
    EXPECT_EQ(manifest.files[0].target, u"\\Program Files\\Pkg\\Data\\b.dat");
    EXPECT_FALSE(manifest.files[0].selfRegister);
    EXPECT_EQ(manifest.files[1].target, u"\\Windows\\c.ttf");
    EXPECT_TRUE(manifest.files[1].selfRegister);
    EXPECT_EQ(ModuleNameOf(u"\\Windows\\WJ_KbdDe.so"), u"\\Windows\\WJ_KbdDe.dll");
}

TEST_F(PackageInstallerTest, APackageWithoutAHookIsCopiedAndRemoved)
{
    Write("package.ini", "Name=Notes\nInstallFolder=\\Program Files\\Notes\nFile=notes.txt\nFile=Sub/more.txt\n");
    Write("notes.txt", "hello");
    Write("Sub/more.txt", "more");
    PackageInstaller installer;
    ASSERT_EQ(installer.Install(package_), PackageInstaller::Result::Installed) << installer.Error();
    EXPECT_TRUE(std::filesystem::exists(Linux("Program Files/Notes/Sub/more.txt")));
    EXPECT_TRUE(PackageInstaller::IsInstalled(u"Notes"));
    EXPECT_TRUE(installer.Questions().empty());
    ASSERT_EQ(installer.Uninstall(u"Notes"), PackageInstaller::Result::Uninstalled);
    EXPECT_FALSE(std::filesystem::exists(Linux("Program Files")));
    EXPECT_EQ(installer.Uninstall(u"Notes"), PackageInstaller::Result::NotInstalled);
}

TEST_F(PackageInstallerTest, AHookThatIsNoLibraryFailsBeforeAnythingIsCopied)
{
    Write("package.ini", "Name=Broken\nInstallFolder=\\Program Files\\Broken\nSetupHook=hook.so\nFile=a.txt\n");
    Write("hook.so", "not a library");
    Write("a.txt", "a");
    PackageInstaller installer;
    EXPECT_EQ(installer.Install(package_), PackageInstaller::Result::Failed);
    EXPECT_FALSE(installer.Error().empty());
    EXPECT_FALSE(std::filesystem::exists(Linux("Program Files/Broken/a.txt")));
    EXPECT_EQ(installer.Install(package_ + "/missing"), PackageInstaller::Result::Failed);
}

TEST_F(PackageInstallerTest, BoxesAreAnsweredFromTheListThenByTheDefault)
{
    HWND owner = MakeTop(u"Installer", RECT{0, 26, 240, 300});
    PackageInstaller installer;
    // The installer answers through the idle messages of the box's owner.
    MessageLog::Get().handler = [&](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
        if (h == owner && msg == WM_ENTERIDLE && wp == MSGF_MESSAGEBOX)
            installer.AnswerBox(reinterpret_cast<HWND>(lp));
        return false;
    };
    installer.SetAnswers({IDNO, IDOK}, IDYES);
    EXPECT_EQ(MessageBoxW(owner, u"First?", u"Q", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(owner, u"Just so you know.", u"Note", MB_OK), IDOK);   // takes no answer
    EXPECT_EQ(MessageBoxW(owner, u"Retry?", u"Q", MB_RETRYCANCEL), IDCANCEL);  // IDOK is not offered
    EXPECT_EQ(MessageBoxW(owner, u"Again?", u"Q", MB_YESNO), IDYES);          // the default
    ASSERT_EQ(installer.Questions().size(), 4u);
    EXPECT_EQ(installer.Questions()[0].caption, u"Q");
    EXPECT_EQ(installer.Questions()[0].text, u"First?");
    EXPECT_EQ(installer.Questions()[1].buttons, std::vector<int>{IDOK});
    EXPECT_EQ(installer.Questions()[2].buttons, (std::vector<int>{IDCANCEL, IDRETRY}));
    MessageLog::Get().handler = nullptr;
}

} // namespace
