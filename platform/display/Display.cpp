// Which display shows the screen: the device's screen service when the process is its
// client, else an X11 window of the process's own when DISPLAY is set and QX_HEADLESS is
// not, else none (headless).

#include "platform/display/Display.h"
#include "platform/display/X11Display.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WinUser.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

// The process's own screen and input: what the window system composes and injects.
class ProcessFeed : public DisplayFeed {
public:
    Surface Capture() override { return CaptureScreen(); }
    void Pen(PenAction action, int x, int y) override
    {
        if (action == PenAction::Down)
            InjectPenDown(x, y);
        else if (action == PenAction::Move)
            InjectPenMove(x, y);
        else
            InjectPenUp(x, y);
    }
    void Key(KeyAction action, std::uint32_t code) override
    {
        if (action == KeyAction::Down)
            InjectKeyDown(code);
        else if (action == KeyAction::Up)
            InjectKeyUp(code);
        else
            InjectChar(static_cast<WCHAR>(code));
    }
    // The window shows this process's screen: closing it closes this process's active
    // window.
    void CloseRequested() override
    {
        HWND active = GetActiveWindow();
        if (active != nullptr)
            PostMessageW(active, WM_CLOSE, 0, 0);
    }
    // The display's thread may be waiting for this thread to take a message sent to one
    // of its windows (a pen-down activates the window under it).
    void WhileClosing() override
    {
        MSG m;
        PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    }
};

struct DisplayState {
    ProcessFeed feed;
    std::mutex lock;
    std::unique_ptr<X11Display> window;
};

DisplayState& State()
{
    static auto* s = new DisplayState;
    return *s;
}

} // namespace

bool DisplayWanted()
{
    const char* display = std::getenv("DISPLAY");
    const char* headless = std::getenv("QX_HEADLESS");
    return display != nullptr && display[0] != 0 && (headless == nullptr || headless[0] == 0);
}

void StartDisplay()
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.window || !DisplayWanted())
        return;
    auto window = std::make_unique<X11Display>();
    if (window->Open(&s.feed))
        s.window = std::move(window);
}

void StopDisplay()
{
    std::unique_ptr<X11Display> window;
    {
        DisplayState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        window = std::move(s.window);
    }
    if (window)
        window->Close();
}

void ResizeDisplay()
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.window)
        s.window->ScreenResized();
}

bool DisplayIsShown()
{
    if (ScreenServiceConnected())
        return ServiceDisplayShown();
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.window != nullptr && !s.window->Lost();
}
