#include "dictengine/language/RtlTextDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A font of fixed widths that records what is drawn where.
class RecordingTarget : public RtlTextTarget {
public:
    struct Glyph {
        int x;
        int y;
        WCHAR ch;
        bool operator==(const Glyph&) const = default;
    };

    LONG letterWidth = 10;
    LONG upperDotWidth = 0;      // U+05C4
    LONG holamWidth = 0;         // U+05BA
    LONG missingWidth = 5;       // U+0007: what a glyph the font lacks measures
    LONG height = 20;
    bool transparent = false;
    std::vector<Glyph> drawn;
    std::u16string measured;

    void SetTransparentBackground() override { transparent = true; }
    LONG CharacterHeight() override { return height; }
    BOOL MeasureText(const WCHAR* text, int count, LONG* cx, LONG* cy) override
    {
        measured.assign(text, count);
        *cx = 0;
        for (int i = 0; i < count; ++i)
            *cx += WidthOf(text[i]);
        *cy = height;
        return TRUE;
    }
    void DrawGlyph(int x, int y, WCHAR glyph) override { drawn.push_back({x, y, glyph}); }

private:
    LONG WidthOf(WCHAR ch) const
    {
        if (ch == 0x0007)
            return missingWidth;
        if (ch == 0x05C4)
            return upperDotWidth;
        if (ch == 0x05BA)
            return holamWidth;
        if (ch >= 0x05B0 && ch <= 0x05C3)
            return 0;
        return letterWidth;
    }
};

TEST(RtlTextDrawingTest, LettersRunLeftwardsAndStopAtALineBreak)
{
    RecordingTarget t;
    DrawRightToLeft(t, 100, 7, u"\u05D0\u05D1\n\u05D2");
    EXPECT_TRUE(t.transparent);
    const std::vector<RecordingTarget::Glyph> expected = {{90, 7, 0x05D0}, {80, 7, 0x05D1}};
    EXPECT_EQ(t.drawn, expected);
}

TEST(RtlTextDrawingTest, APointMovesNothingAndSitsAtItsLettersOffset)
{
    RecordingTarget t;
    // bet, patah, gimel: the patah (slot 7) under bet at 489 / 10000 of the height.
    DrawRightToLeft(t, 100, 0, u"\u05D1\u05B7\u05D2");
    const std::vector<RecordingTarget::Glyph> expected = {
        {90, 0, 0x05D1}, {90 + 489 * 20 / 10000, 0, 0x05B7}, {80, 0, 0x05D2}};
    EXPECT_EQ(t.drawn, expected);

    // A negative offset is truncated toward zero: vav's -1025 at height 20 is -2.
    RecordingTarget v;
    DrawCharWithPoints(v, 50, 0, u"\u05D5\u05B0", 20);
    EXPECT_EQ(v.drawn.back(), (RecordingTarget::Glyph{48, 0, 0x05B0}));
}

TEST(RtlTextDrawingTest, PresentationFormsAndUpperDots)
{
    RecordingTarget t;
    // shin + shin dot is one presentation form. The pairs are tried before the triples,
    // so shin + dagesh + shin dot is the pair shin + dagesh and the dot on its own.
    const WCHAR* next = DrawCharWithPoints(t, 0, 0, u"\u05E9\u05C1\u05D0", 20);
    EXPECT_EQ(*next, 0x05D0);
    next = DrawCharWithPoints(t, 0, 0, u"\u05E9\u05BC\u05C1", 10000);
    EXPECT_EQ(*next, 0);
    const std::vector<RecordingTarget::Glyph> expected = {{0, 0, 0xFB2A}, {0, 0, 0xFB49}, {0, 0, 0x05C1}};
    EXPECT_EQ(t.drawn, expected);   // the shin dot's slot has offset 0

    // The font has no upper-dot glyph (it measures as U+0007): the dot is left out.
    RecordingTarget none;
    none.upperDotWidth = none.holamWidth = none.missingWidth;
    DrawCharWithPoints(none, 0, 0, u"\u05D5\u05C4", 20);
    EXPECT_EQ(none.drawn.size(), 1u);
    // A wider upper dot is drawn as U+05BA at the upper offset.
    RecordingTarget wide;
    wide.upperDotWidth = 4;
    wide.holamWidth = 2;
    DrawCharWithPoints(wide, 0, 0, u"\u05D5\u05C4", 10000);
    EXPECT_EQ(wide.drawn.back(), (RecordingTarget::Glyph{434, 0, 0x05BA}));
    // Points without a slot are passed over.
    RecordingTarget other;
    next = DrawCharWithPoints(other, 0, 0, u"\u05D0\u05BF\u05C3x", 20);
    EXPECT_EQ(*next, u'x');
    EXPECT_EQ(other.drawn.size(), 1u);
}

TEST(RtlTextDrawingTest, MeasuringLeavesThePointsOut)
{
    RecordingTarget t;
    LONG cx = 0, cy = 0;
    EXPECT_TRUE(MeasureWithoutPoints(t, u"\u05E9\u05C1\u05DC\u05D5\u05B9x", 5, &cx, &cy));
    EXPECT_EQ(t.measured, u"\u05E9\u05DC\u05D5");
    EXPECT_EQ(cx, 30);
}

} // namespace
