// The word list on the window system at scale 1 and 2: the page it paints (row colours,
// the current row, headwords with their transcriptions as a reference drawing shows them),
// the pen, the keys and the scroll bar standing for a list of 47,000 headwords, resizes,
// the look-ups among the rows, and pictures of German and Russian pages.
#include "controls/wordlist/WordListBox.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"
#include "platform/gdi/Surface.h"

#include <cstdio>

namespace {

constexpr int kHeadwordCount = 47000;
constexpr int kPage = 12;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                             LBS_USETABSTOPS;

std::u16string Row(const std::u16string& word, const std::u16string& transcription)
{
    return word + u"<transcript>" + (transcription.empty() ? u"" : u" (" + transcription + u")") + u"</transcript>";
}

// Headword k of a list standing for the whole dictionary.
std::u16string Headword(int k)
{
    char text[16];
    std::snprintf(text, sizeof text, "Wort%05d", k);
    return Row(std::u16string(text, text + std::char_traits<char>::length(text)), u"vɔʁt");
}

COLORREF FromSurface(const Surface& s, int x, int y)
{
    const std::uint32_t p = s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

class WordListTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        const int f = F();
        list.SetSettings(&settings);
        list.SetScrollBarId(879);
        list.GetScrollBar()->SetPage(kPage);
        list.SetTranscriptionFace(u"SILDoulosUnicodeIPA");
        // Made small, then placed by its owner: the first resize creates the scroll bar.
        ASSERT_TRUE(list.Create(kListStyle, RECT{0, 0, 10, 10}, Parent(), 880));
        list.SetOwnerWnd(owner_);
        list.MoveWindow(0, 40 * f, 240 * f, RowHeight() * kPage);
        Pump();
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        if (list.m_hWnd != nullptr)
            list.DestroyWindow();
        EntryFixture::TearDown();
    }

    int F() const { return Scale(); }
    int RowHeight() const { return 14 * F() + 4 * F(); }

    // The owner's page fill: the rows from `first`, as many as fit, with the scroll bar
    // standing at the first one.
    void FillPage(int first)
    {
        list.ResetContent();
        for (int k = first; k < first + kPage && k < kHeadwordCount; ++k)
            list.AddString(Headword(k).c_str());
        list.GetScrollBar()->SetRange(0, kHeadwordCount - kPage);
        list.GetScrollBar()->SetPos(first);
        list.SetFirstDrawnItem(0);
        list.UpdateWindow();
        Pump();
    }
    void Fill(const std::vector<std::u16string>& rows, BOOL direction1 = TRUE)
    {
        list.ResetContent();
        list.direction1 = direction1;
        for (const std::u16string& r : rows)
            list.AddString(r.c_str());
        list.SetFirstDrawnItem(0);
        list.UpdateWindow();
        Pump();
        MessageLog::Get().Clear();
    }
    POINT RowPoint(int row, int x = 0) const
    {
        POINT p{x > 0 ? x : 40 * F(), row * RowHeight() + RowHeight() / 2};
        ClientToScreen(list.m_hWnd, &p);
        return p;
    }
    void Tap(POINT p)
    {
        InjectTap(p.x, p.y);
        Pump();
    }
    void Key(UINT key)
    {
        InjectKey(key);
        Pump();
    }
    RECT RowOnScreen(int row) const
    {
        RECT r{};
        GetWindowRect(list.m_hWnd, &r);
        return RECT{r.left, r.top + row * RowHeight(), r.right, r.top + (row + 1) * RowHeight()};
    }

    // A row as it should look: the head in the list font, then the transcription part with
    // a leading blank in the transcription font and its colour, on the row's colour; the
    // ampersands literal.
    void DrawReference(Canvas& c, COLORREF back, COLORREF text, const std::u16string& head,
                       const std::u16string& part, HFONT font, HFONT transcriptionFont) const
    {
        const int f = F();
        RECT all{0, 0, c.width, c.height};
        HBRUSH brush = CreateSolidBrush(back);
        FillRect(c.dc, &all, brush);
        DeleteObject(brush);
        SetBkMode(c.dc, OPAQUE);
        SetBkColor(c.dc, back);
        SetTextColor(c.dc, text);
        SelectObject(c.dc, font);
        RECT r{3 * f, 2 * f, c.width - 3 * f, c.height - 2 * f};
        DrawTextW(c.dc, head.c_str(), static_cast<int>(head.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SIZE size{};
        GetTextExtentPoint32W(c.dc, head.c_str(), static_cast<int>(head.size()), &size);
        if (part.empty())
            return;
        SelectObject(c.dc, transcriptionFont);
        SetTextColor(c.dc, text == 0xFFFFFF ? 0xFFFFFF : CWordListBox::kTranscriptionColour);
        const std::u16string shown = u" " + part;
        r.left += size.cx;
        DrawTextW(c.dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // The number of pixels of the row on the screen that differ from the reference, over
    // the row's width left of the scroll bar.
    int DifferingPixels(int row, const Canvas& reference) const
    {
        const Surface s = CaptureScreen();
        const RECT r = RowOnScreen(row);
        int differing = 0;
        for (int y = 0; y < reference.height; ++y)
            for (int x = 0; x < reference.width; ++x)
                if (FromSurface(s, r.left + x, r.top + y) != (GetPixel(reference.dc, x, y) & 0xFFFFFF))
                    ++differing;
        return differing;
    }
    // Whether the row's band between the client x positions holds a pixel of the colour.
    bool RowHasColour(int row, int fromX, int toX, COLORREF colour) const
    {
        const Surface s = CaptureScreen();
        const RECT r = RowOnScreen(row);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left + fromX; x < r.left + toX; ++x)
                if (FromSurface(s, x, y) == colour)
                    return true;
        return false;
    }
    int TextWidth(HFONT font, const std::u16string& text) const
    {
        Canvas c(1, 1, font);
        return c.Width(text);
    }

    CWordListBox list;
};

TEST_P(WordListTest, RowsAlternateTheirColoursAndTheCurrentRowIsHighlighted)
{
    Fill({Row(u"Haus", u"haʊ̯s"), Row(u"Hausfrau", u""), Row(u"Hund", u"hʊnt"), Row(u"Hut", u"huːt")});
    const int x = 1 * F();
    // No current row yet: the first one is highlighted.
    EXPECT_EQ(ScreenPixel(RowOnScreen(0).left + x, RowOnScreen(0).top + 1), CWordListBox::kCurrentBackColour);
    EXPECT_EQ(ScreenPixel(RowOnScreen(1).left + x, RowOnScreen(1).top + 1), CWordListBox::kOddRowColour);
    EXPECT_EQ(ScreenPixel(RowOnScreen(2).left + x, RowOnScreen(2).top + 1), 0xD6FBFEu) << "the default scheme";
    // Below the rows the client area is white, and with four rows of twelve no bar shows.
    EXPECT_EQ(ScreenPixel(RowOnScreen(6).left + x, RowOnScreen(6).top + 1), 0xFFFFFFu);
    EXPECT_FALSE(list.GetScrollBar()->IsWindowVisible());

    list.SetCurSel(2);
    list.UpdateWindow();
    Pump();
    EXPECT_EQ(ScreenPixel(RowOnScreen(0).left + x, RowOnScreen(0).top + 1), 0xD6FBFEu);
    EXPECT_EQ(ScreenPixel(RowOnScreen(2).left + x, RowOnScreen(2).top + 1), CWordListBox::kCurrentBackColour);
    EXPECT_EQ(list.GetCurSel(), 2);
}

TEST_P(WordListTest, TheColourSchemeChoosesTheEvenRowsColour)
{
    const struct {
        DWORD scheme;
        COLORREF even;
    } cases[] = {{0, 0xD6FBFE}, {1, 0xDDFDDA}, {2, 0xFCFDE2}, {7, 0xD6FBFE}};
    Fill({Row(u"Haus", u""), Row(u"Hund", u""), Row(u"Hut", u"")});
    list.SetCurSel(1);
    for (const auto& c : cases) {
        settings.tab3_combo_0 = c.scheme;
        list.Invalidate(FALSE);
        list.UpdateWindow();
        Pump();
        EXPECT_EQ(ScreenPixel(RowOnScreen(2).left + F(), RowOnScreen(2).top + 1), c.even) << "scheme " << c.scheme;
        EXPECT_EQ(list.evenRowColour, c.even);
    }
}

TEST_P(WordListTest, RowsShowTheirHeadwordsAndTranscriptionsAsTheReferenceDrawsThem)
{
    const int rowWidth = 240 * F();
    const struct {
        std::u16string row;
        std::u16string head;
        std::u16string part;
        const char* what;
    } cases[] = {
        {Row(u"Straße", u"ˈʃtʁaːsə"), u"Straße", u" (ˈʃtʁaːsə)", "head and transcription"},
        {Row(u"Hand & Fuß", u""), u"Hand & Fuß", u"", "one ampersand, an empty part draws nothing"},
        {u"Haus<transcript>()</transcript>", u"Haus", u"", "a part that is exactly () draws nothing"},
        {u"Hut", u"Hut", u"", "a row without markup"},
    };
    for (const auto& c : cases) {
        // The row under test is the second, an odd row, with the first one current.
        Fill({Row(u"Abend", u""), c.row});
        Canvas reference(rowWidth, RowHeight(), settings.inputFont);
        DrawReference(reference, CWordListBox::kOddRowColour, CWordListBox::kCurrentBackColour, c.head, c.part,
                      settings.inputFont, settings.transcriptionFont1);
        EXPECT_EQ(DifferingPixels(1, reference), 0) << c.what;
    }
    // The current row: white text on the highlight, the transcription white too.
    Fill({Row(u"Straße", u"ˈʃtʁaːsə")});
    Canvas current(rowWidth, RowHeight(), settings.inputFont);
    DrawReference(current, CWordListBox::kCurrentBackColour, 0xFFFFFF, u"Straße", u" (ˈʃtʁaːsə)", settings.inputFont,
                  settings.transcriptionFont1);
    EXPECT_EQ(DifferingPixels(0, current), 0);
}

TEST_P(WordListTest, AHeadwordTooWideEndsInDotsAndLosesItsTranscription)
{
    const int f = F();
    const std::u16string word = u"Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen";
    Fill({Row(u"Abend", u""), Row(word, u"ˈdoːnaʊ̯")});
    // The longest start of the word that leaves room for "..." inside the right limit,
    // which keeps the scroll bar's width free whether or not the bar shows.
    const int limit = 240 * f - 3 * f - CWordListBox::kScrollBarWidth * f;
    const int room = limit - TextWidth(settings.inputFont, u"...") - 3 * f;
    std::u16string start;
    while (TextWidth(settings.inputFont, word.substr(0, start.size() + 1)) <= room)
        start = word.substr(0, start.size() + 1);
    ASSERT_LT(start.size(), word.size());
    Canvas reference(240 * f, RowHeight(), settings.inputFont);
    DrawReference(reference, CWordListBox::kOddRowColour, CWordListBox::kCurrentBackColour, start + u"...", u"",
                  settings.inputFont, settings.transcriptionFont1);
    EXPECT_EQ(DifferingPixels(1, reference), 0);
    EXPECT_FALSE(RowHasColour(1, 0, 240 * f, CWordListBox::kTranscriptionColour));
    EXPECT_EQ(list.IsItemTooWide(1), 1);
    EXPECT_EQ(list.IsItemTooWide(0), 0);
    EXPECT_EQ(list.IsItemTooWide(5), 0) << "no such row";
    // A comment counts, in the transcription font.
    Fill({u"Abend<transcript></transcript><comment>" + std::u16string(60, u'x') + u"</comment>",
          u"Abend<comment>kurz</comment>"});
    EXPECT_EQ(list.IsItemTooWide(0), 1);
    EXPECT_EQ(list.IsItemTooWide(1), 0);
}

TEST_P(WordListTest, OnARightToLeftSideTheDotsStandBeforeTheLastCharacters)
{
    const int f = F();
    PrepareSettings(settings, kGerman, kArabicId, static_cast<DWORD>(F()), false, true);
    // Latin letters stand in for the side's text: what matters is where the row is cut.
    const std::u16string word = u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghij";
    Fill({Row(u"kurz", u""), Row(word, u"")}, FALSE);
    const int limit = 240 * f - 3 * f - CWordListBox::kScrollBarWidth * f;
    const int room = limit - TextWidth(settings.listFont, u"...") - 3 * f;
    size_t n = 0;
    while (TextWidth(settings.listFont, word.substr(0, n + 1)) <= room)
        ++n;
    const std::u16string shown = u"..." + word.substr(word.size() - n);
    // Right-aligned at the right limit.
    Canvas reference(240 * f, RowHeight(), settings.listFont);
    RECT all{0, 0, reference.width, reference.height};
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(reference.dc, &all, white);
    DeleteObject(white);
    SetBkColor(reference.dc, 0xFFFFFF);
    SetTextColor(reference.dc, CWordListBox::kCurrentBackColour);
    const int width = TextWidth(settings.listFont, shown);
    RECT r{limit - width, 2 * f, limit, RowHeight() - 2 * f};
    DrawTextW(reference.dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(DifferingPixels(1, reference), 0);
}

TEST_P(WordListTest, APenDownTellsTheParentThenTheOwnerAndMakesTheRowCurrent)
{
    Fill({Row(u"Haus", u""), Row(u"Hund", u""), Row(u"Hut", u""), Row(u"Hütte", u"")});
    Tap(RowPoint(2));
    EXPECT_EQ(list.GetTappedItem(), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    // The parent hears of the activity first, then the owner of the tap.
    std::vector<std::string> order;
    for (const LoggedMessage& m : MessageLog::Get().Entries()) {
        if (m.hwnd == parent_ && m.message == WM_APP_USER_ACTIVITY)
            order.push_back("parent: user activity");
        if (m.hwnd == owner_ && m.message == WM_APP_LIST_TAP)
            order.push_back("owner: tap");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"parent: user activity", "owner: tap"}));
    EXPECT_EQ(ScreenPixel(RowOnScreen(2).left + F(), RowOnScreen(2).top + 1), CWordListBox::kCurrentBackColour);
    EXPECT_EQ(ScreenPixel(RowOnScreen(0).left + F(), RowOnScreen(0).top + 1), 0xD6FBFEu);

    // Below the last row no row is tapped, and the first becomes current.
    MessageLog::Get().Clear();
    Tap(RowPoint(8));
    EXPECT_EQ(list.GetTappedItem(), -1);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(NumbersTo(owner_, {WM_APP_LIST_TAP}).size(), 1u);

    // Dragging over the list reports every move.
    MessageLog::Get().Clear();
    const POINT a = RowPoint(0);
    const POINT b = RowPoint(1);
    InjectPenDown(a.x, a.y);
    InjectPenMove(a.x, a.y + 2);
    InjectPenMove(b.x, b.y);
    InjectPenUp(b.x, b.y);
    Pump();
    EXPECT_EQ(NumbersTo(owner_, {WM_APP_LIST_TAP}).size(), 3u) << "the pen-down and two moves, not the pen-up";
    list.notifyOnPenUp = 1;
    MessageLog::Get().Clear();
    Tap(RowPoint(1));
    EXPECT_EQ(NumbersTo(owner_, {WM_APP_LIST_TAP}).size(), 2u) << "with the flag the pen-up reports too";
}

TEST_P(WordListTest, OnASystemOlderThanVersionFiveThePenDownSkipsTheListBoxsOwnHandling)
{
    Fill({Row(u"Haus", u""), Row(u"Hund", u""), Row(u"Hut", u"")});
    settings.oldOs = 1;
    Tap(RowPoint(1));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.CListBox::GetCurSel(), LB_ERR) << "the list box did not select a row of its own";
    EXPECT_NE(::GetFocus(), list.m_hWnd);
    settings.oldOs = 0;
    Tap(RowPoint(2));
    EXPECT_EQ(list.CListBox::GetCurSel(), 2);
    EXPECT_EQ(::GetFocus(), list.m_hWnd);
}

// The owner-draw request of the list box's focus change, as its parent reflects it.
TEST_P(WordListTest, AFocusDrawingRequestMovesTheHighlightOnlyAfterATouch)
{
    Fill({Row(u"Haus", u""), Row(u"Hund", u""), Row(u"Hut", u"")});
    auto request = [&](UINT item) {
        HDC dc = ::GetDC(list.m_hWnd);
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_LISTBOX;
        di.CtlID = 880;
        di.itemID = item;
        di.itemAction = ODA_FOCUS;
        di.itemState = ODS_SELECTED | ODS_FOCUS;
        di.hwndItem = list.m_hWnd;
        di.hDC = dc;
        ::GetClientRect(list.m_hWnd, &di.rcItem);
        ::SendMessageW(parent_, WM_DRAWITEM, 880, reinterpret_cast<LPARAM>(&di));
        ::ReleaseDC(list.m_hWnd, dc);
        Pump();
    };
    const int x = RowOnScreen(0).left + F();
    request(2);
    EXPECT_EQ(list.currentItem, 0) << "not before the user touched the list";
    Tap(RowPoint(0));
    request(2);
    EXPECT_EQ(list.currentItem, 2);
    EXPECT_EQ(ScreenPixel(x, RowOnScreen(2).top + 1), CWordListBox::kCurrentBackColour);
    EXPECT_EQ(ScreenPixel(x, RowOnScreen(0).top + 1), 0xD6FBFEu) << "the previous row drawn unselected";
    // Right after a scroll report the next request is skipped.
    list.SendMessage(WM_APP_SKINSCROLL, SB_LINEDOWN, 0);
    request(1);
    EXPECT_EQ(list.currentItem, 2);
    request(1);
    EXPECT_EQ(list.currentItem, 1);
}

TEST_P(WordListTest, TheScrollBarStandsForTheWholeListAndTheKeysMoveIt)
{
    FillPage(0);
    CSkinScrollBar* bar = list.GetScrollBar();
    ASSERT_TRUE(bar->IsWindowVisible()) << "a full page shows the bar";
    RECT barRect{};
    RECT listRect{};
    bar->GetWindowRect(&barRect);
    list.GetWindowRect(&listRect);
    EXPECT_EQ(barRect.right, listRect.right);
    EXPECT_EQ(barRect.right - barRect.left, CWordListBox::kScrollBarWidth * F());

    // Up at the top does nothing.
    list.SetFocus();
    Pump();
    MessageLog::Get().Clear();
    Key(VK_UP);
    EXPECT_TRUE(MessagesTo(owner_, {WM_APP_SKINSCROLL}).empty());
    EXPECT_EQ(bar->GetPos(), 0);

    // Each Down scrolls the whole list one headword; the owner hears of it and refills.
    for (int step = 1; step <= 3; ++step) {
        MessageLog::Get().Clear();
        Key(VK_DOWN);
        const std::vector<LoggedMessage> scrolls = MessagesTo(owner_, {WM_APP_SKINSCROLL});
        ASSERT_EQ(scrolls.size(), 1u);
        EXPECT_EQ(scrolls[0].wParam, static_cast<WPARAM>(SB_LINEDOWN));
        EXPECT_EQ(bar->GetPos(), step);
        FillPage(bar->GetPos());
    }
    CString top;
    list.GetItemText(0, top);
    EXPECT_EQ(top, CString(Headword(3).c_str()));

    // A tap on the track below the thumb pages on; Down at the end does nothing.
    RECT track{};
    bar->GetWindowRect(&track);
    MessageLog::Get().Clear();
    InjectTap((track.left + track.right) / 2, track.bottom - 30 * F());
    Pump();
    Wait(50);
    ASSERT_FALSE(MessagesTo(owner_, {WM_APP_SKINSCROLL}).empty());
    EXPECT_EQ(bar->GetPos(), 3 + kPage);
    FillPage(kHeadwordCount - kPage);
    MessageLog::Get().Clear();
    list.SetFocus();
    Key(VK_DOWN);
    EXPECT_TRUE(MessagesTo(owner_, {WM_APP_SKINSCROLL}).empty());
    EXPECT_EQ(bar->GetPos(), kHeadwordCount - kPage);
    list.GetItemText(kPage - 1, top);
    EXPECT_EQ(top, CString(Headword(kHeadwordCount - 1).c_str()));
    SaveScreen(PictureName("wordlist-end-of-47000"));
}

TEST_P(WordListTest, AResizeKeepsTheTappedRowOnlyAfterATapAndWhileItStaysOnThePage)
{
    FillPage(100);
    list.SetCurSel(5);
    list.MoveWindow(0, 40 * F(), 240 * F(), RowHeight() * 10);
    Pump();
    EXPECT_EQ(list.GetCurSel(), 0) << "before any tap a resize goes back to the first row";
    EXPECT_EQ(list.GetPageRows(), 10);

    Tap(RowPoint(7));
    list.MoveWindow(0, 40 * F(), 240 * F(), RowHeight() * 9);
    Pump();
    EXPECT_EQ(list.GetCurSel(), 7);
    list.MoveWindow(0, 40 * F(), 240 * F(), RowHeight() * 6);
    Pump();
    EXPECT_EQ(list.GetCurSel(), 0) << "the row fell off the page";
    EXPECT_EQ(list.GetPageRows(), 6);
}

TEST_P(WordListTest, AResizeOfTheActiveParentsListTellsTheParent)
{
    ::SetActiveWindow(parent_);
    Pump();
    MessageLog::Get().Clear();
    list.MoveWindow(0, 40 * F(), 200 * F(), RowHeight() * 8);
    Pump();
    const std::vector<LoggedMessage> told = MessagesTo(parent_, {WM_APP_SKINSCROLL});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].wParam, 0u);
    EXPECT_EQ(told[0].lParam, 0);
    // The same size again tells nothing.
    MessageLog::Get().Clear();
    list.MoveWindow(0, 40 * F(), 200 * F(), RowHeight() * 8);
    Pump();
    EXPECT_TRUE(MessagesTo(parent_, {WM_APP_SKINSCROLL}).empty());
}

TEST_P(WordListTest, LosingTheFocusTellsTheOwnerWhichWindowGetsIt)
{
    Fill({Row(u"Haus", u"")});
    HWND other = MakeChild(parent_, 77, RECT{0, 0, 20, 20});
    list.SetFocus();
    Pump();
    MessageLog::Get().Clear();
    ::SetFocus(other);
    Pump();
    const std::vector<LoggedMessage> lost = MessagesTo(owner_, {WM_APP_CTRL_KILLFOCUS});
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].lParam, reinterpret_cast<LPARAM>(other));
}

TEST_P(WordListTest, TheLookUpsAmongTheRows)
{
    const struct {
        std::vector<std::u16string> rows;
        const char16_t* text;
        int found;
    } prefixes[] = {
        {{u"Haus", u"hausfrau", u"Hausfrau"}, u"Hausf", 2},
        {{u"Haus", u"hausfrau"}, u"Hausf", 1},
        {{u"Haus"}, u"Hausf", 0},
        {{u"Abend", u"Haus"}, u"Hausf", 1},
        {{u"дом", u"Дом", u"дорога"}, u"Дор", 2},
        {{}, u"Haus", 0},
    };
    for (const auto& c : prefixes) {
        Fill(c.rows);
        EXPECT_EQ(list.FindPrefix(0, CString(c.text)), c.found) << "rows " << c.rows.size();
        EXPECT_EQ(list.currentItem, c.found);
    }

    Fill({u"Haus", u"haus", u"Haus"});
    EXPECT_EQ(list.FindExact(0, CString(u"haus")), 1);
    EXPECT_EQ(list.FindExact(1, CString(u"Haus")), 2);
    EXPECT_EQ(list.FindExact(0, CString(u"Hau")), -1);
    CString text(u"stale");
    list.GetItemText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    list.GetItemText(-1, text);
    EXPECT_TRUE(text.IsEmpty());
    WCHAR buffer[32] = {};
    EXPECT_EQ(list.GetText(-1, buffer), -1);
    EXPECT_EQ(list.GetText(1, buffer), 4);
    EXPECT_EQ(std::u16string(buffer), u"haus");
}

TEST_P(WordListTest, AnEmptyListPaintsWhite)
{
    Fill({});
    const RECT r = RowOnScreen(0);
    EXPECT_EQ(ScreenPixel(r.left + F(), r.top + 1), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(r.left + 100 * F(), r.top + 3 * RowHeight()), 0xFFFFFFu);
}

TEST_P(WordListTest, EnglishRowsTakeTheTranscriptionFontsHeightWhenItIsLarger)
{
    PrepareSettings(settings, kEnglish, kRussian, static_cast<DWORD>(F()));
    settings.SetFontSize(3, 18);
    settings.CreateFonts();
    Fill({Row(u"house", u"haʊs"), Row(u"hound", u"haʊnd")});
    EXPECT_EQ(list.GetItemHeight(0), 18 * F() + 4 * F());
    EXPECT_EQ(list.itemFontHeight, 18 * F());
    // Not so for the other side's rows.
    Fill({Row(u"дом", u"dom")}, FALSE);
    EXPECT_EQ(list.GetItemHeight(0), 14 * F() + 4 * F());
    EXPECT_EQ(std::u16string(list.GetLastFace()), settings.GetFontName(1));
}

TEST_P(WordListTest, PicturesOfGermanAndRussianPages)
{
    list.MoveWindow(0, 40 * F(), 240 * F(), RowHeight() * kPage);
    Fill({Row(u"Haus", u"haʊ̯s"), Row(u"Hausaufgabe", u"ˈhaʊ̯sʔaʊ̯fˌɡaːbə"), Row(u"Hausfrau", u"ˈhaʊ̯sˌfʁaʊ̯"),
          Row(u"Haut", u"haʊ̯t"), Row(u"Hand & Fuß", u""), Row(u"Handschuh", u"ˈhantˌʃuː"),
          Row(u"Donaudampfschifffahrtsgesellschaft", u"x"), Row(u"Straße", u"ˈʃtʁaːsə"), Row(u"Übung", u"ˈyːbʊŋ"),
          Row(u"Öl", u"øːl"), Row(u"Zug", u"tsuːk"), Row(u"zwölf", u"tsvœlf")});
    list.GetScrollBar()->SetRange(0, kHeadwordCount - kPage);
    list.GetScrollBar()->SetPos(20000);
    Tap(RowPoint(3));
    list.GetScrollBar()->Invalidate(FALSE);
    Pump();
    SaveScreen(PictureName("wordlist-german"));

    Fill({Row(u"дом", u"dom"), Row(u"дорога", u"dɐˈroɡə"), Row(u"дочь", u"dotɕ"), Row(u"друг", u"druk"),
          Row(u"жизнь", u"ʐɨzʲnʲ"), Row(u"здравствуйте", u"ˈzdrastvʊjtʲe"), Row(u"улица", u"ˈulʲɪtsə"),
          Row(u"хлеб", u"xlʲep"), Row(u"щёлочь", u"ˈɕːolət͡ɕ"), Row(u"достопримечательность", u""),
          Row(u"язык", u"jɪˈzɨk"), Row(u"ёлка", u"ˈjɵlkə")},
         FALSE);
    list.SetCurSel(1);
    list.UpdateWindow();
    Pump();
    // Cyrillic rows are drawn in side 2's font: the head of a row is ink, not blank.
    const RECT r = RowOnScreen(0);
    bool inked = false;
    for (int x = r.left + 3 * F(); x < r.left + 30 * F() && !inked; ++x)
        for (int y = r.top; y < r.bottom && !inked; ++y)
            inked = ScreenPixel(x, y) != 0xD6FBFEu;
    EXPECT_TRUE(inked);
    SaveScreen(PictureName("wordlist-russian"));
}

INSTANTIATE_TEST_SUITE_P(Scales, WordListTest, ::testing::Values(1, 2));

} // namespace
