// The window lock's rule: the functions named "...Locked" run only on a thread that holds
// it, and the lock knows which thread does.

#include "platform/tests/kernel/DeviceRootFixture.h"

#include "platform/kernel/Module.h"
#include "platform/user/WindowInternal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

bool HeldOnAnotherThread()
{
    bool held = true;
    std::thread([&] { held = UserLock::HeldByCallingThread(); }).join();
    return held;
}

TEST(WindowLock, TheLockKnowsWhetherTheCallingThreadHoldsIt)
{
    EXPECT_FALSE(UserLock::HeldByCallingThread());
    {
        UserLock lock(User().lock);
        EXPECT_TRUE(UserLock::HeldByCallingThread());
        EXPECT_FALSE(HeldOnAnotherThread());
        lock.unlock();
        EXPECT_FALSE(UserLock::HeldByCallingThread());
        lock.lock();
        EXPECT_TRUE(UserLock::HeldByCallingThread());
    }
    EXPECT_FALSE(UserLock::HeldByCallingThread());
}

// A condition variable's wait releases the lock to another thread and takes it back.
TEST(WindowLock, AWaitThatLetsAnotherThreadTakeTheLockEndsWithItHeldAgain)
{
    std::condition_variable cv;
    bool ready = false;
    bool heldByOther = false;
    UserLock lock(User().lock);
    std::thread other([&] {
        UserLock theirs(User().lock);
        heldByOther = UserLock::HeldByCallingThread();
        ready = true;
        cv.notify_all();
    });
    cv.wait(lock, [&] { return ready; });
    EXPECT_TRUE(heldByOther);
    EXPECT_TRUE(UserLock::HeldByCallingThread());
    lock.unlock();
    other.join();
}

TEST(WindowLock, ALockedFunctionCalledWithoutTheLockStopsTheDebugBuild)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the lock rule is checked in the Debug build only";
#else
    EXPECT_DEATH(FindWindowLocked(nullptr), "FindWindowLocked called without the window lock");
    UserLock lock(User().lock);
    EXPECT_EQ(FindWindowLocked(nullptr), nullptr);
#endif
}

// A library's initialiser runs while the loader holds its lock. A thread that meanwhile
// uses the window system for the first time must not take the window lock and then wait
// for the loader (to register its per-thread state's end), while the initialiser waits for
// the window lock: the library loads and both threads go on.
using WindowLockLoaderTest = DeviceRootFixture;

TEST_F(WindowLockLoaderTest, ALibraryWhoseInitialiserUsesTheWindowSystemLoadsWhileAnotherThreadStartsUsingIt)
{
    auto loaded = std::async(std::launch::async, [] { return LoadLibraryW(u"qx_test_window_module.dll"); });
    if (loaded.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // The two threads hold each other's lock for good; nothing can end the test cleanly.
        std::fprintf(stderr, "the library's initialiser and the other thread deadlocked\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
    HMODULE module = loaded.get();
    ASSERT_NE(module, nullptr);
    auto* initDone = reinterpret_cast<std::atomic<bool>*>(GetProcAddressA(module, "qxWindowModuleInitDone"));
    auto* threadDone = reinterpret_cast<std::atomic<bool>*>(GetProcAddressA(module, "qxWindowModuleThreadDone"));
    ASSERT_NE(initDone, nullptr);
    ASSERT_NE(threadDone, nullptr);
    EXPECT_TRUE(initDone->load());
    // The thread waited for the loader, not for the window lock, and finishes now. The
    // library stays loaded: the thread's code is in it.
    for (int i = 0; i < 6000 && !threadDone->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(threadDone->load());
}

} // namespace
