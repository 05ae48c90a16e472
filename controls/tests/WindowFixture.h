#pragma once
// The window tests of the controls: the window system on a virtual clock with a recording
// parent window (platform/tests/user), and the shipped skin module as the framework's
// resource module, whose bitmaps the controls paint.

#include "platform/afx/AfxApp.h"
#include "platform/afx/AfxWnd.h"
#include "platform/imaging/Screenshot.h"
#include "platform/tests/user/UserTestSupport.h"

#include <dlfcn.h>

#include <string>

class ControlWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        skin = dlopen((std::string(QX_APP_FOLDER_BUILT) + "/qx_skin_blue_l_8.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(skin, nullptr) << dlerror();
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(skin));
        top = MakeTop(u"Owner", GetScreenLayout().workArea);
        ASSERT_TRUE(ownerObject.Attach(top));
    }
    void TearDown() override
    {
        ownerObject.Detach();
        AfxSetResourceHandle(nullptr);
        WindowTest::TearDown();
        if (skin != nullptr)
            dlclose(skin);
    }

    // The messages of the parent with the given number, in order.
    std::vector<LoggedMessage> ParentMessages(UINT message)
    {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.hwnd == top && m.message == message)
                out.push_back(m);
        return out;
    }
    // Moves the virtual clock on in small steps, handling the messages that fall due.
    void Wait(int milliseconds)
    {
        for (int t = 0; t < milliseconds; t += 10) {
            clock_->Advance(10);
            Pump();
        }
    }
    void SaveScreen(const std::string& name)
    {
        const std::string folder = std::string(QX_TEST_DIR) + "/controls-pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), folder + "/" + name + ".png"));
    }

    void* skin = nullptr;
    HWND top = nullptr;
    CWnd ownerObject;
};
