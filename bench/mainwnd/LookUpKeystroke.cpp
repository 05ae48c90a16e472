// The main dialog's look-up at 480 x 640 over the shipped German-Russian set, in this
// process on a virtual clock, headless:
// - TypedCharacter: one keystroke into the word entry (a letter, then a backspace, in
//   turn) until every message it causes is handled: the look-up, the word list's page
//   and the article built and both repainted on the screen;
// - JumpToTranslation: a double tap's jump from the article of "Haus" to its translation
//   "дом" in the other direction, until the screen is repainted (Return, which goes
//   back, is not timed).

#include "BenchDevice.h"

#include "appcore/pictures/ImageDecoder.h"
#include "controls/messages/ControlMessages.h"
#include "mainwnd/dialog/DictionaryDlg.h"
#include "platform/afx/AfxWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

DeviceProfile Screen480x640()
{
    DeviceProfile p;
    p.screenWidth = 480;
    p.screenHeight = 640;
    return p;
}

// Every message there now, as the program's loop handles them.
void Run()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (AfxPreTranslateAlongParents(&m))
            continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The dialog started up with the text typed into its entry.
struct OpenDialog {
    Device device{Screen480x640()};
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(1000);
    std::shared_ptr<Clock> previous = InstallClock(clock);
    RelatedSoftware related;
    CAppSettings settings;
    std::unique_ptr<CDictionaryDlg> dialog;
    bool ok = false;

    explicit OpenDialog(std::u16string_view typed)
    {
        BindImageDecoder();
        settings.Load();
        dialog = std::make_unique<CDictionaryDlg>(&settings, &related, nullptr);
        if (!dialog->Create(101u, nullptr))
            return;
        ::SetActiveWindow(dialog->m_hWnd);
        Run();
        RECT r{};
        dialog->wordCombo.GetEntry()->GetWindowRect(&r);
        InjectTap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Run();
        for (char16_t c : typed) {
            InjectChar(c);
            Run();
        }
        ok = dialog->dialogReady && dialog->wordList.GetCount() > 0;
    }
    ~OpenDialog()
    {
        if (dialog != nullptr && dialog->m_hWnd != nullptr)
            dialog->DestroyWindow();
        dialog.reset();
        ResetWindowSystem();
        InstallClock(previous);
    }
};

void TypedCharacter(benchmark::State& state)
{
    OpenDialog open(u"Hau");
    if (!open.ok) {
        state.SkipWithError("the main dialog did not start over the shipped set");
        return;
    }
    // The keys reach the entry and each one moves the list: "Haus" and "Hau" stand on
    // different pages of the list.
    auto entry = [&] {
        CString t;
        open.dialog->wordCombo.GetEntryText(t);
        return std::u16string(t.View());
    };
    InjectChar(u's');
    Run();
    const int hausPage = open.dialog->wordList.GetScrollBar()->GetPos();
    InjectKey(VK_BACK);
    Run();
    if (entry() != u"Hau" || open.dialog->wordList.GetScrollBar()->GetPos() == hausPage) {
        state.SkipWithError("the keys did not move the word list");
        return;
    }
    bool letter = true;
    for (auto _ : state) {
        if (letter)
            InjectChar(u's');
        else
            InjectKey(VK_BACK);
        letter = !letter;
        Run();
        open.clock->Advance(100);
    }
    benchmark::DoNotOptimize(CaptureScreen().pixels.data());
}
BENCHMARK(TypedCharacter)->Unit(benchmark::kMillisecond);

void JumpToTranslation(benchmark::State& state)
{
    OpenDialog open(u"Haus");
    if (!open.ok) {
        state.SkipWithError("the main dialog did not start over the shipped set");
        return;
    }
    for (auto _ : state) {
        open.dialog->articleView.SetSelectedWord(u"дом");
        open.dialog->SendMessage(WM_APP_ARTICLE_DBLTAP, 0, 0);
        Run();
        state.PauseTiming();
        if (open.dialog->engine.IsDirection1())
            state.SkipWithError("the jump did not change the direction");
        open.dialog->SendMessage(WM_COMMAND, ID_TB_RETURN, 0);
        Run();
        state.ResumeTiming();
    }
}
BENCHMARK(JumpToTranslation)->Unit(benchmark::kMillisecond);

} // namespace
