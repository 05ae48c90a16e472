// Which display shows the screen: an X11 window when DISPLAY is set and QX_HEADLESS is
// not, else none (headless).

#include "platform/display/Display.h"
#include "platform/display/X11Display.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

struct DisplayState {
    std::mutex lock;
    std::unique_ptr<X11Display> window;
};

DisplayState& State()
{
    static auto* s = new DisplayState;
    return *s;
}

bool WantsWindow()
{
    const char* display = std::getenv("DISPLAY");
    const char* headless = std::getenv("QX_HEADLESS");
    return display != nullptr && display[0] != 0 && (headless == nullptr || headless[0] == 0);
}

} // namespace

void StartDisplay()
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.window || !WantsWindow())
        return;
    auto window = std::make_unique<X11Display>();
    if (window->Open())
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
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.window != nullptr && !s.window->Lost();
}
