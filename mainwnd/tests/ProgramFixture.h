#pragma once
// The real program qx_2008 as a process of a fresh device: the test's own device root and
// screen, and an application folder of its own (hard links to the built one, so that the
// pair state file and the product file a test changes are the test's), with the program
// started from the build's application folder without a shell. The test process joins the
// device's window system to find the program's windows, post to them and read the
// composed screen.

#include "platform/imaging/Screenshot.h"
#include "platform/kernel/WideString.h"
#include "platform/tests/user/UserTestSupport.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// One run of the program: started with its arguments, killed if the test leaves it running.
class ProgramProcess {
public:
    ProgramProcess(const std::string& appFolder, const std::vector<std::string>& args)
    {
        const std::string program = std::string(QX_APP_DIR) + "/qx_2008";
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("QX_APP_FOLDER=", 0) != 0 && std::string(*e).rfind("QX_SYSTEM_PROGRAMS=", 0) != 0)
                env.emplace_back(*e);
        env.push_back("QX_APP_FOLDER=" + appFolder);
        // The pages the program opens are recorded in the device's log, never shown.
        env.push_back("QX_SYSTEM_PROGRAMS=record");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // The exit status when it ends within the time, -2 when it still runs, -1 when it did
    // not exit normally.
    int WaitFor(int milliseconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return exitStatus_;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return -2;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return exitStatus_;
    }

private:
    pid_t pid_ = -1;
    int exitStatus_ = -1;
};

class ProgramTest : public WindowTest {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = screenWidth_;
        p.screenHeight = screenHeight_;
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        appFolder_ = root_ + "-app";
        LinkTree(QX_APP_DIR, appFolder_);
        pictures_ = std::string(QX_TEST_DIR) + "/mainwnd-pictures";
        std::filesystem::create_directories(pictures_);
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(appFolder_, ec);
    }

    // Hard links to every file of the built folder, except pair state files a run of the
    // program may have left there.
    static void LinkTree(const std::string& from, const std::string& to)
    {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            const std::string target = to + "/" + name;
            if (entry.is_directory()) {
                LinkTree(entry.path().string(), target);
            } else if (!(name.rfind("QX", 0) == 0 && entry.path().extension() == ".ini")) {
                std::error_code ec;
                std::filesystem::create_hard_link(entry.path(), target, ec);
                if (ec)
                    std::filesystem::copy_file(entry.path(), target, ec);
            }
        }
    }

    std::unique_ptr<ProgramProcess> Start(const std::vector<std::string>& args = {})
    {
        return std::make_unique<ProgramProcess>(appFolder_, args);
    }

    // Polls until the condition holds (true) or the limit passes (false).
    static bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 15000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // A top-level window of another process with the title, once it exists (a start-up on
    // a loaded machine can take many seconds).
    HWND WaitForWindow(const std::u16string& title, int milliseconds = 60000)
    {
        HWND found = nullptr;
        WaitUntil([&] { return (found = FindWindowW(nullptr, title.c_str())) != nullptr; }, milliseconds);
        return found;
    }

    // The running program's start-up is complete once its request window exists.
    HWND WaitForStartUp() { return WaitForWindow(u"QXDERU"); }

    // The test process takes part in the device's screen through a window of its own.
    void JoinScreen()
    {
        if (own_ == nullptr)
            own_ = MakeTop(u"Test", RECT{0, 0, 1, 1}, WS_POPUP);
    }

    // The composed screen, once it has stopped changing, saved as a picture.
    Surface SettledScreen(const std::string& name)
    {
        JoinScreen();
        Surface last = CaptureScreen();
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            Surface now = CaptureScreen();
            if (now.pixels == last.pixels)
                break;
            last = std::move(now);
        }
        SaveSurfaceAsPng(last, pictures_ + "/" + name + ".png");
        return last;
    }

    std::string StateFile() const { return appFolder_ + "/QXDERU.ini"; }

    static std::vector<unsigned char> ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }

    int screenWidth_ = 240;
    int screenHeight_ = 320;
    std::string appFolder_;
    std::string pictures_;
    HWND own_ = nullptr;
};
