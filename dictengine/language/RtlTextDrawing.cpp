#include "dictengine/language/RtlTextDrawing.h"

#include "dictengine/language/RtlText.h"

#include <memory>

namespace {

LONG WidthOf(RtlTextTarget& target, WCHAR ch)
{
    LONG cx = 0, cy = 0;
    target.MeasureText(&ch, 1, &cx, &cy);
    return cx;
}

// The slot of a point, -1 for a point that is passed over without drawing.
int PointSlot(WCHAR point)
{
    if (point >= 0x05B0 && point <= 0x05B9)
        return point - 0x05B0;
    switch (point) {
    case 0x05BB: return 10;
    case 0x05BC: return 11;
    case 0x05C1: return 12;
    case 0x05BA:
    case 0x05C4: return 13;
    default: return -1;
    }
}

} // namespace

BOOL MeasureWithoutPoints(RtlTextTarget& target, const WCHAR* text, int length, LONG* cx, LONG* cy)
{
    if (length < 0)
        length = 0;
    auto copy = std::make_unique<WCHAR[]>(length + 1);
    int n = 0;
    for (int i = 0; i < length && text[i] != 0; ++i)
        if (!IsHebrewPoint(&text[i]))
            copy[n++] = text[i];
    copy[n] = 0;
    return target.MeasureText(copy.get(), n, cx, cy);
}

void DrawRightToLeft(RtlTextTarget& target, int right, int top, const WCHAR* text)
{
    target.SetTransparentBackground();
    const LONG height = target.CharacterHeight();
    int x = right;
    const WCHAR* p = text;
    while (*p != 0 && *p != u'\r' && *p != u'\n') {
        // Points and marks take no room of their own.
        if (*p < 0x0590 || *p > 0x05C4)
            x -= WidthOf(target, *p);
        p = DrawCharWithPoints(target, x, top, p, height);
    }
}

const WCHAR* DrawCharWithPoints(RtlTextTarget& target, int x, int y, const WCHAR* text, int height)
{
    // Upper dots: U+05BA where the font draws U+05C4 wider, none where it has no glyph.
    const LONG noGlyph = WidthOf(target, 0x0007);
    const LONG upperDot = WidthOf(target, 0x05C4);
    const LONG holamHaser = WidthOf(target, 0x05BA);
    WCHAR upperDotGlyph = 0x05C4;
    if (upperDot > holamHaser)
        upperDotGlyph = 0x05BA;
    else if (upperDot == noGlyph)
        upperDotGlyph = 0;

    // The base: a presentation pair, a triple, or the character itself.
    const WCHAR letter = text[0];
    const WCHAR* p = text;
    WCHAR form = text[1] != 0 ? HebrewPresentationPair(text[0], text[1]) : 0;
    if (form != 0) {
        p += 2;
    } else if (text[1] != 0 && text[2] != 0 && (form = HebrewPresentationTriple(text[0], text[1], text[2])) != 0) {
        p += 3;
    } else {
        form = text[0];
        p += 1;
    }
    target.DrawGlyph(x, y, form);

    // The points that follow, each at its offset from the letter's left edge.
    for (; *p >= 0x05B0 && *p <= 0x05C4; ++p) {
        const int slot = PointSlot(*p);
        if (slot < 0)
            continue;
        WCHAR glyph = *p;
        if (*p == 0x05C4) {
            if (upperDotGlyph == 0)
                continue;
            glyph = upperDotGlyph;
        }
        const int offset = static_cast<int>(static_cast<long long>(HebrewPointOffset(letter, slot)) * height / 10000);
        target.DrawGlyph(x + offset, y, glyph);
    }
    return p;
}
