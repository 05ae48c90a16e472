#include "platform/kernel/Clock.h"

#include "platform/kernel/Time.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

std::uint64_t RealClock::Milliseconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::int64_t RealClock::UtcFileTime()
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return kUnixEpochFileTime + static_cast<std::int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100;
}

std::int64_t RealClock::LocalFromUtc(std::int64_t utcFileTime)
{
    const std::time_t seconds = static_cast<std::time_t>((utcFileTime - kUnixEpochFileTime) / 10000000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return utcFileTime + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000;
}

void RealClock::SleepFor(DWORD milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RealClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadline)
{
    const std::uint64_t now = Milliseconds();
    if (deadline <= now)
        return;
    cv.wait_for(lock, std::chrono::milliseconds(deadline - now));
}

VirtualClock::VirtualClock(std::uint64_t startMilliseconds, std::int64_t startUtcFileTime, int localOffsetMinutes,
                           SleepMode mode)
    : ms_(startMilliseconds), utc_(startUtcFileTime), offsetMinutes_(localOffsetMinutes), mode_(mode)
{
}

std::uint64_t VirtualClock::Milliseconds()
{
    std::lock_guard<std::mutex> guard(lock_);
    return ms_;
}

std::int64_t VirtualClock::UtcFileTime()
{
    std::lock_guard<std::mutex> guard(lock_);
    return utc_;
}

std::int64_t VirtualClock::LocalFromUtc(std::int64_t utcFileTime)
{
    return utcFileTime + static_cast<std::int64_t>(offsetMinutes_) * 60 * 10000000;
}

void VirtualClock::SleepFor(DWORD milliseconds)
{
    if (mode_ == SleepMode::Advance) {
        if (milliseconds == 0)
            std::this_thread::yield();
        else
            Advance(milliseconds);
        return;
    }
    std::unique_lock<std::mutex> guard(lock_);
    const std::uint64_t deadline = ms_ + milliseconds;
    ++sleepers_;
    moved_.notify_all();
    moved_.wait(guard, [&] { return ms_ >= deadline; });
    --sleepers_;
}

void VirtualClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadline)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (ms_ >= deadline)
            return;
        waiters_.push_back(&cv);
    }
    // A notification that comes between the check above and the wait would be lost, so the
    // wait is also bounded by a short real slice; the caller checks again either way.
    cv.wait_for(lock, std::chrono::milliseconds(5));
    std::lock_guard<std::mutex> guard(lock_);
    auto it = std::find(waiters_.begin(), waiters_.end(), &cv);
    if (it != waiters_.end())
        waiters_.erase(it);
}

void VirtualClock::NotifyWaiters()
{
    for (std::condition_variable* cv : waiters_)
        cv->notify_all();
}

void VirtualClock::Advance(std::uint64_t milliseconds)
{
    std::lock_guard<std::mutex> guard(lock_);
    ms_ += milliseconds;
    utc_ += static_cast<std::int64_t>(milliseconds) * 10000;
    moved_.notify_all();
    NotifyWaiters();
}

void VirtualClock::SetUtcFileTime(std::int64_t utcFileTime)
{
    std::lock_guard<std::mutex> guard(lock_);
    utc_ = utcFileTime;
    NotifyWaiters();
}

int VirtualClock::Sleepers()
{
    std::lock_guard<std::mutex> guard(lock_);
    return sleepers_;
}

void VirtualClock::WaitForSleepers(int count)
{
    std::unique_lock<std::mutex> guard(lock_);
    moved_.wait(guard, [&] { return sleepers_ >= count; });
}

namespace {

struct ClockSlot {
    std::mutex lock;
    std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
};

ClockSlot& Slot()
{
    static auto* slot = new ClockSlot;
    return *slot;
}

} // namespace

std::shared_ptr<Clock> CurrentClock()
{
    ClockSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    return slot.clock;
}

std::shared_ptr<Clock> InstallClock(std::shared_ptr<Clock> clock)
{
    if (!clock)
        clock = std::make_shared<RealClock>();
    ClockSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    std::swap(slot.clock, clock);
    return clock;
}
