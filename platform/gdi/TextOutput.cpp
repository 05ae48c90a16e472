// Drawing text glyph by glyph, and measuring it with the same advances.

#include "platform/gdi/Rects.h"
#include "platform/gdi/TextInternal.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <algorithm>

namespace {

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, unsigned alpha)
{
    if (alpha >= 255)
        return src;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = static_cast<int>((dst >> shift) & 0xFF), s = static_cast<int>((src >> shift) & 0xFF);
        int v = d + ((s - d) * static_cast<int>(alpha) + (s >= d ? 127 : -127)) / 255;
        out |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
    }
    return out;
}

void DrawGlyph(const Canvas& canvas, const std::vector<RECT>& clips, const Glyph& g, int penX, int baseline,
               std::uint32_t color)
{
    if (g.width == 0 || g.rows == 0)
        return;
    RECT box{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.rows};
    for (const RECT& clip : clips) {
        RECT r;
        if (!IntersectRect(&r, &clip, &box))
            continue;
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - box.top) * static_cast<size_t>(g.width);
            for (int x = r.left; x < r.right; ++x) {
                unsigned a = cov[x - box.left];
                if (a == 0)
                    continue;
                if (canvas.bpp == 32) {
                    std::uint32_t& p = canvas.Row32(y)[x];
                    p = Blend(p & 0xFFFFFF, color, a);
                } else {
                    canvas.Set(x, y, Blend(canvas.Get(x, y), color, a));
                }
            }
        }
    }
}

// The advance of the code point that starts at code unit u.
int AdvanceOf(RealFont* font, const CodePoint& cp, const INT* dx, std::u16string_view text)
{
    if (dx == nullptr)
        return font->GetGlyph(cp.value).advance;
    int a = dx[cp.unit];
    if (cp.value > 0xFFFF && static_cast<size_t>(cp.unit) + 1 < text.size())
        a += dx[cp.unit + 1];
    return a;
}

} // namespace

int TextWidth(RealFont* font, std::u16string_view text)
{
    int width = 0;
    for (const CodePoint& cp : DecodeUtf16(text))
        width += font->GetGlyph(cp.value).advance;
    return width;
}

int DrawTextRun(QxDC* dc, int x, int y, std::u16string_view text, const INT* dx, const RECT* clip,
                int underlineUnit)
{
    RealFont* font = CurrentFont(dc);
    if (font == nullptr)
        return 0;
    const FontMetrics& m = font->Metrics();
    std::vector<CodePoint> points = DecodeUtf16(text);
    int width = 0;
    for (const CodePoint& cp : points)
        width += AdvanceOf(font, cp, dx, text);

    POINT o = dc->Offset();
    int left = x + o.x, top = y + o.y;
    UINT align = dc->state.textAlign;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= m.ascent;
    else if (align & TA_BOTTOM)
        top -= m.height;
    int baseline = top + m.ascent;

    Canvas canvas = dc->Target();
    std::vector<RECT> clips = dc->ClipRects();
    if (clip != nullptr)
        clips = IntersectRects(clips, {*clip});
    if (dc->state.bkMode == OPAQUE)
        FillClipped(canvas, clips, RECT{left, top, left + width, top + m.height}, ToPixel(dc->state.bkColor));

    std::uint32_t color = ToPixel(dc->state.textColor);
    int pen = left;
    RECT underlined{0, 0, 0, 0};
    for (const CodePoint& cp : points) {
        const Glyph& g = font->GetGlyph(cp.value);
        DrawGlyph(canvas, clips, g, pen, baseline, color);
        int advance = AdvanceOf(font, cp, dx, text);
        if (cp.unit == underlineUnit)
            underlined = RECT{pen, baseline + m.underlinePosition, pen + advance,
                              baseline + m.underlinePosition + m.underlineThickness};
        pen += advance;
    }
    const LOGFONTW& lf = font->Logical();
    if (lf.lfUnderline)
        underlined = RECT{left, baseline + m.underlinePosition, pen, baseline + m.underlinePosition + m.underlineThickness};
    if (!IsRectEmpty(&underlined))
        FillClipped(canvas, clips, underlined, color);
    if (lf.lfStrikeOut) {
        int strike = baseline - m.ascent / 3;
        FillClipped(canvas, clips, RECT{left, strike, pen, strike + m.underlineThickness}, color);
    }
    return width;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || count < 0 || (text == nullptr && count > 0))
        return FALSE;
    if (count > 0)
        DrawTextRun(d, x, y, std::u16string_view(text, static_cast<size_t>(count)), nullptr, nullptr, -1);
    return TRUE;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || (text == nullptr && count > 0))
        return FALSE;
    RECT device{0, 0, 0, 0};
    if (rect != nullptr) {
        device = *rect;
        POINT o = d->Offset();
        OffsetRect(&device, o.x, o.y);
    }
    if (rect != nullptr && (options & ETO_OPAQUE))
        FillDeviceRect(d, device, ToPixel(d->state.bkColor));
    if (count > 0)
        DrawTextRun(d, x, y, std::u16string_view(text, count), dx,
                    rect != nullptr && (options & ETO_CLIPPED) ? &device : nullptr, -1);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size)
{
    return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT partial, LPSIZE size)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    RealFont* font = d != nullptr ? CurrentFont(d) : nullptr;
    if (font == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string_view view(text, static_cast<size_t>(count));
    std::vector<int> extents(static_cast<size_t>(count), 0);
    int width = 0;
    std::vector<CodePoint> points = DecodeUtf16(view);
    for (size_t i = 0; i < points.size(); ++i) {
        width += font->GetGlyph(points[i].value).advance;
        // Both units of a surrogate pair end where the pair does.
        int end = i + 1 < points.size() ? points[i + 1].unit : count;
        for (int u = points[i].unit; u < end; ++u)
            extents[static_cast<size_t>(u)] = width;
    }
    int fitting = count;
    if (fit != nullptr) {
        fitting = 0;
        // A negative maximum is no maximum: everything fits.
        while (fitting < count && (maxExtent < 0 || extents[static_cast<size_t>(fitting)] <= maxExtent))
            ++fitting;
        *fit = fitting;
    }
    if (partial != nullptr)
        std::copy_n(extents.begin(), fitting, partial);
    size->cx = width;
    size->cy = font->Metrics().height;
    return TRUE;
}
