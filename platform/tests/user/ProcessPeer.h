#pragma once
// A test helper program (window_test_peer unless another is named) started as a second
// process, with a pipe from its standard output; and how the tests start their helper
// programs so.

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Starts the test program `name` (in the tests' folder) without a shell, with args and the
// test's environment, its standard output into a pipe whose reading end (close-on-exec, so
// no other child holds it open) goes to *output; -1 there when no pipe could be made.
// Returns the process id, or -1 when it could not start.
inline pid_t SpawnTestProgram(const std::string& name, const std::vector<std::string>& args, int* output)
{
    *output = -1;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string program = std::string(QX_TEST_DIR) + "/" + name;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    *output = out[0];
    return pid;
}

class ProcessPeer {
public:
    explicit ProcessPeer(const std::vector<std::string>& args = {}, const std::string& programName = "window_test_peer")
    {
        int out = -1;
        pid_ = SpawnTestProgram(programName, args, &out);
        if (out >= 0)
            from_ = ::fdopen(out, "r");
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
