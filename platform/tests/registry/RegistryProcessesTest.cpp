// The registry shared by several processes of one device.

#include "PeerProcess.h"
#include "RegistryTestSupport.h"

#include "platform/kernel/WideString.h"

#include <memory>
#include <thread>

namespace {

using RegistryProcesses = RegistryTest;

std::u16string Name(const std::string& prefix, unsigned i)
{
    return Utf8ToUtf16(prefix + std::to_string(i));
}

// Lets a peer that counts its work on its output run until it reports count, then
// kills it.
void KillWhenReported(PeerProcess& peer, unsigned count)
{
    ASSERT_TRUE(peer.Started());
    peer.Go();
    std::string line;
    unsigned reported = 0;
    while (reported < count && peer.ReadLine(line))
        reported = static_cast<unsigned>(std::stoul(line));
    ASSERT_EQ(reported, count);
    peer.Kill();
    EXPECT_EQ(peer.Wait(), -1);
}

TEST_F(RegistryProcesses, ConcurrentWritersEachLandEveryWrite)
{
    // Opened before the others write: what they write is seen through this handle.
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix\\Shared");
    const std::string prefixes[] = {"a", "b", "c"};
    constexpr unsigned kEach = 150;
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (const std::string& prefix : prefixes) {
        peers.push_back(std::make_unique<PeerProcess>(std::vector<std::string>{
            "write", "Software\\Talvarenix\\Shared", prefix, std::to_string(kEach)}));
        ASSERT_TRUE(peers.back()->Started());
    }
    for (auto& peer : peers)
        peer->Go();
    // Meanwhile this process writes too.
    for (unsigned i = 0; i < kEach; ++i)
        ASSERT_EQ(SetDword(key, Name("t", i).c_str(), i), ERROR_SUCCESS);
    for (auto& peer : peers)
        EXPECT_EQ(peer->Wait(), 0);

    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 4 * kEach);
    for (const std::string prefix : {"a", "b", "c", "t"})
        for (unsigned i = 0; i < kEach; ++i)
            EXPECT_EQ(Query(key, Name(prefix, i).c_str()),
                      (std::vector<BYTE>{static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 0, 0}))
                << prefix << i;
    RegCloseKey(key);
}

TEST_F(RegistryProcesses, ThreadsOfOneProcessShareTheRegistry)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Russian Keyboard");
    constexpr unsigned kEach = 100;
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (unsigned t = 0; t < failures.size(); ++t)
        threads.emplace_back([&, t] {
            // Each thread opens its own handle and also writes through the shared one.
            HKEY own = nullptr;
            if (Open(HKEY_CURRENT_USER, u"Software\\Morvel\\Russian Keyboard", &own) != ERROR_SUCCESS) {
                ++failures[t];
                return;
            }
            for (unsigned i = 0; i < kEach; ++i) {
                const std::string prefix = "t" + std::to_string(t) + "_";
                failures[t] += SetDword(i % 2 ? own : key, Name(prefix, i).c_str(), i) != ERROR_SUCCESS;
                failures[t] += Query(own, Name(prefix, i).c_str()).size() != 4;
            }
            failures[t] += RegCloseKey(own) != ERROR_SUCCESS;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
    EXPECT_EQ(ValueNames(key).size(), 4 * kEach);
    RegCloseKey(key);
}

TEST_F(RegistryProcesses, OnlyOneOfSeveralCreatorsCreatesTheKey)
{
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (int i = 0; i < 4; ++i) {
        peers.push_back(std::make_unique<PeerProcess>(
            std::vector<std::string>{"create", "Software\\Morvel\\German Keyboard"}));
        ASSERT_TRUE(peers.back()->Started());
    }
    for (auto& peer : peers)
        peer->Go();
    int created = 0;
    int opened = 0;
    for (auto& peer : peers) {
        std::string line;
        ASSERT_TRUE(peer->ReadLine(line));
        created += line == "1";
        opened += line == "2";
        EXPECT_TRUE(line == "1" || line == "2") << line;
        EXPECT_EQ(peer->Wait(), 0);
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(opened, 3);
}

TEST_F(RegistryProcesses, AWriterKilledMidWayLosesNothingItHadWritten)
{
    // Each line the writer prints follows a write that has returned.
    PeerProcess writer({"write", "Software\\Talvarenix\\QXDERU", "history1_word", "0"});
    constexpr unsigned reported = 300;
    ASSERT_NO_FATAL_FAILURE(KillWhenReported(writer, reported));

    HKEY key = nullptr;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", &key), ERROR_SUCCESS);
    const std::vector<std::u16string> names = ValueNames(key);
    ASSERT_GT(names.size(), reported);
    // The values are those written, in order, without a gap or a damaged one.
    for (unsigned i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], Name("history1_word", i));
        EXPECT_EQ(Query(key, names[i].c_str()),
                  (std::vector<BYTE>{static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 0, 0}));
    }
    // Nothing of the dead writer holds the database.
    EXPECT_EQ(SetDword(key, u"after", 1), ERROR_SUCCESS);
    PeerProcess next({"write", "Software\\Talvarenix\\QXDERU", "next", "3"});
    next.Go();
    EXPECT_EQ(next.Wait(), 0);
    EXPECT_EQ(ValueNames(key).size(), names.size() + 4);
    RegCloseKey(key);
}

TEST_F(RegistryProcesses, AKilledWriterLeavesNoHalfMadeOrHalfDeletedTree)
{
    // Creating a chain of keys and deleting it are one transaction each: whenever the
    // writer dies, the chain is there completely or not at all.
    constexpr unsigned kDepth = 24;
    PeerProcess writer({"churn", "Software\\Churn", std::to_string(kDepth)});
    ASSERT_NO_FATAL_FAILURE(KillWhenReported(writer, 40));

    HKEY key = nullptr;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Churn", &key), ERROR_SUCCESS);
    unsigned depth = 0;
    while (true) {
        const std::vector<std::u16string> names = SubKeyNames(key);
        if (names.empty())
            break;
        ASSERT_EQ(names, std::vector<std::u16string>{Name("level", depth)});
        HKEY next = nullptr;
        ASSERT_EQ(Open(key, names.front().c_str(), &next), ERROR_SUCCESS);
        RegCloseKey(key);
        key = next;
        ++depth;
    }
    RegCloseKey(key);
    EXPECT_TRUE(depth == 0 || depth == kDepth) << depth;
}

TEST_F(RegistryProcesses, AKeyDeletedByAnotherProcessFailsCleanlyHere)
{
    HKEY item = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer\\Group\\Item");
    ASSERT_EQ(SetString(item, nullptr, u"\\Windows\\qx_2008.exe_1"), ERROR_SUCCESS);
    HKEY group = nullptr;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer", &group), ERROR_SUCCESS);

    PeerProcess remover({"delete", "Software\\Morvel\\Konnektal\\Explorer\\Group"});
    remover.Go();
    std::string line;
    ASSERT_TRUE(remover.ReadLine(line));
    EXPECT_EQ(line, "0");
    EXPECT_EQ(remover.Wait(), 0);

    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(item, nullptr, nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(SetDword(item, u"x", 1), ERROR_KEY_DELETED);
    WCHAR name[16];
    DWORD count = 16;
    EXPECT_EQ(RegEnumValueW(item, 0, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(item), ERROR_SUCCESS);
    // The key above it is still there, now without subkeys.
    EXPECT_TRUE(SubKeyNames(group).empty());
    EXPECT_EQ(RegCloseKey(group), ERROR_SUCCESS);
}

}  // namespace
