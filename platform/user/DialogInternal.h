#pragma once
// A dialog's own record inside the window system, kept in the dialog's extra bytes after
// DWLP_USER, made when the dialog window is created and freed at WM_NCDESTROY. It is used
// on the dialog's thread only, except `ended` and `result`, which EndDialog sets from any
// thread under the record's lock.

#include "platform/user/Dialogs.h"

#include "platform/resources/ResourceDialogTemplate.h"

#include <atomic>
#include <cstdint>

constexpr int kDialogStateSlot = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

struct DialogState {
    int baseX = 6;  // pixels per 4 horizontal dialog units
    int baseY = 13; // pixels per 8 vertical dialog units
    HFONT font = nullptr;
    bool ownsFont = false;
    bool modal = false;
    std::atomic<bool> ended{false};
    std::atomic<INT_PTR> result{0};
    HWND lastFocus = nullptr; // the item that had the focus when the dialog lost it
    int defaultId = 0;        // DM_SETDEFID; 0 = the first BS_DEFPUSHBUTTON
    bool initDone = false;
    // Where the modal loop reads the answer, written when the record goes with its window.
    INT_PTR* resultSink = nullptr;
};

DialogState* DialogStateOf(HWND dialog);

// What CreateDialogFromTemplate hands to the dialog's WM_NCCREATE (its creation parameter),
// marked so that a dialog-class window made by CreateWindowEx is told apart.
constexpr std::uint32_t kDialogCreationTag = 0x444C4731;
struct DialogCreation {
    std::uint32_t tag;
    DialogState* state;
    DLGPROC proc;
    bool installed; // set by WM_NCCREATE: the window owns the record from then on
};

// Makes the dialog of a parsed template: the window (hidden), its items, the font, then
// WM_INITDIALOG with initParam. Null when the window or an item could not be made (the
// dialog is destroyed again), or when the dialog destroyed itself in WM_INITDIALOG.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND parent, DLGPROC proc,
                              LPARAM initParam, bool modal);

// Runs the dialog of a parsed template modally (its owner the top-level window of parent)
// and returns the value given to EndDialog, -1 when it could not be made. The owner gets
// WM_ENTERIDLE(idleKind) whenever the loop's queue is empty.
INT_PTR RunModalDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND parent, DLGPROC proc, LPARAM initParam,
                       WPARAM idleKind);

// The base units of a font at the screen's scale (average width of the letters, height).
SIZE DialogBaseUnitsOf(HFONT font);

// The dialog's default push button's id, 0 when none.
int DefaultButtonId(HWND dialog);

// Runs the modal loop of a window until ended() is true: messages pass IsDialogMessage of
// dialog (when not null), the owner gets WM_ENTERIDLE(idleKind, window) whenever the queue
// is empty. False when WM_QUIT came (it is posted again for the outer loop).
template <typename Ended>
bool RunModalLoop(HWND window, HWND dialog, HWND owner, WPARAM idleKind, Ended ended);

bool RunModalLoopFn(HWND window, HWND dialog, HWND owner, WPARAM idleKind, bool (*ended)(void*), void* context);

template <typename Ended>
bool RunModalLoop(HWND window, HWND dialog, HWND owner, WPARAM idleKind, Ended ended)
{
    return RunModalLoopFn(window, dialog, owner, idleKind,
                          [](void* c) { return (*static_cast<Ended*>(c))(); }, &ended);
}
