#include "controls/paint/PaintBuffer.h"

#include "platform/gdi/Gdi.h"

#include <initializer_list>

PaintBuffer::PaintBuffer(HDC screenDc, int w, int h, Start start) : screen(screenDc), width(w), height(h)
{
    memory = CreateCompatibleDC(screen);
    if (memory == nullptr)
        return;
    bitmap = CreateCompatibleBitmap(screen, width, height);
    oldBitmap = SelectObject(memory, bitmap);
    oldFont = GetCurrentObject(memory, OBJ_FONT);
    oldBrush = GetCurrentObject(memory, OBJ_BRUSH);
    oldPen = GetCurrentObject(memory, OBJ_PEN);
    if (start == Start::ScreenContent)
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
}

PaintBuffer::~PaintBuffer()
{
    if (memory == nullptr)
        return;
    for (HGDIOBJ old : {oldFont, oldBrush, oldPen})
        if (old != nullptr)
            SelectObject(memory, old);
    SelectObject(memory, oldBitmap);
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    DeleteDC(memory);
}

void PaintBuffer::CopyToScreen() const { CopyToScreen(width); }

void PaintBuffer::CopyToScreen(int columns) const
{
    if (memory != nullptr)
        BitBlt(screen, 0, 0, columns, height, memory, 0, 0, SRCCOPY);
}
