#pragma once
// What the registry tests share: a fresh device root per test, and short forms of the
// calls that a test makes to set up its keys.

#include "platform/registry/Registry.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { NewDeviceRoot(); }
    void TearDown() override
    {
        unsetenv("QX_DEVICE_ROOT");
        std::error_code ec;
        for (const std::string& root : roots_)
            std::filesystem::remove_all(root, ec);
    }

    // Makes a new empty folder the device root and returns its path.
    std::string NewDeviceRoot()
    {
        char pattern[] = "/tmp/qx-registry-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        roots_.emplace_back(made != nullptr ? made : "");
        setenv("QX_DEVICE_ROOT", roots_.back().c_str(), 1);
        return roots_.back();
    }

    static HKEY Create(HKEY parent, const WCHAR* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition),
                  ERROR_SUCCESS);
        return key;
    }

    static LONG Open(HKEY parent, const WCHAR* path, HKEY* key)
    {
        *key = nullptr;
        return RegOpenKeyExW(parent, path, 0, KEY_READ, key);
    }

    static LONG SetDword(HKEY key, const WCHAR* name, DWORD value)
    {
        const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                               static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
        return RegSetValueExW(key, name, 0, REG_DWORD, bytes, 4);
    }

    // A text value with its terminating zero, as the system's code writes it.
    static LONG SetString(HKEY key, const WCHAR* name, const std::u16string& text)
    {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * 2));
    }

    // The value's type and bytes, read with a buffer of exactly the size it reports.
    static std::vector<BYTE> Query(HKEY key, const WCHAR* name, DWORD* type = nullptr, LONG* result = nullptr)
    {
        DWORD size = 0;
        LONG rc = RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
        std::vector<BYTE> data(size);
        if (rc == ERROR_SUCCESS)
            rc = RegQueryValueExW(key, name, nullptr, type, data.data(), &size);
        if (result != nullptr)
            *result = rc;
        if (rc != ERROR_SUCCESS)
            return {};
        data.resize(size);
        return data;
    }

    static std::u16string QueryString(HKEY key, const WCHAR* name)
    {
        const std::vector<BYTE> bytes = Query(key, name);
        std::u16string text;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<WCHAR>(bytes[i] | (bytes[i + 1] << 8)));
        if (!text.empty() && text.back() == 0)
            text.pop_back();
        return text;
    }

    static std::vector<std::u16string> SubKeyNames(HKEY key) { return Names(key, RegEnumKeyExW); }
    static std::vector<std::u16string> ValueNames(HKEY key) { return Names(key, RegEnumValueW); }

private:
    // Every name that RegEnumKeyEx or RegEnumValue gives, by index until it fails.
    template <typename Enumerate>
    static std::vector<std::u16string> Names(HKEY key, Enumerate& enumerate)
    {
        std::vector<std::u16string> names;
        for (DWORD i = 0;; ++i) {
            WCHAR name[256];
            DWORD count = 256;
            if (enumerate(key, i, name, &count, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names.emplace_back(name, count);
        }
    }

    std::vector<std::string> roots_;
};
