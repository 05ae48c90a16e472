// The screen as this process sees it: its size from the device profile, the task bar,
// rotation, and the device's screen service, or the process's own composition of its
// top-level surfaces in z-order when no service can be had.

#include "platform/user/Screen.h"

#include "platform/display/Composition.h"
#include "platform/display/Display.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DeviceBus.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowClassTable.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/Thread.h"

#include <algorithm>
#include <atomic>
#include <set>

namespace {

struct ScreenState {
    bool made = false;
    bool making = false;
    int width = 240;
    int height = 320;
    int scale = 1;
    HWND taskBar = nullptr;
    Surface pixels;
    std::set<HDC> contexts;
    bool okPressed = false;
    bool panelPressed = false;
};

// What a tap on the task bar's input-panel button does (null: no button), and whether the
// active window hides it.
std::atomic<InputPanelButtonAction> g_panelButton{nullptr};
std::atomic<InputPanelButtonHidden> g_panelButtonHidden{nullptr};

ScreenState& TheScreen()
{
    static auto* screen = new ScreenState;
    return *screen;
}

const WCHAR kTaskBarClass[] = u"HHTaskBar";

RECT OkButtonRect(const ScreenState& s)
{
    int h = kTaskBarHeight * s.scale;
    return RECT{s.width - 32 * s.scale, 3 * s.scale, s.width - 3 * s.scale, h - 3 * s.scale};
}

RECT PanelButtonRect(const ScreenState& s)
{
    int h = kTaskBarHeight * s.scale;
    return RECT{s.width - 60 * s.scale, 3 * s.scale, s.width - 36 * s.scale, h - 3 * s.scale};
}

// The button: a small keyboard, two rows of keys over a space bar, in the caption's
// colours (swapped while pressed).
void PaintPanelButton(HDC dc, const ScreenState& s)
{
    const RECT button = PanelButtonRect(s);
    const int k = s.scale;
    HBRUSH back = GetSysColorBrush(s.panelPressed ? COLOR_CAPTIONTEXT : COLOR_ACTIVECAPTION);
    HBRUSH ink = GetSysColorBrush(s.panelPressed ? COLOR_ACTIVECAPTION : COLOR_CAPTIONTEXT);
    FillRect(dc, &button, back);
    FrameRect(dc, &button, GetSysColorBrush(COLOR_CAPTIONTEXT));
    const int left = (button.left + button.right) / 2 - 8 * k;
    const int top = (button.top + button.bottom) / 2 - 5 * k;
    const RECT outline{left, top, left + 15 * k, top + 10 * k};
    FrameRect(dc, &outline, ink);
    for (int row = 0; row < 2; ++row)
        for (int key = 0; key < 4; ++key) {
            const RECT r{left + (2 + 3 * key) * k, top + (2 + 3 * row) * k, left + (4 + 3 * key) * k,
                         top + (4 + 3 * row) * k};
            FillRect(dc, &r, ink);
        }
    const RECT space{left + 4 * k, top + 7 * k, left + 11 * k, top + 8 * k};
    FillRect(dc, &space, ink);
}

// The active window's title and whether it shows the OK button (lock released).
void ActiveCaption(std::u16string& title, bool& ok)
{
    UserLock lock(User().lock);
    Window* a = User().active;
    title = a != nullptr ? a->text : std::u16string();
    ok = a != nullptr && (a->exStyle & WS_EX_CAPTIONOKBTN) != 0;
}

// Whether the task bar shows the input-panel button now (lock released).
bool PanelButtonShown()
{
    if (g_panelButton.load() == nullptr)
        return false;
    InputPanelButtonHidden hidden = g_panelButtonHidden.load();
    return hidden == nullptr || !hidden(GetActiveWindow());
}

void PaintTaskBar(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr)
        return;
    ScreenState& s = TheScreen();
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_ACTIVECAPTION));
    std::u16string title;
    bool ok = false;
    ActiveCaption(title, ok);
    RECT text = client;
    text.left += 4 * s.scale;
    const bool panelButton = PanelButtonShown();
    if (panelButton)
        text.right = PanelButtonRect(s).left - 2 * s.scale;
    else if (ok)
        text.right = OkButtonRect(s).left - 2 * s.scale;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    // The controls' face, on the screen's scale.
    HGDIOBJ oldFont = SelectObject(dc, DefaultControlFont());
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (ok) {
        RECT button = OkButtonRect(s);
        FillRect(dc, &button, GetSysColorBrush(s.okPressed ? COLOR_CAPTIONTEXT : COLOR_ACTIVECAPTION));
        FrameRect(dc, &button, GetSysColorBrush(COLOR_CAPTIONTEXT));
        SetTextColor(dc, GetSysColor(s.okPressed ? COLOR_ACTIVECAPTION : COLOR_CAPTIONTEXT));
        DrawTextW(dc, u"ok", 2, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (panelButton)
        PaintPanelButton(dc, s);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT TaskBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScreenState& s = TheScreen();
    switch (message) {
    case WM_PAINT:
        PaintTaskBar(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN: {
        RECT ok = OkButtonRect(s);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        std::u16string title;
        bool shown = false;
        ActiveCaption(title, shown);
        RECT panel = PanelButtonRect(s);
        if (shown && PtInRect(&ok, p)) {
            s.okPressed = true;
            SetCapture(hwnd);
            InvalidateRect(hwnd, &ok, FALSE);
        } else if (PtInRect(&panel, p) && PanelButtonShown()) {
            s.panelPressed = true;
            SetCapture(hwnd);
            InvalidateRect(hwnd, &panel, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (s.panelPressed) {
            // Shows or hides the panel once the pen is up inside the button.
            s.panelPressed = false;
            ReleaseCapture();
            RECT panel = PanelButtonRect(s);
            InvalidateRect(hwnd, &panel, FALSE);
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            InputPanelButtonAction action = g_panelButton.load();
            if (PtInRect(&panel, p) && action != nullptr)
                action();
            return 0;
        }
        if (!s.okPressed)
            return 0;
        s.okPressed = false;
        ReleaseCapture();
        RECT ok = OkButtonRect(s);
        InvalidateRect(hwnd, &ok, FALSE);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        HWND active = GetActiveWindow();
        if (PtInRect(&ok, p) && active != nullptr)
            PostMessageW(active, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void MakeTaskBar()
{
    ScreenState& s = TheScreen();
    {
        UserLock lock(User().lock);
        WNDCLASSW wc{};
        wc.lpfnWndProc = TaskBarProc;
        wc.lpszClassName = kTaskBarClass;
        if (!FindClassLocked(kTaskBarClass))
            RegisterClassLocked(wc, true);
    }
    HWND bar = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kTaskBarClass, u"", WS_POPUP | WS_VISIBLE, 0, 0,
                               s.width, kTaskBarHeight * s.scale, nullptr, nullptr, nullptr, nullptr);
    UserLock lock(User().lock);
    s.taskBar = bar;
}

// The process's own screen: its top-level windows from the bottom up at their places,
// each limited to its window region (lock held; the drawing layer's lock keeps other
// threads' drawing out meanwhile).
void ComposeLocked(ScreenState& s)
{
    AssertUserLockHeld();
    GdiGuard drawing(GdiMutex());
    std::vector<ScreenLayer> layers;
    auto& tops = DesktopLocked()->children;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = *it;
        if ((w->style & WS_VISIBLE) == 0 || !w->surface)
            continue;
        ScreenLayer layer;
        layer.pixels = w->surface->pixels.data();
        layer.width = w->surface->width;
        layer.height = w->surface->height;
        layer.origin = POINT{w->rect.left, w->rect.top};
        if (w->windowRegion != nullptr) {
            layer.shaped = true;
            if (QxRgn* region = FindObjectOf<QxRgn>(w->windowRegion, GdiKind::Region))
                for (RECT r : region->rects) {
                    OffsetRect(&r, w->rect.left, w->rect.top);
                    layer.shape.push_back(r);
                }
        }
        layers.push_back(std::move(layer));
    }
    ComposeLayers(s.pixels, layers, RECT{0, 0, s.width, s.height});
}

} // namespace

void EnsureScreen()
{
    ScreenState& s = TheScreen();
    {
        UserLock lock(User().lock);
        if (s.made || s.making)
            return;
        s.making = true;
        DeviceProfile profile = LoadDeviceProfile();
        s.width = std::max(profile.screenWidth, 1);
        s.height = std::max(profile.screenHeight, 1);
        s.scale = std::max(profile.EffectiveScale(), 1);
        s.pixels = Surface(s.width, s.height, kDesktopPixel);
        DesktopLocked()->rect = RECT{0, 0, s.width, s.height};
    }
    MakeTaskBar();
    {
        UserLock lock(User().lock);
        s.made = true;
        s.making = false;
    }
    ServeSystemParameters();
    // The device's screen service shows the screen; a process that reaches none shows its own.
    if (!ConnectScreenService(s.width, s.height, s.scale))
        StartDisplay();
}

void NotifyTaskBarLocked()
{
    AssertUserLockHeld();
    Window* bar = FindWindowLocked(TheScreen().taskBar);
    if (bar != nullptr)
        InvalidateLocked(bar, nullptr, false, false);
}

HWND TaskBarLocked() { return TheScreen().taskBar; }

RECT ScreenRectLocked()
{
    AssertUserLockHeld();
    ScreenState& s = TheScreen();
    return RECT{0, 0, s.width, s.height};
}

int ScreenScaleLocked()
{
    AssertUserLockHeld();
    return TheScreen().scale;
}

RECT WorkAreaLocked()
{
    AssertUserLockHeld();
    ScreenState& s = TheScreen();
    return RECT{0, kTaskBarHeight * s.scale, s.width, s.height};
}

ScreenLayout GetScreenLayout()
{
    EnsureScreen();
    ScreenState& s = TheScreen();
    UserLock lock(User().lock);
    ScreenLayout layout;
    layout.scale = s.scale;
    layout.screen = ScreenRectLocked();
    layout.taskBar = RECT{0, 0, s.width, kTaskBarHeight * s.scale};
    layout.workArea = WorkAreaLocked();
    int panelBottom = s.height - kMenuBarHeight * s.scale;
    layout.inputPanel = RECT{0, panelBottom - kInputPanelHeight * s.scale, s.width, panelBottom};
    layout.inputPanelButton = PanelButtonRect(s);
    return layout;
}

void SetInputPanelButtonActions(InputPanelButtonAction tap, InputPanelButtonHidden hiddenFor)
{
    g_panelButtonHidden.store(hiddenFor);
    g_panelButton.store(tap);
}

HWND GetTaskBarWindow()
{
    EnsureScreen();
    UserLock lock(User().lock);
    return TheScreen().taskBar;
}

namespace {

// The screen takes a new size: the task bar follows, top-level windows that filled the
// work area or the screen are fitted to the new one, and every top-level window is sent
// WM_SETTINGCHANGE(SETTINGCHANGE_RESET, 0). Nothing, and false, when the screen has that
// size already, unless it turns (a square screen turns without changing its size).
bool ResizeScreen(int newWidth, int newHeight, bool turning)
{
    ScreenState& s = TheScreen();
    HWND bar = nullptr;
    std::vector<HWND> tops;
    std::vector<std::pair<HWND, RECT>> fullScreen;
    int width = 0;
    {
        UserLock lock(User().lock);
        if (s.width == newWidth && s.height == newHeight && !turning)
            return false;
        // Windows that filled the work area or the screen fill the new one.
        RECT oldWork = WorkAreaLocked(), oldScreen = ScreenRectLocked();
        s.width = newWidth;
        s.height = newHeight;
        RECT newWork = WorkAreaLocked(), newScreen = ScreenRectLocked();
        for (Window* w : DesktopLocked()->children) {
            if (HandleOf(w) == s.taskBar)
                continue;
            if (EqualRect(&w->rect, &oldWork))
                fullScreen.emplace_back(HandleOf(w), newWork);
            else if (EqualRect(&w->rect, &oldScreen))
                fullScreen.emplace_back(HandleOf(w), newScreen);
        }
        s.pixels = Surface(s.width, s.height, kDesktopPixel);
        DesktopLocked()->rect = RECT{0, 0, s.width, s.height};
        bar = s.taskBar;
        width = s.width;
        for (Window* w : DesktopLocked()->children)
            tops.push_back(HandleOf(w));
    }
    if (bar != nullptr)
        SetWindowPos(bar, nullptr, 0, 0, width, kTaskBarHeight * s.scale, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& [h, r] : fullScreen)
        SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND h : tops)
        if (h != bar)
            SendMessageInternal(h, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    return true;
}

} // namespace

BOOL RotateScreen()
{
    EnsureScreen();
    int width = 0, height = 0;
    {
        UserLock lock(User().lock);
        width = TheScreen().height;
        height = TheScreen().width;
    }
    ResizeScreen(width, height, true);
    SendScreenSize(width, height);
    FlushScreenUpdates();
    ResizeDisplay();
    return TRUE;
}

void FollowDeviceScreenSize(int width, int height)
{
    {
        UserLock lock(User().lock);
        if (!TheScreen().made)
            return;
    }
    if (ResizeScreen(width, height, false))
        FlushScreenUpdates();
}

Surface CaptureScreen()
{
    EnsureScreen();
    Surface device;
    if (ScreenServiceConnected() && CaptureServiceScreen(&device))
        return device;
    ScreenState& s = TheScreen();
    UserLock lock(User().lock);
    ComposeLocked(s);
    return s.pixels;
}

HDC GetScreenDC()
{
    EnsureScreen();
    ScreenState& s = TheScreen();
    Surface device;
    bool fromService = ScreenServiceConnected() && CaptureServiceScreen(&device);
    UserLock lock(User().lock);
    if (fromService && device.width == s.width && device.height == s.height)
        s.pixels = std::move(device);
    else
        ComposeLocked(s);
    HDC dc = CreateSurfaceDC(&s.pixels, POINT{0, 0}, nullptr, 0);
    if (dc != nullptr)
        s.contexts.insert(dc);
    return dc;
}

bool IsScreenDC(HDC dc)
{
    UserLock lock(User().lock);
    return TheScreen().contexts.count(dc) != 0;
}

void ReleaseScreenDC(HDC dc)
{
    UserLock lock(User().lock);
    TheScreen().contexts.erase(dc);
}

void ResetWindowSystem()
{
    StopDisplay();
    std::vector<HWND> mine;
    {
        UserLock lock(User().lock);
        std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
        for (Window* w : DesktopLocked()->children)
            if (w->queue == q)
                mine.push_back(HandleOf(w));
    }
    for (HWND h : mine)
        DestroyWindow(h);
    DisconnectScreenService();
    StopDeviceBus();
    UserState& u = User();
    UserLock lock(u.lock);
    ScreenState& s = TheScreen();
    s.made = false;
    s.taskBar = nullptr;
    s.okPressed = false;
    s.panelPressed = false;
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    q->posted.clear();
    q->input.clear();
    q->timers.clear();
    q->quitPending = false;
    u.focus = u.active = u.capture = nullptr;
    u.penDown = false;
    u.lastTapWindow = nullptr;
    std::fill(std::begin(u.keys), std::end(u.keys), 0);
    std::fill(std::begin(u.syncKeys), std::end(u.syncKeys), 0);
    u.registeredMessages.clear();
    for (auto it = u.classes.begin(); it != u.classes.end();)
        it = it->second->system ? std::next(it) : u.classes.erase(it);
    // Windows left by threads that have ended can get no message any more; they go, so
    // that their handles cannot stand for windows of the next device root.
    for (auto it = u.windows.begin(); it != u.windows.end();) {
        Window* w = it->second.get();
        if (w->queue && !w->queue->alive) {
            UnlinkWindowLocked(w);
            for (Window* c : w->children)
                c->parent = nullptr;
            it = u.windows.erase(it);
        } else {
            ++it;
        }
    }
    if (u.desktop && u.desktop->children.empty()) {
        u.windows.erase(u.desktop->id);
        u.desktop.reset();
    }
}
