#include "dictengine/language/RtlDrawing.h"

#include "dictengine/language/RtlTextDrawing.h"

namespace {

// The drawing's calls on a device context of the platform's GDI.
class DeviceContextTarget : public RtlTextTarget {
public:
    explicit DeviceContextTarget(HDC dc) : dc_(dc) {}

    void SetTransparentBackground() override { SetBkMode(dc_, TRANSPARENT); }

    LONG CharacterHeight() override
    {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return metrics.tmHeight;
    }

    BOOL MeasureText(const WCHAR* text, int count, LONG* cx, LONG* cy) override
    {
        SIZE size{0, 0};
        const BOOL result = GetTextExtentExPointW(dc_, text, count, 0, nullptr, nullptr, &size);
        *cx = size.cx;
        *cy = size.cy;
        return result;
    }

    void DrawGlyph(int x, int y, WCHAR glyph) override { ExtTextOutW(dc_, x, y, 0, nullptr, &glyph, 1, nullptr); }

private:
    HDC dc_;
};

} // namespace

BOOL GetTextExtentNoPoints(HDC dc, const WCHAR* text, int length, SIZE* size)
{
    DeviceContextTarget target(dc);
    return MeasureWithoutPoints(target, text, length, &size->cx, &size->cy);
}

int DrawRtlText(HDC dc, const RECT* rectangle, const WCHAR* text)
{
    DeviceContextTarget target(dc);
    DrawRightToLeft(target, rectangle->right, rectangle->top, text);
    return 0;
}

const WCHAR* DrawRtlChar(HDC dc, int x, int y, const RECT* /*rectangle*/, const WCHAR* text, int height)
{
    DeviceContextTarget target(dc);
    return DrawCharWithPoints(target, x, y, text, height);
}
