#pragma once
// What the keyboard tests share: a fresh device with a screen of the chosen size, the two
// keyboard libraries loaded, registered and selected through the platform's input-panel
// host, a top-level window with an edit control that holds the focus, taps on the keys
// of the shown panel, and a callback that records the keys a keyboard sends.

#include "keyboard/StdKeyGeometry.h"

#include "platform/com/ComActivation.h"
#include "platform/com/Guid.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/Module.h"
#include "platform/registry/Registry.h"
#include "platform/shell/InputPanel.h"
#include "platform/tests/user/UserTestSupport.h"
#include "platform/user/Controls.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

constexpr CLSID kRussianKeyboard = {0xBC46E12B, 0x4C67, 0x4FF2, {0x87, 0x5B, 0xF0, 0x5D, 0x30, 0x1C, 0xEA, 0xD6}};
constexpr CLSID kGermanKeyboard = {0x95585EE3, 0xF5B1, 0x4BA5, {0x9B, 0xDB, 0x17, 0x81, 0xC6, 0x32, 0x76, 0xFF}};

struct KeyboardLibrary {
    const WCHAR* file;
    CLSID clsid;
    StdPanelShape shape;  // of the native layout
    const WCHAR* name;
    const WCHAR* settingsKey;
};

inline const KeyboardLibrary kRussian{u"WJ_KbdRu.dll", kRussianKeyboard, StdPanelShape{true, true, false},
                                      u"Russian Keyboard", u"Software\\Morvel\\Russian Keyboard"};
inline const KeyboardLibrary kGerman{u"WJ_KbdDe.dll", kGermanKeyboard, StdPanelShape{false, true, true},
                                     u"German Keyboard", u"Software\\Morvel\\German Keyboard"};
inline constexpr StdPanelShape kEnglishShape{true, false, false};

// Records the keys a keyboard sends, one entry a call:
//   "v+10" / "v-10"  SendVirtualKey down / up, code in hex
//   "c+a" / "c-a"    SendCharEvents with one character, down / up (the key-up flags)
//   "e+2E" / "e-2E"  SendCharEvents without a character, down / up, key in hex
// and the modifier bits of each character event in flags.
class RecordingCallback final : public IIMCallback2 {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT SetImInfo(IMINFO*) override { return S_OK; }
    HRESULT SendVirtualKey(BYTE vk, DWORD flags) override
    {
        char text[16];
        std::snprintf(text, sizeof(text), "v%c%X", (flags & KEYEVENTF_KEYUP) != 0 ? '-' : '+', vk);
        log.push_back(text);
        return S_OK;
    }
    HRESULT SendCharEvents(UINT vk, UINT keyFlags, UINT count, UINT*, UINT* chars) override
    {
        const char sign = (keyFlags & KeyStateDownFlag) != 0 ? '+' : '-';
        std::string entry;
        if (count == 0) {
            char text[16];
            std::snprintf(text, sizeof(text), "e%c%X", sign, vk);
            entry = text;
        } else {
            entry = std::string("c") + sign;
            AppendUtf8(entry, chars[0]);
        }
        log.push_back(entry);
        flags.push_back(keyFlags & 0xFFFF0000u & ~KeyShiftNoCharacterFlag);
        return S_OK;
    }
    HRESULT SendString(BSTR, DWORD) override { return S_OK; }
    HRESULT SendAlternatives2(IMENUMINFO*) override { return E_NOTIMPL; }

    std::string Joined() const
    {
        std::string out;
        for (const std::string& e : log)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }
    void Clear()
    {
        log.clear();
        flags.clear();
    }

    std::vector<std::string> log;
    std::vector<UINT> flags;

private:
    static void AppendUtf8(std::string& out, UINT c)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
};

class KeyboardTest : public WindowTest {
protected:
    // The screen: 240 x 320 unless a test says otherwise before SetUp.
    int screenWidth_ = 240;
    int screenHeight_ = 320;

    void ConfigureProfile(DeviceProfile& profile) override
    {
        profile.screenWidth = screenWidth_;
        profile.screenHeight = screenHeight_;
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        // The keyboards live in the application folder of the build.
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
    }

    void TearDown() override
    {
        if (recorderObject_ != nullptr)
            recorderObject_->Release();
        recorderObject_ = nullptr;
        ResetInputPanel();
        for (HMODULE held : held_)
            FreeLibrary(held);
        CoFreeUnusedLibraries();
        // Each test starts with freshly loaded libraries: their static state and settings
        // key belong to one device.
        EXPECT_EQ(GetModuleHandleW(kRussian.file), nullptr);
        EXPECT_EQ(GetModuleHandleW(kGerman.file), nullptr);
        WindowTest::TearDown();
    }

    int Scale() const { return std::min(screenWidth_, screenHeight_) >= 480 ? 2 : 1; }

    HMODULE Load(const KeyboardLibrary& k)
    {
        HMODULE module = LoadLibraryW(k.file);
        if (module != nullptr)
            held_.push_back(module);
        return module;
    }

    template <typename Fn>
    static Fn Export(HMODULE module, const char* name)
    {
        return reinterpret_cast<Fn>(GetProcAddressA(module, name));
    }

    static HRESULT Call(HMODULE module, const char* name)
    {
        auto fn = Export<HRESULT (*)()>(module, name);
        return fn != nullptr ? fn() : E_FAIL;
    }

    // Loads and registers the keyboard, opens a window with a focused edit, makes the
    // keyboard current and shows the panel.
    void Open(const KeyboardLibrary& k, DWORD editStyle = 0)
    {
        keyboard_ = &k;
        HMODULE module = Load(k);
        ASSERT_NE(module, nullptr);
        ASSERT_EQ(Call(module, "DllRegisterServer"), S_OK);
        top_ = MakeTop(u"Typing", GetScreenLayout().workArea);
        edit_ = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | editStyle,
                                10 * Scale(),
                                10 * Scale(), 200 * Scale(), (editStyle & ES_MULTILINE) ? 80 * Scale() : 24 * Scale(),
                                top_, nullptr, nullptr, nullptr);
        ASSERT_NE(edit_, nullptr);
        SetActiveWindow(top_);
        SetFocus(edit_);
        CLSID clsid = k.clsid;
        ASSERT_TRUE(SipSetCurrentIM(&clsid));
        ASSERT_TRUE(SipShowIM(SIPF_ON));
        Pump();
        panel_ = Info().rcSipRect;
    }

    // Takes the keys the keyboard sends into the recorder, through an input-method object
    // of the test's own (the callback is the module's, whichever object registers it).
    void Record()
    {
        auto getClassObject = Export<HRESULT (*)(REFCLSID, REFIID, void**)>(GetModuleHandleW(keyboard_->file),
                                                                           "DllGetClassObject");
        ASSERT_NE(getClassObject, nullptr);
        IClassFactory* factory = nullptr;
        ASSERT_EQ(getClassObject(keyboard_->clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInputMethod2, reinterpret_cast<void**>(&recorderObject_)), S_OK);
        factory->Release();
        recorderObject_->RegisterCallback2(&recorder_);
    }

    static SIPINFO Info()
    {
        SIPINFO info{};
        info.cbSize = kSipInfoSize;
        EXPECT_TRUE(SipGetInfo(&info));
        return info;
    }

    // The centre of a key on the screen.
    POINT KeyPoint(int key, const StdPanelShape& shape) const
    {
        const RECT r = StdKeyRect(key, shape);
        const int s = Scale();
        return POINT{panel_.left + s * (r.left + r.right) / 2, panel_.top + s * (r.top + r.bottom) / 2};
    }
    POINT KeyPoint(int key) const { return KeyPoint(key, keyboard_->shape); }

    // A tap and then a pause, so that the next tap on the same key is no double tap.
    void Tap(int key, const StdPanelShape& shape)
    {
        const POINT p = KeyPoint(key, shape);
        InjectTap(p.x, p.y);
        Pump();
        clock_->Advance(GetDoubleClickTime() + 1);
        Pump();
    }
    void Tap(int key) { Tap(key, keyboard_->shape); }
    void TapAll(const std::vector<int>& keys, const StdPanelShape& shape)
    {
        for (int k : keys)
            Tap(k, shape);
    }

    void Stroke(POINT from, POINT to)
    {
        InjectPenDown(from.x, from.y);
        Pump();
        InjectPenMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        InjectPenMove(to.x, to.y);
        Pump();
        InjectPenUp(to.x, to.y);
        Pump();
    }

    std::u16string Text() const
    {
        WCHAR text[512] = {};
        GetWindowTextW(edit_, text, 512);
        return text;
    }
    void ClearText() { SetWindowTextW(edit_, u""); }

    // Saves the screen as keyboard-pictures/<name>.png below the tests' folder.
    void SavePicture(const std::string& name)
    {
        Pump();
        const std::string folder = std::string(QX_TEST_DIR) + "/keyboard-pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), folder + "/" + name + ".png"));
    }

    const KeyboardLibrary* keyboard_ = nullptr;
    std::vector<HMODULE> held_;
    HWND top_ = nullptr;
    HWND edit_ = nullptr;
    RECT panel_{};
    RecordingCallback recorder_;
    IInputMethod2* recorderObject_ = nullptr;
};

// The character keys of the standard panel in order: the digit row, the three letter rows
// and key 54.
inline const std::vector<int> kCharacterKeys = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 15, 16, 17, 18,
                                                19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                                                37, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 54};
