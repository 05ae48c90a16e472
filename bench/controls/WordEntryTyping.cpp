// The word entry's share of a keystroke at 480 x 640 (scale 2): one character typed into
// the word-entry combo's real edit, its change report to the display, the report to the
// main dialog and the display's double-buffered repaint, all handled by the message loop
// as the main window's would.

#include "appcore/pictures/ImageDecoder.h"
#include "appcore/settings/AppSettings.h"
#include "controls/wordcombo/WordCombo.h"
#include "platform/afx/AfxApp.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/Module.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kScale = 2;

// A device with a 480 x 640 screen, the product's skin as the resource module, and a
// dialog-like parent holding the combo with a few recent words, painted once.
class TypingSetting {
public:
    TypingSetting()
    {
        char pattern[] = "/tmp/qx-bench-entry-XXXXXX";
        root_ = ::mkdtemp(pattern);
        ::setenv("QX_DEVICE_ROOT", root_.c_str(), 1);
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        ::unsetenv("DISPLAY");
        DeviceProfile profile;
        profile.screenWidth = 240 * kScale;
        profile.screenHeight = 320 * kScale;
        if (!SaveDeviceProfile(profile) || BindImageDecoder() == nullptr)
            return;
        skin_ = LoadLibraryW(u"qx_skin_blue_l_8.dll");
        if (skin_ == nullptr)
            return;
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(skin_));

        settings.lang[0].id = 7;
        settings.lang[1].id = 25;
        settings.scale = kScale;
        settings.SetDefaultFonts();
        settings.CreateFonts();

        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = u"BenchDialog";
        RegisterClassW(&wc);
        HWND top = CreateWindowExW(0, u"BenchDialog", u"Dictionary", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                   26 * kScale, 240 * kScale, 294 * kScale, nullptr, nullptr, nullptr, nullptr);
        // The parent reflects its children's notifications, as the main dialog does.
        dialog_ = std::make_unique<CWnd>();
        if (top == nullptr || !dialog_->SubclassWindow(top))
            return;
        combo.SetSettings(&settings);
        combo.skinPicture.module = skin_;
        combo.SetPictureIds(505, 514, 516, 504);
        const RECT r{2 * kScale, 4 * kScale, 238 * kScale, 104 * kScale};
        if (!combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, r, dialog_.get(), 1000))
            return;
        for (const char16_t* w : {u"Haus", u"Hund", u"Katze"})
            combo.AddString(w);
        combo.SetShown(1);
        dialog_->UpdateWindow();
        Pump();
        ok = combo.GetEntry()->m_hWnd != nullptr;
        if (ok)
            Restart();
    }
    ~TypingSetting()
    {
        for (CWnd* w : std::initializer_list<CWnd*>{combo.GetEntry(), combo.GetEntry()->GetRealEdit(),
                                                    combo.GetDropList(), &combo})
            if (w->m_hWnd != nullptr)
                w->DestroyWindow();
        if (dialog_ && dialog_->m_hWnd != nullptr)
            dialog_->DestroyWindow();
        dialog_.reset();
        ResetWindowSystem();
        AfxSetResourceHandle(nullptr);
        if (skin_ != nullptr)
            FreeLibrary(skin_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TypingSetting(const TypingSetting&) = delete;
    TypingSetting& operator=(const TypingSetting&) = delete;

    static void Pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // A fresh word in the entry, the keys going to its real edit.
    void Restart()
    {
        combo.SetEntryText(u"Haus");
        combo.GetEntry()->GetRealEdit()->SetFocus();
        Pump();
    }

    bool ok = false;
    CAppSettings settings;
    CWordCombo combo;

private:
    std::string root_;
    HMODULE skin_ = nullptr;
    std::unique_ptr<CWnd> dialog_;
};

void BM_TypeOneCharacterIntoTheWordEntry(benchmark::State& state)
{
    TypingSetting s;
    if (!s.ok) {
        state.SkipWithError("the word entry could not be set up (skin module or image decoder missing)");
        return;
    }
    int typed = 0;
    for (auto _ : state) {
        InjectChar(u'e');
        TypingSetting::Pump();
        // Words of a typical length: every 12 characters the entry starts again.
        if (++typed % 12 == 0) {
            state.PauseTiming();
            s.Restart();
            state.ResumeTiming();
        }
    }
    state.SetLabel("character to repaint, scale 2");
}
BENCHMARK(BM_TypeOneCharacterIntoTheWordEntry)->Unit(benchmark::kMicrosecond);

} // namespace
