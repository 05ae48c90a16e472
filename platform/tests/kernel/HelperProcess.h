#pragma once
// Starting the kernel tests' second process (helpers/KernelHelper.cpp) and talking to it
// through files in the device root.

#include "DeviceRootFixture.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/Thread.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

class HelperFixture : public DeviceRootFixture {
protected:
    void TearDown() override
    {
        Release();
        if (readyFd_ >= 0)
            ::close(readyFd_);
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
        Reset();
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

    // Blocks until the helper says it holds its object (through the "helper-ready" pipe);
    // false when it did not within 20 s.
    bool WaitUntilReady()
    {
        if (readyFd_ < 0)
            return false;
        pollfd p{readyFd_, POLLIN, 0};
        const bool ready = ::poll(&p, 1, 20000) == 1 && (p.revents & POLLIN) != 0;
        ::close(readyFd_);
        readyFd_ = -1;
        return ready;
    }

    // Lets a holding helper go (through the "helper-release" pipe); nothing when none waits.
    void Release() const
    {
        const int fd = ::open(Linux("helper-release").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            (void)!::write(fd, "g", 1);
            ::close(fd);
        }
    }

    // Fresh pipes and no result for the next helper.
    void Reset()
    {
        if (readyFd_ >= 0)
            ::close(readyFd_);
        ::unlink(Linux("helper-ready").c_str());
        ::unlink(Linux("helper-release").c_str());
        ::unlink(Linux("helper-result.txt").c_str());
        ::mkfifo(Linux("helper-ready").c_str(), 0600);
        ::mkfifo(Linux("helper-release").c_str(), 0600);
        // Open now, so that the helper's open for writing finds a reader.
        readyFd_ = ::open(Linux("helper-ready").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }

    std::string Result() const
    {
        std::ifstream in(Linux("helper-result.txt"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::vector<PROCESS_INFORMATION> started_;
    int readyFd_ = -1;
};
