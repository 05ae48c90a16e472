#pragma once
// A fresh device root for each test case: QX_DEVICE_ROOT points at a new temporary
// folder for the case and the folder is removed afterwards.

#include "platform/kernel/WideString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class DeviceRootFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qx-device-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        ::setenv("QX_DEVICE_ROOT", root_.c_str(), 1);
        ::unsetenv("QX_APP_FOLDER");
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        ::unsetenv("QX_DEVICE_ROOT");
    }

    // Linux path of a file below the device root ("a/b" style).
    std::string Linux(const std::string& relative) const { return root_ + "/" + relative; }

    void MakeLinuxFile(const std::string& relative, const std::string& content = "x") const
    {
        std::filesystem::create_directories(std::filesystem::path(Linux(relative)).parent_path());
        FILE* f = std::fopen(Linux(relative).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }

    std::string root_;
};
