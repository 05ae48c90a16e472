#pragma once
// An X11 window of the screen's size that shows the screen and turns the mouse's first
// button into the stylus and the keyboard into keys and characters. It runs on a thread
// of its own, the only one that talks to the X server. When the server goes away the
// thread ends and the screen goes on headless. What it shows and where its input goes is
// its feed's: the device's screen service, or a process that composes its own screen.

#include "platform/display/ScreenProtocol.h"
#include "platform/gdi/Surface.h"

#include <atomic>
#include <thread>

class DisplayFeed {
public:
    virtual ~DisplayFeed() = default;
    // The screen as it is now (called on the display's thread).
    virtual Surface Capture() = 0;
    virtual void Pen(PenAction action, int x, int y) = 0;
    virtual void Key(KeyAction action, std::uint32_t code) = 0;
    // The person closed the window.
    virtual void CloseRequested() = 0;
    // Called on the closing thread while it waits for the display's thread to end.
    virtual void WhileClosing() {}
};

class X11Display {
public:
    X11Display() = default;
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Connects and shows the window; false when the X server cannot be reached. The feed
    // outlives the display.
    bool Open(DisplayFeed* feed);
    void Close();
    void ScreenResized() { resized_ = true; }
    // True once the connection to the X server broke.
    bool Lost() const { return lost_; }

private:
    void Run();
    static void ServerLost(struct _XDisplay* display, void* self);
    void ShowAndFeed();

    DisplayFeed* feed_ = nullptr;
    void* display_ = nullptr; // Display*
    unsigned long window_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::atomic<bool> resized_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> lost_{false};
    std::thread thread_;
};
