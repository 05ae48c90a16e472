#pragma once
// Shows the screen. Headless by default: the screen is only the bitmap that
// CaptureScreen returns. With DISPLAY set (and QX_HEADLESS unset) an X11 window of the
// screen's size shows it and turns the mouse into the stylus and the keyboard into keys.

// True when DISPLAY is set and QX_HEADLESS is not.
bool DisplayWanted();
// Starts showing the screen (once; nothing when headless).
void StartDisplay();
// Closes the window of the display, if one is open.
void StopDisplay();
// The screen changed its size.
void ResizeDisplay();
// True while an X11 window shows the screen (false again once the X server went away).
bool DisplayIsShown();
