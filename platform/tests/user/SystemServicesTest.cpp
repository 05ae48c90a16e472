// SendMessageTimeout to a thread that does not answer, the wait cursor, and image lists
// loaded from a module's bitmap with a mask colour.

#include "ControlTestSupport.h"

#include "../gdi/GdiTestSupport.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Cursors.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using SystemServices = ControlTest;

TEST_F(SystemServices, SendMessageTimeoutGivesUpOnAThreadThatDoesNotAnswer)
{
    std::promise<HWND> made;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> answering{false};
    std::thread worker([&] {
        HWND w = CreateWindowExW(0, kRecordingClass, u"Worker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        made.set_value(w);
        released.wait(); // busy: no messages handled until released
        answering = true;
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) && m.message != WM_USER + 99)
            DispatchMessageW(&m);
        DestroyWindow(w);
    });
    HWND target = made.get_future().get();
    MessageLog::Get().handler = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg == WM_USER + 5) {
            *r = 42;
            return true;
        }
        return false;
    };
    // The clock moves on while this thread waits.
    std::atomic<bool> ticking{true};
    std::thread ticker([&] {
        while (ticking) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            clock_->Advance(50);
        }
    });
    DWORD_PTR result = 7;
    EXPECT_FALSE(SendMessageTimeoutW(target, WM_USER + 5, 0, 0, SMTO_NORMAL, 200, &result));
    EXPECT_EQ(GetLastError(), 1460u);
    EXPECT_EQ(result, 0u);
    release.set_value();
    while (!answering)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(SendMessageTimeoutW(target, WM_USER + 5, 0, 0, SMTO_BLOCK, 60000, &result));
    EXPECT_EQ(result, 42u);
    // A window of this thread answers at once; a dead handle fails.
    HWND mine = MakeTop(u"Mine", RECT{0, 26, 100, 100});
    EXPECT_TRUE(SendMessageTimeoutW(mine, WM_USER + 5, 0, 0, SMTO_NORMAL, 0, &result));
    EXPECT_EQ(result, 42u);
    EXPECT_FALSE(SendMessageTimeoutW(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7FFF1234)), WM_USER + 5, 0, 0,
                                     SMTO_NORMAL, 10, &result));
    ticking = false;
    ticker.join();
    PostMessageW(target, WM_USER + 99, 0, 0);
    worker.join();
}

TEST_F(SystemServices, TheWaitCursorIsTheProcesssCursorUntilReplaced)
{
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_WAIT), wait) << "one shared handle";
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), wait);
    HCURSOR before = SetCursor(wait);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(SetCursor(before), wait);
    EXPECT_EQ(GetCursor(), before);
}

TEST_F(SystemServices, ImageListFromABitmapResourceLeavesTheMaskColourOut)
{
    HIMAGELIST list = ImageList_LoadImageW(Module(), MAKEINTRESOURCEW(IDR_TOOLBAR), 16, 1, RGB(0xC0, 0xC0, 0xC0),
                                           IMAGE_BITMAP, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    TestCanvas canvas(16, 16, 0xFFFFFF);
    ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFu) << "the grey background is transparent";
    EXPECT_EQ(canvas.at(8, 8), 0xC82828u) << "the red square of the first image";
    ImageList_Destroy(list);
    EXPECT_EQ(ImageList_LoadImageW(Module(), MAKEINTRESOURCEW(999), 16, 1, CLR_NONE, IMAGE_BITMAP, 0), nullptr);
}

TEST_F(SystemServices, EdgesAndControlsDrawFromOneColourTable)
{
    TestCanvas canvas(4, 4, 0x000000);
    RECT r{0, 0, 4, 4};
    ASSERT_TRUE(DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_RECT));
    auto pixel = [](int index) {
        COLORREF c = GetSysColor(index);
        return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    };
    EXPECT_EQ(canvas.at(3, 3), pixel(COLOR_3DDKSHADOW)) << "raised: the dark shadow outside at the bottom right";
    EXPECT_EQ(canvas.at(0, 0), pixel(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.at(1, 1), pixel(COLOR_BTNHIGHLIGHT));
    LOGBRUSH brush{};
    ASSERT_NE(GetObjectW(GetSysColorBrush(COLOR_HIGHLIGHT), sizeof brush, &brush), 0);
    EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_HIGHLIGHT));
}

} // namespace
