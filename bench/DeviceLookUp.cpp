// Finding windows across the device while one of its processes is stopped (a job stopped
// by the shell, a process held by a debugger): a window of a running process, and a
// title nobody has, which every running process must be asked about.

#include "platform/user/WinUser.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Three peer processes with a window each ("Peer0" ... "Peer2"); the first is stopped.
class PeerDevice {
public:
    PeerDevice()
    {
        char pattern[] = "/tmp/qx-bench-lookup-XXXXXX";
        root_ = mkdtemp(pattern);
        setenv("QX_DEVICE_ROOT", root_.c_str(), 1);
        unsetenv("DISPLAY");
        const std::string program = std::string(QX_APP_DIR) + "/../tests/window_test_peer";
        for (int i = 0; i < 3; ++i) {
            int out[2];
            if (pipe(out) != 0)
                return;
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
            std::string title = "Peer" + std::to_string(i);
            char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("titled"), title.data(), nullptr};
            pid_t pid = -1;
            if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0)
                peers_.push_back(pid);
            posix_spawn_file_actions_destroy(&actions);
            close(out[1]);
            char line[16] = {};
            ready_ = read(out[0], line, sizeof line - 1) > 0 && ready_;
            close(out[0]);
        }
        ready_ = ready_ && peers_.size() == 3 && kill(peers_[0], SIGSTOP) == 0;
    }
    ~PeerDevice()
    {
        for (pid_t pid : peers_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    bool Ready() const { return ready_; }

private:
    std::string root_;
    std::vector<pid_t> peers_;
    bool ready_ = true;
};

void FindWithAStoppedPeer(benchmark::State& state, const char16_t* title, bool expected)
{
    PeerDevice device;
    if (!device.Ready()) {
        state.SkipWithError("the peer program (tests/window_test_peer) could not be started");
        return;
    }
    for (auto _ : state) {
        HWND w = FindWindowW(nullptr, title);
        if ((w != nullptr) != expected)
            state.SkipWithError("the look-up did not answer as expected");
        benchmark::DoNotOptimize(w);
    }
}

void FindARunningPeersWindow(benchmark::State& state) { FindWithAStoppedPeer(state, u"Peer2", true); }
void FindATitleNobodyHas(benchmark::State& state) { FindWithAStoppedPeer(state, u"Absent", false); }

BENCHMARK(FindARunningPeersWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(FindATitleNobodyHas)->Unit(benchmark::kMillisecond);

} // namespace
