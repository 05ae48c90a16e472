// Releasing the package's keyboards when the input panel has none of them loaded: no
// switch and no wait, and at removal the library file and the class key go all the same.

#include "installhook/kbd/KeyboardRelease.h"

#include "platform/kernel/Clock.h"
#include "platform/registry/Registry.h"
#include "platform/tests/kernel/DeviceRootFixture.h"

#include <filesystem>
#include <memory>

namespace {

const std::u16string kId = u"{95585EE3-F5B1-4ba5-9BDB-1781C63276FF}";

class KeyboardReleaseTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        clock_ = std::make_shared<VirtualClock>(1000);
        previous_ = InstallClock(clock_);
        MakeLinuxFile("Windows/WJ_KbdDe.so", "a keyboard library");
        const std::u16string key = u"CLSID\\" + kId + u"\\InProcServer32";
        const std::u16string path = u"\\Windows\\WJ_KbdDe.dll";
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(h);
    }
    void TearDown() override
    {
        InstallClock(previous_);
        DeviceRootFixture::TearDown();
    }
    static bool ClassKeyExists()
    {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, (u"CLSID\\" + kId).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
            return false;
        RegCloseKey(h);
        return true;
    }
    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<Clock> previous_;
};

TEST_F(KeyboardReleaseTest, AKeyboardThatIsNotLoadedIsLeftAloneAtInstallation)
{
    const auto before = clock_->Milliseconds();
    ReleasePackageKeyboards(kId, false);
    EXPECT_EQ(clock_->Milliseconds(), before); // no unload request was waited for
    EXPECT_TRUE(std::filesystem::exists(Linux("Windows/WJ_KbdDe.so")));
    EXPECT_TRUE(ClassKeyExists());
}

TEST_F(KeyboardReleaseTest, AtRemovalItsLibraryAndClassGo)
{
    const auto before = clock_->Milliseconds();
    // Invalid and unregistered ids around it are skipped.
    ReleasePackageKeyboards(u"{95585EE3-F5B1-4ba5-9BDB-1781C63276F}x" + kId +
                                u"{42429667-AE04-11D0-A4F8-00AA00A749B9}",
                            true);
    EXPECT_EQ(clock_->Milliseconds(), before);
    EXPECT_FALSE(std::filesystem::exists(Linux("Windows/WJ_KbdDe.so")));
    EXPECT_FALSE(ClassKeyExists());
}

} // namespace
