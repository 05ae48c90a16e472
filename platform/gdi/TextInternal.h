#pragma once
// Text drawing and measuring shared by the text calls. Callers hold the layer's lock.

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiInternal.h"

#include <string_view>

// The realised font selected into dc; null only when no font file can be opened.
RealFont* CurrentFont(QxDC* dc);

// The sum of the advances of text's characters: what drawing it moves the pen by.
int TextWidth(RealFont* font, std::u16string_view text);

// Draws text with its cell's top-left corner (or the point the text alignment names) at
// logical (x, y), in the context's text colour, background mode and colour. dx, when
// given, holds the advance of every code unit. clip (device co-ordinates) narrows the
// context's clip. underlineUnit names a code unit drawn underlined (-1: none).
// Returns the width drawn.
int DrawTextRun(QxDC* dc, int x, int y, std::u16string_view text, const INT* dx, const RECT* clip,
                int underlineUnit);
