// The keys a keyboard sends through the host's callback: modifier flags and the virtual
// keys of sticky modifiers, Delete and the arrows, Ctrl shortcuts, key repeat on the
// panel's timers, and the modifiers given back and taken away as the panel shows and hides.

#include "KeyboardFixture.h"

namespace {

class KeyOutputTest : public KeyboardTest {
protected:
    void OpenRecording(const KeyboardLibrary& k)
    {
        Open(k);
        Record();
        recorder_.Clear();
    }
    void Hold(int key)
    {
        const POINT p = KeyPoint(key);
        InjectPenDown(p.x, p.y);
        Pump();
    }
    void Advance(int ms)
    {
        clock_->Advance(ms);
        Pump();
    }
    int Count(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& e : recorder_.log)
            n += e == entry;
        return n;
    }
};

TEST_F(KeyOutputTest, ShiftGoesDownForOneLetterWhichCarriesTheShiftFlag)
{
    OpenRecording(kRussian);
    TapAll({kShiftKey, 31, 31}, kRussian.shape);
    EXPECT_EQ(recorder_.Joined(), "v+10 c+А c-А v-10 c+а c-а");
    ASSERT_EQ(recorder_.flags.size(), 4u);
    EXPECT_EQ(recorder_.flags[0], KeyShiftAnyShiftFlag);
    EXPECT_EQ(recorder_.flags[1], KeyShiftAnyShiftFlag);
    EXPECT_EQ(recorder_.flags[2], 0u);
}

TEST_F(KeyOutputTest, ShiftWithBackspaceIsDeleteAndTheArrowsAreKeysWithoutCharacters)
{
    OpenRecording(kRussian);
    TapAll({kShiftKey, 13, 13, kCapsKey, 13, kShiftKey, 13, 59}, kRussian.shape);
    // Shift: Delete, then Shift is released; Backspace; Caps alone: Delete; Caps and
    // Shift: Backspace; Left with the caps bit.
    EXPECT_EQ(recorder_.Joined(),
              "v+10 e+2E e-2E v-10 c+\b c-\b v+14 v-14 e+2E e-2E v+10 c+\b c-\b v-10 e+25 e-25");
    EXPECT_EQ(recorder_.flags.back(), KeyShiftCapitalFlag);
}

TEST_F(KeyOutputTest, CtrlSendsTheQwertyKeyAtThePositionAndNoCharacter)
{
    OpenRecording(kRussian);
    TapAll({kCtrlKey, 43}, kRussian.shape);  // с, where the QWERTY keyboard has C
    EXPECT_EQ(recorder_.Joined(), "v+11 v+43 v-43 v-11");
    recorder_.Clear();
    // With Shift on as well, Shift goes up around the shortcut and down again.
    TapAll({kCtrlKey, kShiftKey, 43}, kRussian.shape);
    EXPECT_EQ(recorder_.Joined(), "v+11 v+10 v-10 v+43 v-43 v+10 v-10 v-11");
}

TEST_F(KeyOutputTest, GermanCtrlUsesTheSameQwertyPositions)
{
    OpenRecording(kGerman);
    TapAll({kCtrlKey, 20}, kGerman.shape);  // z on the German panel, Y on QWERTY
    EXPECT_EQ(recorder_.Joined(), "v+11 v+59 v-59 v-11");
}

TEST_F(KeyOutputTest, AHeldKeyRepeatsAtTheSetDelayAndRateAndNotOnceMoreWhenLifted)
{
    OpenRecording(kRussian);
    Hold(31);
    Advance(399);
    EXPECT_EQ(Count("c+а"), 0);
    Advance(1);  // the first repeat after 2000 / (4 + 1) ms
    EXPECT_EQ(Count("c+а"), 1);
    Advance(139);
    EXPECT_EQ(Count("c+а"), 1);
    Advance(1);  // then every 700 / (4 + 1) ms
    EXPECT_EQ(Count("c+а"), 2);
    Advance(140);
    EXPECT_EQ(Count("c+а"), 3);
    const POINT p = KeyPoint(31);
    InjectPenUp(p.x, p.y);
    Pump();
    Advance(1000);
    EXPECT_EQ(Count("c+а"), 3);

    // Sliding off the key ends the repeat.
    recorder_.Clear();
    Hold(31);
    Advance(400);
    EXPECT_EQ(Count("c+а"), 1);
    InjectPenMove(p.x, p.y + 40 * Scale());
    Advance(1000);
    EXPECT_EQ(Count("c+а"), 1);
    InjectPenUp(p.x, p.y + 40 * Scale());
    Pump();
}

TEST_F(KeyOutputTest, RepeatOffInTheRegistryTakesEffectAtTheNextShowing)
{
    OpenRecording(kRussian);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRussian.settingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const DWORD off = 0;
    RegSetValueExW(key, u"KbdRepeat", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof(off));
    RegCloseKey(key);
    SipShowIM(SIPF_OFF);
    SipShowIM(SIPF_ON);
    Pump();
    recorder_.Clear();
    Hold(31);
    Advance(3000);
    EXPECT_EQ(Count("c+а"), 0);
    const POINT p = KeyPoint(31);
    InjectPenUp(p.x, p.y);
    Pump();
    EXPECT_EQ(Count("c+а"), 1);
}

TEST_F(KeyOutputTest, HidingWithShiftLockedLetsShiftUpAndShowingPutsItDownAgain)
{
    OpenRecording(kRussian);
    const POINT shift = KeyPoint(kShiftKey);
    InjectDoubleTap(shift.x, shift.y);
    Pump();
    recorder_.Clear();
    SipShowIM(SIPF_OFF);
    EXPECT_EQ(recorder_.Joined(), "v-10");
    SipShowIM(SIPF_ON);
    EXPECT_EQ(recorder_.Joined(), "v-10 v+10");
    recorder_.Clear();
    TapAll({31, 31}, kRussian.shape);
    EXPECT_EQ(recorder_.Joined(), "c+А c-А c+А c-А");  // still locked
}

TEST_F(KeyOutputTest, TheLayoutSwitchTogglesBetweenTheNativeLayoutAndEnglish)
{
    OpenRecording(kGerman);
    Tap(53);
    Tap(20, kEnglishShape);  // y on the English panel
    Tap(53, kEnglishShape);
    Tap(20);
    EXPECT_EQ(recorder_.Joined(), "c+y c-y c+z c-z");
}

} // namespace
