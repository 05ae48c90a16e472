// The window lock's rule: the functions named "...Locked" run only on a thread that holds
// it, and the lock knows which thread does.

#include "platform/user/WindowInternal.h"

#include <gtest/gtest.h>

#include <condition_variable>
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

} // namespace
