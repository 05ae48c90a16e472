// The keyboard's options dialog, opened through the input-method object over the test's
// window and driven while it runs: its texts, the repeat controls that follow the check
// box, the values it shows and writes, the mirrored form, and the settings taking effect
// at the next showing.

#include "KeyboardFixture.h"

#include "keyboard/KbdResourceIds.h"

#include "platform/user/CommonControls.h"
#include "platform/user/Dialogs.h"

#include <functional>

namespace {

class KbdOptionsDialogTest : public KeyboardTest {
protected:
    // Runs the dialog; each step runs once when the dialog's queue is empty, in order;
    // after the last the dialog is confirmed.
    bool RunDialog(std::vector<std::function<void(HWND)>> steps)
    {
        size_t next = 0;
        MessageLog::Get().handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (hwnd != top_ || message != WM_ENTERIDLE)
                return false;
            HWND dialog = reinterpret_cast<HWND>(lParam);
            if (next < steps.size()) {
                steps[next++](dialog);
                PostMessageW(dialog, WM_NULL, 0, 0);  // the loop comes back idle after the step's input
            } else if (next++ == steps.size()) {
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            }
            return true;
        };
        const HRESULT hr = recorderObject_->UserOptionsDlg(top_);
        MessageLog::Get().handler = nullptr;
        return hr == S_OK && next > steps.size();
    }
    void SetDword(const WCHAR* name, DWORD value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyboard_->settingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        RegCloseKey(key);
    }
    DWORD GetDword(const WCHAR* name)
    {
        HKEY key = nullptr;
        RegOpenKeyExW(HKEY_CURRENT_USER, keyboard_->settingsKey, 0, KEY_QUERY_VALUE, &key);
        DWORD value = 0xDEAD, size = sizeof(value), type = 0;
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
        return type == REG_DWORD ? value : 0xDEAD;
    }
    static std::u16string ItemText(HWND dialog, int id)
    {
        WCHAR text[128] = {};
        GetDlgItemTextW(dialog, id, text, 128);
        return text;
    }
    static void TapItem(HWND dialog, int id)
    {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        InjectTap(r.left + 6, (r.top + r.bottom) / 2);
    }
};

TEST_F(KbdOptionsDialogTest, TheDialogShowsTheSettingsAndWritesThemOnConfirmation)
{
    Open(kRussian);
    Record();
    SetDword(u"KbdRepeatDelay", 9);
    const bool confirmed = RunDialog({
        [&](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_KBD_REPEAT), u"Character repeating");
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_KBD_REPEAT), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_KBD_COLORED), BST_CHECKED);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_KBD_DELAY)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_KBD_AUTOBIND)));
            // A delay of 9 shows the slider at its right end.
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_KBD_DELAY, TBM_GETPOS, 0, 0), 8);
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_KBD_RATE, TBM_GETPOS, 0, 0), 4);
            EXPECT_EQ(ItemText(dialog, IDC_KBD_FONT_SIZE), u"14");
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_KBD_FONT_SIZE, CB_GETCOUNT, 0, 0), 20);
            EXPECT_GT(SendDlgItemMessageW(dialog, IDC_KBD_FONT, CB_GETCOUNT, 0, 0), 0);
            SavePicture("options-dialog");
            TapItem(dialog, IDC_KBD_REPEAT);
            TapItem(dialog, IDC_KBD_COLORED);
        },
        [&](HWND dialog) {
            // Unchecking repeat greys out both sliders and their six labels.
            for (int id : {IDC_KBD_DELAY, IDC_KBD_RATE, IDC_KBD_DELAY_LABEL, IDC_KBD_LONG, IDC_KBD_SHORT,
                           IDC_KBD_RATE_LABEL, IDC_KBD_SLOW, IDC_KBD_FAST})
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_KBD_COLORED), BST_UNCHECKED);
            SendDlgItemMessageW(dialog, IDC_KBD_FONT_SIZE, CB_SETCURSEL, 12, 0);  // 22
            SavePicture("options-dialog-repeat-off");
        },
    });
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(GetDword(u"KbdRepeat"), 0u);
    EXPECT_EQ(GetDword(u"KbdRepeatDelay"), 8u);  // as the slider showed it
    EXPECT_EQ(GetDword(u"KbdRepeatRate"), 4u);
    EXPECT_EQ(GetDword(u"KbdColored"), 0u);
    EXPECT_EQ(GetDword(u"EastFontSize"), 22u);

    // The next panel is drawn white and no held key repeats.
    SipShowIM(SIPF_OFF);
    SipShowIM(SIPF_ON);
    SavePicture("ru-uncoloured-s1");
    HDC dc = GetDC(nullptr);
    const RECT one = StdKeyRect(1, kRussian.shape);
    EXPECT_EQ(GetPixel(dc, panel_.left + one.left + 2, panel_.top + one.top + 3), RGB(255, 255, 255));
    ReleaseDC(nullptr, dc);
    recorder_.Clear();
    const POINT p = KeyPoint(31);
    InjectPenDown(p.x, p.y);
    Pump();
    clock_->Advance(2000);
    Pump();
    InjectPenUp(p.x, p.y);
    Pump();
    EXPECT_EQ(recorder_.Joined(), "c+а c-а");
}

TEST_F(KbdOptionsDialogTest, AFontSizeOutsideTheListShowsNoneAndConfirmingWritesTheSmallest)
{
    Open(kGerman);
    Record();
    SetDword(u"EastFontSize", 19);
    const bool confirmed = RunDialog({[&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_KBD_FONT_SIZE, CB_GETCURSEL, 0, 0), CB_ERR);
    }});
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(GetDword(u"EastFontSize"), 8u);
}

TEST_F(KbdOptionsDialogTest, ARightToLeftInterfaceLanguageMirrorsTheFormAndKeepsTheTemplateTexts)
{
    Open(kRussian);
    Record();
    SetDword(u"InterfaceLang", 1037);
    const bool confirmed = RunDialog({[&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_KBD_REPEAT), u"Character repeat");
        RECT client{}, label{};
        GetClientRect(dialog, &client);
        GetWindowRect(GetDlgItem(dialog, IDC_KBD_LONG), &label);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&label), 2);
        // "Long" stood at the left; it now ends where it began, counted from the right.
        RECT shortLabel{};
        GetWindowRect(GetDlgItem(dialog, IDC_KBD_SHORT), &shortLabel);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&shortLabel), 2);
        EXPECT_GT(label.left, shortLabel.left);
        EXPECT_NE(GetWindowLongW(GetDlgItem(dialog, IDC_KBD_LONG), GWL_STYLE) & SS_RIGHT, 0);
        EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, IDC_KBD_SHORT), GWL_STYLE) & SS_RIGHT, 0);
        SavePicture("options-dialog-mirrored");
    }});
    EXPECT_TRUE(confirmed);
}

} // namespace
