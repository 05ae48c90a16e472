// The article's share of a keystroke at 480 x 640 (scale 2): building the article of the
// shipped set's longest entry from the engine, and laying it out and drawing it into the
// article view's memory bitmap, as every paint does.

#include "controls/article/Article.h"
#include "controls/tests/ShippedSet.h"
#include "platform/gdi/Gdi.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kScale = 2;

// The engine on the shipped set, settings with the default fonts and a memory bitmap of the
// view's size, set up once for all benchmarks.
struct Setting {
    Setting()
    {
        char pattern[] = "/tmp/qx-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        ok = ShippedSetPresent(QX_APP_DIR) && OpenShippedSet(engine, QX_APP_DIR) == 1;
        if (!ok)
            return;
        index = LongestArticle(engine);
        WCHAR text[256] = {};
        engine.GetHeadword(index, text);
        word = text;
        settings.lang[0].id = 7;
        settings.lang[1].id = 25;
        settings.scale = kScale;
        settings.SetDefaultFonts();
        settings.CreateFonts();
        article.settings = &settings;
        article.engine = &engine;
        article.phrasesTitle = u"Phrases";
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
        SelectObject(dc, bitmap);
    }
    ~Setting()
    {
        if (dc) {
            DeleteDC(dc);
            DeleteObject(bitmap);
        }
        engine.Close();
        std::filesystem::remove_all(root);
    }

    void Draw()
    {
        SelectObject(dc, settings.listFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, 0);
        std::u16string selected;
        RECT selectedRect{};
        DWORD explanations = 0, phrases = 1;
        int total = 0;
        article.Draw(dc, 5 * kScale, 5 * kScale, kWidth - 23 * kScale, kHeight - 5 * kScale, 14 * kScale, 1,
                     40, 60, selected, selectedRect, explanations, total, FALSE, phrases, TRUE);
        benchmark::DoNotOptimize(total);
    }

    std::string root;
    bool ok = false;
    CDictEngine engine;
    CAppSettings settings;
    CArticle article;
    LONG index = 0;
    std::u16string word;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
};

Setting& Shared()
{
    static Setting setting;
    return setting;
}

void BM_BuildLongestArticle(benchmark::State& state)
{
    Setting& s = Shared();
    if (!s.ok) {
        state.SkipWithError("no German-Russian data set was built");
        return;
    }
    for (auto _ : state)
        s.article.Build(s.index, TRUE, s.word);
    state.SetLabel("translations of the longest entry");
}
BENCHMARK(BM_BuildLongestArticle)->Unit(benchmark::kMicrosecond);

void BM_DrawLongestArticle(benchmark::State& state)
{
    Setting& s = Shared();
    if (!s.ok) {
        state.SkipWithError("no German-Russian data set was built");
        return;
    }
    s.article.Build(s.index, TRUE, s.word);
    for (auto _ : state)
        s.Draw();
}
BENCHMARK(BM_DrawLongestArticle)->Unit(benchmark::kMicrosecond);

void BM_BuildAndDrawLongestArticle(benchmark::State& state)
{
    Setting& s = Shared();
    if (!s.ok) {
        state.SkipWithError("no German-Russian data set was built");
        return;
    }
    for (auto _ : state) {
        s.article.Build(s.index, TRUE, s.word);
        s.Draw();
    }
}
BENCHMARK(BM_BuildAndDrawLongestArticle)->Unit(benchmark::kMicrosecond);

} // namespace
