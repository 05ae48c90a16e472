// Messages: send and post ordering, re-entrant sends, sends between threads, the quit
// message, the priorities of the queue and timers on the virtual clock.

#include "UserTestSupport.h"

#include "platform/kernel/Thread.h"

#include <atomic>
#include <thread>

namespace {

using Messages = WindowTest;

constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kInner = WM_USER + 3;
constexpr UINT kOuter = WM_USER + 4;

TEST_F(Messages, SendsRunAtOncePostsWaitForTheLoopInOrder)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    Pump();
    MessageLog::Get().Clear();
    ASSERT_TRUE(PostMessageW(w, kFirst, 1, 0));
    ASSERT_TRUE(PostMessageW(w, kSecond, 2, 0));
    MessageLog::Get().handler = [](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg == kInner) {
            *r = static_cast<LRESULT>(wp * 10);
            return true;
        }
        return false;
    };
    EXPECT_EQ(SendMessageW(w, kInner, 4, 0), 40);
    EXPECT_EQ(MessageLog::Get().Of(w, {kFirst, kSecond, kInner}), (std::vector<UINT>{kInner}));
    Pump();
    EXPECT_EQ(MessageLog::Get().Of(w, {kFirst, kSecond, kInner}), (std::vector<UINT>{kInner, kFirst, kSecond}));
}

TEST_F(Messages, ReentrantSendsNestInsideTheHandler)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    std::vector<std::string> trace;
    MessageLog::Get().handler = [&](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg == kOuter) {
            trace.push_back("outer begins");
            *r = SendMessageW(h, kInner, wp + 1, 0) + 100;
            trace.push_back("outer ends");
            return true;
        }
        if (msg == kInner) {
            trace.push_back("inner " + std::to_string(wp));
            *r = static_cast<LRESULT>(wp);
            return true;
        }
        return false;
    };
    EXPECT_EQ(SendMessageW(w, kOuter, 1, 0), 102);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner 2", "outer ends"}));
}

TEST_F(Messages, QueuePrioritiesPostedThenPaintThenTimer)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    Pump();
    MessageLog::Get().Clear();
    SetTimer(w, 9, 50, nullptr);
    clock_->Advance(50);
    InvalidateRect(w, nullptr, FALSE);
    PostMessageW(w, kFirst, 0, 0);
    PostQuitMessage(3);
    std::vector<UINT> order;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(m.message);
        if (m.message == WM_QUIT) {
            EXPECT_EQ(m.wParam, 3u);
            continue;
        }
        DispatchMessageW(&m);
        if (m.message == WM_TIMER)
            break;
    }
    EXPECT_EQ(order, (std::vector<UINT>{kFirst, WM_QUIT, WM_PAINT, WM_TIMER}));
    KillTimer(w, 9);
}

TEST_F(Messages, GetMessageEndsWithQuitAfterThePostedMessages)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    Pump();
    PostMessageW(w, kFirst, 0, 0);
    PostQuitMessage(7);
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, kFirst);
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(Messages, SendFromAnotherThreadRunsOnTheWindowsThread)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    Pump();
    const DWORD mine = GetCurrentThreadId();
    std::atomic<DWORD> handledOn{0};
    MessageLog::Get().handler = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg == kFirst) {
            handledOn = GetCurrentThreadId();
            *r = static_cast<LRESULT>(wp + 1);
            return true;
        }
        return false;
    };
    std::atomic<LRESULT> result{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        result = SendMessageW(w, kFirst, 41, 0);
        PostMessageW(w, kSecond, 0, 0);
        finished = true;
    });
    // The worker waits until this thread takes messages; GetMessage handles the send and
    // then returns the message posted after it.
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, kSecond);
    worker.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(handledOn, mine);
}

TEST_F(Messages, AWaitingSenderHandlesWhatIsSentToIt)
{
    // A window on a worker thread, which answers a message by sending one back to the
    // main thread's window while the main thread waits for its reply.
    HWND mainWindow = MakeTop(u"Main", RECT{0, 26, 240, 320});
    Pump();
    std::atomic<HWND> workerWindow{nullptr};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        HWND h = CreateWindowExW(0, kRecordingClass, u"Worker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        workerWindow = h;
        MSG m;
        while (!stop && GetMessageW(&m, nullptr, 0, 0))
            DispatchMessageW(&m);
        DestroyWindow(h);
    });
    while (workerWindow.load() == nullptr)
        std::this_thread::yield();
    MessageLog::Get().handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (h == workerWindow && msg == kOuter) {
            *r = SendMessageW(mainWindow, kInner, 0, 0) * 2;
            return true;
        }
        if (h == mainWindow && msg == kInner) {
            *r = 21;
            return true;
        }
        return false;
    };
    EXPECT_EQ(SendMessageW(workerWindow, kOuter, 0, 0), 42);
    stop = true;
    PostMessageW(workerWindow, WM_NULL, 0, 0);
    worker.join();
    // The worker's thread is gone with its window: a send to it returns 0 at once.
    EXPECT_EQ(SendMessageW(workerWindow, kOuter, 0, 0), 0);
}

TEST_F(Messages, SendToAWindowOfAFinishedThreadReturnsZero)
{
    std::atomic<HWND> left{nullptr};
    std::thread worker([&] {
        left = CreateWindowExW(0, kRecordingClass, u"Left", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    });
    worker.join();
    ASSERT_NE(left.load(), nullptr);
    EXPECT_EQ(SendMessageW(left, kFirst, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(left, kFirst, 0, 0));
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    DestroyWindow(w);
    EXPECT_EQ(SendMessageW(w, kFirst, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(w, kFirst, 0, 0));
}

TEST_F(Messages, ManyThreadsPostingAndSendingAtOnceLoseNothingAndKeepTheirOrder)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    Pump();
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<int> lastSeen(kThreads, -1);
    int outOfOrder = 0, posts = 0;
    std::atomic<int> sends{0};
    MessageLog::Get().handler = [&](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
        if (msg == kFirst) {
            int sender = static_cast<int>(wp), seq = static_cast<int>(lp);
            if (seq != lastSeen[sender] + 1)
                ++outOfOrder;
            lastSeen[sender] = seq;
            ++posts;
            *r = 0;
            return true;
        }
        if (msg == kSecond) {
            ++sends;
            *r = lp + 1;
            return true;
        }
        return false;
    };
    std::atomic<int> wrongAnswers{0};
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                PostMessageW(w, kFirst, static_cast<WPARAM>(t), i);
                if (i % 10 == 0 && SendMessageW(w, kSecond, 0, i) != i + 1)
                    ++wrongAnswers;
            }
            --running;
            PostMessageW(w, WM_NULL, 0, 0);
        });
    MSG m;
    while (running > 0 || posts < kThreads * kEach) {
        ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
        DispatchMessageW(&m);
    }
    for (std::thread& t : threads)
        t.join();
    Pump();
    EXPECT_EQ(posts, kThreads * kEach);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(sends, kThreads * kEach / 10);
    EXPECT_EQ(wrongAnswers, 0);
}

TEST_F(Messages, ThreadMessagesReachTheThreadsLoop)
{
    std::atomic<DWORD> tid{0};
    std::atomic<bool> ready{false};
    std::atomic<UINT> got{0};
    std::atomic<WPARAM> param{0};
    std::thread worker([&] {
        MSG m;
        PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
        tid = GetCurrentThreadId();
        ready = true;
        if (GetMessageW(&m, nullptr, 0, 0)) {
            got = m.message;
            param = m.wParam;
        }
    });
    while (!ready)
        std::this_thread::yield();
    EXPECT_TRUE(PostThreadMessageW(tid, kSecond, 5, 0));
    worker.join();
    EXPECT_EQ(got, kSecond);
    EXPECT_EQ(param, 5u);
    EXPECT_FALSE(PostThreadMessageW(tid, kSecond, 5, 0));
}

TEST_F(Messages, TimersFireAfterVirtualTimeAndStopWhenKilled)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    Pump();
    ASSERT_NE(SetTimer(w, 1, 100, nullptr), 0u);
    ASSERT_NE(SetTimer(w, 2, 250, nullptr), 0u);
    auto ticks = [&] {
        Pump();
        std::vector<WPARAM> ids;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.message == WM_TIMER)
                ids.push_back(m.wParam);
        MessageLog::Get().Clear();
        return ids;
    };
    MessageLog::Get().Clear();
    clock_->Advance(99);
    EXPECT_TRUE(ticks().empty());
    clock_->Advance(1);
    EXPECT_EQ(ticks(), (std::vector<WPARAM>{1}));
    clock_->Advance(150);
    EXPECT_EQ(ticks(), (std::vector<WPARAM>{1, 2}));
    // A late loop sees one tick, not one per period missed.
    clock_->Advance(1000);
    EXPECT_EQ(ticks(), (std::vector<WPARAM>{1, 2}));
    KillTimer(w, 1);
    clock_->Advance(1000);
    EXPECT_EQ(ticks(), (std::vector<WPARAM>{2}));
    EXPECT_FALSE(KillTimer(w, 1));
    // The timers of a destroyed window end with it.
    DestroyWindow(w);
    clock_->Advance(1000);
    EXPECT_TRUE(ticks().empty());
}

void RecordTick(HWND, UINT, UINT_PTR id, DWORD) { MessageLog::Get().Add(LoggedMessage{nullptr, WM_TIMER, id, 0}); }

TEST_F(Messages, TimersFireInsideANestedLoopAndWakeAWaitingGetMessage)
{
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    Pump();
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 30, RecordTick);
    ASSERT_NE(threadTimer, 0u);
    SetTimer(w, 5, 40, nullptr);
    MessageLog::Get().Clear();
    // Another thread moves the clock while this one sleeps in GetMessage.
    std::thread mover([&] {
        clock_->Advance(45);
    });
    std::vector<UINT_PTR> fired;
    MSG m;
    while (fired.size() < 2) {
        ASSERT_TRUE(GetMessageW(&m, w, 0, 0));
        if (m.message == WM_TIMER)
            fired.push_back(m.wParam);
        DispatchMessageW(&m);
        MSG t;
        while (fired.size() < 2 && PeekMessageW(&t, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            fired.push_back(t.wParam);
            DispatchMessageW(&t);
        }
    }
    mover.join();
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, (std::vector<UINT_PTR>{5, threadTimer}));
    EXPECT_EQ(MessageLog::Get().Of(nullptr, {WM_TIMER}).size(), 2u);
    KillTimer(nullptr, threadTimer);
    // A posted WM_TIMER naming a procedure of no live timer calls nothing.
    MessageLog::Get().Clear();
    PostMessageW(nullptr, WM_TIMER, threadTimer, reinterpret_cast<LPARAM>(RecordTick));
    Pump();
    EXPECT_TRUE(MessageLog::Get().Of(nullptr, {WM_TIMER}).empty());
}

} // namespace
