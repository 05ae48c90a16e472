// The device root belongs to its user alone: a folder of another user or one that others
// may write to is refused, one that others may read is tightened, and without a home
// folder there is no root rather than one in a shared folder.
#include "OtherUser.h"

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/registry/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class DeviceRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qx-roots-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        parent_ = pattern;
        ::chmod(parent_.c_str(), 0755); // the other user must be able to reach the roots below
        ::unsetenv("QX_APP_FOLDER");
    }
    void TearDown() override
    {
        ::unsetenv("QX_DEVICE_ROOT");
        std::error_code ec;
        std::filesystem::remove_all(parent_, ec);
    }

    // A folder below the test's own, made with the mode given and pointed at as the root.
    std::string MakeRoot(const char* name, mode_t mode)
    {
        const std::string root = parent_ + "/" + name;
        EXPECT_EQ(::mkdir(root.c_str(), 0700), 0);
        EXPECT_EQ(::chmod(root.c_str(), mode), 0);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        return root;
    }

    static mode_t ModeOf(const std::string& path)
    {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    static bool Empty(const std::string& folder) { return std::filesystem::is_empty(folder); }

    // Nothing of the device can be made in a refused root: no file, no registry key.
    static void ExpectUnusable()
    {
        HANDLE file = CreateFileW(u"\\note.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_EQ(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        HKEY key = nullptr;
        EXPECT_NE(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix", 0, nullptr, 0, 0, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(key, nullptr);
    }

    std::string parent_;
};

TEST_F(DeviceRootTest, ARootOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs the tests to run as root";
    const std::string root = MakeRoot("theirs", 0777);
    ASSERT_EQ(::chown(root.c_str(), kOtherUid, kOtherUid), 0);
    EXPECT_EQ(DeviceRootPath(), "");
    ExpectUnusable();
    EXPECT_TRUE(Empty(root));
    EXPECT_EQ(ModeOf(root), 0777u); // not the user's to change
}

TEST_F(DeviceRootTest, ARootOthersMayWriteToIsRefusedAndOneTheyMayReadIsTightened)
{
    struct Case {
        const char* name;
        mode_t mode;
        bool used;
    };
    const Case cases[] = {
        {"all-write", 0777, false}, {"group-write", 0770, false}, {"others-write", 0703, false},
        {"all-read", 0755, true},   {"group-read", 0750, true},   {"others-enter", 0701, true},
        {"private", 0700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = MakeRoot(c.name, c.mode);
        EXPECT_EQ(DeviceRootPath(), c.used ? root : "");
        if (c.used) {
            EXPECT_EQ(ModeOf(root), 0700u);
        } else {
            ExpectUnusable();
            EXPECT_TRUE(Empty(root));
            EXPECT_EQ(ModeOf(root), c.mode);
        }
    }
}

TEST_F(DeviceRootTest, ANewRootAndWhatTheDeviceWritesAreTheUsersAlone)
{
    const std::string root = parent_ + "/new/device";
    ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
    ASSERT_EQ(DeviceRootPath(), root);
    EXPECT_EQ(ModeOf(root), 0700u);

    ASSERT_TRUE(CreateDirectoryW(u"\\My Documents", nullptr));
    HANDLE file = CreateFileW(u"\\My Documents\\words.dic", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix", 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_EQ(ModeOf(root + "/My Documents"), 0700u);
    EXPECT_EQ(ModeOf(root + "/My Documents/words.dic"), 0600u);
    EXPECT_EQ(ModeOf(root + "/" + kRegistryFileName), 0600u);
}

TEST_F(DeviceRootTest, AnotherUserReadsNothingOfARootThatWasOpen)
{
    SKIP_WITHOUT_OTHER_USER();
    // A root left readable by others, as an older version or a plain mkdir makes it.
    const std::string root = MakeRoot("device", 0755);
    ASSERT_EQ(DeviceRootPath(), root);
    ASSERT_TRUE(CreateDirectoryW(u"\\My Documents", nullptr));
    HANDLE file = CreateFileW(u"\\My Documents\\words.dic", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix", 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);

    const std::string dictionary = root + "/My Documents/words.dic";
    const std::string registry = root + "/" + kRegistryFileName;
    const OtherUserRun run = RunAsOtherUser({"read", dictionary, registry});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "denied " + dictionary + "\ndenied " + registry + "\n");
}

TEST_F(DeviceRootTest, WithoutAHomeFolderThereIsNoRootInASharedFolder)
{
    SKIP_WITHOUT_OTHER_USER();
    // The other user's home folder in the user database does not exist.
    const bool sharedRootBefore = std::filesystem::exists("/tmp/.local/share/talvarenix/device");
    const OtherUserRun run = RunAsOtherUser({"root"}, {"-QX_DEVICE_ROOT", "-XDG_DATA_HOME", "-HOME"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("root: \n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("is not used"), std::string::npos) << run.output;
    if (!sharedRootBefore) {
        EXPECT_FALSE(std::filesystem::exists("/tmp/.local/share/talvarenix/device"));
    }
}

} // namespace
