#pragma once
// The steps of drawing pointed Hebrew text right-aligned, character by character, over
// the few device-context calls they need. DrawRtlText and its companions in
// RtlDrawing.h run them on a device context of the platform's GDI.

#include "platform/kernel/BaseTypes.h"

// The device-context calls the drawing makes.
class RtlTextTarget {
public:
    virtual ~RtlTextTarget() = default;
    virtual void SetTransparentBackground() = 0;
    // The current font's character height.
    virtual LONG CharacterHeight() = 0;
    // The extent of count characters (no maximum width); the platform's result.
    virtual BOOL MeasureText(const WCHAR* text, int count, LONG* cx, LONG* cy) = 0;
    // One glyph at (x, y), without clipping or background.
    virtual void DrawGlyph(int x, int y, WCHAR glyph) = 0;
};

// Measures the first length characters without their Hebrew points.
BOOL MeasureWithoutPoints(RtlTextTarget& target, const WCHAR* text, int length, LONG* cx, LONG* cy);
// Draws from x = right leftwards, up to the end of the text or its first line break.
void DrawRightToLeft(RtlTextTarget& target, int right, int top, const WCHAR* text);
// Draws the character at text and the points that follow it; returns what comes after them.
const WCHAR* DrawCharWithPoints(RtlTextTarget& target, int x, int y, const WCHAR* text, int height);
