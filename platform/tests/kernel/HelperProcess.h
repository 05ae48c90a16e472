#pragma once
// Starting the kernel tests' second process (helpers/KernelHelper.cpp) and talking to it
// through files in the device root.

#include "DeviceRootFixture.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/Thread.h"

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

class HelperFixture : public DeviceRootFixture {
protected:
    void TearDown() override
    {
        Release();
        for (const PROCESS_INFORMATION& pi : started_) {
            WaitForSingleObject(pi.hProcess, INFINITE);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        ::unsetenv("QX_HELPER_MODE");
        DeviceRootFixture::TearDown();
    }

    static std::u16string HelperPath()
    {
        return ApplicationFolderDevicePath() + u"\\qx_KernelHelper.exe";
    }

    // Starts the helper in a mode with a command line; returns its process information.
    PROCESS_INFORMATION Start(const char* mode, const std::u16string& commandLine)
    {
        ::setenv("QX_HELPER_MODE", mode, 1);
        std::u16string text = commandLine;
        STARTUPINFOW si{};
        si.cb = kStartupInfoSize;
        PROCESS_INFORMATION pi{};
        EXPECT_TRUE(CreateProcessW(HelperPath().c_str(), text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        started_.push_back(pi);
        return pi;
    }

    // Runs the helper to its end; returns its exit code.
    DWORD Run(const char* mode, const std::u16string& commandLine)
    {
        PROCESS_INFORMATION pi = Start(mode, commandLine);
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
        return code;
    }

    // Waits (at most 20 s) until the helper says it holds its object.
    bool WaitUntilReady() const
    {
        for (int i = 0; i < 20000; ++i) {
            if (::access(Linux("helper-ready").c_str(), F_OK) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    void Release() const { std::ofstream(Linux("helper-release")) << "go"; }

    void Reset() const
    {
        ::unlink(Linux("helper-ready").c_str());
        ::unlink(Linux("helper-release").c_str());
        ::unlink(Linux("helper-result.txt").c_str());
    }

    std::string Result() const
    {
        std::ifstream in(Linux("helper-result.txt"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::vector<PROCESS_INFORMATION> started_;
};
