#pragma once
// The handheld's screen: one per device, sized from the device profile (240 x 320 at
// scale 1, 480 x 640 at scale 2, or square), with the task bar at the top (a window of
// class "HHTaskBar", 26 x scale high, showing the active window's title and, for a window
// with WS_EX_CAPTIONOKBTN, an OK button that sends it WM_COMMAND IDOK with HIWORD 1, and
// left of it the input-panel button that shows and hides the soft input panel) and
// the area of the soft input panel at the bottom. Every top-level window has its own
// surface. The device's screen service puts the surfaces of every process together in
// the device's z-order, under the task bar of the program in front (ScreenClient.h); a
// process that can reach no service puts its own together whenever the screen is read.

#include "platform/gdi/Surface.h"
#include "platform/user/WinUser.h"

constexpr int kTaskBarHeight = 26;     // times the scale
constexpr int kInputPanelHeight = 80;  // times the scale
constexpr int kMenuBarHeight = 26;     // times the scale
constexpr int kScrollBarWidth = 13;    // times the scale
constexpr UINT kDoubleTapTime = 500;   // milliseconds between the taps of a double tap
constexpr int kDoubleTapDistance = 4;  // pixels times the scale
constexpr WORD IDOK = 1;
constexpr WORD IDCANCEL = 2;

struct ScreenLayout {
    int scale = 1;
    RECT screen{};     // (0, 0, width, height)
    RECT taskBar{};    // the top band
    RECT workArea{};   // below the task bar to the bottom of the screen
    RECT inputPanel{}; // where the soft input panel shows, above the menu bar
    RECT inputPanelButton{}; // the task bar's input-panel button, left of the OK button
};

ScreenLayout GetScreenLayout();
HWND GetTaskBarWindow();

// The task bar's input-panel button: shown once the shell gives it what a tap does (show
// or hide the device's panel), which it calls on the task bar's thread when the pen goes
// up inside the button; not shown while the active window is one the shell says hides it
// (hiddenFor may be null: none does).
using InputPanelButtonAction = void (*)();
using InputPanelButtonHidden = bool (*)(HWND active);
void SetInputPanelButtonActions(InputPanelButtonAction tap, InputPanelButtonHidden hiddenFor);

// Turns the screen by a quarter: the sides swap, the task bar follows, top-level windows
// that filled the work area or the screen are fitted to the turned one, and every
// top-level window is sent WM_SETTINGCHANGE(SETTINGCHANGE_RESET, 0); every other process
// of the device turns its screen alike.
BOOL RotateScreen();

// The screen as it is now, put together from the visible top-level windows.
Surface CaptureScreen();

// Test hook: destroys the calling thread's windows, forgets the classes, the screen and
// the device bus, so that the next window starts from the current device root's profile.
void ResetWindowSystem();

// Inside the window system.
// Makes SystemParametersInfo answer the window system's actions (SPI_GETWORKAREA) when a
// screen is made; a handler installed before keeps the other actions.
void ServeSystemParameters();
RECT ScreenRectLocked();
int ScreenScaleLocked();
RECT WorkAreaLocked();
HWND TaskBarLocked();
HDC GetScreenDC();
bool IsScreenDC(HDC dc);
void ReleaseScreenDC(HDC dc);
