#include "../com/TestInputMethodIds.h"
#include "../user/ProcessPeer.h"
#include "../user/UserTestSupport.h"

#include "platform/com/ComActivation.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/Module.h"
#include "platform/registry/Registry.h"
#include "platform/shell/InputPanel.h"
#include "platform/user/Controls.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// A program of the device (shell_test_peer) whose output lines are read on a thread of
// their own, so that this thread can serve its messages while it waits for a line: the
// panel the other program uses is this process's.
class PeerLines {
public:
    PeerLines() : peer_({}, "shell_test_peer"), reader_([this] { Read(); }) {}
    ~PeerLines()
    {
        if (peer_.Pid() > 0)
            ::kill(peer_.Pid(), SIGKILL);
        reader_.join();
    }
    PeerLines(const PeerLines&) = delete;
    PeerLines& operator=(const PeerLines&) = delete;

    // The next line, serving this thread's messages meanwhile; empty when none comes
    // within 20 s or the program ended.
    std::string Next()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard guard(lock_);
                if (!lines_.empty()) {
                    std::string line = lines_.front();
                    lines_.pop_front();
                    return line;
                }
                if (ended_)
                    return {};
            }
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return {};
    }
    int Wait() { return peer_.Wait(); }

private:
    void Read()
    {
        for (;;) {
            std::string line = peer_.ReadLine();
            std::lock_guard guard(lock_);
            if (line.empty()) {
                ended_ = true;
                return;
            }
            lines_.push_back(line);
        }
    }

    ProcessPeer peer_;
    std::mutex lock_;
    std::deque<std::string> lines_;
    bool ended_ = false;
    std::thread reader_;
};

class InputPanelTest : public WindowTest {
protected:
    void TearDown() override
    {
        ResetInputPanel();
        WindowTest::TearDown();
    }

    static void RegisterTestInputMethod()
    {
        const std::u16string keyName = u"CLSID\\" + GuidToText(CLSID_TestInputMethod) + u"\\InProcServer32";
        const std::u16string path = u"qx_test_input_method.dll";
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }

    static std::string Calls()
    {
        HMODULE im = GetModuleHandleW(u"qx_test_input_method.dll");
        if (im == nullptr)
            return "<not loaded>";
        auto calls = reinterpret_cast<PFN_TestImCalls>(GetProcAddressA(im, "QxTestImCalls"));
        return calls != nullptr ? calls() : "<no log>";
    }

    // Waits (a while at most) until the test input method's unload thread has come to free
    // its library; false when it does not.
    static bool Freeing()
    {
        using Flag = bool (*)();
        for (int i = 0; i < 2000; ++i) {
            HMODULE im = GetModuleHandleW(u"qx_test_input_method.dll");
            auto freeing = im != nullptr ? reinterpret_cast<Flag>(GetProcAddressA(im, "QxTestImFreeing")) : nullptr;
            if (freeing != nullptr && freeing())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Waits (a while at most) until the test input method's library is unloaded.
    static bool Unloaded()
    {
        for (int i = 0; i < 2000 && GetModuleHandleW(u"qx_test_input_method.dll") != nullptr; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return GetModuleHandleW(u"qx_test_input_method.dll") == nullptr;
    }

    static SIPINFO Info()
    {
        SIPINFO info{};
        info.cbSize = kSipInfoSize;
        EXPECT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
        return info;
    }

    // The count of WM_SETTINGCHANGE(SPI_SETSIPINFO) that window received.
    static int PanelChanges(HWND hwnd)
    {
        int n = 0;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            n += m.hwnd == hwnd && m.message == WM_SETTINGCHANGE && m.wParam == SPI_SETSIPINFO;
        return n;
    }
};

TEST_F(InputPanelTest, TheStandardKeyboardIsCurrentAndTheHiddenPanelReportsOnlyDocked)
{
    CLSID current = GUID_NULL;
    ASSERT_TRUE(SipGetCurrentIM(&current));
    EXPECT_TRUE(current == CLSID_StandardKeyboard);

    SIPINFO info = Info();
    EXPECT_EQ(info.fdwFlags, SIPF_DOCKED);
    EXPECT_EQ(info.rcVisibleDesktop.bottom, GetScreenLayout().workArea.bottom);

    SIPINFO wrongSize{};
    wrongSize.cbSize = 40;
    EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, &wrongSize, 0));
    EXPECT_FALSE(SipShowIM(7));

    // An input method nobody registered cannot be made current; the standard one stays.
    CLSID unknown = CLSID_TestInputMethod;
    EXPECT_FALSE(SHSipInfo(SPI_SETCURRENTIM, 0, &unknown, 0));
    ASSERT_TRUE(SipGetCurrentIM(&current));
    EXPECT_TRUE(current == CLSID_StandardKeyboard);
}

TEST_F(InputPanelTest, LoadsAnInputMethodByClassIdItsTapsTypeIntoTheFocusedEditAndItIsUnloaded)
{
    RegisterTestInputMethod();
    HWND top = MakeTop(u"Typing", GetScreenLayout().workArea);
    HWND edit = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, top, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    SetActiveWindow(top);
    SetFocus(edit);

    CLSID im = CLSID_TestInputMethod;
    ASSERT_TRUE(SHSipInfo(SPI_SETCURRENTIM, 0, &im, 0));
    EXPECT_EQ(Calls(), "SCI");
    CLSID current = GUID_NULL;
    SipGetCurrentIM(&current);
    EXPECT_TRUE(current == CLSID_TestInputMethod);

    // Shown: the panel stands where the input method asked, the desktop ends above it, and
    // the top-level window heard of it before SipShowIM returned.
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    EXPECT_EQ(Calls(), "SCI+");
    EXPECT_EQ(PanelChanges(top), 1);
    const SIPINFO info = Info();
    EXPECT_EQ(info.fdwFlags, SIPF_DOCKED | SIPF_ON);
    EXPECT_EQ(info.rcSipRect.right - info.rcSipRect.left, kTestImWidth);
    EXPECT_EQ(info.rcSipRect.bottom - info.rcSipRect.top, kTestImHeight);
    EXPECT_EQ(info.rcVisibleDesktop.bottom, info.rcSipRect.top);
    RECT panel{};
    GetWindowRect(InputPanelWindow(), &panel);
    EXPECT_EQ(panel.top, info.rcSipRect.top);
    EXPECT_TRUE(IsWindowVisible(InputPanelWindow()));

    InjectTap((info.rcSipRect.left + info.rcSipRect.right) / 2, (info.rcSipRect.top + info.rcSipRect.bottom) / 2);
    Pump();
    InjectTap(info.rcSipRect.left + 5, info.rcSipRect.top + 5);
    Pump();
    WCHAR text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"qq");
    EXPECT_EQ(GetFocus(), edit);  // the panel never took the focus
    EXPECT_EQ(GetActiveWindow(), top);

    std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/input-panel-shown.png"));

    // Input-method data reaches the input method as it stands.
    SIPINFO unload{};
    unload.cbSize = kSipInfoSize;
    unload.dwImDataSize = 14;
    unload.pvImData = const_cast<char16_t*>(u"Unload");
    EXPECT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &unload, 0));
    unload.dwImDataSize = 12;
    EXPECT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &unload, 0));
    EXPECT_EQ(Calls(), "SCI+UX");

    // "Unload" made the input method free its library from a thread of its own a second
    // later, while it is still current: the host held the library, and the input method
    // goes on typing.
    ASSERT_TRUE(Freeing());
    InjectTap((info.rcSipRect.left + info.rcSipRect.right) / 2, (info.rcSipRect.top + info.rcSipRect.bottom) / 2);
    Pump();
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"qqq");

    // Switching to the standard keyboard ends the input method and releases its library:
    // the use the input method freed was the host's load, the component model's is the last.
    CLSID standard = CLSID_StandardKeyboard;
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    EXPECT_TRUE(Unloaded());

    // The shown panel moved back to the screen's panel area: the window heard of it.
    EXPECT_EQ(PanelChanges(top), 2);
    EXPECT_EQ(Info().rcSipRect.bottom - Info().rcSipRect.top, GetScreenLayout().inputPanel.bottom - GetScreenLayout().inputPanel.top);

    ASSERT_TRUE(SipShowIM(SIPF_OFF));
    EXPECT_EQ(PanelChanges(top), 3);
    EXPECT_EQ(Info().fdwFlags, SIPF_DOCKED);
    EXPECT_FALSE(IsWindowVisible(InputPanelWindow()));

    // The held use is not given back a second time when its time comes, and the input
    // method loads afresh.
    clock_->Advance(3000);
    Pump();
    CLSID again = CLSID_TestInputMethod;
    ASSERT_TRUE(SipSetCurrentIM(&again));
    EXPECT_EQ(Calls(), "SCI");
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    EXPECT_TRUE(Unloaded());
}

TEST_F(InputPanelTest, TheStandardKeyboardTypesIntoTheFocusedEdit)
{
    HWND top = MakeTop(u"Typing", GetScreenLayout().workArea);
    HWND edit = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, top, nullptr,
                                nullptr, nullptr);
    SetActiveWindow(top);
    SetFocus(edit);
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    Pump();
    const RECT panel = Info().rcSipRect;
    std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
    // The centre of a key: twelve key widths across, five rows down.
    auto tap = [&](int row, double column) {
        const int w = panel.right - panel.left, h = panel.bottom - panel.top;
        InjectTap(panel.left + static_cast<int>(w * (column + 0.5) / 12), panel.top + h * (2 * row + 1) / 10);
        Pump();
    };
    tap(1, 0);    // q
    tap(1, 2);    // e
    tap(4, 5.5);  // space
    tap(0, 0);    // 1
    tap(2, 8);    // l
    WCHAR before[16] = {};
    GetWindowTextW(edit, before, 16);
    EXPECT_EQ(std::u16string(before), u"qe 1l");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/standard-keyboard-typed.png"));
    tap(4, 0.5);  // backspace
    WCHAR text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"qe 1");
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(InputPanelTest, AnInputMethodSwitchedAwayWhileShownHearsHidingFirst)
{
    RegisterTestInputMethod();
    CLSID im = CLSID_TestInputMethod;
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    ASSERT_TRUE(SipSetCurrentIM(&im));
    EXPECT_EQ(Calls(), "SCI+");
    // Held by the test so that its log can be read after the switch.
    HMODULE held = LoadLibraryW(u"qx_test_input_method.dll");
    CLSID standard = CLSID_StandardKeyboard;
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    EXPECT_EQ(Calls(), "SCI+-D");
    FreeLibrary(held);
}

// As the keyboards' installer does it: "Unload" while the keyboard is current, then the
// switch to the standard keyboard. The keyboard's thread still sleeps in its library when
// the host lets the keyboard go; the library stays loaded until that thread frees it, and
// the host goes on with the next input method.
TEST_F(InputPanelTest, AnInputMethodThatFreesItsLibraryAfterTheSwitchLeavesTheHostWorking)
{
    RegisterTestInputMethod();
    auto sleeps = std::make_shared<VirtualClock>(1000, 125911584000000000, 0, VirtualClock::SleepMode::Wait);
    std::shared_ptr<Clock> before = InstallClock(sleeps);
    CLSID im = CLSID_TestInputMethod;
    ASSERT_TRUE(SipSetCurrentIM(&im));
    SIPINFO unload{};
    unload.cbSize = kSipInfoSize;
    unload.dwImDataSize = 14;
    unload.pvImData = const_cast<char16_t*>(u"Unload");
    ASSERT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &unload, 0));
    sleeps->WaitForSleepers(1);
    CLSID standard = CLSID_StandardKeyboard;
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    // Let go by the host and the component model, held for the sleeping thread.
    EXPECT_EQ(Calls(), "SCIUD");
    sleeps->Advance(1000);
    EXPECT_TRUE(Unloaded());
    // The held use is not given back again once the library is gone.
    sleeps->Advance(3000);
    Pump();
    ASSERT_TRUE(SipSetCurrentIM(&im));
    EXPECT_EQ(Calls(), "SCI");
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    EXPECT_TRUE(Unloaded());
    InstallClock(before);
}

// On a turned screen the shown panel goes where the input method, asked again, puts it,
// and the windows hear of it; the standard keyboard takes the turned screen's panel area.
TEST_F(InputPanelTest, TheShownPanelMovesWithTheTurnedScreen)
{
    RegisterTestInputMethod();
    HWND top = MakeTop(u"Turning", GetScreenLayout().workArea);
    CLSID im = CLSID_TestInputMethod;
    ASSERT_TRUE(SipSetCurrentIM(&im));
    ASSERT_TRUE(SipShowIM(SIPF_ON));
    const int changes = PanelChanges(top);
    ASSERT_TRUE(RotateScreen());
    Pump();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(width, height);
    SIPINFO info = Info();
    EXPECT_EQ(info.rcSipRect.left, (width - kTestImWidth) / 2);
    EXPECT_EQ(info.rcSipRect.bottom, height - GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(info.rcSipRect.bottom - info.rcSipRect.top, kTestImHeight);
    EXPECT_EQ(info.rcVisibleDesktop.right, width);
    EXPECT_EQ(info.rcVisibleDesktop.bottom, info.rcSipRect.top);
    RECT panel{};
    GetWindowRect(InputPanelWindow(), &panel);
    EXPECT_EQ(panel.left, info.rcSipRect.left);
    EXPECT_EQ(panel.top, info.rcSipRect.top);
    EXPECT_GT(PanelChanges(top), changes);

    CLSID standard = CLSID_StandardKeyboard;
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    const RECT area = GetScreenLayout().inputPanel;
    info = Info();
    EXPECT_EQ(info.rcSipRect.left, area.left);
    EXPECT_EQ(info.rcSipRect.right, width);
    EXPECT_EQ(info.rcSipRect.top, area.top);
    ASSERT_TRUE(RotateScreen());
    Pump();
    info = Info();
    EXPECT_EQ(info.rcSipRect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.rcSipRect.top, GetScreenLayout().inputPanel.top);
}

// One panel for the device: another program shows it, reads its state, has its taps typed
// into its own focused edit, passes input-method data and hides it, all through the
// panel this process hosts.
TEST_F(InputPanelTest, AnotherProgramOfTheDeviceUsesThePanelThisProcessHosts)
{
    RegisterTestInputMethod();
    CLSID im = CLSID_TestInputMethod;
    ASSERT_TRUE(SipSetCurrentIM(&im));
    ASSERT_NE(InputPanelWindow(), nullptr);
    // Held by the test so that its log can be read after the other program switched away.
    HMODULE held = LoadLibraryW(u"qx_test_input_method.dll");

    PeerLines peer;
    // The input method's rectangle: centred, its bottom on the menu bar's top.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kTestImWidth) / 2;
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYMENU);
    const int top = bottom - kTestImHeight;
    // Its full-screen window was fitted above the panel before SipShowIM returned there.
    EXPECT_EQ(peer.Next(), "shown 1 3 " + std::to_string(left) + " " + std::to_string(top) + " " +
                               std::to_string(left + kTestImWidth) + " " + std::to_string(bottom) + " " +
                               std::to_string(top));
    EXPECT_TRUE(IsWindowVisible(InputPanelWindow()));
    EXPECT_EQ(Calls(), "SCI+");
    HWND theirs = FindWindowW(nullptr, u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(GetForegroundWindow(), theirs);

    // A tap on the panel types into the other program's focused edit.
    InjectTap(left + kTestImWidth / 2, top + kTestImHeight / 2);
    EXPECT_EQ(peer.Next(), "typed q");
    EXPECT_EQ(SendMessageW(theirs, WM_USER + 2, 0, 0), 1);
    std::filesystem::create_directories(std::string(QX_TEST_DIR) + "/shell-pictures");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/shell-pictures/panel-of-another-program.png"));

    // Its input-method data reaches the input method; it hides the panel and its window
    // takes the whole visible desktop again.
    PostMessageW(theirs, WM_USER + 1, 0, 0);
    const std::u16string id = GuidToText(CLSID_TestInputMethod);
    EXPECT_EQ(peer.Next(), "current " + std::string(id.begin(), id.end()));
    const std::u16string standard = GuidToText(CLSID_StandardKeyboard);
    EXPECT_EQ(peer.Next(), "standard 1 " + std::string(standard.begin(), standard.end()));
    EXPECT_EQ(peer.Next(), "hidden 1 2 " + std::to_string(GetScreenLayout().workArea.bottom));
    EXPECT_EQ(Calls(), "SCI+UX-D");
    EXPECT_FALSE(IsWindowVisible(InputPanelWindow()));
    FreeLibrary(held);
    clock_->Advance(3000);
    Pump();
    EXPECT_TRUE(Unloaded());

    PostMessageW(theirs, WM_CLOSE, 0, 0);
    EXPECT_EQ(peer.Next(), "");
    EXPECT_EQ(peer.Wait(), 0);
}

} // namespace
