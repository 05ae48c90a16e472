// What the core adds to the start-up: loading the settings from the registry, and
// decoding every skin picture (at scale 1, and at scale 2 decoded and then doubled by the
// resampler), with the splash picture's doubling on its own. The pictures come from the
// core tests' skin module (built with the tests), which carries every picture of a skin
// at its scale-1 size.

#include "appcore/pictures/BitmapScaling.h"
#include "appcore/pictures/ImageDecoder.h"
#include "appcore/pictures/SkinPicture.h"
#include "appcore/settings/AppSettings.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Module.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct PictureSize {
    UINT id, width, height;
};

const PictureSize kPictures[] = {
    {501, 45, 15}, {502, 43, 31},  {503, 43, 31},  {506, 4, 3},    {507, 4, 3},    {508, 4, 17},   {509, 4, 17},
    {510, 1, 26},  {520, 144, 16}, {521, 108, 18}, {522, 68, 17},  {523, 144, 16}, {524, 108, 18}, {525, 68, 17},
    {526, 60, 20}, {527, 89, 16},  {528, 89, 16},  {529, 144, 16}, {530, 144, 16}, {531, 20, 100}, {532, 72, 18},
    {533, 72, 18}, {534, 136, 17}, {535, 136, 17}, {538, 13, 13},  {539, 13, 13},
};

// A device root and application folder of their own, with the decoder and the test skin.
struct Installation {
    std::string root, app;
    HMODULE skin = nullptr;
    bool ready = false;

    Installation()
    {
        char r[] = "/tmp/qx-bench-device-XXXXXX";
        char a[] = "/tmp/qx-bench-app-XXXXXX";
        if (::mkdtemp(r) == nullptr || ::mkdtemp(a) == nullptr)
            return;
        root = r;
        app = a;
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        ::setenv("QX_APP_FOLDER", app.c_str(), 1);
        std::ofstream(app + "/product.ini") << "key=A-B-DERU-X-3.05";
        std::error_code ec;
        const std::string built = QX_APP_DIR;
        std::filesystem::copy_file(built + "/imgdecmp.so", app + "/imgdecmp.so", ec);
        std::filesystem::copy_file(built + "/../tests/appcore_test_skin.so", app + "/qx_skin_default_l_8.so", ec);
        skin = LoadLibraryW(u"qx_skin_default_l_8.dll");
        ready = skin != nullptr && BindImageDecoder() != nullptr;
    }
    ~Installation()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        std::filesystem::remove_all(app, ec);
    }
};

Installation& Device()
{
    static Installation installation;
    return installation;
}

void BM_LoadSettings(benchmark::State& state)
{
    Device();
    CAppSettings first;
    first.Load(); // creates the key; the runs below read an existing one
    first.Save();
    for (auto _ : state) {
        CAppSettings settings;
        settings.Load();
        benchmark::DoNotOptimize(settings.inputFont);
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

void BM_LoadSettingsAndHistory(benchmark::State& state)
{
    Device();
    CAppSettings first;
    first.Load();
    first.LoadHistory();
    for (int i = 0; i < 50; ++i)
        first.AddHistoryPair(u"Wort" + std::u16string(1, static_cast<char16_t>(u'A' + i)), u"слово");
    first.SaveHistory();
    for (auto _ : state) {
        CAppSettings settings;
        settings.Load();
        settings.LoadHistory();
        benchmark::DoNotOptimize(settings.history.data());
    }
}
BENCHMARK(BM_LoadSettingsAndHistory)->Unit(benchmark::kMicrosecond);

// Every skin picture, as the controls load them; at scale 2 each decoded picture is
// doubled by the resampler.
void BM_DecodeSkinPictures(benchmark::State& state)
{
    Installation& device = Device();
    if (!device.ready) {
        state.SkipWithError("the test skin module or the decoder is missing (build appcore_tests)");
        return;
    }
    const UINT scale = static_cast<UINT>(state.range(0));
    HDC dc = CreateCompatibleDC(nullptr);
    CSkinPicture picture;
    picture.module = device.skin;
    picture.scale = scale;
    for (auto _ : state) {
        for (const PictureSize& p : kPictures) {
            HBITMAP bitmap = picture.Load(p.width, p.height, dc, p.id, TRUE);
            if (scale != 1 && bitmap != nullptr) {
                HBITMAP scaled = ScaleBitmap(bitmap, p.width * scale, p.height * scale);
                DeleteObject(scaled);
            }
            benchmark::DoNotOptimize(bitmap);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kPictures)));
    DeleteDC(dc);
}
BENCHMARK(BM_DecodeSkinPictures)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DoubleSplashPicture(benchmark::State& state)
{
    std::vector<BYTE> splash(static_cast<size_t>(RowBytes24(180)) * 180, 0x5A);
    std::vector<BYTE> big(static_cast<size_t>(RowBytes24(360)) * 360);
    for (auto _ : state) {
        EnlargeBitmapBits(splash.data(), 180, 180, big.data(), 360, 360);
        benchmark::DoNotOptimize(big.data());
    }
}
BENCHMARK(BM_DoubleSplashPicture)->Unit(benchmark::kMicrosecond);

void BM_ShrinkButton(benchmark::State& state)
{
    std::vector<BYTE> source(static_cast<size_t>(RowBytes24(86)) * 62, 0x33);
    std::vector<BYTE> button(static_cast<size_t>(RowBytes24(43)) * 31);
    for (auto _ : state) {
        ShrinkBitmapBits(source.data(), 86, 62, button.data(), 43, 31);
        benchmark::DoNotOptimize(button.data());
    }
}
BENCHMARK(BM_ShrinkButton)->Unit(benchmark::kMicrosecond);

} // namespace
