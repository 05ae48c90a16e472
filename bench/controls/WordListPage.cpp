// The word list's share of a keystroke at 480 x 640 (scale 2): filling one page of twelve
// headwords with their transcriptions, as the main dialog does after every look-up, and
// repainting it double-buffered with the skinned scroll bar beside it.

#include "controls/wordlist/WordListBox.h"
#include "platform/afx/AfxApp.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/Module.h"
#include "platform/user/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScale = 2;
constexpr int kRows = 12;

// A page as the page fill writes it: headword, then the transcription part.
const std::vector<std::u16string> kPage = {
    u"Haus<transcript> (haʊ̯s)</transcript>",
    u"Hausarbeit<transcript> (ˈhaʊ̯sʔaʁbaɪ̯t)</transcript>",
    u"Hausaufgabe<transcript> (ˈhaʊ̯sʔaʊ̯fˌɡaːbə)</transcript>",
    u"Hausbesitzer<transcript> (ˈhaʊ̯sbəˌzɪtsɐ)</transcript>",
    u"Hausfrau<transcript> (ˈhaʊ̯sˌfʁaʊ̯)</transcript>",
    u"Hausfriedensbruch<transcript> (ˈhaʊ̯sfʁiːdn̩sˌbʁʊx)</transcript>",
    u"Haushalt<transcript> (ˈhaʊ̯shalt)</transcript>",
    u"Hausmeister<transcript> (ˈhaʊ̯sˌmaɪ̯stɐ)</transcript>",
    u"Hausschuh<transcript> (ˈhaʊ̯sˌʃuː)</transcript>",
    u"Haustier<transcript> (ˈhaʊ̯sˌtiːɐ̯)</transcript>",
    u"Haustür<transcript> (ˈhaʊ̯sˌtyːɐ̯)</transcript>",
    u"Haut<transcript> (haʊ̯t)</transcript>",
};

// A headless 480 x 640 device, made and taken down by each benchmark, with the product's skin as the framework's resource module,
// a main window whose framework object reflects the list's owner-draw requests, and the
// word list in it with settings of the German-Russian pair at scale 2.
struct Setting {
    Setting()
    {
        char pattern[] = "/tmp/qx-bench-wordlist-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        ::unsetenv("DISPLAY");
        DeviceProfile profile;
        profile.screenWidth = 480;
        profile.screenHeight = 640;
        SaveDeviceProfile(profile);
        skin = LoadLibraryW(u"qx_skin_blue_l_8.dll");
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(skin));

        settings.lang[0].id = 7;
        settings.lang[1].id = 25;
        settings.scale = kScale;
        settings.SetDefaultFonts();
        settings.CreateFonts();

        main = std::make_unique<CWnd>();
        main->CreateEx(0, nullptr, u"Main", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 52, 480, 640}, nullptr, 0);
        list = std::make_unique<CWordListBox>();
        list->SetSettings(&settings);
        list->SetScrollBarId(879);
        list->GetScrollBar()->SetPage(kRows);
        list->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                     RECT{0, 0, 10, 10}, main.get(), 880);
        list->SetOwnerWnd(main->m_hWnd);
        list->MoveWindow(0, 80, 480, (14 + 4) * kScale * kRows);
        list->GetScrollBar()->SetRange(0, 47000 - kRows);
        Fill(20000);
        Paint();
        Pump();
    }
    ~Setting()
    {
        list->DestroyWindow();
        main->DestroyWindow();
        list.reset();
        main.reset();
        ResetWindowSystem();
        AfxSetResourceHandle(nullptr);
        if (skin != nullptr)
            FreeLibrary(skin);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static void Pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }
    // The owner's page fill after a look-up.
    void Fill(int first)
    {
        list->ResetContent();
        list->direction1 = TRUE;
        for (const std::u16string& row : kPage)
            list->AddString(row.c_str());
        list->GetScrollBar()->SetPos(first);
        list->SetFirstDrawnItem(0);
        list->SetCurSel(first % kRows);
    }
    void Paint()
    {
        list->Invalidate(FALSE);
        list->UpdateWindow();
    }

    std::string root;
    HMODULE skin = nullptr;
    CAppSettings settings;
    std::unique_ptr<CWnd> main;
    std::unique_ptr<CWordListBox> list;
};

// Emptying the list and adding the twelve rows of the new page (no paint).
void FillPage(benchmark::State& state)
{
    Setting s;
    int first = 0;
    for (auto _ : state) {
        s.Fill(first++);
        benchmark::DoNotOptimize(s.list->GetCount());
    }
    s.Paint();
}
BENCHMARK(FillPage)->Unit(benchmark::kMicrosecond);

// One paint of the full page: the memory bitmap, twelve rows with their transcriptions in
// two fonts, one copy to the screen.
void RepaintPage(benchmark::State& state)
{
    Setting s;
    for (auto _ : state)
        s.Paint();
}
BENCHMARK(RepaintPage)->Unit(benchmark::kMicrosecond);

// What a keystroke costs the list: the new page filled and painted.
void FillAndRepaintPage(benchmark::State& state)
{
    Setting s;
    int first = 0;
    for (auto _ : state) {
        s.Fill(first++);
        s.Paint();
    }
}
BENCHMARK(FillAndRepaintPage)->Unit(benchmark::kMicrosecond);

} // namespace
