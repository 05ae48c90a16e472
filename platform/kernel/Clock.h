#pragma once
// The one clock behind GetTickCount, Sleep, the local and system time and the window
// system's timers. The real clock reads Linux; tests install a VirtualClock and move it
// forward themselves, so that timing behaviour is tested without waiting.

#include "platform/kernel/BaseTypes.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a steady count (GetTickCount takes its low 32 bits).
    virtual std::uint64_t Milliseconds() = 0;
    // The current time in UTC, in 100-nanosecond units since 1 January 1601.
    virtual std::int64_t UtcFileTime() = 0;
    // The local time that belongs to a UTC time, in the same units.
    virtual std::int64_t LocalFromUtc(std::int64_t utcFileTime) = 0;
    // Blocks the calling thread for the given milliseconds of this clock.
    virtual void SleepFor(DWORD milliseconds) = 0;
    // Waits on cv (lock held by the caller) until it is notified or Milliseconds() reaches
    // deadline; it may also return early, so callers check their condition again. A
    // virtual clock notifies every such waiter whenever it moves.
    virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadline) = 0;
};

// The clock of the real machine.
class RealClock final : public Clock {
public:
    std::uint64_t Milliseconds() override;
    std::int64_t UtcFileTime() override;
    std::int64_t LocalFromUtc(std::int64_t utcFileTime) override;
    void SleepFor(DWORD milliseconds) override;
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadline) override;
};

// A clock that moves only when told. Sleep either moves it by the time slept
// (SleepMode::Advance, for code that sleeps on the thread that the test drives) or blocks
// until another thread advances it far enough (SleepMode::Wait).
class VirtualClock final : public Clock {
public:
    enum class SleepMode { Advance, Wait };

    // Starts at the given tick count and UTC time; local time is UTC plus localOffsetMinutes.
    explicit VirtualClock(std::uint64_t startMilliseconds = 0, std::int64_t startUtcFileTime = 125911584000000000,
                          int localOffsetMinutes = 0, SleepMode mode = SleepMode::Advance);

    std::uint64_t Milliseconds() override;
    std::int64_t UtcFileTime() override;
    std::int64_t LocalFromUtc(std::int64_t utcFileTime) override;
    void SleepFor(DWORD milliseconds) override;
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadline) override;

    // Moves the clock forward and wakes the sleepers and waiters that are due.
    void Advance(std::uint64_t milliseconds);
    // Sets the wall time (the tick count keeps running on its own).
    void SetUtcFileTime(std::int64_t utcFileTime);
    // Number of threads blocked in SleepFor now (SleepMode::Wait), for tests that must
    // know a thread has gone to sleep before they advance.
    int Sleepers();
    // Blocks until at least count threads sleep in SleepFor.
    void WaitForSleepers(int count);

private:
    void NotifyWaiters();

    std::mutex lock_;
    std::condition_variable moved_;
    std::uint64_t ms_;
    std::int64_t utc_;
    const int offsetMinutes_;
    const SleepMode mode_;
    int sleepers_ = 0;
    std::vector<std::condition_variable*> waiters_;
};

// The clock in use (the real one until a test installs another).
std::shared_ptr<Clock> CurrentClock();
// Installs a clock and returns the one it replaces; null puts the real clock back.
std::shared_ptr<Clock> InstallClock(std::shared_ptr<Clock> clock);
