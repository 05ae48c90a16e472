#pragma once
// What the resource tests share: loading the test modules, reading fixture files, and
// running a program with its output captured.

#include "platform/kernel/BaseTypes.h"
#include "platform/resources/ResourceLoader.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// A test module loaded from the tests' folder for the length of a test. The module
// loader of the kernel hands out the same kind of handle.
class TestModule {
public:
    explicit TestModule(const std::string& fileName, int flags = RTLD_NOW | RTLD_LOCAL)
        : handle_(dlopen((std::string(QX_TEST_DIR) + "/" + fileName).c_str(), flags))
    {
        if (handle_ == nullptr)
            throw std::runtime_error(std::string("cannot load ") + fileName + ": " + dlerror());
    }
    ~TestModule() { dlclose(handle_); }
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;

    HMODULE handle() const { return reinterpret_cast<HMODULE>(handle_); }
    template <typename Function>
    Function* Export(const char* name) const
    {
        return reinterpret_cast<Function*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

inline std::vector<BYTE> ReadFixture(const std::string& relativePath)
{
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/platform/tests/resources/" + relativePath, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + relativePath);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bytes of a resource found with FindResourceEx in any language (0) or in one.
inline std::vector<BYTE> ResourceBytesOf(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language = 0)
{
    HRSRC resource = FindResourceExW(module, type, name, language);
    if (resource == nullptr)
        return {};
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return std::vector<BYTE>(data, data + SizeofResource(module, resource));
}

struct ProgramResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs the program with its arguments and waits for it.
inline ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> all{path};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    ProgramResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + path);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
