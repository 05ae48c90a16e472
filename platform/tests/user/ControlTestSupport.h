#pragma once
// What the control and dialog tests share: the tests' resource module, an owner window
// whose WM_ENTERIDLE plays a script of steps while a modal loop runs, pictures of the
// screen written to the tests' output folder, and a second fixture at scale 2.

#include "UserTestSupport.h"

#include "../resources/ResourceTestSupport.h"
#include "resources/UserTestIds.h"

#include "platform/imaging/Screenshot.h"
#include "platform/user/Controls.h"
#include "platform/user/Dialogs.h"

#include <deque>
#include <functional>
#include <string>

class ControlTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        module_ = std::make_unique<TestModule>("user_test_resources.so");
    }
    void TearDown() override
    {
        steps_.clear();
        WindowTest::TearDown();
        module_.reset();
    }

    HINSTANCE Module() const { return module_->handle(); }

    // A message of the test's own window (the controls' parent or the owner) that the test
    // answers itself: true, with *result set, for those it takes.
    using OwnMessage = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)>;

    // A parent for the controls under test, below the task bar; `answer` sees its messages.
    HWND MakeParent(OwnMessage answer = {})
    {
        parent_ = MakeTop(u"Parent", RECT{0, 26, 240, 320});
        if (answer)
            MessageLog::Get().handler = [this, answer](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
                return h == parent_ && answer(msg, wp, lp, r);
            };
        return parent_;
    }
    // The WM_COMMAND notification codes the parent got from the control with the id.
    std::vector<int> CodesOf(int id)
    {
        std::vector<int> out;
        for (auto [i, code] : Commands(parent_))
            if (i == id)
                out.push_back(code);
        return out;
    }

    // An owner filling the work area, whose idle messages run the steps in turn, one per idle;
    // `answer` sees its messages first.
    HWND MakeOwner(OwnMessage answer = {})
    {
        owner_ = MakeTop(u"Owner", GetScreenLayout().workArea);
        MessageLog::Get().handler = [this, answer](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
            if (h == owner_ && answer && answer(msg, wp, lp, r))
                return true;
            if (h == owner_ && msg == WM_ENTERIDLE)
                idleWindow_ = reinterpret_cast<HWND>(lp);
            if (h == owner_ && msg == WM_ENTERIDLE && !steps_.empty()) {
                auto step = std::move(steps_.front());
                steps_.pop_front();
                step();
            }
            return false;
        };
        return owner_;
    }
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

    // The screen as a PNG in the tests' output folder (looked at by a person).
    std::string SaveScreen(const std::string& name)
    {
        std::string dir = std::string(QX_TEST_DIR) + "/user-pictures";
        std::filesystem::create_directories(dir);
        std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), path)) << path;
        return path;
    }

    // The window's rectangle on the screen.
    static RECT ScreenRect(HWND hwnd)
    {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    static POINT Centre(HWND hwnd)
    {
        RECT r = ScreenRect(hwnd);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static void TapOn(HWND hwnd)
    {
        POINT c = Centre(hwnd);
        InjectTap(c.x, c.y);
    }
    static std::u16string TextOf(HWND hwnd)
    {
        WCHAR buffer[512] = {};
        GetWindowTextW(hwnd, buffer, 512);
        return buffer;
    }

    // The WM_COMMAND notifications the window got, as (id, code) pairs.
    std::vector<std::pair<int, int>> Commands(HWND hwnd)
    {
        std::vector<std::pair<int, int>> out;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.hwnd == hwnd && m.message == WM_COMMAND)
                out.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
        return out;
    }

    // WM_VSCROLL sent to a list, each step from where the one before left it, and the top
    // row (asked with getTop) and its scroll bar's position that the step should leave.
    struct ScrollStep {
        const char* name;
        WORD code;
        int thumb;
        int top;
    };
    static void ExpectScrollSteps(HWND list, UINT getTop, const std::vector<ScrollStep>& steps)
    {
        for (const ScrollStep& k : steps) {
            SendMessageW(list, WM_VSCROLL, MAKEWPARAM(k.code, static_cast<WORD>(k.thumb)), 0);
            EXPECT_EQ(SendMessageW(list, getTop, 0, 0), k.top) << k.name;
            EXPECT_EQ(GetScrollPos(list, SB_VERT), k.top) << k.name;
        }
    }
    // The steps of the codes every list takes, from its first row: lines, pages and the
    // thumb, ending at `last`, the first row that shows the last at the bottom (`rows` are
    // in view).
    static std::vector<ScrollStep> LineAndPageSteps(int rows, int last)
    {
        return {
            {"line down", SB_LINEDOWN, 0, 1},
            {"page down", SB_PAGEDOWN, 0, 1 + rows},
            {"line up", SB_LINEUP, 0, rows},
            {"page up", SB_PAGEUP, 0, 0},
            {"line up at the top", SB_LINEUP, 0, 0},
            {"thumb position", SB_THUMBPOSITION, 5, 5},
            {"thumb past the end", SB_THUMBTRACK, 100, last},
        };
    }

    HWND parent_ = nullptr;
    HWND owner_ = nullptr;
    HWND idleWindow_ = nullptr; // the window of the modal loop that went idle last
    std::deque<std::function<void()>> steps_;
    std::unique_ptr<TestModule> module_;
};

class ControlTestAtScale2 : public ControlTest {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 480;
        p.screenHeight = 640;
    }
};
