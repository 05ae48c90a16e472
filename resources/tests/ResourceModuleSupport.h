#pragma once
// What the resource modules' tests share: a device root of their own, the application
// folder where the build puts the modules, a module loaded by its file name for the length
// of a test, and the nine interface-language modules.

#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

struct LangModuleInfo {
    const char* code;
    int languageNumber;
};

inline void PrintTo(const LangModuleInfo& info, std::ostream* out)
{
    *out << info.code;
}

// In the order of the setting index.
inline constexpr LangModuleInfo kLangModules[] = {
    {"eng", 15}, {"ger", 7}, {"rus", 25}, {"fre", 12}, {"spa", 10},
    {"dut", 19}, {"ita", 16}, {"pol", 21}, {"por", 22},
};

inline std::u16string LangModuleFileName(const std::string& code)
{
    return Utf8ToUtf16("qx_loc_" + code + "_8.dll");
}

inline constexpr char16_t kSkinModuleFileName[] = u"qx_skin_blue_l_8.dll";

// A device root and the application folder for one test; the modules it loads are freed
// when it ends.
class ResourceModuleEnvironment {
public:
    ResourceModuleEnvironment()
    {
        char pattern[] = "/tmp/qx-resources-XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            root_ = pattern;
        ::setenv("QX_DEVICE_ROOT", root_.c_str(), 1);
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
    }
    ~ResourceModuleEnvironment()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        ::unsetenv("QX_DEVICE_ROOT");
        ::unsetenv("QX_APP_FOLDER");
    }
    ResourceModuleEnvironment(const ResourceModuleEnvironment&) = delete;
    ResourceModuleEnvironment& operator=(const ResourceModuleEnvironment&) = delete;

private:
    std::string root_;
};

class LoadedModule {
public:
    explicit LoadedModule(const std::u16string& fileName) : handle_(LoadLibraryW(fileName.c_str())) {}
    ~LoadedModule()
    {
        if (handle_ != nullptr)
            FreeLibrary(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    HMODULE handle() const { return handle_; }
    template <typename Function>
    Function Export(const char* name) const
    {
        return reinterpret_cast<Function>(GetProcAddressA(handle_, name));
    }

private:
    HMODULE handle_;
};

// Where the tests write pictures for a person to look at.
inline std::string PictureOutputPath(const std::string& fileName)
{
    std::filesystem::path folder = std::filesystem::path(QX_TEST_DIR) / "resource-sheets";
    std::filesystem::create_directories(folder);
    return (folder / fileName).string();
}
