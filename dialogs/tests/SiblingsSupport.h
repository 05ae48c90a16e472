#pragma once
// What the tests of the sibling hand-overs share: the exchange library installed in the
// shared folder where the application loads it, the test sibling program installed where a
// sibling's installation puts it with the registry keys that installation writes, the
// sibling's report read back, and the system programs recorded instead of started.

#include "appcore/related/RelatedSoftware.h"
#include "platform/kernel/WideString.h"
#include "platform/registry/Registry.h"
#include "platform/shell/SystemPrograms.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class SiblingsSupport {
public:
    explicit SiblingsSupport(std::function<std::string(const std::string&)> linux) : linux_(std::move(linux))
    {
        recorder = std::make_shared<RecordingSystemPrograms>();
        previous_ = InstallSystemPrograms(recorder);
        std::filesystem::remove(linux_("helper-result.txt"));
        appResources_ = dlopen(QX_TEST_DIR "/resources_app_fixture.so", RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(appResources_, nullptr);
        appModule = reinterpret_cast<HMODULE>(appResources_);
    }
    ~SiblingsSupport()
    {
        InstallSystemPrograms(previous_);
        if (appResources_ != nullptr)
            dlclose(appResources_);
    }

    // relsw_8 in "\Program Files\Talvarenix shared", bound into related.
    void InstallLibrary()
    {
        const std::string folder = linux_("Program Files/Talvarenix shared");
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(QX_APP_DIR) + "/relsw_8.so", folder + "/relsw_8.so",
                                   std::filesystem::copy_options::overwrite_existing);
        related.Load();
        ASSERT_NE(related.GetModule(), nullptr);
    }
    // The test sibling reading the block, as Memorix of the German-Russian pair.
    void InstallMemorix()
    {
        InstallProgram("Program Files/Memorix/Memorix");
        WriteKey(u"MXDERU", nullptr);
        const std::u16string path = u"\\Program Files\\Memorix\\Memorix.exe";
        WriteKey(u"Memorix", &path);
        ::setenv("QX_SIBLING_MODE", "read", 1);
    }
    // The test sibling echoing its command line, as Locutor of the pair.
    void InstallLocutor()
    {
        InstallProgram("Program Files/Locutor/Locutor");
        const std::u16string path = u"\\Program Files\\Locutor\\Locutor.exe";
        WriteKey(u"LR-DERU", &path);
        ::setenv("QX_SIBLING_MODE", "echo", 1);
    }
    // The sibling's report once it is complete (it ends with endLine); empty after 20 s.
    std::string WaitForReport(const std::string& endLine)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream in(linux_("helper-result.txt"), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!text.empty() && text.find(endLine) != std::string::npos)
                return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

    RelatedSoftware related;
    std::shared_ptr<RecordingSystemPrograms> recorder;
    // The program's own resources (the About window's and the offer page's pictures).
    HMODULE appModule = nullptr;

private:
    void InstallProgram(const std::string& relative)
    {
        const std::filesystem::path target = linux_(relative);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::string(QX_TEST_DIR) + "/relsw_sibling", target,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    }
    static void WriteKey(const std::u16string& name, const std::u16string* path)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (u"Software\\Talvarenix\\" + name).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (path != nullptr) {
            ASSERT_EQ(RegSetValueExW(key, u"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path->c_str()),
                                     static_cast<DWORD>(2 * (path->size() + 1))),
                      ERROR_SUCCESS);
        }
        RegCloseKey(key);
    }

    std::function<std::string(const std::string&)> linux_;
    std::shared_ptr<SystemPrograms> previous_;
    void* appResources_ = nullptr;
};
