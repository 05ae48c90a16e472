#pragma once
// The off-screen buffer a control paints into: a memory device context compatible with the
// paint's, with a bitmap of the control's size selected, whose result goes to the screen in
// one copy, so that the screen never shows a half-drawn control. The buffer can start with
// what the screen shows, so that whatever the drawing leaves untouched stays as it was.
//
// The font, brush and pen the drawing selects into the buffer's context are put back before
// the context and the bitmap are freed, with the buffer.
//
// Threads: the thread that paints the control.

#include "platform/gdi/GdiTypes.h"

class PaintBuffer {
public:
    enum class Start {
        Blank,         // every pixel that goes back to the screen is drawn
        ScreenContent, // the screen's content is copied in first
    };

    PaintBuffer(HDC screen, int width, int height, Start start);
    ~PaintBuffer();
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    // The buffer's context; null when none could be made, and nothing is then to be drawn.
    operator HDC() const { return memory; }

    // Copies the buffer to the screen's (0, 0); with a width, only that many columns from
    // the left.
    void CopyToScreen() const;
    void CopyToScreen(int columns) const;

private:
    HDC screen;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HGDIOBJ oldFont = nullptr;
    HGDIOBJ oldBrush = nullptr;
    HGDIOBJ oldPen = nullptr;
    int width;
    int height;
};
