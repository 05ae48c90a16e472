// The main dialog's layout on every size change: the word-entry and similar-words combos
// (one place), the search button, the stripe, the word list, the divider and the article
// view, and the tool bar above the command bar; screen rotation; the divider drag; the
// small handlers of the dialog's own surface.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "controls/messages/ControlMessages.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/shell/InputPanel.h"
#include "resources/skin/SkinResourceIds.h"

namespace {

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// The panel counts as hidden when its flags are exactly "docked".
bool InputPanelHidden()
{
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    SHSipInfo(SPI_GETSIPINFO, 0, &info, 0);
    return info.fdwFlags == SIPF_DOCKED;
}

SHACTIVATEINFO gActivateInfo{};

} // namespace

void CDictionaryDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WORD_LIST, wordList);
    DDX_Control(dx, IDC_ARTICLE, articleView);
    DDX_Control(dx, IDC_WORD_ENTRY, wordCombo);
    DDX_Control(dx, IDC_SIMILAR_WORDS, similarCombo);
    DDX_Control(dx, IDC_SEARCH_BUTTON, searchButton);
    DDX_Control(dx, IDC_DIVIDER, divider);
    DDX_Control(dx, IDC_STRIPE, stripe);
}

int CDictionaryDlg::EntryHeight() const
{
    const int s = static_cast<int>(scale);
    const int size = static_cast<int>(settings->GetFontSize(settings->direct_save ? 0 : 1));
    return 3 * s + s * size;
}

RECT CDictionaryDlg::LayoutWindowRect() const
{
    RECT window;
    GetWindowRect(&window);
    if (commandBar.m_hWnd != nullptr && ::IsWindowVisible(commandBar.m_hWnd))
        window.bottom -= commandBar.Height();
    return window;
}

void CDictionaryDlg::MoveChild(CWnd& child, int x, int y, int width, int height)
{
    if (child.m_hWnd != nullptr)
        child.MoveWindow(x, y, width, height, TRUE);
}

void CDictionaryDlg::PlaceEntryCombos(int x, int y, int width, int height)
{
    // The similar-words combo's field lies under the word-entry combo and is never meant to
    // be seen: clipped by the windows over it, its paint (at once whenever its list closes,
    // as on every typed character) leaves the entry's arrow on the screen.
    if (similarCombo.m_hWnd != nullptr && (similarCombo.GetStyle() & WS_CLIPSIBLINGS) == 0)
        similarCombo.ModifyStyle(0, WS_CLIPSIBLINGS);
    MoveChild(similarCombo, x, y, width, height);
    if (wordCombo.m_hWnd == nullptr)
        return;
    RECT before{};
    wordCombo.GetWindowRect(&before);
    MoveChild(wordCombo, x, y, width, height);
    // The entry lies over the combo as a window of its own, which the combo places when its
    // size changes: a combo only moved (as the input panel raises the input line at the
    // bottom) is told to place it again, so that the typed text goes along.
    RECT after{};
    wordCombo.GetWindowRect(&after);
    const bool moved = after.left != before.left || after.top != before.top;
    const bool sized = after.right - after.left != before.right - before.left ||
                       after.bottom - after.top != before.bottom - before.top;
    if (moved && !sized) {
        RECT client{};
        wordCombo.GetClientRect(&client);
        wordCombo.SetForceLayout(TRUE);
        wordCombo.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
}

void CDictionaryDlg::SetComboHeights(int height)
{
    wordCombo.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
    similarCombo.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
    if (wordCombo.GetDropList()->m_hWnd != nullptr) {
        wordCombo.GetDropList()->SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
        if (similarCombo.GetDropList()->m_hWnd != nullptr)
            similarCombo.GetDropList()->SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
    }
}

void CDictionaryDlg::SelectAllEntryText()
{
    // The entry's real edit selects the whole text and the entry shows it.
    if (HWND real = wordCombo.GetEntry()->realWnd; real != nullptr)
        ::SendMessageW(real, WM_APP_EDIT_SELECTALL, 0, 0);
}

void CDictionaryDlg::RelayoutWithListHidden()
{
    wordList.ShowWindow(SW_HIDE);
    listResized = TRUE;
    SendMessage(WM_SIZE, 0, 0);
    ScrollListToTypedText();
    wordList.ShowWindow(SW_SHOW);
}

void CDictionaryDlg::OnSize(UINT type, int cx, int cy)
{
    Default();
    (void)type;
    (void)cx;
    (void)cy;
    if (layoutSuspended)
        return;
    // While the grabber floats (the dialog is hidden), a size change only places the
    // grabber and takes the pending text.
    if (!wordGrabber.visible && !LayoutControls())
        return;
    PlaceWordGrabber();

    if (GetStyle() & WS_VSCROLL) {
        ModifyStyle(WS_VSCROLL, 0);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }

    // The clipboard text taken at start-up is looked up once the first layout is done.
    if (pendingTextValid && !pendingText.IsEmpty()) {
        wordCombo.SetEntryText(pendingText);
        wordCombo.SetCaretPos(0);
        LookUpTypedText(TRUE);
        pendingTextValid = FALSE;
    }
}

void CDictionaryDlg::PlaceWordGrabber()
{
    const int s = static_cast<int>(scale);
    RECT client{};
    GetClientRect(&client);
    wordGrabber.Place(client.right - 60 * s, client.top, 30 * s);
}

bool CDictionaryDlg::LayoutControls()
{
    const int s = static_cast<int>(scale);
    const BOOL square = settings->square320;
    CWnd* focus = CWnd::GetFocus();

    // The command bar stays along the bottom of the client area, which a turned screen or
    // the input panel moves.
    if (commandBar.m_hWnd != nullptr) {
        RECT client;
        GetClientRect(&client);
        const int height = commandBar.Height();
        commandBar.MoveWindow(0, client.bottom - height, client.right, height, TRUE);
    }

    if (menuTextsStale) {
        // Every button goes, so that the rebuilt bar holds the new menu's two pop-ups and
        // its standard button once (deleting index 0 and then index 1 would leave one of
        // the old pop-ups in front of the new ones).
        while (commandBar.GetButtonCount() > 0)
            commandBar.SendMessage(TB_DELETEBUTTON, 0);
        SetUpCommandBar();
        menuTextsStale = FALSE;
        modules.menuTextsStale = FALSE;
    }
    if (toolBarStale) {
        LayoutToolBar();
        toolBarStale = FALSE;
        modules.toolBarStale = FALSE;
    }

    if (dialogReady && !layoutSuspended) {
        const bool hidden = InputPanelHidden();
        if (hidden && sipShown) {
            sipShown = FALSE;
            RelayoutWithListHidden();
            return false;
        }
        if (!hidden && !sipShown) {
            sipShown = TRUE;
            RelayoutWithListHidden();
            // The panel came up over both open drop-downs: the typed word is taken.
            if (similarCombo.GetDropList()->m_hWnd != nullptr && similarCombo.GetDropList()->IsWindowVisible() &&
                wordCombo.GetDropList()->m_hWnd != nullptr && wordCombo.GetDropList()->IsWindowVisible()) {
                const CString text = EntryText();
                wordCombo.CloseList();
                AddToHistory(text);
            }
            return false;
        }
    }

    const int H = EntryHeight();
    const int B = H + 4 * s;
    const int W = static_cast<int>(B * 1.4);
    const int K = (square ? 40 : 30) * s;
    const int T = 21 * s;
    SetComboHeights(H);

    RECT window = LayoutWindowRect();
    const int L = window.left;
    const int R = window.right;
    const int Bt = window.bottom;
    const bool inputAtBottom = settings->tab1_radio == 1;

    int P = 0;
    if (sipShown) {
        P = inputAtBottom ? (Bt - 8 * s - H - K) / 2 : (Bt - 3 * s - K) / 2;
        SelectAllEntryText();
        if (ScreenHeight() == 240 * s) {
            divider.ShowWindow(SW_HIDE);
            articleView.ShowWindow(SW_HIDE);
        }
        dividerEnabled = FALSE;
    } else {
        P = static_cast<int>(settings->progress_pos);
        articleView.ShowWindow(SW_SHOW);
        divider.ShowWindow(SW_SHOW);
        dividerEnabled = TRUE;
    }
    MoveChild(divider, 0, P, R, 6 * s);

    window = LayoutWindowRect();
    if (window.right - window.left != lastWindowRect.right - lastWindowRect.left) {
        wordCombo.SetForceLayout(TRUE);
        lastWindowRect = window;
    }

    const bool panelUpLandscape = sipShown && ScreenHeight() == 240 * s;
    if (inputAtBottom) {
        dividerMin = 60 * s;
        dividerMax = (ScreenHeight() > 240 * s ? 151 : 100) * s;
        const int band = Bt - 7 * s - T - H - K;
        if (panelUpLandscape) {
            SelectAllEntryText();
            PlaceWordList(L, -s, R, band);
            MoveChild(stripe, 0, Bt - 13 * s - T - H - K, R, 26 * s);
            PlaceEntryCombos(s, Bt - 8 * s - T - H - K, R - 5 * s - W, H);
            MoveChild(searchButton, R - 2 * s - W, Bt - 8 * s - T - H - K + H / 2 - B / 2 + 2, W, B);
        } else {
            const int position = wordList.GetScrollBar()->GetPos();
            const int row = wordList.GetCurSel();
            LayoutPanes(L, -s, R, band);
            MoveChild(stripe, 0, Bt - 10 * s - T - H - K, R, 26 * s);
            wordCombo.SetListWidth(R - 5 * s - W);
            PlaceEntryCombos(s, Bt - 5 * s - T - H - K, R - 5 * s - W, H);
            MoveChild(searchButton, R - 2 * s - W, Bt - 5 * s - T - H - K + H / 2 - B / 2 + 2, W, B);
            // A list that lost its row to the new size shows the same headword again.
            if (wordList.GetCurSel() != row) {
                firstRowShown = listMode == 1 ? FillWordList(position + row) : FillSearchResults(position + row);
                int low = 0, high = 0;
                wordList.GetScrollBar()->GetRange(low, high);
                if (high < position + row)
                    wordList.SetCurSel(row);
            }
        }
    } else {
        dividerMin = 87 * s;
        dividerMax = (ScreenHeight() > 240 * s ? 160 : 115) * s;
        MoveChild(stripe, 0, 0, R, 26 * s);
        wordCombo.SetListWidth(R - 5 * s - W);
        PlaceEntryCombos(s, 3 * s, R - 5 * s - W, H);
        MoveChild(searchButton, R - 2 * s - W, 3 * s + H / 2 - B / 2 + 2, W, B);
        if (panelUpLandscape)
            PlaceWordList(L, H + 6 * s, R, Bt - T - K);
        else
            LayoutPanes(L, H + 6 * s, R, Bt - 21 * s - K);
    }

    window = LayoutWindowRect();
    if (toolBar.m_hWnd != nullptr)
        toolBar.MoveWindow(0, window.bottom - (square ? 60 : 50) * s, window.right, 25 * s);

    wordList.SetFocus();
    Default();
    wordCombo.SetForceLayout(FALSE);
    // The entry keeps the focus it had: the combo, its entry field or the field's edit.
    CWnd* entry = wordCombo.GetEntry();
    if (focus != nullptr && (focus == &wordCombo || focus == entry || focus->GetParent() == entry ||
                             focus->m_hWnd == wordCombo.GetEntry()->GetRealEdit()->m_hWnd))
        focus->SetFocus();
    return true;
}

void CDictionaryDlg::LayoutPanes(int left, int top, int right, int bottom)
{
    const int s = static_cast<int>(scale);
    // Empty when a window is not there yet, so that the sums below stay defined.
    RECT d{};
    divider.GetWindowRect(&d);
    if (settings->tab1_radio2 != 1) {
        MoveChild(wordList, left, top + 3 * s, right - left, d.top - 27 * s - (top + 3 * s));
        RECT w{};
        wordList.GetWindowRect(&w);
        const int y = w.bottom - (settings->square320 ? 35 : 25) * s;
        MoveChild(divider, d.left, y, d.right - d.left, 6 * s);
        MoveChild(articleView, left, y + 6 * s, right - left, bottom - (y + 6 * s));
    } else {
        const int a = d.top - 32 * s;
        MoveChild(articleView, left, top + 2 * s, right - left, a - (top + 2 * s));
        MoveChild(divider, left, a + s, right - left, 6 * s);
        MoveChild(wordList, left, d.bottom - 30 * s, right - left, bottom + 30 * s - d.bottom);
    }
    wordList.GetScrollBar()->SetPage(kWordListPage);
}

void CDictionaryDlg::PlaceWordList(int left, int top, int right, int bottom)
{
    const int s = static_cast<int>(scale);
    MoveChild(wordList, left, top + 2 * s, right - left, bottom - (top + 2 * s));
    wordList.GetScrollBar()->SetPage(kWordListPage);
}

void CDictionaryDlg::LayoutToolBar()
{
    const int s = static_cast<int>(scale);
    RECT window = LayoutWindowRect();
    // The buttons of the new skin's tool bar replace the old ones.
    while (toolBar.GetButtonCount() > 0)
        toolBar.SendMessage(TB_DELETEBUTTON, 0);
    toolBar.LoadToolBar(IDR_MAIN_TOOLBAR);
    toolBar.MoveWindow(0, window.bottom - 50 * s, window.right, 25 * s);
    toolBar.CheckButton(ID_TB_MAIN_MODE, listMode != 2 && listMode != 3);
    toolBar.CheckButton(ID_TB_SEARCH_MODE, listMode == 2);
    toolBar.CheckButton(ID_TB_LIST_MODE3, listMode == 3);
    stripe.m_pictureId = IDR_STRIPE;
    Invalidate(TRUE);
}

void CDictionaryDlg::OnSettingChange(UINT flags, LPCWSTR section)
{
    if (flags != SETTINGCHANGE_RESET) {
        SHHandleWMSettingChange(m_hWnd, flags, reinterpret_cast<LPARAM>(section), &gActivateInfo);
        Default();
        return;
    }
    SHHandleWMSettingChange(m_hWnd, flags, reinterpret_cast<LPARAM>(section), &gActivateInfo);
    const int s = static_cast<int>(scale);
    wordCombo.SetListWidth(0);
    OnUserActivity(0, 0);
    const int P = settings->tab1_radio != 1 ? (ScreenHeight() - 30 * s) / 2 - 18 * s
                                            : (ScreenHeight() - 30 * s) / 2 - 35 * s;
    MoveChild(divider, 0, P, ScreenWidth(), 6 * s);
    settings->progress_pos = static_cast<DWORD>(P);
    SendMessage(WM_SIZE, 0, 0);
}

void CDictionaryDlg::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    Default();
    SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
    dividerDragging = FALSE;
    RECT d;
    divider.GetWindowRect(&d);
    const int s = static_cast<int>(scale);
    if (dividerEnabled && d.top - point.y <= 40 * s) {
        dividerDragging = TRUE;
        SetCapture();
    }
}

LRESULT CDictionaryDlg::OnDividerPenDown(WPARAM, LPARAM)
{
    dividerDragging = dividerEnabled;
    SetCapture();
    return 0;
}

void CDictionaryDlg::OnMouseMove(UINT flags, CPoint point)
{
    if (dividerDragging) {
        if (dividerMin <= point.y && point.y <= dividerMax)
            MoveChild(divider, 0, point.y, ScreenWidth(), 6 * static_cast<int>(scale));
        return;
    }
    Default();
    OnPenMove(flags, reinterpret_cast<LPARAM>(&point));
}

void CDictionaryDlg::OnLButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    if (GetCapture() != m_hWnd)
        return;
    ReleaseCapture();
    if (dividerDragging) {
        int y = dividerMax;
        if (point.y <= dividerMin)
            y = dividerMin;
        else if (point.y < dividerMax)
            y = point.y;
        settings->progress_pos = static_cast<DWORD>(y);
        settings->Save();
        RelayoutWithListHidden();
    }
    dividerDragging = FALSE;
}

LRESULT CDictionaryDlg::OnCancelMode(WPARAM, LPARAM)
{
    SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
    return Default();
}

LRESULT CDictionaryDlg::OnPenMove(WPARAM flags, LPARAM point)
{
    for (CSkinScrollBar* bar : {wordList.GetScrollBar(), articleView.GetScrollBar(), wordCombo.GetListScrollBar()})
        if (bar->m_hWnd != nullptr)
            bar->SendMessage(WM_APP_PEN_MOVE, flags, point);
    return 0;
}

LRESULT CDictionaryDlg::OnPenDown(WPARAM, LPARAM)
{
    wordCombo.CloseList();
    wordCombo.Invalidate(FALSE);
    return 0;
}

LRESULT CDictionaryDlg::OnDropDown(WPARAM open, LPARAM)
{
    entryListOpen = open != 0 ? TRUE : FALSE;
    return 0;
}

void CDictionaryDlg::OnPaint()
{
    PAINTSTRUCT ps;
    BeginPaint(m_hWnd, &ps);
    EndPaint(m_hWnd, &ps);
}

BOOL CDictionaryDlg::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    SHSipInfo(SPI_GETSIPINFO, 0, &info, 0);
    if (info.fdwFlags != SIPF_DOCKED) {
        RECT window;
        RECT desktop;
        GetWindowRect(&window);
        ::GetClientRect(GetDesktopWindow(), &desktop);
        if (window.bottom == desktop.bottom)
            SipShowIM(SIPF_OFF);
    }
    return static_cast<BOOL>(Default());
}

void CDictionaryDlg::OnActivate(UINT state, CWnd* other, BOOL minimised)
{
    (void)other;
    SHHandleWMActivate(m_hWnd, MAKEWPARAM(state, minimised), 0, &gActivateInfo, 0);
    Default();
}
