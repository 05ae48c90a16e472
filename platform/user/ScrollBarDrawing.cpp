// The parts of a scroll bar, drawn flat: arrows as small triangles in squares at the
// ends, the track in the scroll-bar colour, the thumb in the button face with a frame.

#include "platform/user/ScrollBarDrawing.h"

#include "platform/user/ControlSupport.h"

#include <algorithm>

int ScrollValues::MaxPos() const
{
    int page = nPage > 0 ? static_cast<int>(nPage) - 1 : 0;
    return std::max(nMin, nMax - page);
}

void ScrollValues::Apply(const SCROLLINFO& info)
{
    if ((info.fMask & SIF_RANGE) != 0) {
        nMin = info.nMin;
        nMax = std::max(info.nMin, info.nMax);
    }
    if ((info.fMask & SIF_PAGE) != 0)
        nPage = std::min<UINT>(info.nPage, static_cast<UINT>(nMax - nMin + 1));
    if ((info.fMask & SIF_POS) != 0)
        nPos = info.nPos;
    nPos = std::clamp(nPos, nMin, MaxPos());
    nTrackPos = std::clamp(nTrackPos, nMin, MaxPos());
}

void ScrollValues::Fill(SCROLLINFO& info) const
{
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = nMin;
        info.nMax = nMax;
    }
    if ((info.fMask & SIF_PAGE) != 0)
        info.nPage = nPage;
    if ((info.fMask & SIF_POS) != 0)
        info.nPos = nPos;
    if ((info.fMask & SIF_TRACKPOS) != 0)
        info.nTrackPos = nTrackPos;
}

namespace {

struct Track {
    int start; // along the bar, after the first arrow
    int length;
    int arrow;
};

Track TrackOf(const RECT& bar, bool vertical)
{
    int along = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int across = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    int arrow = std::min(across, along / 2);
    return Track{(vertical ? bar.top : bar.left) + arrow, std::max(0, along - 2 * arrow), arrow};
}

// The thumb's start and length along the bar.
std::pair<int, int> ThumbSpan(const RECT& bar, bool vertical, const ScrollValues& v)
{
    Track t = TrackOf(bar, vertical);
    int range = v.nMax - v.nMin + 1;
    int minimum = std::min(t.length, 8 * ControlScale());
    int length = v.nPage > 0 ? std::max(minimum, static_cast<int>(static_cast<long long>(t.length) * v.nPage / range))
                             : minimum;
    length = std::min(length, t.length);
    int travel = t.length - length;
    int steps = v.MaxPos() - v.nMin;
    int offset = steps > 0 ? static_cast<int>(static_cast<long long>(travel) * (v.nPos - v.nMin) / steps) : 0;
    return {t.start + offset, length};
}

void DrawArrow(HDC dc, const RECT& box, bool vertical, bool towardsStart, bool enabled)
{
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawFlatFrame(dc, box, COLOR_BTNSHADOW);
    int w = box.right - box.left, h = box.bottom - box.top;
    int size = std::max(2, std::min(w, h) / 4);
    int cx = box.left + w / 2, cy = box.top + h / 2;
    HBRUSH brush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < size; ++i) {
        // Rows of a triangle pointing along the bar, widest at its base.
        int half = i;
        int at = towardsStart ? -size / 2 + i : size / 2 - i;
        RECT row = vertical ? RECT{cx - half, cy + at, cx + half + 1, cy + at + 1}
                            : RECT{cx + at, cy - half, cx + at + 1, cy + half + 1};
        FillRect(dc, &row, brush);
    }
}

} // namespace

RECT ThumbRect(const RECT& bar, bool vertical, const ScrollValues& v)
{
    auto [start, length] = ThumbSpan(bar, vertical, v);
    return vertical ? RECT{bar.left, start, bar.right, start + length} : RECT{start, bar.top, start + length, bar.bottom};
}

ScrollPart HitScrollBar(const RECT& bar, bool vertical, const ScrollValues& v, POINT p)
{
    if (!PtInRect(&bar, p))
        return ScrollPart::None;
    Track t = TrackOf(bar, vertical);
    int at = vertical ? p.y : p.x;
    if (at < t.start)
        return ScrollPart::LineUp;
    if (at >= t.start + t.length)
        return ScrollPart::LineDown;
    auto [start, length] = ThumbSpan(bar, vertical, v);
    if (at < start)
        return ScrollPart::PageUp;
    if (at >= start + length)
        return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollValues& v, bool enabled)
{
    Track t = TrackOf(bar, vertical);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT first = vertical ? RECT{bar.left, bar.top, bar.right, bar.top + t.arrow}
                          : RECT{bar.left, bar.top, bar.left + t.arrow, bar.bottom};
    RECT last = vertical ? RECT{bar.left, bar.bottom - t.arrow, bar.right, bar.bottom}
                         : RECT{bar.right - t.arrow, bar.top, bar.right, bar.bottom};
    bool scrolls = enabled && v.MaxPos() > v.nMin;
    DrawArrow(dc, first, vertical, true, scrolls);
    DrawArrow(dc, last, vertical, false, scrolls);
    if (!scrolls)
        return;
    RECT thumb = ThumbRect(bar, vertical, v);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawFlatFrame(dc, thumb, COLOR_BTNSHADOW);
}

WORD ScrollCodeOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::Thumb: return SB_THUMBTRACK;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
    }
}

int ThumbPositionAt(const RECT& bar, bool vertical, const ScrollValues& v, POINT p, int grabOffset)
{
    Track t = TrackOf(bar, vertical);
    auto [start, length] = ThumbSpan(bar, vertical, v);
    (void)start;
    int travel = t.length - length;
    int steps = v.MaxPos() - v.nMin;
    if (travel <= 0 || steps <= 0)
        return v.nMin;
    int at = (vertical ? p.y : p.x) - grabOffset - t.start;
    at = std::clamp(at, 0, travel);
    return v.nMin + static_cast<int>((static_cast<long long>(at) * steps + travel / 2) / travel);
}
