#include "platform/shell/BrowserHost.h"

#include "platform/com/ComActivation.h"
#include "platform/shell/ContextMenuExtensions.h"
#include "platform/user/Dialogs.h"
#include "platform/user/Menus.h"
#include "platform/user/Screen.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kPageId = 100;

// The browser as the extensions' site: it offers them nothing but its identity.
class BrowserSite final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (!(iid == IID_IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    // The site lives as long as its browser window, which outlives every extension's use.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
};

struct BrowserState {
    HWND page = nullptr;
    WNDPROC pageProc = nullptr;
    BrowserSite site;
    ContextMenuExtensions extensions[3];
    int menuIdles = 0; // idles of the menu standing open now
    bool holding = false;   // a press inside the selection, watched for a long press
    POINT holdStart{};      // client point of that press
};

constexpr UINT_PTR kHoldTimer = 0x4B5A;

BrowserState* StateOf(HWND browser)
{
    return reinterpret_cast<BrowserState*>(GetWindowLongPtrW(browser, GWL_USERDATA));
}

void CopySelection(BrowserState* s) { SendMessageW(s->page, WM_COPY, 0, 0); }

// True when the client point lies on a selected character.
bool InsideSelection(HWND page, LPARAM point)
{
    DWORD start = 0, end = 0;
    SendMessageW(page, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const DWORD at = LOWORD(static_cast<DWORD>(SendMessageW(page, EM_CHARFROMPOS, 0, point)));
    return start != end && at >= start && at < end;
}

void StopHolding(HWND page, BrowserState* s)
{
    s->holding = false;
    KillTimer(page, kHoldTimer);
    if (GetCapture() == page)
        ReleaseCapture();
}

// The page answers Ctrl+C itself, and keeps the selection under a press inside it, so
// that a long press there opens the menu for that selection; everything else is the edit's.
LRESULT PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    BrowserState* s = StateOf(GetParent(page));
    if (s == nullptr)
        return DefWindowProcW(page, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
            CopySelection(s);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (InsideSelection(page, lParam)) {
            s->holding = true;
            s->holdStart = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            SetFocus(page);
            SetCapture(page);
            SetTimer(page, kHoldTimer, kTapAndHoldTime, nullptr);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (s->holding) {
            const int limit = kTapAndHoldDistance * GetScreenLayout().scale;
            if (std::abs(GET_X_LPARAM(lParam) - s->holdStart.x) > limit ||
                std::abs(GET_Y_LPARAM(lParam) - s->holdStart.y) > limit)
                StopHolding(page, s);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (s->holding) {
            // A short press is a plain tap after all.
            StopHolding(page, s);
            CallWindowProcW(s->pageProc, page, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
            return CallWindowProcW(s->pageProc, page, WM_LBUTTONUP, 0, lParam);
        }
        break;
    case WM_TIMER:
        if (wParam == kHoldTimer) {
            if (s->holding) {
                StopHolding(page, s);
                POINT p = s->holdStart;
                ClientToScreen(page, &p);
                SendMessageW(GetParent(page), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page), MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
            }
            return 0;
        }
        break;
    default:
        break;
    }
    return CallWindowProcW(s->pageProc, page, message, wParam, lParam);
}

void PlacePage(HWND browser, BrowserState* s)
{
    RECT client{};
    GetClientRect(browser, &client);
    MoveWindow(s->page, 0, 0, client.right, client.bottom, TRUE);
}

LRESULT BrowserProc(HWND browser, UINT message, WPARAM wParam, LPARAM lParam)
{
    BrowserState* s = StateOf(browser);
    switch (message) {
    case WM_SIZE:
        if (s != nullptr && s->page != nullptr)
            PlacePage(browser, s);
        return 0;
    case WM_SETFOCUS:
        if (s != nullptr && s->page != nullptr)
            SetFocus(s->page);
        return 0;
    case WM_COMMAND:
        if (s != nullptr && LOWORD(wParam) == kBrowserCopyCommand) {
            CopySelection(s);
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        if (s != nullptr) {
            ShowBrowserContextMenu(browser, BrowserMenu::Document, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        }
        break;
    case WM_ENTERIDLE:
        if (s != nullptr && wParam == MSGF_MENU)
            NoteContextMenuIdle(reinterpret_cast<HWND>(lParam), ++s->menuIdles);
        return 0;
    case WM_DESTROY:
        if (s != nullptr) {
            // The page is destroyed after its browser: it goes back to the edit's own
            // procedure, which frees the edit's state.
            SetWindowLongPtrW(s->page, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(s->pageProc));
            for (ContextMenuExtensions& e : s->extensions)
                e.ReleaseAll();
            SetWindowLongPtrW(browser, GWL_USERDATA, 0);
            delete s;
            CoFreeUnusedLibraries();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(browser, message, wParam, lParam);
}

void RegisterBrowserClass()
{
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, kBrowserClass, &wc))
        return;
    wc.lpfnWndProc = BrowserProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kBrowserClass;
    RegisterClassW(&wc);
}

} // namespace

const WCHAR* BrowserMenuKeyName(BrowserMenu menu)
{
    switch (menu) {
    case BrowserMenu::Document:
        return u"Document";
    case BrowserMenu::Tools:
        return u"Tools";
    case BrowserMenu::Link:
        return u"Link";
    }
    return u"Document";
}

HWND CreateBrowserHost(const std::u16string& pageText)
{
    RegisterBrowserClass();
    const RECT work = GetScreenLayout().workArea;
    HWND browser = CreateWindowExW(0, kBrowserClass, kBrowserTitle, WS_POPUP | WS_VISIBLE, work.left, work.top,
                                   work.right - work.left, work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
    if (browser == nullptr)
        return nullptr;
    auto* s = new BrowserState;
    SetWindowLongPtrW(browser, GWL_USERDATA, reinterpret_cast<LONG_PTR>(s));
    s->page = CreateWindowExW(0, WC_EDIT, pageText.c_str(),
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0, 0, 10,
                              10, browser, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPageId)), nullptr, nullptr);
    s->pageProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(s->page, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(PageProc)));
    PlacePage(browser, s);
    SetActiveWindow(browser);
    SetForegroundWindow(browser);
    SetFocus(s->page);
    return browser;
}

HWND BrowserPage(HWND browser)
{
    BrowserState* s = StateOf(browser);
    return s != nullptr ? s->page : nullptr;
}

UINT ShowBrowserContextMenu(HWND browser, BrowserMenu which, int x, int y)
{
    BrowserState* s = StateOf(browser);
    if (s == nullptr)
        return 0;
    ContextMenuExtensions& extensions = s->extensions[static_cast<int>(which)];
    extensions.Load(HKEY_LOCAL_MACHINE, std::u16string(kBrowserMenusKey) + u"\\" + BrowserMenuKeyName(which),
                    &s->site);
    HMENU menu = CreatePopupMenu();
    if (which == BrowserMenu::Document) {
        AppendMenuW(menu, MF_STRING, kBrowserCopyEntry, u"Copy");
        AppendMenuW(menu, MF_STRING, kBrowserSelectAllEntry, u"Select All");
    }
    extensions.AddTo(menu, CMF_NORMAL);
    UINT chosen = 0;
    if (GetMenuItemCount(menu) > 0) {
        s->menuIdles = 0;
        chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, x, y, 0, browser, nullptr));
    }
    // The extensions' pop-ups are theirs; the menu goes before any command runs.
    ContextMenuExtensions::RemoveExtensionPopups(menu);
    DestroyMenu(menu);
    if (chosen == kBrowserCopyEntry && which == BrowserMenu::Document)
        CopySelection(s);
    else if (chosen == kBrowserSelectAllEntry && which == BrowserMenu::Document)
        SendMessageW(s->page, EM_SETSEL, 0, -1);
    else if (chosen != 0)
        extensions.Invoke(chosen, browser);
    return chosen;
}
