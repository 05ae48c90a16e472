// Input, focus, capture and activation: injected pen and keys reach the right window with
// the platform's rules.

#include "UserTestSupport.h"

namespace {

using Input = WindowTest;

TEST_F(Input, FocusChangesCarryTheOtherWindow)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND a = MakeChild(top, 1, RECT{0, 0, 100, 50});
    HWND b = MakeChild(top, 2, RECT{0, 60, 100, 110});
    EXPECT_EQ(GetFocus(), top);
    SetFocus(a);
    MessageLog::Get().Clear();
    EXPECT_EQ(SetFocus(b), a);
    auto entries = MessageLog::Get().Entries();
    std::vector<LoggedMessage> focus;
    for (const LoggedMessage& m : entries)
        if (m.message == WM_KILLFOCUS || m.message == WM_SETFOCUS)
            focus.push_back(m);
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].hwnd, a);
    EXPECT_EQ(focus[0].message, WM_KILLFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(focus[0].wParam), b);
    EXPECT_EQ(focus[1].hwnd, b);
    EXPECT_EQ(focus[1].message, WM_SETFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(focus[1].wParam), a);
    // A disabled window cannot take the focus; disabling or destroying the focus moves it.
    EnableWindow(a, FALSE);
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), b);
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), top);
    EnableWindow(b, TRUE);
    SetFocus(b);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(Input, KeysGoToTheFocusAndBecomeCharacters)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND edit = MakeChild(top, 1, RECT{0, 0, 100, 20});
    SetFocus(edit);
    Pump();
    MessageLog::Get().Clear();
    InjectKey('A');
    InjectKeyDown(VK_SHIFT);
    InjectKey('B');
    InjectKeyUp(VK_SHIFT);
    InjectKey(VK_RETURN);
    InjectChar(u'Ж');
    Pump();
    std::u16string chars;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == edit && m.message == WM_CHAR)
            chars.push_back(static_cast<char16_t>(m.wParam));
    EXPECT_EQ(chars, u"aB\rЖ");
    std::vector<UINT> first = MessageLog::Get().Of(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(std::vector<UINT>(first.begin(), first.begin() + 3), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    InjectKeyDown(VK_CONTROL);
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0); // not until its message is taken
    Pump();
    EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
    InjectKeyUp(VK_CONTROL);
}

TEST_F(Input, PenGoesToTheWindowUnderItInClientCoordinates)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND child = MakeChild(top, 1, RECT{20, 30, 120, 80});
    Pump();
    MessageLog::Get().Clear();
    InjectPenMove(50, 70); // no move without the pen down
    InjectPenDown(30, 60);
    InjectPenMove(40, 70);
    InjectPenUp(40, 70);
    Pump();
    std::vector<LoggedMessage> pen;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            pen.push_back(m);
    ASSERT_EQ(pen.size(), 3u);
    EXPECT_EQ(pen[0].hwnd, child);
    EXPECT_EQ(pen[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(pen[0].wParam, MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(pen[0].lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(pen[0].lParam), 4);
    EXPECT_EQ(pen[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(pen[1].wParam, MK_LBUTTON);
    EXPECT_EQ(pen[2].message, WM_LBUTTONUP);
    EXPECT_EQ(pen[2].wParam, 0u);
    DWORD pos = GetMessagePos();
    EXPECT_EQ(static_cast<SHORT>(LOWORD(pos)), 40);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(pos)), 70);
}

TEST_F(Input, CaptureTakesThePenAndReleaseCaptureFreesWhoeverHoldsIt)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND a = MakeChild(top, 1, RECT{0, 0, 100, 50});
    HWND b = MakeChild(top, 2, RECT{0, 100, 100, 150});
    Pump();
    SetCapture(a);
    MessageLog::Get().Clear();
    InjectPenDown(50, 150); // over b
    InjectPenMove(300, 400);
    Pump();
    auto pen = MessageLog::Get().Pairs({WM_LBUTTONDOWN, WM_MOUSEMOVE});
    EXPECT_EQ(pen, (std::vector<std::pair<HWND, UINT>>{{a, WM_LBUTTONDOWN}, {a, WM_MOUSEMOVE}}));
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(GET_Y_LPARAM(m.lParam), 124); // below a: outside its client area
        }
    // b releases the capture a holds.
    MessageLog::Get().Clear();
    EXPECT_EQ(GetCapture(), a);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(MessageLog::Get().Of(a, {WM_CAPTURECHANGED}), (std::vector<UINT>{WM_CAPTURECHANGED}));
    InjectPenUp(50, 130);
    Pump();
    EXPECT_EQ(MessageLog::Get().Of(b, {WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONUP}));
    // A new capture tells the old holder.
    SetCapture(a);
    MessageLog::Get().Clear();
    SetCapture(b);
    EXPECT_EQ(MessageLog::Get().Of(a, {WM_CAPTURECHANGED}), (std::vector<UINT>{WM_CAPTURECHANGED}));
    DestroyWindow(b);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, DoubleTapsNeedTheClassStyleTheTimeAndThePlace)
{
    WNDCLASSW plain{};
    plain.lpfnWndProc = RecordingProc;
    plain.lpszClassName = u"NoDoubleTaps";
    RegisterClassW(&plain);
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND single = CreateWindowExW(0, u"NoDoubleTaps", u"", WS_CHILD | WS_VISIBLE, 0, 200, 100, 50, top, nullptr,
                                  nullptr, nullptr);
    Pump();
    struct Case {
        int x, y;
        UINT gap;
        int dx;
        UINT secondDown;
    } cases[] = {
        {50, 50, 100, 0, WM_LBUTTONDBLCLK},
        {50, 50, kDoubleTapTime + 1, 0, WM_LBUTTONDOWN},
        {50, 50, 100, 20, WM_LBUTTONDOWN},
        {50, 250, 100, 0, WM_LBUTTONDOWN}, // the class without CS_DBLCLKS
    };
    for (const Case& c : cases) {
        clock_->Advance(10000);
        MessageLog::Get().Clear();
        InjectTap(c.x, c.y);
        clock_->Advance(c.gap);
        InjectTap(c.x + c.dx, c.y);
        Pump();
        std::vector<UINT> downs = MessageLog::Get().Of(nullptr, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        ASSERT_EQ(downs.size(), 2u);
        EXPECT_EQ(downs[0], WM_LBUTTONDOWN);
        EXPECT_EQ(downs[1], c.secondDown) << "gap " << c.gap << " dx " << c.dx << " y " << c.y;
    }
    (void)single;
}

TEST_F(Input, PenDownActivatesAndTheTaskBarOkSendsIdOk)
{
    HWND back = MakeTop(u"Back", RECT{0, 26, 240, 320}, WS_POPUP | WS_VISIBLE, WS_EX_CAPTIONOKBTN);
    HWND front = MakeTop(u"Front", RECT{0, 200, 240, 320});
    Pump();
    EXPECT_EQ(GetActiveWindow(), front);
    MessageLog::Get().Clear();
    InjectTap(100, 100); // only the back window is there
    Pump();
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetForegroundWindow(), back);
    auto act = MessageLog::Get().Entries();
    bool frontLost = false, backGot = false;
    for (const LoggedMessage& m : act) {
        if (m.message != WM_ACTIVATE)
            continue;
        frontLost = frontLost || (m.hwnd == front && LOWORD(m.wParam) == WA_INACTIVE);
        backGot = backGot || (m.hwnd == back && LOWORD(m.wParam) == WA_ACTIVE);
    }
    EXPECT_TRUE(frontLost);
    EXPECT_TRUE(backGot);
    // The task bar's OK button at its right end.
    MessageLog::Get().Clear();
    InjectTap(240 - 10, 13);
    Pump();
    bool ok = false;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == back && m.message == WM_COMMAND && LOWORD(m.wParam) == IDOK && HIWORD(m.wParam) == 1)
            ok = true;
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetActiveWindow(), back); // the task bar never activates
}

} // namespace
