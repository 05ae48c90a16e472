// The panel's size and place on screens of each shape: high resolution when the shorter
// side is 480 pixels or more, the panel centred above the menu bar; and a setting changed
// in the registry while the panel is hidden shows at the next showing.

#include "KeyboardFixture.h"

namespace {

struct Screen {
    int width;
    int height;
    int panelWidth;
    int panelHeight;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << " x " << s.height; }

class KbdScreenTest : public KeyboardTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        screenWidth_ = GetParam().width;
        screenHeight_ = GetParam().height;
        KeyboardTest::SetUp();
    }
};

TEST_P(KbdScreenTest, ThePanelIsCentredAboveTheMenuBarAtItsResolutionsSize)
{
    const Screen& s = GetParam();
    Open(kRussian);
    const RECT r = Info().rcSipRect;
    EXPECT_EQ(r.right - r.left, s.panelWidth);
    EXPECT_EQ(r.bottom - r.top, s.panelHeight);
    EXPECT_EQ(r.left, (s.width - s.panelWidth) / 2);
    EXPECT_EQ(r.bottom, s.height - GetSystemMetrics(SM_CYMENU));
    // The keys are where the panel's resolution puts them.
    Tap(28);
    EXPECT_EQ(Text(), u"ф");
}

INSTANTIATE_TEST_SUITE_P(Screens, KbdScreenTest,
                         ::testing::Values(Screen{240, 320, 240, 81}, Screen{320, 320, 240, 81},
                                           Screen{480, 640, 480, 162}, Screen{640, 480, 480, 162}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class KbdSettingsChangeTest : public KeyboardTest {};

TEST_F(KbdSettingsChangeTest, ColoursSwitchedOffInTheRegistryShowAtTheNextShowing)
{
    Open(kGerman);
    auto colourOfKey1 = [&] {
        Pump();
        const RECT one = StdKeyRect(1, kGerman.shape);
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, panel_.left + one.left + 2, panel_.top + one.top + 3);
        ReleaseDC(nullptr, dc);
        return c;
    };
    EXPECT_EQ(colourOfKey1(), RGB(127, 255, 127));
    SipShowIM(SIPF_OFF);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kGerman.settingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const DWORD off = 0;
    RegSetValueExW(key, u"KbdColored", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof(off));
    RegCloseKey(key);
    SipShowIM(SIPF_ON);
    EXPECT_EQ(colourOfKey1(), RGB(255, 255, 255));
}

} // namespace
