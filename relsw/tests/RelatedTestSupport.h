#pragma once
// What the library's tests share: relsw_8 loaded by name with its thirteen exports bound,
// the test sibling installed into the device root as a sibling's installation would put
// it, registry keys as such installations write them, and exchange blocks written by
// hand as a foreign writer would.

#include "platform/tests/kernel/HelperProcess.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/NamedObjects.h"
#include "platform/registry/Registry.h"
#include "relsw/RelatedSoftware.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The thirteen exports of a loaded relsw_8.
struct RelatedExports {
    HMODULE module = nullptr;
    decltype(&InitRelated) Init = nullptr;
    decltype(&OpenRelated) Open = nullptr;
    decltype(&AddDataToRelated) AddData = nullptr;
    decltype(&GetDataFromRelated) GetData = nullptr;
    decltype(&EndRelated) End = nullptr;
    decltype(&AddWordInRelated) AddWord = nullptr;
    decltype(&GetWordInRelated) GetWord = nullptr;
    decltype(&FreeWordBuffer) FreeWord = nullptr;
    decltype(&FFlushRelated) Flush = nullptr;
    decltype(&SetEndOfRelated) SetEnd = nullptr;
    decltype(&GetDataInMem) DataInMem = nullptr;
    decltype(&GetRelatedSoftwarePath) GetPath = nullptr;
    decltype(&SendWordToRelatedSoftware) SendWord = nullptr;

    template <typename F>
    void Bind(F& f, const char* name)
    {
        f = reinterpret_cast<F>(GetProcAddress(module, name));
        EXPECT_NE(f, nullptr) << name;
    }

    bool Load()
    {
        module = LoadLibraryW(u"relsw_8.dll");
        if (module == nullptr)
            return false;
        Bind(Init, "InitRelated");
        Bind(Open, "OpenRelated");
        Bind(AddData, "AddDataToRelated");
        Bind(GetData, "GetDataFromRelated");
        Bind(End, "EndRelated");
        Bind(AddWord, "AddWordInRelated");
        Bind(GetWord, "GetWordInRelated");
        Bind(FreeWord, "FreeWordBuffer");
        Bind(Flush, "FFlushRelated");
        Bind(SetEnd, "SetEndOfRelated");
        Bind(DataInMem, "GetDataInMem");
        Bind(GetPath, "GetRelatedSoftwarePath");
        Bind(SendWord, "SendWordToRelatedSoftware");
        return Init && Open && AddData && GetData && End && AddWord && GetWord && FreeWord && Flush && SetEnd &&
               DataInMem && GetPath && SendWord;
    }
};

class RelatedFixture : public HelperFixture {
protected:
    void SetUp() override
    {
        HelperFixture::SetUp();
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        ASSERT_TRUE(lib_.Load());
    }

    void TearDown() override
    {
        while (lib_.End() == RELATED_OK) {
        }
        FreeLibrary(lib_.module);
        ::unsetenv("QX_SIBLING_MODE");
        ::unsetenv("QX_SIBLING_BLOCK");
        ::unsetenv("QX_APP_FOLDER");
        HelperFixture::TearDown();
    }

    // Copies the test sibling to a handheld path ending in ".exe" (stored without it).
    void InstallSibling(const std::u16string& devicePath)
    {
        std::string relative = Utf16ToUtf8(devicePath.substr(1, devicePath.size() - 5));
        for (char& c : relative)
            if (c == '\\')
                c = '/';
        const std::filesystem::path target = Linux(relative);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::string(QX_TEST_DIR) + "/relsw_sibling", target,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    }

    // Starts the installed sibling in a mode with a command line, as the dictionary
    // starts Memorix.
    void StartSibling(const std::u16string& devicePath, const char* mode, const std::u16string& commandLine)
    {
        Reset();
        ::setenv("QX_SIBLING_MODE", mode, 1);
        std::u16string text = commandLine;
        STARTUPINFOW si{};
        si.cb = kStartupInfoSize;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(devicePath.c_str(), text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &si, &pi));
        started_.push_back(pi);
    }

    // A key under HKEY_CURRENT_USER "Software\Talvarenix\", with a "Path" text when given.
    static void WriteSiblingKey(const std::u16string& name, const std::u16string* path)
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

    RelatedExports lib_;
};

// A block created and filled by hand, as a foreign writer could leave it.
class ForeignBlock {
public:
    ForeignBlock(const std::u16string& exchangeName, const std::vector<BYTE>& bytes, DWORD size)
    {
        mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size,
                                      (exchangeName + u"_RELATED_MEMORY").c_str());
        EXPECT_NE(mapping_, nullptr);
        view_ = static_cast<BYTE*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 0));
        EXPECT_NE(view_, nullptr);
        if (view_ != nullptr)
            std::memcpy(view_, bytes.data(), bytes.size() < size ? bytes.size() : size);
    }
    ~ForeignBlock()
    {
        if (view_ != nullptr)
            UnmapViewOfFile(view_);
        if (mapping_ != nullptr)
            CloseHandle(mapping_);
    }
    ForeignBlock(const ForeignBlock&) = delete;
    ForeignBlock& operator=(const ForeignBlock&) = delete;
    BYTE* View() const { return view_; }

private:
    HANDLE mapping_ = nullptr;
    BYTE* view_ = nullptr;
};

// Little-endian pieces for blocks written by hand.
inline void PutLe32(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

inline void PutText(std::vector<BYTE>& out, std::u16string_view text, bool withZero = true)
{
    for (char16_t c : text) {
        out.push_back(static_cast<BYTE>(c));
        out.push_back(static_cast<BYTE>(c >> 8));
    }
    if (withZero) {
        out.push_back(0);
        out.push_back(0);
    }
}
