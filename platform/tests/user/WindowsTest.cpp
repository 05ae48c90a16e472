// Windows: creation and destruction with their messages in order, the tree and z-order,
// geometry and styles, system metrics from the device profile, rotation.

#include "UserTestSupport.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/SystemInfo.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/WideString.h"

namespace {

using Windows = WindowTest;

const std::vector<UINT> kLifeMessages = {WM_NCCREATE, WM_CREATE,   WM_SIZE,       WM_MOVE,    WM_SHOWWINDOW,
                                         WM_ACTIVATE, WM_SETFOCUS, WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY};

TEST_F(Windows, CreationSendsItsMessagesInOrder)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(MessageLog::Get().Of(top, kLifeMessages),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}));
    MessageLog::Get().Clear();
    HWND child = MakeChild(top, 7, RECT{10, 10, 50, 30});
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(MessageLog::Get().Pairs(kLifeMessages),
              (std::vector<std::pair<HWND, UINT>>{
                  {child, WM_NCCREATE}, {child, WM_CREATE}, {child, WM_SIZE}, {child, WM_MOVE}, {top, WM_PARENTNOTIFY}}));
    // WM_CREATE carries the creation parameters; WM_SIZE the client size.
    for (const LoggedMessage& m : MessageLog::Get().Entries()) {
        if (m.hwnd == child && m.message == WM_SIZE) {
            EXPECT_EQ(m.lParam, MAKELPARAM(40, 20));
        }
    }
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
}

TEST_F(Windows, CreateParamsReachWmCreateAndMinusOneRefuses)
{
    int marker = 0;
    LPVOID seen = nullptr;
    MessageLog::Get().handler = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
        if (msg != WM_CREATE)
            return false;
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        seen = cs->lpCreateParams;
        *result = WideCompare(cs->lpszName, u"refuse") == 0 ? -1 : 0;
        return true;
    };
    HWND ok = CreateWindowExW(0, kRecordingClass, u"fine", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, &marker);
    EXPECT_NE(ok, nullptr);
    EXPECT_EQ(seen, &marker);
    MessageLog::Get().Clear();
    HWND refused = CreateWindowExW(0, kRecordingClass, u"refuse", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(refused, nullptr);
    std::vector<UINT> got = MessageLog::Get().Of(nullptr, {WM_CREATE, WM_DESTROY, WM_NCDESTROY});
    EXPECT_EQ(got, (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), 1407u);
    EXPECT_EQ(CreateWindowExW(0, kRecordingClass, u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Windows, DestructionGoesDownWithDestroyAndUpWithNcDestroy)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND a = MakeChild(top, 1, RECT{0, 0, 100, 100});
    HWND a1 = MakeChild(a, 11, RECT{0, 0, 50, 50});
    HWND b = MakeChild(top, 2, RECT{100, 0, 200, 100});
    bool childAliveDuringParentDestroy = false;
    MessageLog::Get().handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (h == top && msg == WM_DESTROY)
            childAliveDuringParentDestroy = IsWindow(b) && GetDlgItem(top, 2) == b;
        return false;
    };
    MessageLog::Get().Clear();
    ASSERT_TRUE(DestroyWindow(a));
    EXPECT_EQ(MessageLog::Get().Pairs({WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<std::pair<HWND, UINT>>{
                  {top, WM_PARENTNOTIFY}, {a, WM_DESTROY}, {a1, WM_DESTROY}, {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(a1));
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
    MessageLog::Get().Clear();
    ASSERT_TRUE(DestroyWindow(top));
    auto pairs = MessageLog::Get().Pairs({WM_DESTROY, WM_NCDESTROY});
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs.front(), std::make_pair(top, WM_DESTROY));
    EXPECT_EQ(pairs.back(), std::make_pair(top, WM_NCDESTROY));
    EXPECT_TRUE(childAliveDuringParentDestroy);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Windows, OwnedWindowsGoWithTheirOwner)
{
    HWND owner = MakeTop(u"Owner", RECT{0, 26, 240, 320});
    HWND popup = MakeTop(u"Popup", RECT{20, 60, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND owned = CreateWindowExW(0, kRecordingClass, u"Owned", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_TRUE(IsWindow(popup));
}

TEST_F(Windows, ZOrderOfSiblingsAndTopmostWindows)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND a = MakeChild(top, 1, RECT{0, 0, 10, 10});
    HWND b = MakeChild(top, 2, RECT{0, 0, 10, 10});
    HWND c = MakeChild(top, 3, RECT{0, 0, 10, 10});
    auto order = [&] {
        std::vector<HWND> v;
        for (HWND h = GetWindow(top, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
            v.push_back(h);
        return v;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a}));

    HWND splash = MakeTop(u"Splash", RECT{40, 100, 200, 200}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND later = MakeTop(u"Later", RECT{0, 26, 240, 320});
    HWND first = GetTopWindow(nullptr);
    // Topmost windows (the task bar, the splash) stay above a window activated after them.
    std::vector<HWND> tops;
    for (HWND h = first; h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        tops.push_back(h);
    auto pos = [&](HWND h) { return std::find(tops.begin(), tops.end(), h) - tops.begin(); };
    EXPECT_LT(pos(splash), pos(later));
    EXPECT_LT(pos(GetTaskBarWindow()), pos(later));
    EXPECT_LT(pos(later), pos(top));
    SetWindowPos(splash, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindowLongW(splash, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(Windows, EnumerationFindingAndTheDesktop)
{
    HWND one = MakeTop(u"Пример", RECT{0, 26, 240, 320});
    HWND two = MakeTop(u"Second", RECT{0, 26, 240, 320});
    HWND kid = MakeChild(two, 5, RECT{0, 0, 5, 5});
    std::vector<HWND> seen;
    EnumWindows([](HWND h, LPARAM lp) { reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h); return TRUE; },
                reinterpret_cast<LPARAM>(&seen));
    EXPECT_NE(std::find(seen.begin(), seen.end(), one), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), two), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), kid), seen.end());
    EXPECT_EQ(FindWindowW(nullptr, u"пример"), one);
    EXPECT_EQ(FindWindowW(kRecordingClass, u"Second"), two);
    EXPECT_EQ(FindWindowW(u"HHTaskBar", nullptr), GetTaskBarWindow());
    EXPECT_EQ(FindWindowW(nullptr, u"nothing"), nullptr);
    RECT desk;
    ASSERT_TRUE(GetClientRect(GetDesktopWindow(), &desk));
    EXPECT_EQ(desk.right, 240);
    EXPECT_EQ(desk.bottom, 320);
    EXPECT_TRUE(IsChild(two, kid));
    EXPECT_FALSE(IsChild(one, kid));
    WCHAR name[32];
    EXPECT_EQ(GetClassNameW(kid, name, 32), static_cast<int>(WideLength(kRecordingClass)));
}

TEST_F(Windows, RectanglesMappingAndMoving)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND framed = MakeChild(top, 1, RECT{10, 20, 110, 80}, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL);
    RECT wr, cr;
    ASSERT_TRUE(GetWindowRect(framed, &wr));
    EXPECT_EQ(wr.left, 10);
    EXPECT_EQ(wr.top, 46);
    ASSERT_TRUE(GetClientRect(framed, &cr));
    EXPECT_EQ(cr.right, 100 - 2 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(cr.bottom, 58);
    POINT p{0, 0};
    ClientToScreen(framed, &p);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 47);
    ScreenToClient(framed, &p);
    EXPECT_EQ(p.x, 0);
    POINT q{5, 5};
    MapWindowPoints(framed, top, &q, 1);
    EXPECT_EQ(q.x, 16);
    EXPECT_EQ(q.y, 26);

    // Taking WS_VSCROLL away and applying the frame change widens the client area.
    MessageLog::Get().Clear();
    SetWindowLongW(framed, GWL_STYLE, GetWindowLongW(framed, GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL));
    SetWindowPos(framed, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(MessageLog::Get().Of(framed, {WM_STYLECHANGING, WM_STYLECHANGED, WM_SIZE}),
              (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED, WM_SIZE}));
    GetClientRect(framed, &cr);
    EXPECT_EQ(cr.right, 98);

    MessageLog::Get().Clear();
    MoveWindow(framed, 0, 0, 50, 40, TRUE);
    EXPECT_EQ(MessageLog::Get().Of(framed, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    EXPECT_EQ(WindowFromPoint(POINT{5, 30}), framed);
    EXPECT_EQ(WindowFromPoint(POINT{100, 100}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{5, 5}), framed);
    ShowWindow(framed, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(framed));
    EXPECT_EQ(WindowFromPoint(POINT{5, 30}), top);
    EnableWindow(framed, TRUE);
    ShowWindow(framed, SW_SHOW);
    EnableWindow(framed, FALSE);
    EXPECT_FALSE(IsWindowEnabled(framed));
    EXPECT_EQ(WindowFromPoint(POINT{5, 30}), top);
}

TEST_F(Windows, TextUserDataAndExtraBytes)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.cbWndExtra = 8;
    wc.lpszClassName = u"WithExtra";
    ASSERT_NE(RegisterClassW(&wc), 0);
    EXPECT_EQ(RegisterClassW(&wc), 0);
    HWND w = CreateWindowExW(0, u"withextra", u"Caption", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    WCHAR text[5];
    EXPECT_EQ(GetWindowTextW(w, text, 5), 4);
    EXPECT_EQ(WideCompare(text, u"Capt"), 0);
    EXPECT_EQ(GetWindowTextLengthW(w), 7);
    SetWindowTextW(w, u"Новый");
    WCHAR full[16];
    GetWindowTextW(w, full, 16);
    EXPECT_EQ(WideCompare(full, u"Новый"), 0);
    SetWindowLongPtrW(w, GWL_USERDATA, 0x1234);
    EXPECT_EQ(GetWindowLongPtrW(w, GWL_USERDATA), 0x1234);
    SetWindowLongPtrW(w, 0, 0x55667788);
    EXPECT_EQ(GetWindowLongPtrW(w, 0), 0x55667788);
    EXPECT_EQ(GetWindowLongW(w, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(UnregisterClassW(u"WithExtra", nullptr));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassW(u"WithExtra", nullptr));
}

struct ScreenCase {
    int width, height, scale;
};

class ScreenSizes : public WindowTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = GetParam().width;
        p.screenHeight = GetParam().height;
    }
};

TEST_P(ScreenSizes, MetricsAndLayoutFollowTheProfile)
{
    const ScreenCase c = GetParam();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.height);
    ScreenLayout layout = GetScreenLayout();
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.taskBar.bottom, 26 * c.scale);
    EXPECT_EQ(layout.workArea.top, 26 * c.scale);
    EXPECT_EQ(layout.inputPanel.bottom, c.height - 26 * c.scale);
    RECT work{};
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_TRUE(EqualRect(&work, &layout.workArea));
    EXPECT_EQ(work.bottom, c.height);
    RECT bar;
    GetWindowRect(GetTaskBarWindow(), &bar);
    EXPECT_EQ(bar.right, c.width);
    EXPECT_EQ(bar.bottom, 26 * c.scale);
    // A default-placed top-level window fills the work area.
    HWND w = CreateWindowExW(0, kRecordingClass, u"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.top, 26 * c.scale);
    EXPECT_EQ(r.bottom, c.height);

    MessageLog::Get().Clear();
    ASSERT_TRUE(RotateScreen());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.height);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.width);
    GetWindowRect(GetTaskBarWindow(), &bar);
    EXPECT_EQ(bar.right, c.height);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right, c.height);
    EXPECT_EQ(r.bottom, c.width);
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT turned{0, 26 * c.scale, c.height, c.width};
    EXPECT_TRUE(EqualRect(&work, &turned));
    bool told = false;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == w && m.message == WM_SETTINGCHANGE && m.wParam == SETTINGCHANGE_RESET)
            told = true;
    EXPECT_TRUE(told);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScreenSizes,
                         ::testing::Values(ScreenCase{240, 320, 1}, ScreenCase{480, 640, 2}, ScreenCase{320, 320, 1}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(Windows, SystemParametersOfTheWindowSystemAndTheKernel)
{
    GetScreenLayout();
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    RECT r{};
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfoW(0x7777, 0, &r, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    WCHAR type[32] = {};
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof type, type, 0));
    EXPECT_EQ(std::u16string(type), u"PocketPC");
}

} // namespace
