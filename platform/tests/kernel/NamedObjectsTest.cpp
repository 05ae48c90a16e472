#include "HelperProcess.h"
#include "OtherUser.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/NamedObjects.h"

#include <cstring>
#include <filesystem>
#include <set>

namespace {

using NamedMutexTest = HelperFixture;
using FileMappingTest = HelperFixture;

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// The files that appeared in the folder since before.
std::vector<std::string> NewNames(const std::string& folder, const std::set<std::string>& before)
{
    std::vector<std::string> added;
    for (const std::string& name : NamesIn(folder))
        if (before.count(name) == 0)
            added.push_back(name);
    return added;
}

TEST_F(NamedMutexTest, ANameExistsWhileAnyHandleIsOpen)
{
    const char16_t* name = u"/Program Files/Talvarenix Dictionary/qx_2008.exe";
    HANDLE first = CreateMutexW(nullptr, FALSE, name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = CreateMutexW(nullptr, FALSE, name);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    HANDLE other = CreateMutexW(nullptr, FALSE, u"/program files/talvarenix dictionary/qx_2008.exe");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS); // names are exact, as on the platform
    EXPECT_TRUE(CloseHandle(first));
    EXPECT_TRUE(CloseHandle(second));
    CloseHandle(other);
    HANDLE again = CreateMutexW(nullptr, FALSE, name);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(again);
}

TEST_F(NamedMutexTest, AcrossProcesses)
{
    const std::u16string name = u"/Program Files/Talvarenix Dictionary/qx_2008.exe";
    HANDLE mine = CreateMutexW(nullptr, FALSE, name.c_str());
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(Run("mutex", name), 1u);
    EXPECT_EQ(Result(), "exists");
    CloseHandle(mine);
    Reset();
    EXPECT_EQ(Run("mutex", name), 0u);
    EXPECT_EQ(Result(), "created");

    // Held by another process; a killed holder lets the name go.
    Reset();
    PROCESS_INFORMATION pi = Start("mutex-hold", name);
    ASSERT_TRUE(WaitUntilReady());
    HANDLE probe = CreateMutexW(nullptr, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(probe);
    ::kill(static_cast<pid_t>(pi.dwProcessId), SIGKILL);
    WaitForSingleObject(pi.hProcess, INFINITE);
    probe = CreateMutexW(nullptr, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(probe);
}

TEST_F(NamedMutexTest, DevicesDoNotShareNames)
{
    HANDLE mine = CreateMutexW(nullptr, FALSE, u"guard");
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    const std::string first = root_;
    char other[] = "/tmp/qx-device-XXXXXX";
    ASSERT_NE(::mkdtemp(other), nullptr);
    ::setenv("QX_DEVICE_ROOT", other, 1);
    HANDLE theirs = CreateMutexW(nullptr, FALSE, u"guard");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(theirs);
    ::setenv("QX_DEVICE_ROOT", first.c_str(), 1);
    std::filesystem::remove_all(other);
    CloseHandle(mine);
}

TEST_F(FileMappingTest, NamedMappingSharedWithinAndLivesWhileHeld)
{
    const char16_t* name = u"KZMX_RELATED_MEMORY";
    HANDLE writer = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 200, name);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* view = static_cast<unsigned char*>(MapViewOfFile(writer, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[0], 0); // zero-filled
    std::memcpy(view, "head", 5);

    // Asking again for 4 bytes gives the existing block of 200.
    HANDLE reader = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    auto* other = static_cast<unsigned char*>(MapViewOfFile(reader, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(reinterpret_cast<char*>(other), "head");
    other[199] = 7;
    EXPECT_EQ(view[199], 7);
    EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_READ, 0, 0, 201), nullptr);
    EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_READ, 0, 100, 0), nullptr); // not on a 64 KB boundary

    // Views keep the block after the handles are closed.
    EXPECT_TRUE(CloseHandle(writer));
    EXPECT_TRUE(CloseHandle(reader));
    HANDLE open = OpenFileMappingW(FILE_MAP_READ, FALSE, name);
    ASSERT_NE(open, nullptr);
    CloseHandle(open);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(UnmapViewOfFile(other));
    EXPECT_FALSE(UnmapViewOfFile(other));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, name), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileMappingTest, AcrossProcesses)
{
    const std::u16string name = u"QX_RELATED_MEMORY";
    EXPECT_EQ(Run("mapping-read", name), 2u);
    EXPECT_EQ(Result(), "missing");

    Reset();
    PROCESS_INFORMATION writer = Start("mapping-write", name);
    ASSERT_TRUE(WaitUntilReady());
    EXPECT_EQ(Result(), "created");
    HANDLE mine = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    ASSERT_NE(mine, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mine, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view, "written by the helper");
    std::strcpy(view, "answer");
    Release();
    WaitForSingleObject(writer.hProcess, INFINITE);

    // The writer is gone, but this process still holds the block.
    Reset();
    EXPECT_EQ(Run("mapping-read", name), 0u);
    EXPECT_EQ(Result(), "answer");
    UnmapViewOfFile(view);
    CloseHandle(mine);
    Reset();
    EXPECT_EQ(Run("mapping-read", name), 2u);
}

TEST_F(FileMappingTest, AKilledHolderLeavesNoBlockBehind)
{
    const std::u16string name = u"CRASH_MEMORY";
    PROCESS_INFORMATION pi = Start("mapping-crash", name);
    ASSERT_TRUE(WaitUntilReady());
    WaitForSingleObject(pi.hProcess, INFINITE);
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    HANDLE fresh = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name.c_str());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* view = static_cast<char*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
    EXPECT_EQ(view[0], 0);
    UnmapViewOfFile(view);
    CloseHandle(fresh);
}

TEST_F(FileMappingTest, ANamedMappingHasNoNameInTheMachinesSharedMemory)
{
    const std::set<std::string> before = NamesIn("/dev/shm");
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"KZMX_RELATED_MEMORY");
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(NewNames("/dev/shm", before), std::vector<std::string>{});
    CloseHandle(mapping);
}

TEST_F(FileMappingTest, AnObjectFileThatIsNotTheUsersAloneIsRefused)
{
    const std::string folder = Linux(".kernel-objects");
    CloseHandle(CreateMutexW(nullptr, FALSE, u"makes the folder and its guard"));
    struct Tampering {
        const char* name;
        bool needsRoot;
        void (*apply)(const std::string& path);
    };
    const Tampering tamperings[] = {
        {"readable by others", false, [](const std::string& p) { ::chmod(p.c_str(), 0644); }},
        {"writable by others", false, [](const std::string& p) { ::chmod(p.c_str(), 0606); }},
        {"another user's", true, [](const std::string& p) { (void)!::chown(p.c_str(), kOtherUid, kOtherUid); }},
    };
    for (const Tampering& t : tamperings) {
        SCOPED_TRACE(t.name);
        if (t.needsRoot && ::geteuid() != 0)
            continue; // only root can give a file away
        for (bool mutex : {false, true}) {
            const std::set<std::string> before = NamesIn(folder);
            HANDLE mine = mutex ? CreateMutexW(nullptr, FALSE, u"Block")
                                : CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, u"Block");
            ASSERT_NE(mine, nullptr);
            const std::vector<std::string> added = NewNames(folder, before);
            ASSERT_EQ(added.size(), 1u);
            const std::string path = folder + "/" + added[0];
            t.apply(path);

            if (mutex) {
                EXPECT_EQ(CreateMutexW(nullptr, FALSE, u"Block"), nullptr);
            } else {
                EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, u"Block"), nullptr);
                EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
                EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, u"Block"), nullptr);
            }
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            (void)!::chown(path.c_str(), ::geteuid(), ::getegid());
            ::chmod(path.c_str(), 0600);
            CloseHandle(mine);
        }
    }
}

TEST_F(FileMappingTest, AnotherUserCanNeitherOpenNorReadAMapping)
{
    SKIP_WITHOUT_OTHER_USER();
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"QX_RELATED_MEMORY");
    ASSERT_NE(mapping, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    std::strcpy(view, "secret-of-the-first-user");
    const OtherUserRun open = RunAsOtherUser({"open-mapping", "QX_RELATED_MEMORY"});
    EXPECT_NE(open.output.find("refused\n"), std::string::npos) << open.output;
    EXPECT_EQ(open.output.find("opened"), std::string::npos) << open.output;
    const OtherUserRun scan = RunAsOtherUser({"scan", "/dev/shm", "secret-of-the-first-user"});
    EXPECT_EQ(scan.output, "");
    UnmapViewOfFile(view);
    CloseHandle(mapping);
}

TEST_F(FileMappingTest, UnnamedReadOnlyAndBadArguments)
{
    HANDLE anon = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr);
    ASSERT_NE(anon, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(anon, FILE_MAP_WRITE, 0, 0, 16));
    ASSERT_NE(view, nullptr);
    view[15] = 'x';
    UnmapViewOfFile(view);
    CloseHandle(anon);

    HANDLE ro = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 16, u"ro");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(MapViewOfFile(ro, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(ro);
    EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, u"zero"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MapViewOfFile(nullptr, FILE_MAP_READ, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
