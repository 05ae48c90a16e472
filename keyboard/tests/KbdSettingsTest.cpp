// The keyboard settings in the registry: defaults, clamping, wrong types, writing on
// assignment, and Reload's report of a change.

#include "keyboard/CKbdSettings.h"

#include "platform/tests/kernel/DeviceRootFixture.h"

namespace {

constexpr WCHAR kKey[] = u"Software\\Morvel\\Russian Keyboard";

class KbdSettingsTest : public DeviceRootFixture {
protected:
    static void SetDword(const WCHAR* name, DWORD value)
    {
        HKEY key = Open();
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        RegCloseKey(key);
    }
    static void SetText(const WCHAR* name, const std::u16string& text)
    {
        HKEY key = Open();
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }
    static bool HasValue(const WCHAR* name)
    {
        HKEY key = Open();
        DWORD size = 0;
        const bool has = RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        return has;
    }
    static HKEY Open()
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
};

TEST_F(KbdSettingsTest, AFreshUserHasTheDefaultsAndNothingIsWrittenUntilAssigned)
{
    CKbdSettings s(kKey);
    EXPECT_TRUE(s.KbdRepeat.Value());
    EXPECT_TRUE(s.Autobind.Value());
    EXPECT_EQ(s.KbdRepeatDelay.Value(), 4);
    EXPECT_EQ(s.KbdRepeatRate.Value(), 4);
    EXPECT_TRUE(s.KbdColored.Value());
    EXPECT_EQ(s.InterfaceLang.Value(), 1033);
    EXPECT_EQ(s.AvailableInterfaceLang.Value(), 1033);
    EXPECT_EQ(std::u16string(s.EastFontName.Value()), u"MS Ming");
    EXPECT_EQ(s.EastFontSize.Value(), 14);
    EXPECT_FALSE(HasValue(u"KbdRepeat"));
    EXPECT_FALSE(s.Reload());

    s.KbdRepeatDelay.Assign(12);  // clamped before it is written
    s.KbdColored.Assign(false);
    s.EastFontName.Assign(u"Tahoma");
    CKbdSettings again(kKey);
    EXPECT_EQ(again.KbdRepeatDelay.Value(), 9);
    EXPECT_FALSE(again.KbdColored.Value());
    EXPECT_EQ(std::u16string(again.EastFontName.Value()), u"Tahoma");
}

TEST_F(KbdSettingsTest, ValuesOutOfRangeAreClampedAndValuesOfTheWrongTypeIgnored)
{
    SetDword(u"KbdRepeatDelay", 25);
    SetDword(u"KbdRepeatRate", static_cast<DWORD>(-3));
    SetText(u"KbdColored", u"0");
    SetDword(u"EastFontSize", 100);
    SetDword(u"KbdRepeat", 7);
    CKbdSettings s(kKey);
    EXPECT_EQ(s.KbdRepeatDelay.Value(), 9);
    EXPECT_EQ(s.KbdRepeatRate.Value(), 0);
    EXPECT_TRUE(s.KbdColored.Value());
    EXPECT_EQ(s.EastFontSize.Value(), 72);
    EXPECT_TRUE(s.KbdRepeat.Value());
    // The number read (25) differs from the one held (9), so every reload reports a change.
    EXPECT_TRUE(s.Reload());
    EXPECT_TRUE(s.Reload());
    EXPECT_EQ(s.KbdRepeatDelay.Value(), 9);
}

TEST_F(KbdSettingsTest, ReloadReportsAChangeMadeByAnotherProgramOnce)
{
    CKbdSettings s(kKey);
    EXPECT_FALSE(s.Reload());
    SetDword(u"EastFontSize", 20);
    EXPECT_TRUE(s.Reload());
    EXPECT_EQ(s.EastFontSize.Value(), 20);
    EXPECT_FALSE(s.Reload());
    SetText(u"EastFontName", u"MS Ming");  // the same text as held
    EXPECT_FALSE(s.Reload());
    SetText(u"EastFontName", u"Courier New");
    SetDword(u"KbdRepeat", 0);  // both are read; neither stops the other
    EXPECT_TRUE(s.Reload());
    EXPECT_EQ(std::u16string(s.EastFontName.Value()), u"Courier New");
    EXPECT_FALSE(s.KbdRepeat.Value());
    // AvailableInterfaceLang is read at start only.
    SetDword(u"AvailableInterfaceLang", 1049);
    EXPECT_FALSE(s.Reload());
    EXPECT_EQ(s.AvailableInterfaceLang.Value(), 1033);
}

} // namespace
