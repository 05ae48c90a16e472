#pragma once
// A second Linux user for the tests: the helper program qx_OtherUserHelper run under the
// uid and gid of "nobody" through setpriv. That is possible only when the tests run as
// root and setpriv is there; a test asks OtherUserUnavailable() first and skips with its
// reason otherwise.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

constexpr unsigned kOtherUid = 65534;

// Empty when another user can be had, else why not.
inline std::string OtherUserUnavailable()
{
    if (::geteuid() != 0)
        return "a second user needs the tests to run as root (setpriv changes the uid)";
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        return "a second user needs setpriv (util-linux), which is not installed";
    return {};
}

struct OtherUserRun {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string output; // standard output and standard error together
};

// Runs the helper as the other user with the test's environment changed by the
// assignments ("NAME=value") and removals ("-NAME") in env.
inline OtherUserRun RunAsOtherUser(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
{
    OtherUserRun run;
    std::vector<std::string> words{"/usr/bin/setpriv", "--reuid=" + std::to_string(kOtherUid),
                                   "--regid=" + std::to_string(kOtherUid), "--clear-groups", "--", "/usr/bin/env"};
    for (const std::string& e : env) {
        if (!e.empty() && e[0] == '-') {
            words.push_back("-u");
            words.push_back(e.substr(1));
        }
    }
    for (const std::string& e : env)
        if (!e.empty() && e[0] != '-')
            words.push_back(e);
    words.push_back(std::string(QX_TEST_DIR) + "/qx_OtherUserHelper");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned == 0) {
        char buf[4096];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
            run.output.append(buf, static_cast<size_t>(n));
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
    }
    ::close(out[0]);
    return run;
}

#define SKIP_WITHOUT_OTHER_USER()                                                                                 \
    do {                                                                                                          \
        const std::string why = OtherUserUnavailable();                                                           \
        if (!why.empty())                                                                                         \
            GTEST_SKIP() << why;                                                                                  \
    } while (0)
