#pragma once
// A fresh device and application folder per test: QX_DEVICE_ROOT and QX_APP_FOLDER point
// at new temporary folders, the device profile gives the screen, and "product.ini" in the
// application folder names the German-Russian pair unless a test writes another.

#include "appcore/settings/AppSettings.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/registry/Registry.h"
#include "platform/tests/kernel/DeviceRootFixture.h"
#include "platform/user/Screen.h"

#include <filesystem>
#include <fstream>
#include <string>

class AppCoreFixture : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        char pattern[] = "/tmp/qx-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        appDir_ = pattern;
        ::setenv("QX_APP_FOLDER", appDir_.c_str(), 1);
        SetScreen(240, 320);
        WriteProductFile("key=A-B-DERU-X-3.05\r\n");
    }

    void TearDown() override
    {
        ResetWindowSystem();
        std::error_code ec;
        std::filesystem::remove_all(appDir_, ec);
        ::unsetenv("QX_APP_FOLDER");
        DeviceRootFixture::TearDown();
    }

    void SetScreen(int width, int height, std::vector<std::u16string> cards = {})
    {
        DeviceProfile profile;
        profile.screenWidth = width;
        profile.screenHeight = height;
        profile.storageCards = std::move(cards);
        ASSERT_TRUE(SaveDeviceProfile(profile));
        ResetWindowSystem(); // the next metric comes from this profile
    }

    void WriteProductFile(const std::string& bytes) const { WriteAppFile("product.ini", bytes); }

    void WriteAppFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(appDir_ + "/" + name, std::ios::binary);
        out << bytes;
    }

    // The pair's key, opened for the test to look at or change; closed by the caller.
    static HKEY OpenPairKey(const char16_t* key = u"Software\\Talvarenix\\QXDERU")
    {
        HKEY k = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
        return k;
    }

    std::string appDir_;
};
