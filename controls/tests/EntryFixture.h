#pragma once
// What the tests of the word entry, its edits and the drop-down lists share: the controls'
// window fixture at the scale of the test's parameter (1: 240 x 320, 2: 480 x 640), the
// skin module as the framework's resource module, settings of the German-Russian pair
// with real fonts at that scale, and an owner window (a hidden recording child of the
// parent) standing for the combo that owns a control.
#include "controls/tests/ArticleFixture.h"
#include "controls/tests/ControlsFixture.h"
#include "platform/afx/AfxApp.h"

#include <string>
#include <vector>

class EntryFixture : public ControlsFixture, public ::testing::WithParamInterface<int> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 240 * GetParam();
        p.screenHeight = 320 * GetParam();
    }
    int Scale() const override { return GetParam(); }

    void SetUp() override
    {
        ControlsFixture::SetUp();
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(skin_));
        PrepareSettings(settings, kGerman, kRussian, static_cast<DWORD>(Scale()));
        owner_ = MakeChild(parent_, 999, RECT{0, 0, 1, 1}, WS_CHILD);
        ASSERT_NE(owner_, nullptr);
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        ControlsFixture::TearDown();
    }

    // The messages the window got with one of the numbers, in order.
    static std::vector<LoggedMessage> MessagesTo(HWND hwnd, std::vector<UINT> numbers)
    {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.hwnd == hwnd && std::find(numbers.begin(), numbers.end(), m.message) != numbers.end())
                out.push_back(m);
        return out;
    }
    static std::vector<UINT> NumbersTo(HWND hwnd, std::vector<UINT> numbers)
    {
        std::vector<UINT> out;
        for (const LoggedMessage& m : MessagesTo(hwnd, std::move(numbers)))
            out.push_back(m.message);
        return out;
    }
    // The name of the picture of the test at this scale.
    std::string PictureName(const std::string& what) const { return what + "-scale" + std::to_string(Scale()); }

    // Moves the virtual clock on in small steps, handling the messages that fall due.
    void Wait(int milliseconds)
    {
        for (int t = 0; t < milliseconds; t += 10) {
            clock_->Advance(10);
            Pump();
        }
    }

    CAppSettings settings;
    HWND owner_ = nullptr;
};
