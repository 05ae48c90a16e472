#pragma once
// The soft input panel and its host. The host keeps the current input method (a class id,
// the platform's standard keyboard at first), loads it through the component model from
// its registered in-process server, creates it through its class factory and drives it
// through IInputMethod2 (or IInputMethod): Select with the panel window, RegisterCallback2
// (or RegisterCallback) with the host's IIMCallback, GetInfo for the panel's rectangle,
// Showing and Hiding as the panel shows and hides, SetImData for input-method data. On a
// switch it calls Hiding, Deselect and Release and lets the component model unload the
// library once it reports that it can be unloaded. An input method that was passed
// input-method data may free its own library from a thread of its own ("Unload"): from
// the first data on the host holds a use of the library, given back 2 s after the input
// method has gone, so that the library stays loaded while code of either runs in it.
//
// The callback's keys go to the focused window of the program in front, in whichever
// process of the device it runs: SendVirtualKey as key strokes, the
// characters of SendCharEvents with the down flag and of SendString as WM_CHAR; an up
// event with characters (KeyShiftNoCharacterFlag) sends nothing; SendCharEvents without
// characters (Delete, the arrows) sends its virtual key down or up.
//
// One panel serves the device. The first process of the device that uses it hosts it:
// it takes the host lock in the device bus's folder, makes the panel window and loads the
// input methods. Every other process finds the host's panel window (class "SipWndClass")
// and sends it its calls as requests over the device bus, whose peers are processes of
// this user only; the answer comes back before the call returns. The host ends with its
// process (or ResetInputPanel); the next process that uses the panel hosts it then.
//
// The panel window never activates. Showing, hiding or moving the shown panel fits the
// full-screen dialogs (FullScreenDialogs.h) and sends WM_SETTINGCHANGE (SPI_SETSIPINFO) to
// every top-level window of the calling process before the call returns, so that
// full-screen dialogs resize within it; the other processes of the device are posted it.
// On a turned screen (WM_SETTINGCHANGE SETTINGCHANGE_RESET at the panel) the panel goes
// where the input method, asked again, puts it.
//
// Invariants (checked in the Debug build): one process of a device hosts the panel, the
// one holding the host lock, and only with its panel window made; the standard keyboard is
// current exactly when no input method is loaded; a library is held only for a loaded one.
//
// Threading: the host lives on the thread that first used the panel (the program's
// user-interface thread), which serves the other processes' requests as it handles its
// messages; the state is guarded by a lock, never held while calling an input method or
// another process.

#include "platform/shell/InputMethod.h"

constexpr UINT SPI_SETSIPINFO = 224;
constexpr UINT SPI_GETSIPINFO = 225;
constexpr UINT SPI_SETCURRENTIM = 226;
constexpr UINT SPI_GETCURRENTIM = 227;

// Shows (SIPF_ON) or hides (SIPF_OFF) the panel. FALSE for other flags.
BOOL SipShowIM(DWORD flags);

// The panel's state: fdwFlags is SIPF_DOCKED, with SIPF_ON while shown; rcSipRect the
// panel, rcVisibleDesktop the screen below the task bar and above the shown panel.
// FALSE unless cbSize is kSipInfoSize.
BOOL SipGetInfo(SIPINFO* info);

BOOL SipGetCurrentIM(CLSID* clsid);
// Makes the input method current; FALSE when it cannot be loaded (the previous one stays).
BOOL SipSetCurrentIM(CLSID* clsid);

// SPI_GETSIPINFO / SPI_SETSIPINFO (SIPINFO*: its input-method data, at most 4096 bytes,
// goes to SetImData as a copy in the host),
// SPI_GETCURRENTIM / SPI_SETCURRENTIM (CLSID*). FALSE for other actions.
BOOL SHSipInfo(UINT action, UINT param, PVOID data, UINT winIni);

// The panel window when this process hosts the panel, else null.
HWND InputPanelWindow();

// Releases the current input method and the panel window and lets another process host
// the device's panel; forgets the full-screen dialogs (ForgetFullScreenDialogs): for the
// end of the program and for tests.
void ResetInputPanel();
