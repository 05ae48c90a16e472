// Drawing costs the word list and every double-buffered paint pay: one page of the word
// list (12 rows, headword and transcription each) and a full-screen blit.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 640;

struct Row {
    std::u16string head;
    std::u16string transcription;
};

const std::vector<Row> kRows = {
    {u"Haus", u"[ha\u028As]"},
    {u"Hausarbeit", u"[\u02C8ha\u028As\u0294a\u0281ba\u026At]"},
    {u"Hausaufgabe", u"[\u02C8ha\u028As\u0294a\u028A\u032Fg\u0251\u02D0b\u0259]"},
    {u"Hausfrau", u"[\u02C8ha\u028Asf\u0281a\u028A]"},
    {u"Haushalt", u"[\u02C8ha\u028Asthalt]"},
    {u"H\u00E4uschen", u"[\u02C8h\u0254\u028Fs\u00E7\u0259n]"},
    {u"Haustier", u"[\u02C8ha\u028Asti\u02D0\u0250]"},
    {u"Haut", u"[ha\u028At]"},
    {u"Hebamme", u"[\u02C8he\u02D0b\u0294am\u0259]"},
    {u"Hebel", u"[\u02C8he\u02D0bl\u0329]"},
    {u"heben", u"[\u02C8he\u02D0bn\u0329]"},
    {u"Heck", u"[h\u025Bk]"},
};

HFONT Font(int height, const char16_t* face, BYTE quality)
{
    return CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, face);
}

// One page as the word list paints it at scale 2: rows filled in alternating colours,
// the headword measured and drawn single-line and vertically centred, the transcription
// after it in the phonetic font, then the page copied to the screen.
void WordListPage(benchmark::State& state)
{
    BYTE quality = state.range(0) != 0 ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
    Surface screen(kScreenWidth, kScreenHeight);
    HDC screenDc = CreateSurfaceDC(&screen, POINT{0, 0}, nullptr, 0);
    HDC mem = CreateCompatibleDC(screenDc);
    HBITMAP page = CreateCompatibleBitmap(screenDc, kScreenWidth, 12 * 32);
    HGDIOBJ oldBitmap = SelectObject(mem, page);
    HFONT list = Font(28, u"Arial", quality);
    HFONT ipa = Font(28, u"SILDoulosUnicodeIPA", quality);
    HBRUSH even = CreateSolidBrush(0xD6FBFE), odd = CreateSolidBrush(0xFEFBD6);
    HGDIOBJ oldFont = SelectObject(mem, list);
    SetBkMode(mem, TRANSPARENT);
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) {
            RECT row{0, i * 32, kScreenWidth, (i + 1) * 32};
            FillRect(mem, &row, (i & 1) ? odd : even);
            SetTextColor(mem, 0x993300);
            SelectObject(mem, list);
            const Row& r = kRows[static_cast<size_t>(i)];
            SIZE head{};
            int fit = 0;
            GetTextExtentExPoint(mem, r.head.c_str(), static_cast<int>(r.head.size()), kScreenWidth - 40, &fit,
                                 nullptr, &head);
            RECT text{6, row.top + 4, kScreenWidth - 36, row.bottom - 4};
            DrawText(mem, r.head.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
            text.left += head.cx;
            SelectObject(mem, ipa);
            SetTextColor(mem, 0x307B19);
            std::u16string part = u" " + r.transcription;
            DrawText(mem, part.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
        }
        BitBlt(screenDc, 0, 0, kScreenWidth, 12 * 32, mem, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteObject(list);
    DeleteObject(ipa);
    DeleteObject(even);
    DeleteObject(odd);
    DeleteObject(page);
    DeleteDC(mem);
    DeleteDC(screenDc);
}
BENCHMARK(WordListPage)->Arg(0)->Arg(1)->ArgName("cleartype")->Unit(benchmark::kMicrosecond);

// A whole 480 x 640 screen from a memory bitmap (the last step of every paint), and the
// same from a 24-bit DIB section (a decoded skin picture) into a memory bitmap.
void FullScreenBlit(benchmark::State& state)
{
    bool fromDib = state.range(0) != 0;
    Surface screen(kScreenWidth, kScreenHeight);
    HDC screenDc = CreateSurfaceDC(&screen, POINT{0, 0}, nullptr, 0);
    HDC src = CreateCompatibleDC(screenDc);
    HBITMAP bmp = nullptr;
    if (fromDib) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = kScreenWidth;
        bi.bmiHeader.biHeight = kScreenHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        bmp = CreateDIBSection(src, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    } else {
        bmp = CreateCompatibleBitmap(screenDc, kScreenWidth, kScreenHeight);
    }
    HGDIOBJ old = SelectObject(src, bmp);
    for (auto _ : state) {
        BitBlt(screenDc, 0, 0, kScreenWidth, kScreenHeight, src, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScreenWidth * kScreenHeight * 4);
    SelectObject(src, old);
    DeleteObject(bmp);
    DeleteDC(src);
    DeleteDC(screenDc);
}
BENCHMARK(FullScreenBlit)->Arg(0)->Arg(1)->ArgName("dib24")->Unit(benchmark::kMicrosecond);

} // namespace
