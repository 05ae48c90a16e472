// The keyboard package installed into a fresh device and removed again: the keyboard's
// registration, the restart question both ways, a reinstallation while the input panel
// has the keyboard loaded (it is told to unload and its library replaced), stale
// shortcuts, and the removal of a loaded keyboard.

#include "PackageFixture.h"

#include "platform/com/ComActivation.h"
#include "platform/com/Guid.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/SystemInfo.h"
#include "platform/shell/InputPanel.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr CLSID kGermanKeyboard = {0x95585EE3, 0xF5B1, 0x4BA5, {0x9B, 0xDB, 0x17, 0x81, 0xC6, 0x32, 0x76, 0xFF}};
const std::u16string kClassKey = u"CLSID\\{95585EE3-F5B1-4BA5-9BDB-1781C63276FF}";
const std::u16string kLibrary = u"\\Windows\\WJ_KbdDe.so";
const WCHAR kRestartQuestion[] =
    u"You should restart your device for new settings to take effect. Do you want to restart your device now?";

class KbdPackageTest : public PackageTest {
protected:
    void SetUp() override
    {
        PackageTest::SetUp();
        // The hook's and the keyboard's waits block until this test's driver moves the
        // clock on, so that the keyboard's unload thread really runs meanwhile.
        waitClock_ = std::make_shared<VirtualClock>(5000, 125911584000000000, 0, VirtualClock::SleepMode::Wait);
        InstallClock(waitClock_);
        driver_ = std::thread([this] {
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (waitClock_->Sleepers() > 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    waitClock_->Advance(500);
                }
            }
        });
    }

    void TearDown() override
    {
        stop_ = true;
        driver_.join();
        ResetInputPanel();
        CoFreeUnusedLibraries();
        InstallClock(clock_);
        PackageTest::TearDown();
    }

    // The panel loads the installed keyboard, as after a restart.
    void LoadKeyboard()
    {
        CLSID clsid = kGermanKeyboard;
        ASSERT_TRUE(SipSetCurrentIM(&clsid));
        ASSERT_TRUE(SipShowIM(SIPF_ON));
        Pump();
        ASSERT_NE(GetModuleHandleW(u"WJ_KbdDe.dll"), nullptr);
        ASSERT_EQ(CreateFileW(kLibrary.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE); // in use
    }

    static bool CurrentIs(const CLSID& expected)
    {
        CLSID current{};
        return SipGetCurrentIM(&current) && current == expected;
    }

    std::shared_ptr<VirtualClock> waitClock_;
    std::thread driver_;
    std::atomic<bool> stop_{false};
    // The milliseconds the clock was moved on since the test began: the time the hook
    // and the keyboard waited (the clock has moved before a sleeper wakes).
    std::uint64_t Waited() const { return waitClock_->Milliseconds() - 5000; }
};

TEST_F(KbdPackageTest, InstallsTheKeyboardWhichRegistersItselfAndOffersARestart)
{
    PackageInstaller installer;
    installer.SetAnswers({IDNO, IDNO});
    ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed) << installer.Error();
    EXPECT_TRUE(installer.FailedFiles().empty());
    EXPECT_TRUE(DeviceFileExists(kLibrary));
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\InProcServer32", nullptr), u"\\Windows\\WJ_KbdDe.dll");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\IsSIPInputMethod", nullptr), u"1");
    ASSERT_EQ(installer.Questions().size(), 1u);
    EXPECT_EQ(installer.Questions()[0].caption, u"Talvarenix Installation");
    EXPECT_EQ(installer.Questions()[0].text, kRestartQuestion);
    EXPECT_EQ(installer.Questions()[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_FALSE(installer.RestartRequested());
    EXPECT_EQ(Waited(), 0u); // nothing was loaded, nothing waited for
    // A reinstallation while the keyboard is registered but not loaded waits for nothing.
    ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed);
    EXPECT_EQ(Waited(), 0u);
    // The installed keyboard works in the panel.
    LoadKeyboard();
}

TEST_F(KbdPackageTest, YesToTheRestartQuestionRestartsTheDevice)
{
    PackageInstaller installer;
    installer.SetAnswers({IDYES});
    const DWORD before = RebootRequests();
    ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed);
    EXPECT_TRUE(installer.RestartRequested());
    EXPECT_EQ(RebootRequests(), before + 1);
    EXPECT_GE(Waited(), 5000u); // the hook waits for the restart to take it
}

TEST_F(KbdPackageTest, AReinstallationUnloadsTheLoadedKeyboardAndReplacesItsLibrary)
{
    PackageInstaller installer;
    installer.SetAnswers({IDNO, IDNO});
    ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed);
    LoadKeyboard();
    // Shortcuts of the earlier installation, one of another program, one that is no shortcut.
    MakeLinuxFile("Windows/Start Menu/Programs/German Keyboard.lnk",
                  "40#\"\\Program Files\\Talvarenix Keyboard\\kbdopt.exe\"");
    MakeLinuxFile("Windows/Start Menu/Programs/Notes.lnk", "21#\"\\Program Files\\Notes\\notes.exe\"");
    MakeLinuxFile("Windows/Start Menu/Programs/Readme.txt", "\\Program Files\\Talvarenix Keyboard");
    // The new library differs from the one that is loaded.
    const std::string package = KbdPackage();
    { std::ofstream(package + "/WJ_KbdDe.so", std::ios::binary | std::ios::app) << "new build"; }
    const auto newSize = std::filesystem::file_size(package + "/WJ_KbdDe.so");

    // The installer runs in a process of its own on the device; here on a thread of its
    // own, while this thread, which hosts the panel, goes on answering its messages.
    std::atomic<bool> done{false};
    PackageInstaller::Result result{};
    std::thread install([&] {
        result = installer.Install(package);
        done = true;
    });
    while (!done) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    install.join();
    ASSERT_EQ(result, PackageInstaller::Result::Installed);
    EXPECT_TRUE(installer.FailedFiles().empty());
    EXPECT_EQ(std::filesystem::file_size(Linux("Windows/WJ_KbdDe.so")), newSize);
    EXPECT_TRUE(CurrentIs(CLSID_StandardKeyboard));
    EXPECT_GE(Waited(), 3000u);
    EXPECT_FALSE(std::filesystem::exists(Linux("Windows/Start Menu/Programs/German Keyboard.lnk")));
    EXPECT_TRUE(std::filesystem::exists(Linux("Windows/Start Menu/Programs/Notes.lnk")));
    EXPECT_TRUE(std::filesystem::exists(Linux("Windows/Start Menu/Programs/Readme.txt")));
    // The host lives on and loads the new library.
    LoadKeyboard();
}

TEST_F(KbdPackageTest, AFirstInstallationDeletesNoShortcuts)
{
    MakeLinuxFile("Windows/Start Menu/Programs/German Keyboard.lnk",
                  "40#\"\\Program Files\\Talvarenix Keyboard\\kbdopt.exe\"");
    PackageInstaller installer;
    installer.SetAnswers({IDNO});
    ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed);
    EXPECT_TRUE(std::filesystem::exists(Linux("Windows/Start Menu/Programs/German Keyboard.lnk")));
}

TEST_F(KbdPackageTest, RemovingALoadedKeyboardUnloadsItAndDeletesItsLibraryAndClass)
{
    PackageInstaller installer;
    installer.SetAnswers({IDNO});
    ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed);
    LoadKeyboard();
    ASSERT_EQ(installer.Uninstall(kKbdName), PackageInstaller::Result::Uninstalled);
    EXPECT_TRUE(installer.FailedFiles().empty());
    EXPECT_FALSE(DeviceFileExists(kLibrary));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_TRUE(CurrentIs(CLSID_StandardKeyboard));
    ASSERT_EQ(installer.Questions().size(), 1u);
    EXPECT_EQ(installer.Questions()[0].caption, u"Talvarenix Installation");
    EXPECT_EQ(installer.Questions()[0].text, u"Uninstallation completed");
    EXPECT_FALSE(PackageInstaller::IsInstalled(kKbdName));
}

class KbdPackageOnAPalmSizeDevice : public KbdPackageTest {
protected:
    void SetUp() override
    {
        versionMajor_ = 3;
        platformType_ = u"Palm PC2";
        KbdPackageTest::SetUp();
    }
};

TEST_F(KbdPackageOnAPalmSizeDevice, NoToTheQuestionChangesNothing)
{
    const std::string package = KbdPackage();
    const auto before = DeviceTree();
    PackageInstaller installer;
    installer.SetAnswers({IDNO});
    ASSERT_EQ(installer.Install(package), PackageInstaller::Result::Cancelled);
    ASSERT_EQ(installer.Questions().size(), 1u);
    EXPECT_EQ(installer.Questions()[0].text,
              u"This program was not designed for PocketPC 2000 devices. Do you wish to continue the installation?");
    EXPECT_EQ(DeviceTree(), before);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
}

class KbdPackageOnAnOtherVersion3Device : public KbdPackageTest {
protected:
    void SetUp() override
    {
        versionMajor_ = 3;
        platformType_ = u"PocketPC";
        KbdPackageTest::SetUp();
    }
};

TEST_F(KbdPackageOnAnOtherVersion3Device, IsNotAsked)
{
    PackageInstaller installer;
    installer.SetAnswers({IDNO});
    ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed);
    ASSERT_EQ(installer.Questions().size(), 1u);
    EXPECT_EQ(installer.Questions()[0].text, kRestartQuestion);
}

} // namespace
