#include "../gdi/GdiTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageDecompression.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The service as the application binds it: the module loaded by name, the export
// looked up by name.
class ImageDecompressionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = dlopen(QX_APP_DIR "/imgdecmp.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        decompress_ = reinterpret_cast<PFN_DecompressImageIndirect>(dlsym(module_, "DecompressImageIndirect"));
        ASSERT_NE(decompress_, nullptr);
        std::ifstream in(QX_TEST_DIR "/quadrants.jpg", std::ios::binary);
        picture_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(picture_.empty());
        dc_ = CreateCompatibleDC(nullptr);
    }
    void TearDown() override
    {
        DeleteDC(dc_);
        if (module_ != nullptr)
            dlclose(module_);
    }

    struct Source {
        const std::vector<char>* data;
        size_t offset = 0;
        int progressCalls = 0;
    };

    // Like the application's callback, but any buffer size: it hands over what fits.
    static DWORD GetData(LPSTR buffer, DWORD max, LPARAM param)
    {
        auto* s = reinterpret_cast<Source*>(param);
        size_t n = std::min<size_t>(max, s->data->size() - s->offset);
        if (n == 0)
            return 0;
        std::memcpy(buffer, s->data->data() + s->offset, n);
        s->offset += n;
        return static_cast<DWORD>(n);
    }
    static void Progress(IImageRender*, BOOL complete, LPARAM param)
    {
        if (complete)
            ++reinterpret_cast<Source*>(param)->progressCalls;
    }

    // A request as the skin pictures fill it: scratch buffer of the data's size.
    HBITMAP Decode(const std::vector<char>& data, int depth, int maxWidth, int maxHeight, int scale = 100,
                   DWORD bufferSize = 0, HRESULT* result = nullptr, Source* source = nullptr)
    {
        Source local{&data};
        Source& s = source != nullptr ? *source : local;
        s.data = &data;
        std::vector<BYTE> scratch(bufferSize != 0 ? bufferSize : data.size());
        HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);
        DecompressImageInfo info{};
        info.dwSize = kDecompressImageInfoSize;
        info.pbBuffer = scratch.data();
        info.dwBufferMax = static_cast<DWORD>(scratch.size());
        info.phBM = &bitmap;
        info.iBitDepth = depth;
        info.lParam = reinterpret_cast<LPARAM>(&s);
        info.hdc = dc_;
        info.iScale = scale;
        info.iMaxWidth = maxWidth;
        info.iMaxHeight = maxHeight;
        info.pfnGetData = GetData;
        info.pfnImageProgress = Progress;
        info.crTransparentOverride = 0xFFFFFFFF;
        HRESULT hr = decompress_(&info);
        if (result != nullptr)
            *result = hr;
        EXPECT_EQ(hr == kImageOk, bitmap != nullptr);
        return bitmap;
    }

    // The colour at the centre of each quadrant, within JPEG's tolerance.
    static void ExpectQuadrants(HBITMAP bmp, int w, int h)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        const COLORREF expected[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
        for (int q = 0; q < 4; ++q) {
            int x = (q & 1) ? w * 3 / 4 : w / 4, y = (q & 2) ? h * 3 / 4 : h / 4;
            COLORREF c = GetPixel(dc, x, y);
            EXPECT_NEAR(GetRValue(c), GetRValue(expected[q]), 16) << "quadrant " << q;
            EXPECT_NEAR(GetGValue(c), GetGValue(expected[q]), 16) << "quadrant " << q;
            EXPECT_NEAR(GetBValue(c), GetBValue(expected[q]), 16) << "quadrant " << q;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
    }

    void* module_ = nullptr;
    PFN_DecompressImageIndirect decompress_ = nullptr;
    std::vector<char> picture_;
    HDC dc_ = nullptr;
};

TEST_F(ImageDecompressionTest, AtItsSizeInTwentyFourBits)
{
    Source s{&picture_};
    HBITMAP bmp = Decode(picture_, 24, 64, 32, 100, 0, nullptr, &s);
    ASSERT_NE(bmp, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(bmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmWidth, 64);
    EXPECT_EQ(ds.dsBm.bmHeight, 32);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
    ASSERT_NE(ds.dsBm.bmBits, nullptr);
    EXPECT_GT(ds.dsBmih.biHeight, 0); // bottom-up rows, as the resampler expects
    // The first row in memory is the bottom one: blue on the left (bytes B, G, R).
    const auto* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    EXPECT_GT(bits[0], 200);
    EXPECT_LT(bits[2], 40);
    ExpectQuadrants(bmp, 64, 32);
    EXPECT_EQ(s.progressCalls, 1);
    DeleteObject(bmp);
}

TEST_F(ImageDecompressionTest, AtTheDeviceDepth)
{
    int depth = GetDeviceCaps(dc_, BITSPIXEL);
    EXPECT_EQ(depth, 32);
    HBITMAP bmp = Decode(picture_, depth, 64, 32);
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    GetObject(bmp, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 64);
    EXPECT_EQ(bm.bmHeight, 32);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    ExpectQuadrants(bmp, 64, 32);
    DeleteObject(bmp);
}

struct SizeCase {
    const char* name;
    int maxWidth, maxHeight, scale;
    int width, height;
};

class DecodeSizeTest : public ImageDecompressionTest, public ::testing::WithParamInterface<SizeCase> {};

// The stored size times the scale, shrunk into the maximum with its aspect ratio kept.
TEST_P(DecodeSizeTest, FitsTheRequestedSize)
{
    const SizeCase& c = GetParam();
    for (int depth : {24, 32}) {
        HBITMAP bmp = Decode(picture_, depth, c.maxWidth, c.maxHeight, c.scale);
        ASSERT_NE(bmp, nullptr) << c.name;
        BITMAP bm{};
        GetObject(bmp, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, c.width) << c.name;
        EXPECT_EQ(bm.bmHeight, c.height) << c.name;
        ExpectQuadrants(bmp, c.width, c.height);
        DeleteObject(bmp);
    }
}

const SizeCase kSizes[] = {
    {"half", 32, 16, 100, 32, 16},
    {"fit width", 20, 20, 100, 20, 10},
    {"fit height", 100, 8, 100, 16, 8},
    {"larger maximum keeps size", 128, 128, 100, 64, 32},
    {"no maximum", 0, 0, 100, 64, 32},
    {"scale fifty", 0, 0, 50, 32, 16},
    {"scale then fit", 40, 40, 200, 40, 20},
    {"odd shrink", 27, 27, 100, 27, 14},
};

INSTANTIATE_TEST_SUITE_P(Sizes, DecodeSizeTest, ::testing::ValuesIn(kSizes), CaseName());

TEST_F(ImageDecompressionTest, DataInSmallPiecesAndGreyPictures)
{
    HBITMAP bmp = Decode(picture_, 24, 64, 32, 100, 100);
    ASSERT_NE(bmp, nullptr);
    ExpectQuadrants(bmp, 64, 32);
    DeleteObject(bmp);

    std::ifstream in(QX_TEST_DIR "/quadrants-grey.jpg", std::ios::binary);
    std::vector<char> grey((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bmp = Decode(grey, 24, 16, 16);
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    COLORREF c = GetPixel(dc, 12, 12);
    EXPECT_NEAR(GetRValue(c), 255, 8);
    EXPECT_EQ(GetRValue(c), GetBValue(c));
    c = GetPixel(dc, 12, 3);
    EXPECT_NEAR(GetGValue(c), 85, 8);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST_F(ImageDecompressionTest, FailuresLeaveNoBitmap)
{
    HRESULT hr = 0;
    std::vector<char> garbage(300, 'x');
    EXPECT_EQ(Decode(garbage, 24, 10, 10, 100, 0, &hr), nullptr);
    EXPECT_EQ(hr, kImageFailed);
    std::vector<char> cut(picture_.begin(), picture_.begin() + 100); // header only
    EXPECT_EQ(Decode(cut, 24, 10, 10, 100, 0, &hr), nullptr);
    EXPECT_NE(hr, kImageOk);
    std::vector<char> empty;
    EXPECT_EQ(Decode(empty, 24, 10, 10, 100, 0, &hr), nullptr);
    EXPECT_EQ(hr, kImageFailed);

    HBITMAP bitmap = nullptr;
    DecompressImageInfo info{};
    info.dwSize = kDecompressImageInfoSize;
    info.phBM = &bitmap;
    EXPECT_EQ(decompress_(&info), kImageInvalidArgument); // no data callback
    info.pfnGetData = GetData;
    info.dwSize = 8;
    EXPECT_EQ(decompress_(&info), kImageInvalidArgument); // record too small
    EXPECT_EQ(decompress_(nullptr), kImageInvalidArgument);
}

} // namespace
