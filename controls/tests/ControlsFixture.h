#pragma once
// What the controls' tests share: the window-system fixture (fresh device, virtual clock,
// recording windows), the product's skin module and the image decoder from the
// application folder, a parent window whose messages are recorded and that a framework
// object has subclassed (so that notifications are reflected to the controls), the
// private messages the parent got as named steps, and pictures of the screen.
#include "appcore/pictures/ImageDecoder.h"
#include "controls/messages/ControlMessages.h"
#include "platform/afx/AfxWnd.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/Module.h"
#include "platform/tests/user/UserTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ControlsFixture : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        ASSERT_NE(BindImageDecoder(), nullptr);
        skin_ = LoadLibraryW(u"qx_skin_blue_l_8.dll");
        ASSERT_NE(skin_, nullptr);
        // The parent clips its children, as the application's windows do, so that its own
        // paint never covers a control that has drawn itself.
        parent_ = MakeTop(u"Parent", RECT{0, 26 * Scale(), Width(), Height()}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        ASSERT_NE(parent_, nullptr);
        parentObject_ = std::make_unique<CWnd>();
        ASSERT_TRUE(parentObject_->SubclassWindow(parent_));
        // The parent paints once now, so that it does not paint over the controls later.
        UpdateWindow(parent_);
        Pump();
    }
    void TearDown() override
    {
        if (parentObject_ && parentObject_->m_hWnd != nullptr)
            parentObject_->DestroyWindow();
        parentObject_.reset();
        WindowTest::TearDown();
        if (skin_ != nullptr)
            FreeLibrary(skin_);
        ::unsetenv("QX_APP_FOLDER");
    }

    virtual int Scale() const { return 1; }
    int Width() const { return 240 * Scale(); }
    int Height() const { return 320 * Scale(); }

    CWnd* Parent() const { return parentObject_.get(); }

    // The private messages and commands the parent got, in order, by name; a command as
    // "command <id>", a hold with its point.
    std::vector<std::string> ParentSteps()
    {
        std::vector<std::string> out;
        for (const LoggedMessage& m : MessageLog::Get().Entries()) {
            if (m.hwnd != parent_)
                continue;
            switch (m.message) {
            case WM_APP_BUTTON_DOWN: out.push_back("button down"); break;
            case WM_APP_USER_ACTIVITY: out.push_back("user activity"); break;
            case WM_APP_TOOLBAR_HOLD:
                out.push_back("hold " + std::to_string(m.wParam) + "," + std::to_string(m.lParam));
                break;
            case WM_APP_TOOLBAR_RELEASE: out.push_back("release"); break;
            case WM_APP_TOOLBAR_CLICKED: out.push_back("clicked"); break;
            case WM_COMMAND:
                out.push_back("command " + std::to_string(LOWORD(m.wParam)) +
                              (HIWORD(m.wParam) != 0 ? " code " + std::to_string(HIWORD(m.wParam)) : ""));
                break;
            default: break;
            }
        }
        return out;
    }

    // The screen as a PNG in the tests' output folder, to be looked at by a person.
    std::string SaveScreen(const std::string& name)
    {
        std::string dir = std::string(QX_TEST_DIR) + "/controls-pictures";
        std::filesystem::create_directories(dir);
        std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), path)) << path;
        return path;
    }

    // The colour of a pixel of the screen.
    static COLORREF ScreenPixel(int x, int y)
    {
        Surface s = CaptureScreen();
        const std::uint32_t p = s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    static POINT ScreenCentre(HWND hwnd)
    {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    HMODULE skin_ = nullptr;
    HWND parent_ = nullptr;
    std::unique_ptr<CWnd> parentObject_;
};

// The same at scale 2 (a 480 × 640 screen).
class ControlsFixtureAtScale2 : public ControlsFixture {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 480;
        p.screenHeight = 640;
    }
    int Scale() const override { return 2; }
};
