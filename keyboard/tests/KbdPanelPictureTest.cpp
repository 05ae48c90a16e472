// Pictures of every layout and modifier page at scale 1 and 2, written below the tests'
// folder as keyboard-pictures/<keyboard>-<page>-s<scale>.png, and the pixels that show
// the key faces: colours by kind of key, the pressed key inverted, the raised caps.

#include "KeyboardFixture.h"

namespace {

class KbdPanelPictureTest : public KeyboardTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        if (GetParam() == 2) {
            screenWidth_ = 480;
            screenHeight_ = 640;
        }
        KeyboardTest::SetUp();
    }

    std::string Name(const char* keyboard, const char* page) const
    {
        return std::string(keyboard) + "-" + page + "-s" + std::to_string(GetParam());
    }

    // The colour of the screen at a point of a key, away from its label.
    COLORREF KeyColour(int key, const StdPanelShape& shape)
    {
        Pump();
        const RECT r = StdKeyRect(key, shape);
        const int s = Scale();
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, panel_.left + s * r.left + 2 * s, panel_.top + s * r.top + 3 * s);
        ReleaseDC(nullptr, dc);
        return c;
    }
};

TEST_P(KbdPanelPictureTest, TheRussianPanelShowsEachPageAndItsColours)
{
    Open(kRussian);
    const StdPanelShape& ru = kRussian.shape;
    SavePicture(Name("ru", "standard"));
    if (GetParam() == 1) {
        // Letters white, digits light green, punctuation light yellow, function keys light
        // cyan, Space white, the switch key light red.
        EXPECT_EQ(KeyColour(15, ru), RGB(255, 255, 255));
        EXPECT_EQ(KeyColour(1, ru), RGB(127, 255, 127));
        EXPECT_EQ(KeyColour(50, ru), RGB(255, 255, 127));
        EXPECT_EQ(KeyColour(14, ru), RGB(127, 255, 255));
        EXPECT_EQ(KeyColour(55, ru), RGB(255, 255, 255));
        EXPECT_EQ(KeyColour(53, ru), RGB(255, 127, 127));
    }
    Tap(kShiftKey, ru);
    SavePicture(Name("ru", "shift"));
    Tap(kShiftKey, ru);
    Tap(kCapsKey, ru);
    SavePicture(Name("ru", "caps"));
    Tap(kCapsKey, ru);
    Tap(kCtrlKey, ru);
    SavePicture(Name("ru", "ctrl"));
    Tap(kCtrlKey, ru);
    Tap(56, ru);
    SavePicture(Name("ru", "phonetic"));
    Tap(kShiftKey, ru);
    SavePicture(Name("ru", "phonetic-shift"));
    Tap(kShiftKey, ru);
    // The key under the pen is drawn inverted while the pen is down.
    const POINT p = KeyPoint(31, ru);
    InjectPenDown(p.x, p.y);
    Pump();
    SavePicture(Name("ru", "pressed"));
    if (GetParam() == 1) {
        EXPECT_EQ(KeyColour(31, ru), RGB(0, 0, 0));
    }
    InjectPenUp(p.x, p.y);
    Pump();
    Tap(53, ru);
    SavePicture(Name("en", "plain"));
    Tap(kShiftKey, kEnglishShape);
    SavePicture(Name("en", "shift"));
}

TEST_P(KbdPanelPictureTest, TheGermanPanelShowsEachPageAndThePendingDeadKey)
{
    Open(kGerman);
    const StdPanelShape& de = kGerman.shape;
    SavePicture(Name("de", "plain"));
    if (GetParam() == 1) {
        EXPECT_EQ(KeyColour(0, de), RGB(255, 127, 127));  // a dead key
    }
    Tap(kShiftKey, de);
    SavePicture(Name("de", "shift"));
    Tap(kShiftKey, de);
    Tap(kAltKey, de);
    SavePicture(Name("de", "altgr"));
    Tap(kAltKey, de);
    Tap(kCapsKey, de);
    SavePicture(Name("de", "caps"));
    Tap(kCapsKey, de);
    Tap(0, de);  // ^ pending: a, e, i, o, u and Space show what they will type
    SavePicture(Name("de", "circumflex"));
    Tap(55, de);
}

INSTANTIATE_TEST_SUITE_P(Scales, KbdPanelPictureTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

} // namespace
