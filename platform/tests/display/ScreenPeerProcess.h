#pragma once
// The screen_test_peer program as another process of the device: started without a shell
// with the test's environment, its output read line by line with a bound on every wait.

#include "../user/ProcessPeer.h"

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ScreenPeerProcess {
public:
    explicit ScreenPeerProcess(const std::vector<std::string>& args)
    {
        pid_ = SpawnTestProgram("screen_test_peer", args, &from_);
    }
    ~ScreenPeerProcess()
    {
        Kill();
        if (from_ >= 0)
            ::close(from_);
    }
    ScreenPeerProcess(const ScreenPeerProcess&) = delete;
    ScreenPeerProcess& operator=(const ScreenPeerProcess&) = delete;

    // The next line of its output, or "" when none comes within the limit.
    std::string ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (from_ < 0 || left.count() <= 0)
                return {};
            pollfd p{from_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buf[256];
            ssize_t n = ::read(from_, buf, sizeof buf);
            if (n <= 0)
                return {};
            pending_.append(buf, static_cast<size_t>(n));
        }
    }
    // Ends it with SIGKILL and waits until it has gone.
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int from_ = -1;
    std::string pending_;
};
