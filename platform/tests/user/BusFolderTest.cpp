// The folder of the device bus when there is no runtime directory: one of the user's in
// the temporary folder, which another user may have made first. Such a folder, or one
// open to writing, turns the bus off with a message; one open to reading is made private.
#include "platform/tests/kernel/DeviceRootFixture.h"
#include "platform/tests/kernel/OtherUser.h"

#include "platform/user/BusFolder.h"
#include "platform/user/DeviceBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class BusFolderTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
        ::unsetenv("XDG_RUNTIME_DIR");
        // A temporary folder of the test's own, shared like /tmp.
        char pattern[] = "/tmp/qx-tmp-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        tmp_ = pattern;
        ::chmod(tmp_.c_str(), 01777);
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        ForgetBusFolder();
    }
    void TearDown() override
    {
        ForgetBusFolder();
        ::unsetenv("TMPDIR");
        for (const auto& [name, value] : saved_)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(tmp_, ec);
        DeviceRootFixture::TearDown();
    }

    std::string Fallback() const { return tmp_ + "/talvarenix-" + std::to_string(::geteuid()); }

    // The bus folder, and what was said on standard error while it was looked for.
    static std::string LookUp(std::string* said)
    {
        ForgetBusFolder();
        testing::internal::CaptureStderr();
        std::string folder = DeviceBusFolder();
        *said = testing::internal::GetCapturedStderr();
        return folder;
    }

    static mode_t ModeOf(const std::string& path)
    {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    std::string tmp_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(BusFolderTest, AFolderAnotherUserMadeFirstTurnsTheBusOffWithAMessage)
{
    SKIP_WITHOUT_OTHER_USER();
    const OtherUserRun made = RunAsOtherUser({"make-folder", Fallback()});
    ASSERT_EQ(made.output, "made\n");
    std::string said;
    EXPECT_EQ(LookUp(&said), "");
    EXPECT_NE(said.find("device bus is off"), std::string::npos) << said;
    EXPECT_NE(said.find("belongs to another user"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_empty(Fallback())); // nothing of this user's went into it
}

TEST_F(BusFolderTest, TheUsersOwnFolderIsUsedWhenPrivateAndRefusedWhenOthersMayWrite)
{
    // Each reason is said once per folder and process.
    struct Case {
        const char* name;
        mode_t mode; // 0: no folder yet
        bool used;
        const char* said;
    };
    const Case cases[] = {
        {"missing", 0, true, ""},
        {"private", 0700, true, ""},
        {"readable by others", 0755, true, ""},
        {"writable by the group", 0770, false, "may be written to by other users"},
        {"a file, not a folder", 0600, false, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Fallback());
        if (std::string(c.name) == "a file, not a folder") {
            FILE* f = std::fopen(Fallback().c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
            ::chmod(Fallback().c_str(), c.mode);
        } else if (c.mode != 0) {
            ASSERT_EQ(::mkdir(Fallback().c_str(), 0700), 0);
            ASSERT_EQ(::chmod(Fallback().c_str(), c.mode), 0);
        }
        std::string said;
        const std::string folder = LookUp(&said);
        if (c.used) {
            EXPECT_EQ(folder.rfind(Fallback() + "/", 0), 0u) << folder;
            EXPECT_EQ(ModeOf(Fallback()), 0700u);
            EXPECT_EQ(ModeOf(folder), 0700u);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(folder, "");
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("device bus is off"), std::string::npos) << said;
            EXPECT_EQ(ModeOf(Fallback()), c.mode);
        }
    }
}

} // namespace
