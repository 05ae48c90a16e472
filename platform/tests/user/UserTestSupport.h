#pragma once
// What the window-system tests share: a fresh device root with a chosen screen, a
// virtual clock, a class whose procedure records every message and can be told how to
// answer, and a message pump.

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/user/DeviceBus.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"

#include "../kernel/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The record of the recording class, shared by every window of it.
class MessageLog {
public:
    static MessageLog& Get()
    {
        static MessageLog log;
        return log;
    }
    void Add(const LoggedMessage& m)
    {
        std::lock_guard<std::mutex> guard(lock_);
        entries_.push_back(m);
    }
    std::vector<LoggedMessage> Entries()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return entries_;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(lock_);
        entries_.clear();
    }
    // The messages of one window among those listed (all windows when hwnd is null).
    std::vector<UINT> Of(HWND hwnd, const std::vector<UINT>& only = {})
    {
        std::vector<UINT> out;
        for (const LoggedMessage& m : Entries())
            if ((hwnd == nullptr || m.hwnd == hwnd) &&
                (only.empty() || std::find(only.begin(), only.end(), m.message) != only.end()))
                out.push_back(m.message);
        return out;
    }
    std::vector<std::pair<HWND, UINT>> Pairs(const std::vector<UINT>& only)
    {
        std::vector<std::pair<HWND, UINT>> out;
        for (const LoggedMessage& m : Entries())
            if (std::find(only.begin(), only.end(), m.message) != only.end())
                out.emplace_back(m.hwnd, m.message);
        return out;
    }

    // A handler that may answer a message itself (true) with *result.
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
    Handler handler;

private:
    std::mutex lock_;
    std::vector<LoggedMessage> entries_;
};

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog::Get().Add(LoggedMessage{hwnd, message, wParam, lParam});
    LRESULT result = 0;
    if (MessageLog::Get().handler && MessageLog::Get().handler(hwnd, message, wParam, lParam, &result))
        return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

inline constexpr WCHAR kRecordingClass[] = u"RecordingWindow";

class WindowTest : public DeviceRootFixture {
protected:
    // The screen of the device profile, before the first window.
    virtual void ConfigureProfile(DeviceProfile&) {}

    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        ::unsetenv("DISPLAY");
        DeviceProfile profile;
        ConfigureProfile(profile);
        ASSERT_TRUE(SaveDeviceProfile(profile));
        clock_ = std::make_shared<VirtualClock>(1000);
        previousClock_ = InstallClock(clock_);
        MessageLog::Get().Clear();
        MessageLog::Get().handler = nullptr;
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = RecordingProc;
        wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
        wc.lpszClassName = kRecordingClass;
        ASSERT_NE(RegisterClassW(&wc), 0);
        background_ = wc.hbrBackground;
    }

    void TearDown() override
    {
        MessageLog::Get().handler = nullptr;
        ResetWindowSystem();
        std::string bus = DeviceBusFolder();
        DeleteObject(background_);
        InstallClock(previousClock_);
        std::error_code ec;
        if (!bus.empty())
            std::filesystem::remove_all(bus, ec);
        DeviceRootFixture::TearDown();
    }

    HWND MakeTop(const WCHAR* title, RECT r, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0)
    {
        return CreateWindowExW(exStyle, kRecordingClass, title, style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    }
    HWND MakeChild(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE)
    {
        return CreateWindowExW(0, kRecordingClass, u"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                               parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    // Dispatches every message that is there now; the number dispatched.
    int Pump()
    {
        int n = 0;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
            if (++n > 10000)
                break;
        }
        return n;
    }

    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<Clock> previousClock_;
    HBRUSH background_ = nullptr;
};
