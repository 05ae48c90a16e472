// Message boxes: drawn as a pop-up above everything, answered by pen and keys, on the
// thread that asks, with or without an owner.

#include "ControlTestSupport.h"

#include "platform/kernel/Thread.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class MessageBoxes : public ControlTest {
protected:
    // The message box on the screen, waited for in real time while another thread makes
    // it; this thread's windows answer what that thread sends them meanwhile (activation).
    HWND WaitForBox()
    {
        for (int i = 0; i < 2000; ++i) {
            HWND box = FindWindowW(kMessageBoxClass, nullptr);
            if (box != nullptr && IsWindowVisible(box))
                return box;
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return nullptr;
    }
    static HWND Button(HWND box, int id) { return GetDlgItem(box, id); }
};

TEST_F(MessageBoxes, AnsweredByThePenAndTheKeysOnTheCallingThread)
{
    HWND owner = MakeOwner();
    struct Case {
        const char* name;
        UINT type;
        std::function<void(HWND)> answer;
        int expected;
    } cases[] = {
        {"tap OK", MB_OK | MB_ICONINFORMATION, [](HWND b) { TapOn(Button(b, IDOK)); }, IDOK},
        {"tap No", MB_YESNO | MB_ICONQUESTION, [](HWND b) { TapOn(Button(b, IDNO)); }, IDNO},
        {"enter takes the default button", MB_YESNO | MB_DEFBUTTON2, [](HWND) { InjectKey(VK_RETURN); }, IDNO},
        {"escape is cancel", MB_OKCANCEL | MB_ICONEXCLAMATION, [](HWND) { InjectKey(VK_ESCAPE); }, IDCANCEL},
        {"escape on OK alone is OK", MB_OK | MB_ICONSTOP, [](HWND) { InjectKey(VK_ESCAPE); }, IDOK},
        {"tab, then enter", MB_YESNO,
         [this](HWND) {
             InjectKey(VK_TAB);
             Then([] { InjectKey(VK_RETURN); });
         },
         IDNO},
    };
    for (const Case& c : cases) {
        bool ownerDisabled = false;
        Then([&] {
            HWND box = idleWindow_;
            ownerDisabled = !IsWindowEnabled(owner);
            c.answer(box);
        });
        clock_->Advance(1000);
        EXPECT_EQ(MessageBoxW(owner, u"Der Eintrag wurde gespeichert.", u"Talvarenix Dictionary", c.type), c.expected)
            << c.name;
        EXPECT_TRUE(ownerDisabled) << c.name;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
        steps_.clear();
    }
}

TEST_F(MessageBoxes, PictureOfAStopBoxWithLongText)
{
    HWND owner = MakeOwner();
    Then([&] {
        HWND box = idleWindow_;
        RECT r = ScreenRect(box);
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, 240);
        SaveScreen("message-box-stop-scale1");
        TapOn(Button(box, IDOK));
    });
    EXPECT_EQ(MessageBoxW(owner,
                          u"The dictionary data file could not be opened. Install the dictionary again and restart "
                          u"the program.",
                          u"Talvarenix Dictionary", MB_OK | MB_ICONSTOP),
              IDOK);
}

TEST_F(MessageBoxes, AWorkerThreadShowsOneWithoutAnOwner)
{
    MakeTop(u"Main", RECT{0, 26, 240, 320});
    Pump();
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = MessageBoxW(nullptr, u"Testing search", u"Search", MB_OK); });
    HWND box = WaitForBox();
    if (box == nullptr)
        worker.detach();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(GetWindowThreadProcessId(box, nullptr), GetCurrentThreadId());
    // It lies above the main window, in the middle of the screen.
    POINT centre = Centre(box);
    EXPECT_EQ(WindowFromPoint(centre) == box || IsChild(box, WindowFromPoint(centre)), true);
    SaveScreen("message-box-worker-scale1");
    TapOn(Button(box, IDOK));
    for (int i = 0; i < 2000 && answer.load() == -1; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    worker.join();
    EXPECT_EQ(answer.load(), IDOK);
    EXPECT_EQ(FindWindowW(kMessageBoxClass, nullptr), nullptr);
}

using MessageBoxesAtScale2 = ControlTestAtScale2;

TEST_F(MessageBoxesAtScale2, PictureAtScale2)
{
    HWND owner = MakeOwner();
    Then([&] {
        SaveScreen("message-box-question-scale2");
        InjectKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxW(owner, u"Delete the dictionary from the device?", u"Talvarenix Dictionary",
                          MB_YESNO | MB_ICONQUESTION),
              IDYES);
}

} // namespace
