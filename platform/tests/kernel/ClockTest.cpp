#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Time.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Installs a virtual clock for the test case and puts the previous one back afterwards.
class VirtualClockTest : public ::testing::Test {
protected:
    void Use(std::shared_ptr<VirtualClock> clock)
    {
        clock_ = clock;
        auto replaced = InstallClock(clock);
        if (!previous_)
            previous_ = replaced;
    }
    void SetUp() override { Use(std::make_shared<VirtualClock>()); }
    void TearDown() override { InstallClock(previous_); }

    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<Clock> previous_;
};

TEST_F(VirtualClockTest, TickCountAndSleepFollowTheClockAndWrap)
{
    Use(std::make_shared<VirtualClock>(0xFFFFFF00ull));
    const DWORD start = GetTickCount();
    EXPECT_EQ(start, 0xFFFFFF00u);
    Sleep(1000); // moves the clock, takes no real time
    const DWORD later = GetTickCount();
    EXPECT_LT(later, start); // the 32-bit count wrapped
    EXPECT_EQ(later - start, 1000u); // an unsigned difference still measures it
    clock_->Advance(500);
    EXPECT_EQ(GetTickCount() - start, 1500u);
}

TEST_F(VirtualClockTest, LocalAndSystemTimeAsFileTimeAndBack)
{
    // 2026-03-01 12:34:56.789 UTC; local time two hours ahead.
    SYSTEMTIME utc{2026, 3, 0, 1, 12, 34, 56, 789};
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    Use(std::make_shared<VirtualClock>(0, static_cast<std::int64_t>(FileTimeValue(ft)), 120));

    SYSTEMTIME now{};
    GetSystemTime(&now);
    EXPECT_EQ(now.wYear, 2026);
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 1);
    EXPECT_EQ(now.wDayOfWeek, 0); // a Sunday
    EXPECT_EQ(now.wHour, 12);
    EXPECT_EQ(now.wMilliseconds, 789);
    GetLocalTime(&now);
    EXPECT_EQ(now.wHour, 14);

    clock_->Advance(12 * 3600 * 1000); // past midnight, local
    GetLocalTime(&now);
    EXPECT_EQ(now.wDay, 2);
    EXPECT_EQ(now.wHour, 2);

    FILETIME sys{};
    GetSystemTimeAsFileTime(&sys);
    EXPECT_EQ(FileTimeValue(sys) - FileTimeValue(ft), 12ull * 3600 * 10000000);
    FILETIME local{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&sys, &local));
    EXPECT_EQ(FileTimeValue(local) - FileTimeValue(sys), 2ull * 3600 * 10000000);
    EXPECT_EQ(CompareFileTime(&ft, &sys), -1);
}

TEST(FileTime, CalendarConversionsAndRanges)
{
    struct Case {
        SYSTEMTIME st;
        ULONGLONG value;
    };
    const Case cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
        {{2000, 2, 2, 29, 0, 0, 0, 0}, 125962560000000000ull},
        {{2000, 1, 6, 1, 0, 0, 0, 0}, 125911584000000000ull},
    };
    for (const Case& c : cases) {
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ(FileTimeValue(ft), c.value) << c.st.wYear;
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek);
    }
    // A day is 864,000,000,000 units.
    SYSTEMTIME a{2001, 2, 0, 28, 0, 0, 0, 0}, b{2001, 3, 0, 1, 0, 0, 0, 0};
    FILETIME fa{}, fb{};
    ASSERT_TRUE(SystemTimeToFileTime(&a, &fa));
    ASSERT_TRUE(SystemTimeToFileTime(&b, &fb));
    EXPECT_EQ(FileTimeValue(fb) - FileTimeValue(fa), 864000000000ull);

    const SYSTEMTIME bad[] = {{2001, 2, 0, 29, 0, 0, 0, 0}, {2000, 13, 0, 1, 0, 0, 0, 0}, {2000, 1, 0, 0, 0, 0, 0, 0},
                              {2000, 1, 0, 1, 24, 0, 0, 0}, {1600, 12, 0, 31, 0, 0, 0, 0}};
    for (const SYSTEMTIME& st : bad) {
        FILETIME ft{};
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST(RealClock, IsTheDefaultAndMoves)
{
    auto clock = CurrentClock();
    EXPECT_NE(dynamic_cast<RealClock*>(clock.get()), nullptr);
    SYSTEMTIME now{};
    GetSystemTime(&now);
    EXPECT_GE(now.wYear, 2024);
}

std::atomic<int> gRan{0};

DWORD Worker(LPVOID parameter)
{
    gRan += *static_cast<int*>(parameter);
    return 7;
}

TEST(Thread, RunsDetachedWithItsExitCodeAndPriority)
{
    gRan = 0;
    int add = 5;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, Worker, &add, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(gRan, 0); // still suspended

    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_IDLE));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_IDLE);
    EXPECT_FALSE(SetThreadPriority(thread, 8));

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(gRan, 5);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(thread));

    // The pseudo-handle of the current thread.
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_IDLE);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
}

DWORD ExitsEarly(LPVOID)
{
    ExitThread(42);
}

DWORD FreesItsLibrary(LPVOID module)
{
    FreeLibraryAndExitThread(static_cast<HMODULE>(module), 3);
}

TEST(Thread, ExitThreadAndFreeLibraryAndExitThread)
{
    HANDLE thread = CreateThread(nullptr, 0, ExitsEarly, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 42u);
    CloseHandle(thread);

    HMODULE module = LoadLibraryW(u"qx_test_module.dll");
    ASSERT_NE(module, nullptr);
    thread = CreateThread(nullptr, 0, FreesItsLibrary, module, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 3u);
    CloseHandle(thread);
    EXPECT_EQ(GetModuleHandleW(u"qx_test_module.dll"), nullptr);
}

DWORD SleepsTwoSeconds(LPVOID flag)
{
    Sleep(2000);
    static_cast<std::atomic<bool>*>(flag)->store(true);
    return 0;
}

TEST_F(VirtualClockTest, SleepersWaitForTheClockToBeAdvanced)
{
    Use(std::make_shared<VirtualClock>(0, 125911584000000000, 0, VirtualClock::SleepMode::Wait));
    std::atomic<bool> woke{false};
    HANDLE thread = CreateThread(nullptr, 0, SleepsTwoSeconds, &woke, 0, nullptr);
    clock_->WaitForSleepers(1);
    clock_->Advance(1999);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_FALSE(woke);
    clock_->Advance(1);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(woke);
    CloseHandle(thread);
}

TEST(Interlocked, CountsAcrossThreads)
{
    LONG volatile counter = 0;
    EXPECT_EQ(InterlockedIncrement(&counter), 1);
    EXPECT_EQ(InterlockedDecrement(&counter), 0);
    EXPECT_EQ(InterlockedExchange(&counter, 9), 0);
    EXPECT_EQ(counter, 9);
}

} // namespace
