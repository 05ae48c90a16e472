// qx-install as a person or a script runs it: a package folder installed and removed by
// the program in its own process, the questions answered from its options.

#include "PackageFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace {

class InstallProgramTest : public PackageTest {
protected:
    void SetUp() override
    {
        versionMajor_ = 3; // an old device, so that the program is asked a question
        PackageTest::SetUp();
    }

    // Runs qx-install with the arguments; its exit status and what it printed.
    int Run(std::vector<std::string> args, std::string& output)
    {
        const std::string program = App("qx-install");
        const std::string outFile = packages_ + "/out.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(outFile);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(InstallProgramTest, InstallsAndRemovesAPackageFolderAnsweringFromItsOptions)
{
    const std::string package = DictPackage();
    std::string out;
    EXPECT_EQ(Run({"--no", package}, out), 1);
    EXPECT_NE(out.find("-> No"), std::string::npos) << out;
    EXPECT_NE(out.find("cancelled"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(Linux("Program Files/Talvarenix Dictionary")));

    EXPECT_EQ(Run({"--answers", "y", package}, out), 0) << out;
    EXPECT_NE(out.find("Installation: This program was not designed for PocketPC 2000,2002 devices. Do you wish to "
                       "continue the installation? -> Yes"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("installed"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(Linux("Program Files/Talvarenix Dictionary/Data/DERU_def.dat")));
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kMenuGroup + u"\\German-Russian", nullptr), kDictFolder + u"\\qx_2008.exe_0");

    EXPECT_EQ(Run({"--uninstall", Utf16ToUtf8(kDictName)}, out), 0) << out;
    EXPECT_NE(out.find("Talvarenix Dictionary 2008: Uninstallation completed -> OK"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(Linux("Program Files/Talvarenix Dictionary")));
    EXPECT_EQ(Run({"--uninstall", Utf16ToUtf8(kDictName)}, out), 2);
    EXPECT_EQ(Run({"--answers", "maybe", package}, out), 64);
}

} // namespace
