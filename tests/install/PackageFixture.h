#pragma once
// What the installation tests share: a fresh device with a headless screen, a recorder of
// the system programs that the hooks start, package folders put together from the built
// application folder like the shipped ones, and readers of the registry and the device's
// files.

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/WideString.h"
#include "platform/registry/Registry.h"
#include "platform/shell/PackageInstaller.h"
#include "platform/shell/SystemPrograms.h"
#include "platform/tests/user/UserTestSupport.h"
#include "platform/user/Dialogs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

inline const std::u16string kDictFolder = u"\\Program Files\\Talvarenix Dictionary";
inline const std::u16string kKbdFolder = u"\\Program Files\\Talvarenix Keyboard";
inline const std::u16string kDictName = u"Talvarenix Dictionary 2008";
inline const std::u16string kKbdName = u"Talvarenix German Keyboard";
inline const std::u16string kMenuGroup = u"Software\\Morvel\\Konnektal\\Explorer\\Show Word translation";

class PackageTest : public WindowTest {
protected:
    DWORD versionMajor_ = 5;
    std::u16string platformType_ = u"PocketPC";
    int width_ = 240, height_ = 320;

    void ConfigureProfile(DeviceProfile& profile) override
    {
        profile.versionMajor = versionMajor_;
        profile.platformType = platformType_;
        profile.screenWidth = width_;
        profile.screenHeight = height_;
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        programs_ = std::make_shared<RecordingSystemPrograms>();
        previousPrograms_ = InstallSystemPrograms(programs_);
        char pattern[] = "/tmp/qx-package-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        packages_ = pattern;
        // A window of another program, to see what the hooks broadcast.
        other_ = MakeTop(u"Other", RECT{0, 26, 240, 300});
    }

    void TearDown() override
    {
        InstallSystemPrograms(previousPrograms_);
        std::error_code ec;
        std::filesystem::remove_all(packages_, ec);
        WindowTest::TearDown();
    }

    static void Copy(const std::string& from, const std::string& to)
    {
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }
    static void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string App(const std::string& name) { return std::string(QX_APP_DIR) + "/" + name; }

    // The dictionary package: the hook, the program's files, its data, config.ini and the
    // two packed fonts that go into "\Windows\".
    std::string DictPackage(const std::string& config = "ProductName=Talvarenix Dictionary Data\r\n")
    {
        const std::string dir = packages_ + "/dict";
        Copy(App("DictSetupHook.so"), dir + "/DictSetupHook.so");
        Write(dir + "/qx_2008", "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(dir + "/qx_2008", std::filesystem::perms::owner_all);
        Write(dir + "/Data/DERU_def.dat", "data set");
        Copy("/usr/share/fonts/truetype/doulos/DoulosSIL-Regular.ttf", dir + "/sildunir.tt_");
        Copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir + "/arial.tt_");
        std::string manifest = "Name=" + Utf16ToUtf8(kDictName) + "\nInstallFolder=" + Utf16ToUtf8(kDictFolder) +
                               "\nSetupHook=DictSetupHook.so\nFile=qx_2008\nFile=Data/DERU_def.dat\n"
                               "WindowsFile=sildunir.tt_\nWindowsFile=arial.tt_\n";
        if (!config.empty()) {
            Write(dir + "/config.ini", config);
            manifest += "File=config.ini\n";
        }
        Write(dir + "/package.ini", manifest);
        return dir;
    }

    // The keyboard package: the hook and the German keyboard, which goes into "\Windows\"
    // (input methods are loaded from there) and registers itself.
    std::string KbdPackage()
    {
        const std::string dir = packages_ + "/kbd";
        Copy(App("KbdSetupHook.so"), dir + "/KbdSetupHook.so");
        Copy(App("WJ_KbdDe.so"), dir + "/WJ_KbdDe.so");
        Write(dir + "/package.ini", "Name=" + Utf16ToUtf8(kKbdName) + "\nInstallFolder=" + Utf16ToUtf8(kKbdFolder) +
                                        "\nSetupHook=KbdSetupHook.so\nWindowsFile=WJ_KbdDe.so\nSelfRegister=WJ_KbdDe.so\n");
        return dir;
    }

    static bool DeviceFileExists(const std::u16string& path)
    {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    static bool KeyExists(HKEY root, const std::u16string& path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // A string value, or "<none>".
    static std::u16string Value(HKEY root, const std::u16string& path, const WCHAR* name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return u"<none>";
        WCHAR text[300] = {};
        DWORD bytes = sizeof(text) - sizeof(WCHAR), type = 0;
        const LONG r = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
        RegCloseKey(key);
        return r == ERROR_SUCCESS && type == REG_SZ ? std::u16string(text) : u"<none>";
    }

    static void SetValue(HKEY root, const std::u16string& path, const WCHAR* name, const std::u16string& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }

    // Every file and folder of the device root, but the platform's own bookkeeping.
    std::set<std::string> DeviceTree() const
    {
        std::set<std::string> tree;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
            const std::string rel = std::filesystem::relative(e.path(), root_).string();
            const std::string top = rel.substr(0, rel.find('/'));
            if (!IsPlatformFileName(Utf8ToUtf16(top)))
                tree.insert(rel);
        }
        return tree;
    }

    std::vector<std::u16string> Captions(const PackageInstaller& installer) const
    {
        std::vector<std::u16string> out;
        for (const auto& q : installer.Questions())
            out.push_back(q.caption + u": " + q.text);
        return out;
    }

    int MessagesTo(HWND hwnd, UINT message) const
    {
        int n = 0;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            n += m.hwnd == hwnd && m.message == message;
        return n;
    }

    std::string PictureFolder() const
    {
        const std::string dir = std::string(QX_TEST_DIR) + "/install-pictures";
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::shared_ptr<RecordingSystemPrograms> programs_;
    std::shared_ptr<SystemPrograms> previousPrograms_;
    std::string packages_;
    HWND other_ = nullptr;
};
