#pragma once
// An X11 window of the screen's size that shows the screen and turns the mouse's first
// button into the stylus and the keyboard into keys and characters. It runs on a thread
// of its own, the only one that talks to the X server. When the server goes away the
// thread ends and the screen goes on headless.

#include <atomic>
#include <thread>

class X11Display {
public:
    X11Display() = default;
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Connects and shows the window; false when the X server cannot be reached.
    bool Open();
    void Close();
    void ScreenResized() { resized_ = true; }
    // True once the connection to the X server broke.
    bool Lost() const { return lost_; }

private:
    void Run();
    static void ServerLost(struct _XDisplay* display, void* self);
    void ShowAndFeed();

    void* display_ = nullptr; // Display*
    unsigned long window_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::atomic<bool> resized_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> lost_{false};
    std::thread thread_;
};
