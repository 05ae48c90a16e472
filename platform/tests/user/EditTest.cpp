// The edit control driven by keys and the pen: typing, selection, the clipboard keys, the
// limit, scrolling sideways, and the notifications in their order.

#include "ControlTestSupport.h"

#include "platform/user/Caret.h"

namespace {

class Edit : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        MakeParent();
        Pump();
    }
    HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, int width = 200, const WCHAR* text = u"")
    {
        HWND e = CreateWindowExW(0, WC_EDIT, text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, width, 24,
                                 parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
        SetFocus(e);
        Pump();
        MessageLog::Get().Clear();
        return e;
    }
    std::pair<DWORD, DWORD> Sel(HWND e)
    {
        DWORD a = 0, b = 0;
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    // The edit's notification codes its parent got.
    std::vector<int> Codes()
    {
        std::vector<int> out;
        for (auto [id, code] : Commands(parent_))
            if (id == 7)
                out.push_back(code);
        return out;
    }
    void Keys(std::initializer_list<UINT> keys)
    {
        for (UINT k : keys)
            InjectKey(k);
        Pump();
    }
    void WithShift(std::initializer_list<UINT> keys)
    {
        InjectKeyDown(VK_SHIFT);
        Keys(keys);
        InjectKeyUp(VK_SHIFT);
        Pump();
    }
    void Ctrl(UINT key)
    {
        InjectKeyDown(VK_CONTROL);
        InjectKey(key);
        InjectKeyUp(VK_CONTROL);
        Pump();
    }
};

// What one typed character makes the edit tell its parent.
const std::vector<int> kTypedCharacter = {EN_UPDATE, EN_CHANGE};

TEST_F(Edit, TypingInsertsAtTheCaretAndReportsEachChange)
{
    HWND e = MakeEdit();
    InjectText(u"Hus");
    Pump();
    EXPECT_EQ(TextOf(e), u"Hus");
    std::vector<int> three;
    for (int i = 0; i < 3; ++i)
        three.insert(three.end(), kTypedCharacter.begin(), kTypedCharacter.end());
    EXPECT_EQ(Codes(), three);
    Keys({VK_LEFT, VK_LEFT});
    InjectChar(u'a');
    Pump();
    EXPECT_EQ(TextOf(e), u"Haus");
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{2}, DWORD{2}));
    Keys({VK_END, VK_BACK});
    EXPECT_EQ(TextOf(e), u"Hau");
    Keys({VK_HOME, VK_DELETE});
    EXPECT_EQ(TextOf(e), u"au");
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    // Keys that change nothing report nothing.
    MessageLog::Get().Clear();
    Keys({VK_HOME, VK_BACK, VK_LEFT});
    EXPECT_TRUE(Codes().empty());
}

TEST_F(Edit, ShiftWithTheArrowsSelectsAndTypingReplacesTheSelection)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, u"Hausfrau");
    SendMessageW(e, EM_SETSEL, 0, 0);
    struct Case {
        const char* name;
        std::function<void()> keys;
        DWORD start, end;
    } cases[] = {
        {"shift right twice", [&] { WithShift({VK_RIGHT, VK_RIGHT}); }, 0, 2},
        {"shift end", [&] { WithShift({VK_END}); }, 0, 8},
        {"left drops the selection at its start", [&] { Keys({VK_LEFT}); }, 0, 0},
        {"ctrl+a selects all", [&] { Ctrl('A'); }, 0, 8},
        {"right drops it at its end", [&] { Keys({VK_RIGHT}); }, 8, 8},
        {"shift home from the end", [&] { WithShift({VK_HOME}); }, 0, 8},
    };
    for (const Case& c : cases) {
        c.keys();
        EXPECT_EQ(Sel(e), std::make_pair(c.start, c.end)) << c.name;
    }
    SendMessageW(e, EM_SETSEL, 4, -1);
    InjectText(u"tier");
    Pump();
    EXPECT_EQ(TextOf(e), u"Haustier");
}

TEST_F(Edit, ClipboardKeysCopyCutAndPaste)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, u"Haus und Hof");
    SendMessageW(e, EM_SETSEL, 0, 4);
    Ctrl('C');
    EXPECT_EQ(TextOf(e), u"Haus und Hof");
    SendMessageW(e, EM_SETSEL, 9, 12);
    Ctrl('V');
    EXPECT_EQ(TextOf(e), u"Haus und Haus");
    SendMessageW(e, EM_SETSEL, 4, 8);
    Ctrl('X');
    EXPECT_EQ(TextOf(e), u"Haus Haus");
    SendMessageW(e, EM_SETSEL, 0, 0);
    Ctrl('V');
    EXPECT_EQ(TextOf(e), u" undHaus Haus");
    // A read-only edit copies but neither cuts nor pastes.
    HWND ro = MakeEdit(ES_READONLY | ES_AUTOHSCROLL, 200, u"fest");
    SendMessageW(ro, EM_SETSEL, 0, -1);
    Ctrl('X');
    Ctrl('V');
    InjectText(u"x");
    Pump();
    EXPECT_EQ(TextOf(ro), u"fest");
    Ctrl('C');
    SendMessageW(e, EM_SETSEL, 0, -1);
    SetFocus(e);
    Ctrl('V');
    EXPECT_EQ(TextOf(e), u"fest");
}

TEST_F(Edit, TheLimitBoundsTypingAndPastingButNotSetText)
{
    HWND e = MakeEdit();
    SendMessageW(e, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 5);
    InjectText(u"abcdefg");
    Pump();
    EXPECT_EQ(TextOf(e), u"abcde");
    std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), EN_MAXTEXT);
    SetWindowTextW(e, u"0123456789");
    EXPECT_EQ(TextOf(e), u"0123456789");
    // Over the limit, a replacement only takes away.
    SendMessageW(e, EM_SETSEL, 0, 2);
    SendMessageW(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"xyz"));
    EXPECT_EQ(TextOf(e), u"23456789");
    SendMessageW(e, EM_LIMITTEXT, 0, 0);
    SendMessageW(e, EM_SETSEL, 0, 0);
    SendMessageW(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"xyz"));
    EXPECT_EQ(TextOf(e), u"xyz23456789") << "limit 0 is the largest limit";
}

TEST_F(Edit, WithoutAutoScrollTextStopsAtTheRightEdge)
{
    HWND fixed = MakeEdit(0, 60);
    InjectText(u"a rather long line of text");
    Pump();
    std::u16string kept = TextOf(fixed);
    EXPECT_LT(kept.size(), 26u);
    EXPECT_GT(kept.size(), 3u);
    // With ES_AUTOHSCROLL it all goes in and the caret stays in view.
    HWND scrolling = MakeEdit(ES_AUTOHSCROLL, 60);
    InjectText(u"a rather long line of text");
    Pump();
    EXPECT_EQ(TextOf(scrolling), u"a rather long line of text");
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    RECT client;
    GetClientRect(scrolling, &client);
    EXPECT_GE(caret.x, 0);
    EXPECT_LE(caret.x, client.right);
}

TEST_F(Edit, ThePenPutsTheCaretAndDragsASelection)
{
    HWND other = MakeEdit(ES_AUTOHSCROLL, 200, u"other");
    HWND e = CreateWindowExW(0, WC_EDIT, u"Hausfrau", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 50, 200, 24,
                             parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(8)), nullptr, nullptr);
    Pump();
    ASSERT_EQ(GetFocus(), other);
    RECT r = ScreenRect(e);
    int y = (r.top + r.bottom) / 2;
    // Down at the far left: the focus and the caret at 0; drag to the far right.
    InjectPenDown(r.left + 1, y);
    Pump();
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{0}));
    InjectPenMove(r.right - 2, y);
    InjectPenUp(r.right - 2, y);
    Pump();
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{8}));
    clock_->Advance(2 * GetDoubleClickTime());
    InjectDoubleTap(r.left + 3, y);
    Pump();
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{8})) << "a double tap selects the word";
}

TEST_F(Edit, MultiLineReadOnlyWrapsItsText)
{
    HWND e = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 10, 10, 80, 60,
                             parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(9)), nullptr, nullptr);
    SetWindowTextW(e, u"eins zwei drei vier fuenf\r\nsechs");
    LRESULT lines = SendMessageW(e, EM_GETLINECOUNT, 0, 0);
    EXPECT_GE(lines, 3);
    EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, 0, 0), 0);
    LRESULT last = SendMessageW(e, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
    EXPECT_EQ(last, 27) << "the last line starts after the line break";
    EXPECT_EQ(SendMessageW(e, EM_LINELENGTH, static_cast<WPARAM>(last), 0), 5);
    EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, 28, 0), lines - 1);
    SetFocus(e);
    InjectText(u"x");
    Pump();
    EXPECT_EQ(TextOf(e), u"eins zwei drei vier fuenf\r\nsechs");
}

TEST_F(Edit, MultiLineScrollBarScrollsTheLines)
{
    HWND e = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE, 10, 10,
                             150, 60, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(9)), nullptr, nullptr);
    SetWindowTextW(e, u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    Pump();
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 8);
    EXPECT_GT(si.nPage, 0u);
    EXPECT_LT(si.nPage, 9u);
    // The bar's bottom arrow, just right of the client area at its bottom.
    RECT client;
    GetClientRect(e, &client);
    POINT arrow{client.right + 3, client.bottom - 3};
    ClientToScreen(e, &arrow);
    InjectTap(arrow.x, arrow.y);
    Pump();
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 1);
}

TEST_F(Edit, FocusCreatesTheCaretAndTheNotificationsSayWhen)
{
    HWND a = MakeEdit();
    HWND b = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE, 10, 50, 100, 24, parent_,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(8)), nullptr, nullptr);
    EXPECT_TRUE(GetCaretRectIfShown(a, nullptr));
    MessageLog::Get().Clear();
    SetFocus(b);
    EXPECT_EQ(Commands(parent_), (std::vector<std::pair<int, int>>{{7, EN_KILLFOCUS}, {8, EN_SETFOCUS}}));
    EXPECT_FALSE(GetCaretRectIfShown(a, nullptr));
    EXPECT_TRUE(GetCaretRectIfShown(b, nullptr));
    // A caret hidden by its owner stays hidden until shown again.
    HideCaret(b);
    EXPECT_FALSE(GetCaretRectIfShown(b, nullptr));
}

TEST_F(Edit, TheCaretBlinksOnTheClockAndShowsAtOnceWhenItMoves)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, u"");
    auto caretPixel = [&] {
        Pump();
        POINT p{};
        GetCaretPos(&p);
        ClientToScreen(e, &p);
        return CaptureScreen().At(p.x, p.y + 3) & 0xFFFFFF;
    };
    const std::uint32_t shown = 0x000000, hidden = 0xFFFFFF;
    EXPECT_EQ(caretPixel(), shown);
    struct Step {
        const char* name;
        std::function<void()> act;
        std::uint32_t pixel;
    } steps[] = {
        {"half a blink later it is gone", [&] { clock_->Advance(GetCaretBlinkTime()); }, hidden},
        {"then back", [&] { clock_->Advance(GetCaretBlinkTime()); }, shown},
        {"gone again", [&] { clock_->Advance(GetCaretBlinkTime()); }, hidden},
        {"typing shows it at once", [&] { InjectChar(u'a'); }, shown},
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(caretPixel(), st.pixel) << st.name;
    }
}

} // namespace
