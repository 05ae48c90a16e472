// The image-decompression service: JPEG pictures, handed over through the caller's
// data callback, decoded with libjpeg into a bitmap of at most the requested size.
//
// Size: the stored size times iScale per cent; when that exceeds iMaxWidth or
// iMaxHeight, it is shrunk to fit both with its aspect ratio kept (never enlarged to
// fill them). Shrinking averages the source pixels each target pixel covers.

#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageDecompression.h"

#include <cstdio> // before jpeglib.h, which uses FILE

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace {

// Pictures larger than this are refused (a skin picture is a few hundred pixels).
constexpr DWORD kMaxInput = 64u * 1024 * 1024;
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // rows top-down, 3 bytes per pixel
};

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr) {}

// Step 1: the whole picture from the callback, through the caller's scratch buffer.
bool ReadAll(DecompressImageInfo* info, std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> own;
    LPBYTE buffer = info->pbBuffer;
    DWORD max = info->dwBufferMax;
    if (buffer == nullptr || max == 0) {
        own.resize(64 * 1024);
        buffer = own.data();
        max = static_cast<DWORD>(own.size());
    }
    info->dwBufferCurrent = 0;
    while (true) {
        DWORD n = info->pfnGetData(reinterpret_cast<LPSTR>(buffer), max, info->lParam);
        if (n == 0)
            break;
        n = std::min(n, max); // never more than the buffer holds
        if (data.size() + n > kMaxInput)
            return false;
        data.insert(data.end(), buffer, buffer + n);
        info->dwBufferCurrent = static_cast<DWORD>(data.size());
    }
    return !data.empty();
}

// Step 2: the target size (see the file comment).
void TargetSize(int width, int height, const DecompressImageInfo* info, int& tw, int& th)
{
    double w = width, h = height;
    if (info->iScale > 0 && info->iScale != 100) {
        w = w * info->iScale / 100.0;
        h = h * info->iScale / 100.0;
    }
    double factor = 1.0;
    if (info->iMaxWidth > 0 && w > info->iMaxWidth)
        factor = std::min(factor, info->iMaxWidth / w);
    if (info->iMaxHeight > 0 && h > info->iMaxHeight)
        factor = std::min(factor, info->iMaxHeight / h);
    tw = std::max(1, static_cast<int>(w * factor + 0.5));
    th = std::max(1, static_cast<int>(h * factor + 0.5));
    if (info->iMaxWidth > 0)
        tw = std::min(tw, info->iMaxWidth);
    if (info->iMaxHeight > 0)
        th = std::min(th, info->iMaxHeight);
}

// Step 3: decoding, with libjpeg's own reduction by 2, 4 or 8 where the target allows.
// Errors inside libjpeg return here through the jump; nothing with a destructor is
// created between the jump point and the calls that may jump.
bool Decode(const std::vector<std::uint8_t>& data, const DecompressImageInfo* info, Picture& out, int& tw, int& th)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    std::vector<JSAMPLE> line; // before the jump point, so that a failing decode frees it
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 || cinfo.image_height == 0 ||
        static_cast<long long>(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    TargetSize(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height), info, tw, th);
    unsigned denom = 1;
    while (denom < 8 && (cinfo.image_width + 2 * denom - 1) / (2 * denom) >= static_cast<unsigned>(tw) &&
           (cinfo.image_height + 2 * denom - 1) / (2 * denom) >= static_cast<unsigned>(th))
        denom *= 2;
    cinfo.scale_num = 1;
    cinfo.scale_denom = denom;
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    int components = cinfo.output_components;
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    line.resize(static_cast<size_t>(out.width) * static_cast<size_t>(components));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = line.data();
        size_t y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
        std::uint8_t* dst = out.rgb.data() + y * static_cast<size_t>(out.width) * 3;
        for (int x = 0; x < out.width; ++x) {
            const JSAMPLE* p = line.data() + static_cast<size_t>(x) * static_cast<size_t>(components);
            if (cmyk) {
                // Adobe files store the ink inverted.
                int k = p[3];
                for (int c = 0; c < 3; ++c)
                    dst[x * 3 + c] = static_cast<std::uint8_t>(p[c] * k / 255);
            } else {
                dst[x * 3] = p[0];
                dst[x * 3 + 1] = p[1];
                dst[x * 3 + 2] = p[2];
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Step 4: to the target size, each target pixel the mean of the source pixels it covers
// (the nearest one when enlarging).
Picture Resample(const Picture& src, int tw, int th)
{
    if (src.width == tw && src.height == th)
        return src;
    Picture out;
    out.width = tw;
    out.height = th;
    out.rgb.resize(static_cast<size_t>(tw) * static_cast<size_t>(th) * 3);
    for (int y = 0; y < th; ++y) {
        int y0 = static_cast<int>(static_cast<long long>(y) * src.height / th);
        int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * src.height / th));
        for (int x = 0; x < tw; ++x) {
            int x0 = static_cast<int>(static_cast<long long>(x) * src.width / tw);
            int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * src.width / tw));
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += src.rgb[(static_cast<size_t>(sy) * static_cast<size_t>(src.width) + static_cast<size_t>(sx)) * 3 + static_cast<size_t>(c)];
            unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c)
                out.rgb[(static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)) * 3 + static_cast<size_t>(c)] =
                    static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

// Step 5: the bitmap: a bottom-up 24-bit DIB section for depth 24, else a device bitmap.
HBITMAP MakeBitmap(const Picture& p, int depth, HDC hdc)
{
    if (depth == 24) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = kBitmapInfoHeaderSize;
        bi.bmiHeader.biWidth = p.width;
        bi.bmiHeader.biHeight = p.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bmp == nullptr)
            return nullptr;
        size_t stride = static_cast<size_t>((p.width * 3 + 3) / 4 * 4);
        for (int y = 0; y < p.height; ++y) {
            auto* row = static_cast<std::uint8_t*>(bits) + static_cast<size_t>(p.height - 1 - y) * stride;
            const std::uint8_t* src = p.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width) * 3;
            for (int x = 0; x < p.width; ++x) {
                row[x * 3] = src[x * 3 + 2];
                row[x * 3 + 1] = src[x * 3 + 1];
                row[x * 3 + 2] = src[x * 3];
            }
        }
        return bmp;
    }
    std::vector<std::uint32_t> pixels(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (static_cast<std::uint32_t>(p.rgb[i * 3]) << 16) | (static_cast<std::uint32_t>(p.rgb[i * 3 + 1]) << 8) |
                    p.rgb[i * 3 + 2];
    return CreateBitmap(p.width, p.height, 1, 32, pixels.data());
}

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DecompressImageIndirect(DecompressImageInfo* info)
{
    if (info == nullptr || info->dwSize < kDecompressImageInfoSize || info->pfnGetData == nullptr ||
        info->phBM == nullptr)
        return kImageInvalidArgument;
    *info->phBM = nullptr;
    if (info->ppImageRender != nullptr)
        *info->ppImageRender = nullptr;
    std::vector<std::uint8_t> data;
    if (!ReadAll(info, data))
        return kImageFailed;
    Picture decoded;
    int tw = 0, th = 0;
    if (!Decode(data, info, decoded, tw, th))
        return kImageFailed;
    HBITMAP bmp = MakeBitmap(Resample(decoded, tw, th), info->iBitDepth, info->hdc);
    if (bmp == nullptr)
        return kImageOutOfMemory;
    *info->phBM = bmp;
    if (info->pfnImageProgress != nullptr)
        info->pfnImageProgress(nullptr, TRUE, info->lParam);
    return kImageOk;
}
