#include "AppCoreFixture.h"
#include "SkinPictures.h"

#include "appcore/pictures/BitmapScaling.h"
#include "appcore/pictures/ImageDecoder.h"
#include "appcore/pictures/SkinPicture.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A picture of rows in the resampler's layout, filled with gradients and noise.
struct Picture {
    UINT width, height;
    std::vector<BYTE> bytes;
    Picture(UINT w, UINT h, unsigned seed) : width(w), height(h), bytes(static_cast<size_t>(RowBytes24(w)) * h, 0)
    {
        for (UINT y = 0; y < h; ++y)
            for (UINT x = 0; x < w; ++x)
                for (UINT k = 0; k < 3; ++k) {
                    seed = seed * 1103515245u + 12345u;
                    BYTE noise = static_cast<BYTE>(seed >> 24);
                    BYTE value = k == 0 ? static_cast<BYTE>(x * 255 / std::max(1u, w - 1))
                                 : k == 1 ? static_cast<BYTE>(y * 255 / std::max(1u, h - 1))
                                          : noise;
                    At(x, y, k) = value;
                }
    }
    BYTE& At(UINT x, UINT y, UINT k) { return bytes[static_cast<size_t>(y) * RowBytes24(width) + x * 3 + k]; }
    BYTE At(UINT x, UINT y, UINT k) const { return bytes[static_cast<size_t>(y) * RowBytes24(width) + x * 3 + k]; }
};

// The straightforward area-weighted mean over each destination pixel's footprint.
double Reference(const Picture& src, UINT dstWidth, UINT dstHeight, UINT x, UINT y, UINT k)
{
    const double fx = static_cast<double>(src.width) / dstWidth, fy = static_cast<double>(src.height) / dstHeight;
    const double x0 = x * fx, x1 = (x + 1) * fx, y0 = y * fy, y1 = (y + 1) * fy;
    double sum = 0, area = 0;
    for (UINT sy = static_cast<UINT>(y0); sy < src.height && sy < y1; ++sy)
        for (UINT sx = static_cast<UINT>(x0); sx < src.width && sx < x1; ++sx) {
            double w = (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0)) *
                       (std::min<double>(sy + 1, y1) - std::max<double>(sy, y0));
            sum += w * src.At(sx, sy, k);
            area += w;
        }
    return sum / area;
}

TEST(Resampler, WeightTables)
{
    const struct {
        UINT n, m;
        BOOL shrink;
        std::vector<ScaleWeight> expected;
    } cases[] = {
        {4, 2, TRUE, {{2048, 0}, {2048, -1}, {2048, 0}, {2048, -1}}},
        {3, 2, TRUE, {{2730, 0}, {1365, 1365}, {2730, -1}}},
        {2, 1, FALSE, {{4096, 0}, {4096, -1}}},
        {3, 2, FALSE, {{4096, 0}, {2048, 2048}, {4096, -1}}},
    };
    for (const auto& c : cases) {
        auto weights = BuildScaleWeights(c.n, c.m, c.shrink);
        for (UINT i = 0; i < c.n; ++i) {
            EXPECT_EQ(weights[i].w0, c.expected[i].w0) << c.n << "->" << c.m << " at " << i;
            EXPECT_EQ(weights[i].w1, c.expected[i].w1) << c.n << "->" << c.m << " at " << i;
        }
    }
    auto doubling = BuildScaleWeights(360, 180, FALSE);
    for (UINT i = 0; i < 360; ++i) {
        EXPECT_EQ(doubling[i].w0, 4096);
        EXPECT_EQ(doubling[i].w1, i % 2 == 0 ? 0 : -1);
    }
    EXPECT_EQ(RowBytes24(5), 16u);
    EXPECT_EQ(RowBytes24(6), 20u);
    auto info = CreateBitmapInfo24(5, 3);
    EXPECT_EQ(info->bmiHeader.biSize, 40u);
    EXPECT_EQ(info->bmiHeader.biHeight, 3);
    EXPECT_EQ(info->bmiHeader.biBitCount, 24);
    EXPECT_EQ(info->bmiHeader.biSizeImage, 48u);
}

TEST(Resampler, AgreesWithTheAreaMeanWithinOneLevel)
{
    const struct {
        UINT sw, sh, dw, dh;
    } cases[] = {{3, 3, 2, 2},   {4, 4, 2, 2},     {7, 5, 4, 3},    {45, 15, 30, 10}, {43, 31, 20, 15},
                 {2, 2, 3, 3},   {13, 13, 26, 26}, {45, 15, 90, 30}, {5, 7, 8, 7},   {60, 20, 60, 20},
                 {144, 16, 96, 11}};
    for (const auto& c : cases) {
        Picture src(c.sw, c.sh, c.sw * 31 + c.dh);
        std::vector<BYTE> dst(static_cast<size_t>(RowBytes24(c.dw)) * c.dh, 0);
        if (c.sw >= c.dw && c.sh >= c.dh)
            ShrinkBitmapBits(src.bytes.data(), c.sw, c.sh, dst.data(), c.dw, c.dh);
        else
            EnlargeBitmapBits(src.bytes.data(), c.sw, c.sh, dst.data(), c.dw, c.dh);
        double worst = 0;
        for (UINT y = 0; y < c.dh; ++y)
            for (UINT x = 0; x < c.dw; ++x)
                for (UINT k = 0; k < 3; ++k) {
                    double got = dst[static_cast<size_t>(y) * RowBytes24(c.dw) + x * 3 + k];
                    double level = std::round(Reference(src, c.dw, c.dh, x, y, k));
                    worst = std::max(worst, std::fabs(got - level));
                }
        EXPECT_LE(worst, 1.0) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
}

TEST(Resampler, OneColourAndDoublingAreExact)
{
    Picture flat(2, 2, 1);
    for (BYTE& b : flat.bytes)
        b = 201;
    std::vector<BYTE> one(4, 0);
    ShrinkBitmapBits(flat.bytes.data(), 2, 2, one.data(), 1, 1);
    EXPECT_EQ(one[0], 201);
    EXPECT_EQ(one[2], 201);

    Picture splash(180, 180, 7);
    std::vector<BYTE> big(static_cast<size_t>(RowBytes24(360)) * 360, 0);
    EnlargeBitmapBits(splash.bytes.data(), 180, 180, big.data(), 360, 360);
    int wrong = 0;
    for (UINT y = 0; y < 360; ++y)
        for (UINT x = 0; x < 360; ++x)
            for (UINT k = 0; k < 3; ++k)
                wrong += big[static_cast<size_t>(y) * RowBytes24(360) + x * 3 + k] != splash.At(x / 2, y / 2, k);
    EXPECT_EQ(wrong, 0);
}

TEST(Resampler, BitmapsOfTheSystem)
{
    Picture src(6, 4, 3);
    void* bits = nullptr;
    HBITMAP scaled = ScaleBitmapBits(src.bytes.data(), 6, 4, 12, 8, &bits);
    ASSERT_NE(scaled, nullptr);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(static_cast<BYTE*>(bits)[0], src.At(0, 0, 0));
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(scaled, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 12);
    EXPECT_EQ(section.dsBm.bmHeight, 8);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24);

    HBITMAP back = ScaleBitmap(scaled, 6, 4);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(GetObjectW(back, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(static_cast<BYTE*>(section.dsBm.bmBits)[4], src.At(1, 0, 1));

    EXPECT_EQ(ScaleBitmapBits(src.bytes.data(), 100, 50, 50, 100, nullptr), nullptr); // mixed
    HBITMAP device = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(ScaleBitmap(device, 8, 8), nullptr); // no exposed bits
    DeleteObject(device);
    DeleteObject(back);
    DeleteObject(scaled);
}

class SkinPictureTest : public AppCoreFixture {
protected:
    void SetUp() override
    {
        AppCoreFixture::SetUp();
        // The decoder is loaded by its bare name from the application folder.
        std::filesystem::copy_file(std::string(QX_APP_DIR) + "/imgdecmp.so", appDir_ + "/imgdecmp.so");
        ASSERT_NE(BindImageDecoder(), nullptr);
        std::filesystem::copy_file(std::string(QX_TEST_DIR) + "/appcore_test_skin.so", appDir_ + "/qx_skin_test.so");
        skin = LoadLibraryW(u"qx_skin_test.dll");
        ASSERT_NE(skin, nullptr);
    }
    void TearDown() override
    {
        if (skin != nullptr)
            FreeLibrary(skin);
        AppCoreFixture::TearDown();
    }
    HMODULE skin = nullptr;
};

TEST_F(SkinPictureTest, EveryPictureDecodesAtItsSizeTimesTheScale)
{
    HDC dc = CreateCompatibleDC(nullptr);
    for (DWORD scale : {1u, 2u}) {
        CSkinPicture picture;
        picture.module = skin;
        picture.scale = scale;
        for (const SkinPictureSize& p : kSkinPictures) {
            HBITMAP bitmap = picture.Load(p.width, p.height, dc, p.id, TRUE);
            ASSERT_NE(bitmap, nullptr) << p.id;
            EXPECT_EQ(picture.bitmap, bitmap);
            EXPECT_EQ(picture.width, p.width * scale);
            EXPECT_EQ(picture.height, p.height * scale);
            DIBSECTION section{};
            ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section)) << p.id;
            // The decoder gives at most the size asked for and never enlarges.
            EXPECT_EQ(static_cast<UINT>(section.dsBm.bmWidth), p.width) << p.id;
            EXPECT_EQ(static_cast<UINT>(std::abs(section.dsBm.bmHeight)), p.height) << p.id;
        }
    }
    CSkinPicture picture;
    picture.module = skin;
    EXPECT_EQ(picture.Load(4, 4, dc, 505, TRUE), nullptr); // no such picture
    EXPECT_EQ(picture.bitmap, nullptr);
    EXPECT_EQ(CSkinPicture::Decode(dc, nullptr, 10, 4, 4, TRUE), nullptr);
    DeleteDC(dc);
}

TEST_F(SkinPictureTest, DecodedColoursAreThePictures)
{
    HDC dc = CreateCompatibleDC(nullptr);
    CSkinPicture picture;
    picture.module = skin;
    ASSERT_NE(picture.Load(60, 20, dc, 526, FALSE), nullptr);
    HGDIOBJ old = SelectObject(dc, picture.bitmap);
    COLORREF topLeft = GetPixel(dc, 2, 2);      // red quadrant
    COLORREF bottomRight = GetPixel(dc, 57, 17); // white quadrant
    SelectObject(dc, old);
    EXPECT_GT(topLeft & 0xFF, 200u);
    EXPECT_LT((topLeft >> 8) & 0xFF, 60u);
    EXPECT_GT((bottomRight >> 16) & 0xFF, 200u);

    // A picture that takes another's context shows that bitmap without owning it.
    CSkinPicture copy;
    copy.CopyContextFrom(picture);
    EXPECT_EQ(copy.bitmap, picture.bitmap);
    EXPECT_EQ(copy.module, skin);
    DeleteDC(dc);
}

} // namespace
