// Random bytes as a packed device-independent bitmap (the form bitmap resources take):
// no crash and no read past the block; a bitmap that is made can be drawn and deleted.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PackedDib.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HBITMAP bmp = CreateBitmapFromPackedDib(data, size);
    if (bmp == nullptr)
        return 0;
    BITMAP bm{};
    if (GetObject(bmp, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        std::abort();
    HDC src = CreateCompatibleDC(nullptr);
    HDC dst = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dst, 16, 16);
    HGDIOBJ oldSrc = SelectObject(src, bmp);
    HGDIOBJ oldDst = SelectObject(dst, target);
    StretchBlt(dst, 0, 0, 16, 16, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    BitBlt(src, 0, 0, 16, 16, dst, 0, 0, SRCINVERT);
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
    if (!DeleteObject(target) || !DeleteObject(bmp))
        std::abort();
    return 0;
}
