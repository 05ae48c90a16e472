#pragma once
// The window_test_peer program started as a second process, with a pipe from its
// standard output.

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class ProcessPeer {
public:
    explicit ProcessPeer(const std::vector<std::string>& args = {})
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = std::string(QX_TEST_DIR) + "/window_test_peer";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        from_ = ::fdopen(out[0], "r");
    }
    ~ProcessPeer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (from_ != nullptr)
            std::fclose(from_);
    }
    ProcessPeer(const ProcessPeer&) = delete;
    ProcessPeer& operator=(const ProcessPeer&) = delete;

    // The next line of its output without the line feed, empty at its end.
    std::string ReadLine()
    {
        char buf[256];
        if (from_ == nullptr || std::fgets(buf, sizeof buf, from_) == nullptr)
            return {};
        std::string line = buf;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        return line;
    }
    pid_t Pid() const { return pid_; }
    // The exit status if it ends within the time (checked at once, then every 10 ms),
    // else -2; WaitFor(0) tells whether it has ended already.
    int WaitFor(int milliseconds)
    {
        for (int waited = 0; pid_ > 0; waited += 10) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (waited >= milliseconds)
                return -2;
            ::usleep(10000);
        }
        return -1;
    }
    // The exit status, or -1 when it did not exit normally.
    int Wait()
    {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_)
            return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* from_ = nullptr;
};
