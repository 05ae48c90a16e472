// PNG files of bitmaps, device contexts and surfaces, and reading PNG files back.

#include "platform/imaging/Screenshot.h"

#include "platform/gdi/Gdi.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kMaxPngSide = 16384;

struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f != nullptr)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Failures are reported by the result; libpng prints nothing.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(src[x] >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

// Copies width x height pixels at logical (x, y) of dc into a top-down 32-bit buffer.
bool Capture(HDC dc, int x, int y, int width, int height, std::vector<std::uint32_t>& pixels)
{
    if (width <= 0 || height <= 0)
        return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP section = CreateDIBSection(copy, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy == nullptr || section == nullptr) {
        DeleteDC(copy);
        return false;
    }
    HGDIOBJ old = SelectObject(copy, section);
    bool ok = BitBlt(copy, 0, 0, width, height, dc, x, y, SRCCOPY) != FALSE;
    const auto* p = static_cast<const std::uint32_t*>(bits);
    pixels.assign(p, p + static_cast<size_t>(width) * static_cast<size_t>(height));
    for (std::uint32_t& v : pixels)
        v &= 0xFFFFFF;
    SelectObject(copy, old);
    DeleteObject(section);
    DeleteDC(copy);
    return ok;
}

} // namespace

bool SaveBitmapAsPng(HBITMAP bitmap, const std::string& path)
{
    BITMAP bm{};
    if (GetObject(bitmap, sizeof(bm), &bm) == 0)
        return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<std::uint32_t> pixels;
    // A bitmap selected into another context cannot be read here.
    bool ok = old != nullptr && Capture(dc, 0, 0, bm.bmWidth, bm.bmHeight, pixels);
    if (old != nullptr)
        SelectObject(dc, old);
    DeleteDC(dc);
    return ok && WritePng(path, bm.bmWidth, bm.bmHeight, pixels.data());
}

bool SaveDCAsPng(HDC dc, const std::string& path)
{
    RECT box{};
    if (GetObjectType(dc) == OBJ_MEMDC) {
        BITMAP bm{};
        if (GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bm), &bm) == 0)
            return false;
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        box = RECT{-origin.x, -origin.y, bm.bmWidth - origin.x, bm.bmHeight - origin.y};
    } else if (GetClipBox(dc, &box) == ERROR) {
        return false;
    }
    std::vector<std::uint32_t> pixels;
    int w = box.right - box.left, h = box.bottom - box.top;
    return Capture(dc, box.left, box.top, w, h, pixels) && WritePng(path, w, h, pixels.data());
}

bool SaveSurfaceAsPng(const Surface& surface, const std::string& path)
{
    if (surface.pixels.size() != static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height))
        return false;
    return WritePng(path, surface.width, surface.height, surface.pixels.data());
}

bool ReadPng(const std::string& path, PngImage& image)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Declared before the error return point, so that a failing read frees them.
    std::vector<png_byte> data;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Everything to 8-bit RGB.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Interlaced files need every row at once.
    data.resize(static_cast<size_t>(width) * 3 * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = data.data() + static_cast<size_t>(y) * width * 3;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    PngImage result;
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    result.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < result.pixels.size(); ++i)
        result.pixels[i] = (static_cast<std::uint32_t>(data[i * 3]) << 16) |
                           (static_cast<std::uint32_t>(data[i * 3 + 1]) << 8) | data[i * 3 + 2];
    image = std::move(result);
    return true;
}
