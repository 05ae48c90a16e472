#pragma once
// An X server of the test's own: Xvfb started without a shell on a display number it
// chooses itself (-displayfd), stopped again when the object goes.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer() { Stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The Xvfb program on PATH, or "" when it is not installed.
    static std::string FindBinary()
    {
        const char* path = std::getenv("PATH");
        std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos)
                end = dirs.size();
            std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
            if (end > start && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
            start = end + 1;
        }
        return "";
    }

    // Starts the server and waits (a few seconds at most) until it names its display;
    // false with Error() telling why.
    bool Start(const std::string& binary)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return Fail("pipe: " + std::string(std::strerror(errno)));
        // The child writes the display number on descriptor 3 (dup2 clears close-on-exec).
        constexpr int kChildFd = 3;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kChildFd);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {binary, "-displayfd", std::to_string(kChildFd), "-screen", "0",
                                         "800x800x24", "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = ::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            pid_ = -1;
            return Fail("posix_spawn " + binary + ": " + std::strerror(rc));
        }
        bool named = ReadDisplayNumber(fds[0]);
        ::close(fds[0]);
        if (!named)
            Stop();
        return named;
    }

    // Terminates the server and reaps it (killed when it does not end within seconds).
    void Stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
    }

    // ":N"
    const std::string& DisplayName() const { return name_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& why)
    {
        error_ = why;
        return false;
    }

    bool ReadDisplayNumber(int fd)
    {
        std::string text;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (text.find('\n') == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return Fail("Xvfb named no display within 5 seconds");
            pollfd p{fd, POLLIN, 0};
            int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                continue;
            char buffer[32];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                return Fail("Xvfb ended before it named a display");
            text.append(buffer, static_cast<size_t>(n));
        }
        int number = std::atoi(text.c_str());
        if (number < 0 || text[0] < '0' || text[0] > '9')
            return Fail("Xvfb named no display: \"" + text + "\"");
        name_ = ":" + std::to_string(number);
        return true;
    }

    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};
