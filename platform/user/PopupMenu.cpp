// TrackPopupMenu: the pop-up windows of a menu and its open sub-menus, and the modal
// loop that follows the pen and the keys until a command is chosen or the menu is
// dismissed. The items are read under the menu lock into a copy before any message is
// sent to the owner, so that the owner (or another thread) may change the menu meanwhile;
// a change redraws the pop-ups, which read the menu again.

#include "platform/user/MenuInternal.h"

#include "platform/user/ControlSupport.h"
#include "platform/user/Dialogs.h"
#include "platform/user/Screen.h"
#include "platform/user/SystemClasses.h"

#include <algorithm>

namespace {

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<MenuItem> items; // as last read
    std::vector<RECT> rects;     // client co-ordinates of the items
    int hot = -1;
};

struct Tracker {
    HWND owner = nullptr;
    UINT flags = 0;
    std::vector<Level> levels;
    bool done = false;
    UINT result = 0;
    bool sawDown = false; // a pen-down came while the menu was open
};

Tracker*& Current()
{
    thread_local Tracker* tracker = nullptr;
    return tracker;
}

int Scale() { return ControlScale(); }
int CheckMargin() { return 14 * Scale(); }
int ArrowMargin() { return 12 * Scale(); }
int SeparatorHeight() { return 7 * Scale(); }

std::vector<MenuItem> ReadItems(HMENU menu)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = LiveMenuLocked(menu);
    return m != nullptr ? m->items : std::vector<MenuItem>{};
}

// Reads the items again when the menu changed in place (another thread may enable or
// check items while it shows); a menu whose items came or went keeps its layout.
void Refresh(Level& level)
{
    std::vector<MenuItem> now = ReadItems(level.menu);
    if (now.size() == level.items.size())
        level.items = std::move(now);
}

bool Choosable(const MenuItem& item) { return !item.IsSeparator() && !item.IsGrayed() && item.sub == nullptr; }

SIZE TextSize(HDC dc, const std::u16string& text)
{
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Measures the items (owner-drawn ones by the owner) and stacks them; the size needed.
SIZE Layout(Tracker& t, Level& level)
{
    level.items = ReadItems(level.menu);
    level.rects.clear();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, DefaultControlFont());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    int rowHeight = tm.tmHeight + 6 * Scale();
    int width = 0, y = 0;
    std::vector<int> heights;
    for (const MenuItem& item : level.items) {
        int w = 0, h = rowHeight;
        if (item.IsSeparator()) {
            h = SeparatorHeight();
        } else if ((item.type & MFT_OWNERDRAW) != 0) {
            MEASUREITEMSTRUCT mi{ODT_MENU, 0, item.id, 0, static_cast<UINT>(rowHeight), item.data};
            SendMessageW(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
            w = static_cast<int>(mi.itemWidth);
            h = static_cast<int>(mi.itemHeight);
        } else {
            w = CheckMargin() + TextSize(dc, item.text).cx + ArrowMargin();
        }
        width = std::max(width, w);
        heights.push_back(h);
    }
    for (int h : heights) {
        level.rects.push_back(RECT{0, y, width, y + h});
        y += h;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{std::max(width, 40 * Scale()), std::max(y, 1)};
}

void Track(HWND window, HMENU menu, bool shown)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = LiveMenuLocked(menu);
    if (m == nullptr)
        return;
    auto& list = m->shownIn;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    if (shown)
        list.push_back(window);
}

void CloseLevelsFrom(Tracker& t, size_t first)
{
    while (t.levels.size() > first) {
        Level& l = t.levels.back();
        Track(l.window, l.menu, false);
        DestroyWindow(l.window);
        t.levels.pop_back();
    }
}

// Opens a pop-up for menu with its corner near (x, y), kept on the screen; beside is the
// rectangle of the entry that opened it (a sub-menu goes to its right, else its left).
bool OpenLevel(Tracker& t, HMENU menu, POINT at, const RECT* beside, int index)
{
    if (!IsMenu(menu))
        return false;
    if ((t.flags & TPM_NONOTIFY) == 0)
        SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(static_cast<WORD>(index), 0));
    Level level;
    level.menu = menu;
    SIZE size = Layout(t, level);
    int w = size.cx + 2, h = size.cy + 2; // the one-pixel border
    RECT screen = GetScreenLayout().screen;
    int x = at.x, y = at.y;
    if (beside == nullptr) {
        if ((t.flags & TPM_RIGHTALIGN) != 0)
            x -= w;
        else if ((t.flags & TPM_CENTERALIGN) != 0)
            x -= w / 2;
        if ((t.flags & TPM_BOTTOMALIGN) != 0)
            y -= h;
        else if ((t.flags & TPM_VCENTERALIGN) != 0)
            y -= h / 2;
        if (y + h > screen.bottom && y - h >= screen.top)
            y -= h;
    } else {
        x = beside->right;
        y = beside->top;
        if (x + w > screen.right)
            x = beside->left - w;
    }
    x = std::clamp(x, static_cast<int>(screen.left), std::max(static_cast<int>(screen.left), static_cast<int>(screen.right) - w));
    y = std::clamp(y, static_cast<int>(screen.top), std::max(static_cast<int>(screen.top), static_cast<int>(screen.bottom) - h));
    level.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMenuPopupClass, u"", WS_POPUP | WS_BORDER, x, y,
                                   w, h, t.owner, nullptr, nullptr, nullptr);
    if (level.window == nullptr)
        return false;
    t.levels.push_back(std::move(level));
    Track(t.levels.back().window, menu, true);
    SetWindowPos(t.levels.back().window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void SetHot(Level& level, int hot)
{
    if (level.hot == hot)
        return;
    level.hot = hot;
    InvalidateRect(level.window, nullptr, TRUE);
}

// Opens the sub-menu of the level's hot entry, closing deeper ones.
void OpenHotSubMenu(Tracker& t, size_t levelIndex)
{
    CloseLevelsFrom(t, levelIndex + 1);
    Level& l = t.levels[levelIndex];
    if (l.hot < 0 || l.items[static_cast<size_t>(l.hot)].sub == nullptr || l.items[static_cast<size_t>(l.hot)].IsGrayed())
        return;
    RECT r = l.rects[static_cast<size_t>(l.hot)];
    MapWindowPoints(l.window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    HMENU sub = l.items[static_cast<size_t>(l.hot)].sub;
    OpenLevel(t, sub, POINT{r.right, r.top}, &r, l.hot);
}

void Choose(Tracker& t, const MenuItem& item)
{
    t.result = item.id;
    t.done = true;
}

// The level and item under a screen point; false when it is outside every pop-up.
bool HitTest(Tracker& t, POINT screen, size_t& levelIndex, int& item)
{
    for (size_t i = t.levels.size(); i-- > 0;) {
        RECT w;
        GetWindowRect(t.levels[i].window, &w);
        if (!PtInRect(&w, screen))
            continue;
        levelIndex = i;
        item = -1;
        POINT p = screen;
        ScreenToClient(t.levels[i].window, &p);
        for (size_t k = 0; k < t.levels[i].rects.size(); ++k)
            if (PtInRect(&t.levels[i].rects[k], p))
                item = static_cast<int>(k);
        return true;
    }
    return false;
}

void Pen(Tracker& t, UINT message, POINT screen)
{
    for (Level& l : t.levels)
        Refresh(l);
    size_t level = 0;
    int item = -1;
    bool inside = HitTest(t, screen, level, item);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        t.sawDown = true;
        if (!inside) {
            t.done = true;
            return;
        }
    }
    if (!inside || item < 0)
        return;
    Level& l = t.levels[level];
    const MenuItem& it = l.items[static_cast<size_t>(item)];
    if (message != WM_LBUTTONUP || t.sawDown)
        SetHot(l, it.IsSeparator() ? -1 : item);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        if (it.sub != nullptr)
            OpenHotSubMenu(t, level);
        else
            CloseLevelsFrom(t, level + 1);
    } else if (message == WM_LBUTTONUP && t.sawDown && Choosable(it)) {
        Choose(t, it);
    }
}

void Key(Tracker& t, UINT key)
{
    Level& l = t.levels.back();
    Refresh(l);
    int n = static_cast<int>(l.items.size());
    switch (key) {
    case VK_UP:
    case VK_DOWN: {
        if (n == 0)
            return;
        int step = key == VK_DOWN ? 1 : -1;
        int i = l.hot;
        for (int k = 0; k < n; ++k) {
            i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
            if (!l.items[static_cast<size_t>(i)].IsSeparator())
                break;
        }
        SetHot(l, i);
        return;
    }
    case VK_RIGHT:
        if (l.hot >= 0 && l.items[static_cast<size_t>(l.hot)].sub != nullptr) {
            OpenHotSubMenu(t, t.levels.size() - 1);
            if (t.levels.size() > 1 && t.levels.back().hot < 0 && !t.levels.back().items.empty())
                Key(t, VK_DOWN);
        }
        return;
    case VK_LEFT:
        if (t.levels.size() > 1)
            CloseLevelsFrom(t, t.levels.size() - 1);
        return;
    case VK_RETURN:
        if (l.hot < 0)
            return;
        if (l.items[static_cast<size_t>(l.hot)].sub != nullptr)
            Key(t, VK_RIGHT);
        else if (Choosable(l.items[static_cast<size_t>(l.hot)]))
            Choose(t, l.items[static_cast<size_t>(l.hot)]);
        return;
    case VK_ESCAPE:
        if (t.levels.size() > 1)
            CloseLevelsFrom(t, t.levels.size() - 1);
        else
            t.done = true;
        return;
    default:
        return;
    }
}

void DrawCheck(HDC dc, const RECT& r, COLORREF colour)
{
    int s = Scale();
    int cx = r.left + CheckMargin() / 2, cy = (r.top + r.bottom) / 2;
    HPEN pen = CreatePen(PS_SOLID, 2 * s, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    POINT p[3] = {{cx - 4 * s, cy}, {cx - s, cy + 3 * s}, {cx + 4 * s, cy - 4 * s}};
    Polyline(dc, p, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void DrawArrow(HDC dc, const RECT& r, HBRUSH brush)
{
    int s = Scale();
    int cx = r.right - ArrowMargin() / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4 * s; ++i) {
        RECT row{cx - 2 * s + i / 2, cy - 4 * s + i, cx - 2 * s + i / 2 + 1, cy - 4 * s + i + 1};
        RECT mirror{cx - 2 * s + (4 * s - i) / 2, cy + i, cx - 2 * s + (4 * s - i) / 2 + 1, cy + i + 1};
        FillRect(dc, &row, brush);
        FillRect(dc, &mirror, brush);
    }
}

void PaintItem(Tracker& t, Level& l, HDC dc, size_t i)
{
    const MenuItem& item = l.items[i];
    RECT r = l.rects[i];
    bool hot = static_cast<int>(i) == l.hot;
    if ((item.type & MFT_OWNERDRAW) != 0) {
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_MENU;
        di.itemID = item.id;
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (hot ? ODS_SELECTED : 0) | (item.IsGrayed() ? ODS_GRAYED : 0) |
                       ((item.state & MFS_CHECKED) != 0 ? ODS_CHECKED : 0);
        di.hwndItem = reinterpret_cast<HWND>(l.menu);
        di.hDC = dc;
        di.rcItem = r;
        di.itemData = item.data;
        SendMessageW(t.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
        return;
    }
    if (item.IsSeparator()) {
        RECT line{r.left + 2 * Scale(), (r.top + r.bottom) / 2, r.right - 2 * Scale(), (r.top + r.bottom) / 2 + Scale()};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    int textColour = item.IsGrayed() ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    SetTextColor(dc, GetSysColor(textColour));
    if ((item.state & MFS_CHECKED) != 0)
        DrawCheck(dc, r, GetSysColor(textColour));
    RECT text{r.left + CheckMargin(), r.top, r.right - ArrowMargin(), r.bottom};
    std::u16string label = item.text;
    std::u16string accelerator;
    size_t tab = label.find(u'\t');
    if (tab != std::u16string::npos) {
        accelerator = label.substr(tab + 1);
        label.resize(tab);
    }
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER);
    if (!accelerator.empty())
        DrawTextW(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (item.sub != nullptr)
        DrawArrow(dc, r, GetSysColorBrush(textColour));
}

Level* LevelOf(Tracker* t, HWND window)
{
    if (t == nullptr)
        return nullptr;
    for (Level& l : t->levels)
        if (l.window == window)
            return &l;
    return nullptr;
}

void Paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    Tracker* t = Current();
    Level* l = LevelOf(t, window);
    if (dc != nullptr && l != nullptr) {
        // The menu may have changed since it was laid out.
        Refresh(*l);
        RECT c;
        GetClientRect(window, &c);
        FillRect(dc, &c, GetSysColorBrush(COLOR_MENU));
        HGDIOBJ old = SelectObject(dc, DefaultControlFont());
        SetBkMode(dc, TRANSPARENT);
        for (size_t i = 0; i < l->items.size() && i < l->rects.size(); ++i)
            PaintItem(*t, *l, dc, i);
        SelectObject(dc, old);
    }
    EndPaint(window, &ps);
}

void RunLoop(Tracker& t)
{
    bool idleSent = false;
    while (!t.done && !t.levels.empty()) {
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE) && !idleSent && t.owner != nullptr) {
            idleSent = true;
            SendMessageW(t.owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(t.levels[0].window));
            continue;
        }
        if (!GetMessageW(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            t.done = true;
            break;
        }
        idleSent = false;
        // The keys are the menu's while it is open.
        if (m.message == WM_KEYDOWN) {
            Key(t, static_cast<UINT>(m.wParam));
            continue;
        }
        if (m.message == WM_KEYUP || m.message == WM_CHAR)
            continue;
        DispatchMessageW(&m);
    }
}

} // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!IsMenu(menu) || (owner != nullptr && !IsWindow(owner)))
        return FALSE;
    Tracker t;
    t.owner = owner;
    t.flags = flags;
    Tracker* outer = Current();
    Current() = &t;
    HWND previousCapture = GetCapture();
    if (OpenLevel(t, menu, POINT{x, y}, nullptr, 0)) {
        SetCapture(t.levels[0].window);
        RunLoop(t);
    }
    if (!t.levels.empty() && GetCapture() == t.levels[0].window)
        ReleaseCapture();
    CloseLevelsFrom(t, 0);
    Current() = outer;
    (void)previousCapture;
    if ((flags & TPM_RETURNCMD) != 0)
        return static_cast<BOOL>(t.result);
    if (t.result != 0 && owner != nullptr)
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.result), 0), 0);
    return t.result != 0 ? TRUE : FALSE;
}

BOOL EndMenu()
{
    Tracker* t = Current();
    if (t == nullptr)
        return FALSE;
    t->done = true;
    if (!t->levels.empty())
        PostMessageW(t->levels[0].window, WM_NULL, 0, 0);
    return TRUE;
}

LRESULT MenuPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        return 3; // a tap on a menu does not activate it
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: {
        Tracker* t = Current();
        if (t == nullptr)
            return 0;
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        Pen(*t, message, p);
        return 0;
    }
    case WM_CAPTURECHANGED: {
        // The capture taken by another window ends the menu.
        Tracker* t = Current();
        if (t != nullptr && !t->levels.empty() && t->levels[0].window == hwnd &&
            reinterpret_cast<HWND>(lParam) != hwnd)
            t->done = true;
        return 0;
    }
    case WM_CANCELMODE:
        EndMenu();
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
