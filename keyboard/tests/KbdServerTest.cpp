// The keyboards as in-process servers: registration written and removed, the class
// factory and the unload criterion, and the input-method object as the host drives it.

#include "KeyboardFixture.h"

namespace {

class KbdServerTest : public KeyboardTest {
protected:
    static std::u16string ReadText(const std::u16string& keyName, const WCHAR* value)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return u"<no key>";
        WCHAR data[300] = {};
        DWORD size = sizeof(data) - sizeof(WCHAR);
        DWORD type = 0;
        const LONG result = RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS || type != REG_SZ)
            return u"<no value>";
        return data;
    }
    static std::u16string ClassKey(const KeyboardLibrary& k) { return u"CLSID\\" + GuidToText(k.clsid); }
    static bool ClassKeyExists(const KeyboardLibrary& k)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, ClassKey(k).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    static void SetSharedCount(HMODULE module, DWORD count)
    {
        WCHAR path[260] = {};
        GetModuleFileNameW(module, path, 260);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, path, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
        RegCloseKey(key);
    }
    IClassFactory* Factory(HMODULE module, REFCLSID clsid, HRESULT* result = nullptr)
    {
        auto get = Export<HRESULT (*)(REFCLSID, REFIID, void**)>(module, "DllGetClassObject");
        void* out = reinterpret_cast<void*>(1);
        const HRESULT hr = get(clsid, IID_IClassFactory, &out);
        if (result != nullptr)
            *result = hr;
        return static_cast<IClassFactory*>(out);
    }
};

TEST_F(KbdServerTest, RegistrationWritesTheClassKeyAndUnregistrationRemovesIt)
{
    for (const KeyboardLibrary* k : {&kRussian, &kGerman}) {
        HMODULE module = Load(*k);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(Call(module, "DllRegisterServer"), S_OK);
        WCHAR path[260] = {};
        GetModuleFileNameW(module, path, 260);
        const std::u16string key = ClassKey(*k);
        EXPECT_EQ(ReadText(key, nullptr), k->name);
        EXPECT_EQ(ReadText(key, u"Desc"),
                  k == &kRussian ? u"Talvarenix Russian Keyboard." : u"Talvarenix German Keyboard.");
        EXPECT_EQ(ReadText(key + u"\\IsSIPInputMethod", nullptr), u"1");
        EXPECT_EQ(ReadText(key + u"\\InProcServer32", nullptr), path);
        EXPECT_EQ(ReadText(key + u"\\DefaultIcon", nullptr), std::u16string(path) + u",0");
        // The class id text is upper case.
        EXPECT_EQ(key, k == &kRussian ? u"CLSID\\{BC46E12B-4C67-4FF2-875B-F05D301CEAD6}"
                                      : u"CLSID\\{95585EE3-F5B1-4BA5-9BDB-1781C63276FF}");

        // Another installation still sharing the library keeps the registration.
        SetSharedCount(module, 2);
        EXPECT_EQ(Call(module, "DllUnregisterServer"), S_OK);
        EXPECT_TRUE(ClassKeyExists(*k));
        SetSharedCount(module, 1);
        EXPECT_EQ(Call(module, "DllUnregisterServer"), S_OK);
        EXPECT_FALSE(ClassKeyExists(*k));
        EXPECT_EQ(ReadText(key + u"\\InProcServer32", nullptr), u"<no key>");
    }
}

TEST_F(KbdServerTest, UnregisteringTheCurrentKeyboardMakesTheStandardKeyboardCurrentFirst)
{
    Open(kGerman);
    CLSID current{};
    ASSERT_TRUE(SipGetCurrentIM(&current));
    EXPECT_TRUE(current == kGerman.clsid);
    EXPECT_EQ(Call(GetModuleHandleW(kGerman.file), "DllUnregisterServer"), S_OK);
    ASSERT_TRUE(SipGetCurrentIM(&current));
    EXPECT_TRUE(current == CLSID_StandardKeyboard);
    EXPECT_FALSE(ClassKeyExists(kGerman));
}

TEST_F(KbdServerTest, TheFactoryServesOnlyItsOwnClassAndLocksKeepTheLibrary)
{
    HMODULE module = Load(kRussian);
    ASSERT_NE(module, nullptr);
    HRESULT hr = S_OK;
    EXPECT_EQ(Factory(module, kGerman.clsid, &hr), nullptr);
    EXPECT_EQ(hr, CLASS_E_CLASSNOTAVAILABLE);

    // The server hands out class factories only.
    auto get = Export<HRESULT (*)(REFCLSID, REFIID, void**)>(module, "DllGetClassObject");
    void* notFactory = reinterpret_cast<void*>(1);
    EXPECT_EQ(get(kRussian.clsid, IID_IInputMethod, &notFactory), E_NOINTERFACE);
    EXPECT_EQ(notFactory, nullptr);

    IClassFactory* factory = Factory(module, kRussian.clsid, &hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(Call(module, "DllCanUnloadNow"), S_OK);  // a factory alone does not count
    factory->LockServer(TRUE);
    EXPECT_EQ(Call(module, "DllCanUnloadNow"), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(Call(module, "DllCanUnloadNow"), S_OK);

    IInputMethod* first = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&first)), S_OK);
    IUnknown* again = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&again)), S_OK);
    EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(first));  // the object made first, while it lives
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Call(module, "DllCanUnloadNow"), S_FALSE);
    again->Release();
    first->Release();
    EXPECT_EQ(Call(module, "DllCanUnloadNow"), S_OK);

    // Once released, the next request makes a new object rather than handing out the old.
    IInputMethod2* second = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInputMethod2, reinterpret_cast<void**>(&second)), S_OK);
    EXPECT_EQ(Call(module, "DllCanUnloadNow"), S_FALSE);
    second->Release();
    factory->Release();
    EXPECT_EQ(Call(module, "DllCanUnloadNow"), S_OK);
}

TEST_F(KbdServerTest, TheHostShowsEachKeyboardDockedAboveTheMenuBar)
{
    for (const KeyboardLibrary* k : {&kRussian, &kGerman}) {
        Open(*k);
        const SIPINFO info = Info();
        EXPECT_EQ(info.fdwFlags, SIPF_DOCKED | SIPF_ON);
        const int bottom = 320 - GetSystemMetrics(SM_CYMENU);
        EXPECT_EQ(info.rcSipRect.left, 0);
        EXPECT_EQ(info.rcSipRect.right, 240);
        EXPECT_EQ(info.rcSipRect.bottom, bottom);
        EXPECT_EQ(info.rcSipRect.top, bottom - 81);

        // The keyboard's own report agrees with what it told the host.
        Record();
        IMINFO im{};
        im.cbSize = kImInfoSize;
        ASSERT_EQ(recorderObject_->GetInfo(&im), S_OK);
        EXPECT_EQ(im.cbSize, kImInfoSize);
        EXPECT_EQ(im.fdwFlags, SIPF_DOCKED | SIPF_ON);
        EXPECT_EQ(im.rcSipRect.top, info.rcSipRect.top);
        EXPECT_EQ(im.rcSipRect.right, info.rcSipRect.right);
        EXPECT_NE(im.hImageNarrow, nullptr);
        EXPECT_NE(im.hImageWide, nullptr);
        recorderObject_->Release();
        recorderObject_ = nullptr;
        DestroyWindow(top_);
        ResetInputPanel();
    }
}

TEST_F(KbdServerTest, AnUnloadRequestFromAnywhereButTheHostThreadChangesNothing)
{
    auto clock = std::make_shared<VirtualClock>(5000, 125911584000000000, 0, VirtualClock::SleepMode::Wait);
    InstallClock(clock);
    Open(kRussian);
    Record();
    std::u16string unload = u"Unload";
    // From another thread of the process; with 12 bytes, without the terminating zero.
    std::thread other([&] { recorderObject_->SetImData(14, unload.data()); });
    other.join();
    recorderObject_->SetImData(12, unload.data());
    std::u16string other_text = u"unload";
    recorderObject_->SetImData(14, other_text.data());
    EXPECT_EQ(clock->Sleepers(), 0);
    recorderObject_->Release();
    recorderObject_ = nullptr;
    // Switching away releases the keyboard, and nothing holds its library.
    CLSID standard = CLSID_StandardKeyboard;
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    for (HMODULE held : held_)
        FreeLibrary(held);
    held_.clear();
    CoFreeUnusedLibraries();
    EXPECT_EQ(GetModuleHandleW(kRussian.file), nullptr);
    InstallClock(clock_);
}

TEST_F(KbdServerTest, TheHostsUnloadRequestFreesTheLibraryASecondAfterTheSwitch)
{
    auto clock = std::make_shared<VirtualClock>(5000, 125911584000000000, 0, VirtualClock::SleepMode::Wait);
    InstallClock(clock);
    Open(kRussian);
    for (HMODULE held : held_)
        FreeLibrary(held);
    held_.clear();
    SIPINFO request{};
    request.cbSize = kSipInfoSize;
    request.dwImDataSize = 14;
    request.pvImData = const_cast<char16_t*>(u"Unload");
    ASSERT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &request, 0));
    clock->WaitForSleepers(1);
    // The set-up hook switches to the standard keyboard; the host releases the keyboard,
    // while the unload thread still holds the library for its second and the host holds
    // its own use for 3 s after the switch.
    CLSID standard = CLSID_StandardKeyboard;
    ASSERT_TRUE(SipSetCurrentIM(&standard));
    EXPECT_NE(GetModuleHandleW(kRussian.file), nullptr);
    clock->Advance(1000);
    for (int i = 0; i < 50; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NE(GetModuleHandleW(kRussian.file), nullptr) << "the host still holds the library";
    clock->Advance(2000);
    for (int i = 0; i < 500 && GetModuleHandleW(kRussian.file) != nullptr; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(GetModuleHandleW(kRussian.file), nullptr);
    InstallClock(clock_);
}

} // namespace
