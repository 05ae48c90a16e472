// The word entry's display over its real edit, driven by injected keys and pen at scale 1
// and 2: the display's text, selection and caret equal the real edit's after typing,
// deleting, pasting and selecting by pen, on the Latin and the Cyrillic side; the change
// reports the parent gets; the edge timers, the double tap, the blinking caret and what
// the display shows.
#include "controls/edit/ColorEdit.h"

#include "appcore/helpers/ClipboardText.h"
#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"

namespace {

class ColorEditTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        MakeEntry();
    }
    void TearDown() override
    {
        if (entry.m_hWnd != nullptr)
            entry.DestroyWindow();
        if (entry.realEdit.m_hWnd != nullptr)
            entry.realEdit.DestroyWindow();
        if (source.m_hWnd != nullptr)
            source.DestroyWindow();
        EntryFixture::TearDown();
    }

    int F() const { return Scale(); }

    // Made as the word-entry combo makes it: style 0x80, ids 884 and 885, the skin's entry
    // background, the combo's place near the top of the dialog.
    void MakeEntry()
    {
        const int f = F();
        entry.SetSettings(&settings);
        entry.SetBackgroundPictureId(504);
        ASSERT_TRUE(entry.Create(0x80, RECT{2 * f, 4 * f, 200 * f, 25 * f}, Parent(), 884, 885));
        // Create leaves the real edit on top; the combo then brings the display above it,
        // so that the pen reaches the display while the keys reach the real edit.
        EXPECT_EQ(GetWindow(entry.realEdit.m_hWnd, GW_HWNDNEXT), entry.m_hWnd);
        entry.ShowWindow(SW_SHOW);
        ::SetWindowPos(entry.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        entry.SetOwnerWnd(owner_);
        ASSERT_TRUE(source.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS, RECT{0, 200, 100, 300}, Parent(), 886));
        entry.realEdit.SetListSource(&source);
        GetWindowRect(entry.m_hWnd, &screen);
        UpdateWindow(parent_);
        Pump();
        MessageLog::Get().Clear();
    }

    // The display holds what the real edit holds.
    void ExpectMirrors(const std::u16string& expected)
    {
        CString real;
        entry.realEdit.GetWindowText(real);
        CString shown;
        entry.GetText(shown);
        EXPECT_EQ(std::u16string(real.View()), expected);
        EXPECT_EQ(std::u16string(shown.View()), expected);
        int s = 0;
        int e = 0;
        entry.realEdit.GetSel(s, e);
        EXPECT_EQ(entry.selStart, s);
        EXPECT_EQ(entry.selEnd, e);
        EXPECT_EQ(entry.caret, entry.realEdit.GetCaretPos());
    }
    // The keys of the entry's change reports to the parent, in order.
    std::vector<WPARAM> EntryChanges()
    {
        std::vector<WPARAM> out;
        for (const LoggedMessage& m : MessagesTo(parent_, {WM_APP_ENTRY_CHANGED}))
            out.push_back(m.wParam);
        return out;
    }
    // A screen x inside character k - 1 of the text (a tap there gives position k).
    int XAt(const std::u16string& text, int k)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, settings.direct_save ? settings.inputFont : settings.listFont);
        int x = 5 * F();
        for (int i = 0; i < k; ++i) {
            ABC abc{};
            GetCharABCWidthsW(dc, text[static_cast<size_t>(i)], text[static_cast<size_t>(i)], &abc);
            x += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        return screen.left + x - 1;
    }
    int Y() const { return (screen.top + screen.bottom) / 2; }
    void Type(const std::u16string& text)
    {
        entry.realEdit.SetFocus();
        for (char16_t ch : text) {
            InjectChar(ch);
            Pump();
        }
    }

    CColorEdit entry;
    CComboBox source;
    RECT screen{};
};

TEST_P(ColorEditTest, TheRealEditLiesUnderTheDisplayOneFactorInsideIt)
{
    RECT real{};
    GetWindowRect(entry.realEdit.m_hWnd, &real);
    const int f = F();
    // The dialog stands 26f below the screen's top, as the task bar is high.
    EXPECT_EQ(real.left, screen.left + f);
    EXPECT_EQ(real.top, screen.top + f);
    EXPECT_EQ(real.right, screen.right);
    EXPECT_EQ(real.bottom, screen.bottom - f);
    EXPECT_EQ(entry.realEdit.SendMessage(EM_GETLIMITTEXT), 255);
    EXPECT_EQ(entry.SendMessage(EM_GETLIMITTEXT), 255);
}

TEST_P(ColorEditTest, TypingDeletingAndPastingMirrorTheRealEditOnTheLatinSide)
{
    Type(u"Haus");
    ExpectMirrors(u"Haus");
    EXPECT_EQ(EntryChanges(), (std::vector<WPARAM>{0, 0, 0, 0})) << "one report per typed character";
    SaveScreen(PictureName("entry-typed"));

    MessageLog::Get().Clear();
    InjectKey(VK_BACK);
    Pump();
    ExpectMirrors(u"Hau");
    EXPECT_EQ(EntryChanges(), (std::vector<WPARAM>{0})) << "the key-up after the change reports nothing more";

    InjectKey(VK_LEFT);
    Pump();
    ExpectMirrors(u"Hau");
    EXPECT_EQ(entry.caret, 2);

    CopyToClipboard(u"fr");
    MessageLog::Get().Clear();
    InjectKeyDown(VK_CONTROL);
    InjectKey('V');
    InjectKeyUp(VK_CONTROL);
    Pump();
    ExpectMirrors(u"Hafru");
    EXPECT_EQ(entry.caret, 4);
    EXPECT_EQ(EntryChanges(), (std::vector<WPARAM>{0}));
}

TEST_P(ColorEditTest, TypingOnTheCyrillicSideMirrorsTheRealEdit)
{
    settings.direct_save = FALSE;
    Type(u"дом");
    ExpectMirrors(u"дом");
    InjectKey(VK_HOME);
    InjectKeyDown(VK_SHIFT);
    InjectKey(VK_RIGHT);
    InjectKey(VK_RIGHT);
    InjectKeyUp(VK_SHIFT);
    Pump();
    ExpectMirrors(u"дом");
    EXPECT_EQ(entry.selStart, 0);
    EXPECT_EQ(entry.selEnd, 2);
    SaveScreen(PictureName("entry-cyrillic-selected"));
    // The selection's cells in the entry's colour.
    const POINT inside{XAt(u"дом", 1) - 1, Y()};
    EXPECT_EQ(ScreenPixel(inside.x, screen.top + 3 * F()), 0x993300u);
}

TEST_P(ColorEditTest, PenSelectionAndDeletionMirrorTheRealEditOnEverySide)
{
    struct Side {
        const char* name;
        LanguageId language1;
        bool rtl1;
        BOOL direction1;
        std::u16string word;
        std::u16string afterDelete; // the word without characters 1 and 2
    };
    const Side sides[] = {
        {"Latin", kGerman, false, TRUE, u"Garten", u"Gten"},
        {"Cyrillic", kGerman, false, FALSE, u"собака", u"сака"},
        // A right-to-left side: the entry holds the shown (reversed) form as typed.
        {"Hebrew", kHebrewId, true, TRUE, u"\u05DD\u05D5\u05DC\u05E9", u"\u05DD\u05E9"},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        PrepareSettings(settings, side.language1, kRussian, static_cast<DWORD>(Scale()), side.rtl1, false);
        settings.direct_save = side.direction1;
        entry.SetText(u"");
        Type(side.word);
        ExpectMirrors(side.word);
        InjectPenDown(XAt(side.word, 1), Y());
        InjectPenMove(XAt(side.word, 3), Y());
        InjectPenUp(XAt(side.word, 3), Y());
        Pump();
        ExpectMirrors(side.word);
        EXPECT_EQ(entry.selStart, 1);
        EXPECT_EQ(entry.selEnd, 3);
        if (std::string(side.name) == "Hebrew")
            SaveScreen(PictureName("entry-hebrew-selected"));
        entry.realEdit.SetFocus();
        InjectKey(VK_BACK);
        Pump();
        ExpectMirrors(side.afterDelete);
        EXPECT_EQ(entry.caret, 1);
        Wait(1000); // no double tap with the next side's taps
    }
}

TEST_P(ColorEditTest, EnterIsReportedEvenWhenTheTextStaysTheSame)
{
    Type(u"Hund");
    MessageLog::Get().Clear();
    InjectKey(VK_RETURN);
    Pump();
    EXPECT_EQ(EntryChanges(), (std::vector<WPARAM>{VK_RETURN}));
}

TEST_P(ColorEditTest, SetTextSendsNothingButTheNextChangeReportReachesTheParent)
{
    entry.SetText(u"Katze");
    Pump();
    CString real;
    entry.realEdit.GetWindowText(real);
    EXPECT_EQ(std::u16string(real.View()), u"Katze");
    EXPECT_EQ(entry.caret, 5);
    EXPECT_EQ(entry.realEdit.GetCaretPos(), 5);
    EXPECT_TRUE(EntryChanges().empty());
    entry.realEdit.SetFocus();
    InjectKey(VK_LEFT);
    Pump();
    EXPECT_EQ(EntryChanges(), (std::vector<WPARAM>{VK_LEFT})) << "the text is the same, but SetText marked it";
    MessageLog::Get().Clear();
    InjectKey(VK_LEFT);
    Pump();
    EXPECT_TRUE(EntryChanges().empty());
}

TEST_P(ColorEditTest, APenDragSelectsAndTheRealEditFollows)
{
    const std::u16string word = u"Gartenhaus";
    Type(word);
    MessageLog::Get().Clear();
    InjectPenDown(XAt(word, 2), Y());
    Pump();
    EXPECT_EQ(GetCapture(), entry.m_hWnd);
    EXPECT_EQ(entry.anchor, 2);
    EXPECT_EQ(entry.selEnd, -1);
    InjectPenMove(XAt(word, 4), Y());
    Pump();
    ExpectMirrors(word);
    EXPECT_EQ(entry.selStart, 2);
    EXPECT_EQ(entry.selEnd, 4);
    InjectPenMove(XAt(word, 6), Y());
    InjectPenUp(XAt(word, 6), Y());
    Pump();
    ExpectMirrors(word);
    EXPECT_EQ(entry.selStart, 2);
    EXPECT_EQ(entry.selEnd, 6);
    EXPECT_EQ(entry.caret, 2) << "the real edit's caret: its selection's start";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(entry.IsSipShown()) << "a pen-up shows the input panel";
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_USER_ACTIVITY}).size(), 1u);
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_PEN_MOVE}).size(), 2u);
    SaveScreen(PictureName("entry-pen-selection"));

    // Back to the left of the anchor: the selection runs from the pen to the anchor's end.
    InjectPenDown(XAt(word, 5), Y());
    InjectPenMove(XAt(word, 3), Y());
    InjectPenUp(XAt(word, 3), Y());
    Pump();
    ExpectMirrors(word);
    EXPECT_EQ(entry.selStart, 3);
    EXPECT_EQ(entry.selEnd, 5);
}

TEST_P(ColorEditTest, AOneCharacterSelectionCollapsesBackAtTheAnchor)
{
    const std::u16string word = u"Maus";
    Type(word);
    InjectPenDown(XAt(word, 2), Y());
    InjectPenMove(XAt(word, 1), Y());
    Pump();
    EXPECT_EQ(entry.selStart, 1);
    EXPECT_EQ(entry.selEnd, 2);
    InjectPenMove(XAt(word, 2), Y());
    InjectPenUp(XAt(word, 2), Y());
    Pump();
    EXPECT_EQ(entry.selStart, 2);
    EXPECT_EQ(entry.selEnd, 2);
    ExpectMirrors(word);
}

TEST_P(ColorEditTest, ThePenPastTheEndOfAShortTextSelectsToItsEnd)
{
    const std::u16string word = u"Haus";
    Type(word);
    InjectPenDown(XAt(word, 1), Y());
    InjectPenMove(screen.right - 2 * F(), Y());
    Pump();
    EXPECT_EQ(entry.selEnd, 4);
    EXPECT_EQ(entry.extendRightRunning, 1u) << "past client right - 8f";
    Wait(80 * 3);
    EXPECT_EQ(entry.selEnd, 4) << "the extension stops at the text's end";
    EXPECT_EQ(entry.extendRightRunning, 0u);
    InjectPenUp(screen.right - 2 * F(), Y());
    Pump();
    ExpectMirrors(word);
}

TEST_P(ColorEditTest, TheRightEdgeTimerRunsOnTheClockWhileThePenIsThere)
{
    // A text wider than the entry, with the pen held past the right edge.
    const std::u16string word = u"Donaudampfschifffahrtsgesellschaft";
    entry.SetText(word.c_str());
    entry.realEdit.SetSel(0, 0);
    entry.realEdit.SendMessage(EM_SCROLLCARET);
    entry.SendMessage(WM_APP_EDIT_CHANGED, 0);
    Pump();
    ASSERT_EQ(entry.firstVisible, 0);
    InjectPenDown(XAt(word, 1), Y());
    Pump();
    InjectPenMove(screen.right - 3 * F(), Y());
    Pump();
    const int start = entry.selEnd;
    Wait(80 * 3);
    EXPECT_EQ(entry.selEnd, std::min<int>(start + 3, static_cast<int>(word.size())));
    InjectPenUp(screen.right - 3 * F(), Y());
    Pump();
    EXPECT_EQ(entry.extendRightRunning, 0u);
    const int end = entry.selEnd;
    Wait(400);
    EXPECT_EQ(entry.selEnd, end) << "the pen-up stopped the timer";
}

TEST_P(ColorEditTest, DraggingPastTheLeftEdgeExtendsLeftwardsWhileCharactersAreScrolledOut)
{
    const std::u16string word = u"Donaudampfschifffahrtsgesellschaftskapitänsmützenband";
    Type(word);
    const int first = entry.firstVisible;
    ASSERT_GT(first, 3) << "the typed text is scrolled";
    const std::u16string shown = word.substr(static_cast<size_t>(first));
    InjectPenDown(XAt(shown, 2), Y());
    Pump();
    EXPECT_EQ(entry.anchor, first + 2);
    InjectPenMove(screen.left + 2 * F(), Y());
    Pump();
    EXPECT_EQ(entry.extendLeftRunning, 1u) << "left of client left + 5f";
    EXPECT_EQ(entry.selStart, first);
    Wait(80 * 3);
    EXPECT_EQ(entry.selStart, first - 3) << "one character every 80 ms";
    EXPECT_EQ(entry.firstVisible, first - 3) << "each one scrolled into view";
    Wait(80 * (first + 2));
    EXPECT_EQ(entry.firstVisible, 0);
    EXPECT_EQ(entry.selStart, 0);
    EXPECT_EQ(entry.extendLeftRunning, 0u) << "stopped at the first character";
    InjectPenUp(screen.left + 2 * F(), Y());
    Pump();
    ExpectMirrors(word);
    EXPECT_EQ(entry.selEnd, first + 2);
}

TEST_P(ColorEditTest, ADoubleTapSelectsTheWholeText)
{
    const std::u16string word = u"Hundehütte";
    Type(word);
    Wait(1000);
    MessageLog::Get().Clear();
    InjectDoubleTap(XAt(word, 3), Y());
    Pump();
    ExpectMirrors(word);
    EXPECT_EQ(entry.selStart, 0);
    EXPECT_EQ(entry.selEnd, static_cast<int>(word.size()));
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_EDIT_SELECTALL}).size(), 1u);
    EXPECT_EQ(entry.selectAllPending, 0u) << "the double tap's pen-up took the pending flag";
    SaveScreen(PictureName("entry-all-selected"));
}

TEST_P(ColorEditTest, UpAndDownStepThroughTheRecentWordsAndStopAtTheEnds)
{
    for (const char16_t* w : {u"eins", u"zwei", u"drei"})
        source.AddString(w);
    Type(u"x");
    MessageLog::Get().Clear();
    for (UINT key : {VK_UP, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP})
        InjectKey(key);
    Pump();
    std::vector<WPARAM> steps;
    for (const LoggedMessage& m : MessagesTo(owner_, {WM_APP_LIST_STEP}))
        steps.push_back(m.wParam);
    EXPECT_EQ(steps, (std::vector<WPARAM>{1, 2, 1})) << "Up on the first and Down on the last do nothing";
    ExpectMirrors(u"x");
    EXPECT_EQ(entry.caret, 1) << "Up and Down never reach the edit";
}

TEST_P(ColorEditTest, TheCaretShowsForOneBlinkPeriodOutOfTwoAfterTheFirstTick)
{
    Type(u"ab");
    Pump();
    ASSERT_EQ(entry.blinkRunning, 1u);
    const RECT r = entry.caretRect;
    const int x = screen.left + (r.left + r.right) / 2;
    const int y = screen.top + (r.top + r.bottom) / 2;
    EXPECT_EQ(ScreenPixel(x, y), 0xFFFFFFu) << "no caret before a tick";
    Wait(500);
    EXPECT_EQ(ScreenPixel(x, y), 0x993300u);
    Wait(500);
    EXPECT_EQ(ScreenPixel(x, y), 0xFFFFFFu);
    // Without the focus the blink stops.
    SetFocus(parent_);
    entry.Invalidate(FALSE);
    Pump();
    EXPECT_EQ(entry.blinkRunning, 0u);
}

TEST_P(ColorEditTest, TheLowerCaseOptionChangesOnlyWhatIsShown)
{
    entry.SetText(u"haus");
    Pump();
    const Surface lower = CaptureScreen();
    settings.tab1_check_3 = 1;
    entry.SetText(u"HAUS");
    Pump();
    const Surface shown = CaptureScreen();
    CString text;
    entry.GetText(text);
    EXPECT_EQ(std::u16string(text.View()), u"HAUS");
    int differences = 0;
    for (int yy = screen.top; yy < screen.bottom; ++yy)
        for (int xx = screen.left; xx < screen.right; ++xx)
            differences += lower.At(xx, yy) != shown.At(xx, yy) ? 1 : 0;
    EXPECT_EQ(differences, 0) << "shown as the lower-case text is";
}

TEST_P(ColorEditTest, ATextEndingInAnEmptyBracketPairShowsWithoutIt)
{
    entry.SetText(u"Haus");
    entry.SetCaretPos(0);
    Pump();
    const Surface plain = CaptureScreen();
    entry.SetText(u"Haus()");
    entry.SetCaretPos(0);
    entry.Invalidate(FALSE);
    Pump();
    const Surface bracketed = CaptureScreen();
    int differences = 0;
    for (int yy = screen.top; yy < screen.bottom; ++yy)
        for (int xx = screen.left; xx < screen.right; ++xx)
            differences += plain.At(xx, yy) != bracketed.At(xx, yy) ? 1 : 0;
    EXPECT_EQ(differences, 0);
    // Brackets with something inside stay.
    entry.SetText(u"Haus(n)");
    Pump();
    const Surface inner = CaptureScreen();
    differences = 0;
    for (int yy = screen.top; yy < screen.bottom; ++yy)
        for (int xx = screen.left; xx < screen.right; ++xx)
            differences += plain.At(xx, yy) != inner.At(xx, yy) ? 1 : 0;
    EXPECT_GT(differences, 0);
}

TEST_P(ColorEditTest, ALongTextScrollsSoThatTheCaretStaysInView)
{
    const std::u16string word = u"Donaudampfschifffahrtsgesellschaftskapitän";
    Type(word);
    ExpectMirrors(word);
    EXPECT_GT(entry.firstVisible, 0);
    EXPECT_LE(entry.caretRect.right, screen.right - screen.left) << "the caret rectangle lies in the entry";
    EXPECT_GE(entry.caretRect.left, 5 * F());
    SaveScreen(PictureName("entry-scrolled"));
    InjectKey(VK_HOME);
    Pump();
    EXPECT_EQ(entry.firstVisible, 0) << "the caret before the first visible character scrolls back";
}

INSTANTIATE_TEST_SUITE_P(Scales, ColorEditTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

} // namespace
