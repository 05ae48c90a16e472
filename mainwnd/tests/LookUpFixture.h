#pragma once
// The main dialog at 480 x 640 driven like a user: its messages run as the program's loop
// runs them, injected pen and keys on the entry, the word list, the tool bar and the
// article view, steps played while a modal loop of the dialog waits, and pictures of the
// screen in mainwnd-pictures.

#include "DialogFixture.h"

#include "controls/messages/ControlMessages.h"
#include "mainwnd/dialog/MainWindowIds.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "platform/afx/AfxWnd.h"

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

class LookUpDialogTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        screenWidth_ = 480;
        screenHeight_ = 640;
        MainDialogTest::SetUp();
        Open();
        ASSERT_TRUE(dialog->dialogReady);
        // The program's window is the active one, as after its start.
        ::SetActiveWindow(dialog->m_hWnd);
        Run();
    }

    // Handles every message that is there now as the program's message loop does: each
    // is first offered to the pre-translation of its window and that window's parents.
    void Run()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (AfxPreTranslateAlongParents(&m))
                continue;
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }

    // Handles one message (and the messages sent meanwhile); false when none was there.
    bool RunOne()
    {
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            return false;
        if (!AfxPreTranslateAlongParents(&m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        return true;
    }
    // Runs the messages until the condition holds, in real time (for another thread or
    // process); false when it does not hold within the time.
    bool RunUntil(const std::function<bool()>& condition, int milliseconds = 15000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (!RunOne())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The search has ended for the user: the worker has stopped and the dialog has handled
    // its last message, which gives back the commands the search locks. The worker clears
    // `searching` before it sends that message, so `searching` alone may be seen false
    // while the results are not yet shown.
    bool SearchEnded() const
    {
        return !dialog->searching && dialog->toolBar.IsButtonEnabled(ID_TB_CHANGE_DIRECTION);
    }

    // Steps played while a modal loop of the dialog (a pop-up menu, a message box) waits:
    // the dialog's window procedure is wrapped so that each WM_ENTERIDLE runs the next
    // step with the loop's window.
    void WhenIdle(std::function<void(HWND)> step)
    {
        if (previousProc_ == nullptr)
            previousProc_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(dialog->m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&IdleHook)));
        IdleSteps().push_back(std::move(step));
    }
    static std::vector<std::function<void(HWND)>>& IdleSteps()
    {
        static std::vector<std::function<void(HWND)>> steps;
        return steps;
    }
    static LRESULT IdleHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ENTERIDLE && !IdleSteps().empty()) {
            std::function<void(HWND)> step = IdleSteps().front();
            IdleSteps().erase(IdleSteps().begin());
            step(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return CallWindowProcW(previousProc_, hwnd, message, wParam, lParam);
    }
    void TearDown() override
    {
        IdleSteps().clear();
        if (previousProc_ != nullptr && dialog != nullptr && dialog->m_hWnd != nullptr)
            SetWindowLongPtrW(dialog->m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
        previousProc_ = nullptr;
        MainDialogTest::TearDown();
    }
    static inline WNDPROC previousProc_ = nullptr;

    // Taps a row of the word list with the pen.
    void TapRow(int row)
    {
        clock_->Advance(1000);
        const POINT p = RowPoint(row);
        InjectTap(p.x, p.y);
        Run();
    }

    // Taps down the article view until a tap selects the word; its point, or (-1, -1). The
    // first tap outside the entry hides the input panel, and the layout then gives the
    // article view its full height.
    POINT FindInArticle(const std::u16string& word)
    {
        RECT r{};
        dialog->articleView.GetWindowRect(&r);
        InjectTap(r.right - 30, r.bottom - 10);
        Run();
        dialog->articleView.GetWindowRect(&r);
        for (int y = r.top + 6; y < r.bottom - 6; y += 8) {
            for (int x = r.left + 20; x < r.left + 240; x += 20) {
                clock_->Advance(1000);
                InjectTap(x, y);
                Run();
                dialog->articleView.UpdateWindow();
                if (SelectedArticleWord() == word)
                    return POINT{x, y};
            }
        }
        return POINT{-1, -1};
    }

    static POINT CentreOf(HWND w)
    {
        RECT r{};
        ::GetWindowRect(w, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Taps the entry field and types the text, one character at a time; without the tap
    // the text goes on at the caret.
    void Type(std::u16string_view text, bool tapFirst = true)
    {
        if (tapFirst) {
            const POINT p = CentreOf(dialog->wordCombo.GetEntry()->m_hWnd);
            InjectTap(p.x, p.y);
            Run();
        }
        for (char16_t c : text) {
            InjectChar(c);
            Run();
        }
    }
    // Empties the entry with Clear on the tool bar, then types.
    void TypeAfresh(std::u16string_view text)
    {
        TapToolButton(ID_TB_CLEAR);
        Type(text);
    }

    std::u16string Entry()
    {
        CString t;
        dialog->wordCombo.GetEntryText(t);
        return std::u16string(t.View());
    }
    std::u16string RowWord(int row)
    {
        CString t;
        dialog->wordList.GetItemText(row, t);
        return std::u16string(StripItemMarkup(t).View());
    }
    std::u16string CurrentWord() { return RowWord(dialog->wordList.GetCurSel()); }
    std::u16string Headword(LONG index)
    {
        WCHAR text[512] = {};
        dialog->engine.GetHeadword(index, text);
        return text;
    }

    // The screen point of a row of the word list.
    POINT RowPoint(int row)
    {
        RECT r{};
        dialog->wordList.GetWindowRect(&r);
        const int height = dialog->wordList.GetFontHeight() + 4 * 2;
        return POINT{r.left + 60, r.top + row * height + height / 2};
    }
    POINT ToolButtonPoint(UINT id)
    {
        RECT r{};
        dialog->toolBar.GetItemRect(dialog->toolBar.CommandToIndex(id), &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(dialog->toolBar.m_hWnd, &p);
        return p;
    }
    void TapToolButton(UINT id)
    {
        const POINT p = ToolButtonPoint(id);
        clock_->Advance(1000);
        InjectTap(p.x, p.y);
        Run();
    }

    std::u16string SelectedArticleWord()
    {
        std::u16string w;
        dialog->articleView.GetSelectedWord(w);
        return w;
    }

    void Shot(const std::string& name)
    {
        Run();
        SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/lookup-" + name + ".png");
    }
};
