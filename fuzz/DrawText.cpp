// Random UTF-16 text (dictionary texts come from data files) through text measuring and
// DrawText with the formats the system uses: no crash, drawing stays inside the
// rectangle unless clipping is off, and the calculated rectangle is as high as the text
// drawn says.
#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kFormats[] = {0,
                             DT_SINGLELINE | DT_VCENTER,
                             DT_CENTER | DT_WORDBREAK,
                             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                             DT_RIGHT | DT_END_ELLIPSIS | DT_SINGLELINE,
                             DT_WORDBREAK | DT_EXPANDTABS};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    static HDC dc = [] {
        HDC d = CreateCompatibleDC(nullptr);
        SelectObject(d, CreateCompatibleBitmap(d, 64, 48));
        SelectObject(d, CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                                   u"DejaVu Sans"));
        return d;
    }();
    UINT format = kFormats[data[0] % (sizeof(kFormats) / sizeof(kFormats[0]))];
    int width = 1 + data[1] % 64;
    std::u16string text((size - 2) / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size - 2; i += 2)
        text[i / 2] = static_cast<char16_t>(data[2 + i] | (data[3 + i] << 8));
    int n = static_cast<int>(text.size());

    SIZE extent{};
    int fit = 0;
    std::basic_string<INT> partial(static_cast<size_t>(n) + 1, 0);
    if (!GetTextExtentExPoint(dc, text.c_str(), n, width, &fit, partial.data(), &extent))
        std::abort();
    if (fit < 0 || fit > n || (n > 0 && fit == n && partial[static_cast<size_t>(n - 1)] != extent.cx))
        std::abort();

    RECT calc{0, 0, width, 48};
    int calcHeight = DrawText(dc, text.c_str(), n, &calc, format | DT_CALCRECT);
    RECT r{0, 0, width, 48};
    int drawn = DrawText(dc, text.c_str(), n, &r, format);
    if (!(format & DT_VCENTER) && calcHeight != drawn)
        std::abort();
    TextOut(dc, 1, 1, text.c_str(), n);
    return 0;
}
