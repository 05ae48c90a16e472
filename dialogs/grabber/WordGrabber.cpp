#include "dialogs/grabber/WordGrabber.h"

#include "appcore/pictures/BitmapScaling.h"
#include "dialogs/common/AppMessages.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Time.h"

namespace {

constexpr int kGripWidth = 10;
constexpr UINT kBrowserCopy = 5022;
constexpr UINT kMenuWorkerRequest = 0xC003;
constexpr UINT WM_IME_ENDCOMPOSITION_MESSAGE = 0x010E;
constexpr WPARAM kSettingChangeReset = 0x3002;

bool classRegistered = false;
HINSTANCE classInstance = nullptr;
HWND lastMenuWorker = nullptr;

// The button's shape for w × h: the rectangle without its cut corners and the notches by
// the grip strip; pressed also without the top row right of the grip and (10, h − 1).
HRGN MakeShape(int w, int h, bool pressed)
{
    HRGN shape = CreateRectRgn(0, 0, w, h);
    auto cut = [&](int x, int y, int cx, int cy) {
        HRGN piece = CreateRectRgn(x, y, x + cx, y + cy);
        CombineRgn(shape, shape, piece, RGN_DIFF);
        DeleteObject(piece);
    };
    const POINT pixels[] = {{0, 0}, {0, h - 1}, {w - 2, 0}, {w - 1, 0}, {w - 1, 1}, {w - 1, h - 1}, {9, 0}, {9, h - 1}};
    for (const POINT& p : pixels)
        cut(p.x, p.y, 1, 1);
    if (pressed) {
        cut(10, 0, w - 3 - 10 + 1, 1);
        cut(10, h - 1, 1, 1);
    }
    return shape;
}

LRESULT GrabberProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    auto* grabber = reinterpret_cast<CWordGrabber*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    if (grabber == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return grabber->WindowProc(hwnd, message, wParam, lParam);
}

struct MenuWorkerSearch {
    HWND active;
    HWND found;
};

BOOL FindMenuWorker(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<MenuWorkerSearch*>(lParam);
    WCHAR name[32] = {};
    GetClassNameW(hwnd, name, 32);
    if (std::u16string(name) == u"menu_worker" && GetParent(hwnd) == search->active) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

CWordGrabber::~CWordGrabber() { Destroy(); }

BOOL CWordGrabber::RegisterWindowClass(HINSTANCE instance)
{
    // Registered once; the flag is trusted only while the window system still knows the
    // class (a reset window system has forgotten it).
    WNDCLASSW known{};
    if (classRegistered && GetClassInfoW(classInstance, kClassName, &known))
        return FALSE;
    WNDCLASSW wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_NOCLOSE;
    wc.lpfnWndProc = GrabberProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    if (RegisterClassW(&wc) == 0)
        return FALSE;
    classRegistered = true;
    classInstance = instance;
    return TRUE;
}

BOOL CWordGrabber::Create(HWND main, UINT pictureId, int x, int y, DWORD docked, COLORREF transparent,
                          CSkinPicture& skin, HIMAGELIST* list, DWORD scale)
{
    if (!classRegistered)
        return FALSE;
    HWND taskBar = FindWindowW(u"HHTaskBar", nullptr);
    if (!LoadPicture(pictureId, transparent, skin, scale))
        return FALSE;
    floatingWindow = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, u"", WS_POPUP, x, y, width, height,
                                     nullptr, nullptr, classInstance, this);
    taskBarWindow = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, u"",
                                    taskBar != nullptr ? WS_CHILD : WS_POPUP, x, y, width, height, taskBar, nullptr,
                                    classInstance, this);
    if (floatingWindow == nullptr || taskBarWindow == nullptr) {
        Destroy();
        return FALSE;
    }
    HDC dc = GetDC(floatingWindow);
    memoryDc = CreateCompatibleDC(dc);
    memoryBitmap = CreateCompatibleBitmap(dc, width, height);
    previousBitmap = SelectObject(memoryDc, memoryBitmap);
    ReleaseDC(floatingWindow, dc);
    GiveShape(false);
    if (list != nullptr)
        *list = imageList;
    mainWindow = main;
    dockedInTaskBar = docked;
    RECT bar{};
    taskBarHeight = taskBar != nullptr && GetWindowRect(taskBar, &bar) ? bar.bottom - bar.top : 0;
    dragging = holding = pressed = 0;
    return TRUE;
}

BOOL CWordGrabber::LoadPicture(UINT pictureId, COLORREF transparent, CSkinPicture& skin, DWORD scale)
{
    const int s = static_cast<int>(scale);
    HDC screen = GetDC(nullptr);
    HBITMAP loaded = skin.Load(60, 20, screen, pictureId, TRUE);
    ReleaseDC(nullptr, screen);
    if (loaded == nullptr)
        return FALSE;
    BITMAP info{};
    GetObjectW(loaded, sizeof(info), &info);
    // A low-resolution skin's picture is enlarged to the scale's size; otherwise the
    // grabber takes a copy of its own from the skin picture's holder.
    HBITMAP own = info.bmWidth < 60 * s
                      ? ScaleBitmap(loaded, static_cast<UINT>(60 * s), static_cast<UINT>(20 * s))
                      : ScaleBitmap(loaded, static_cast<UINT>(info.bmWidth), static_cast<UINT>(info.bmHeight));
    if (own == nullptr)
        return FALSE;
    HIMAGELIST images = ImageList_Create(30 * s, 20 * s, ILC_MASK | ILC_COLOR24, 1, 0);
    if (images == nullptr) {
        DeleteObject(own);
        return FALSE;
    }
    ImageList_AddMasked(images, own, transparent);
    // The new picture replaces the old one only once it is complete.
    if (picture != nullptr)
        DeleteObject(picture);
    if (imageList != nullptr)
        ImageList_Destroy(imageList);
    picture = own;
    imageList = images;
    GetObjectW(picture, sizeof(info), &info);
    width = info.bmWidth / 2;
    height = info.bmHeight;
    return TRUE;
}

BOOL CWordGrabber::Reskin(UINT pictureId, COLORREF transparent, CSkinPicture& skin, DWORD scale)
{
    if (floatingWindow == nullptr)
        return FALSE;
    const int oldWidth = width;
    const int oldHeight = height;
    if (!LoadPicture(pictureId, transparent, skin, scale))
        return FALSE;
    if (width != oldWidth || height != oldHeight) {
        // The paint buffer and both windows take the new picture's size.
        HDC dc = GetDC(floatingWindow);
        HBITMAP buffer = CreateCompatibleBitmap(dc, width, height);
        ReleaseDC(floatingWindow, dc);
        SelectObject(memoryDc, buffer);
        DeleteObject(memoryBitmap);
        memoryBitmap = buffer;
        for (HWND w : {floatingWindow, taskBarWindow})
            SetWindowPos(w, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    GiveShape(pressed != 0);
    Repaint(false);
    return TRUE;
}

void CWordGrabber::Place(int x, int y, int placedWidth)
{
    for (HWND w : {floatingWindow, taskBarWindow})
        if (w != nullptr)
            MoveWindow(w, x, y, placedWidth, height, TRUE);
}

void CWordGrabber::GiveShape(bool pressedShape)
{
    // Each window owns the copy it is given.
    for (HWND w : {floatingWindow, taskBarWindow})
        if (w != nullptr)
            SetWindowRgn(w, MakeShape(width, height, pressedShape), FALSE);
}

void CWordGrabber::Repaint(bool now)
{
    for (HWND w : {floatingWindow, taskBarWindow}) {
        if (w == nullptr)
            continue;
        InvalidateRect(w, nullptr, FALSE);
        if (now)
            UpdateWindow(w);
    }
}

void CWordGrabber::Show()
{
    visible = 1;
    ShowWindow(dockedInTaskBar ? taskBarWindow : floatingWindow, SW_SHOWNOACTIVATE);
    ShowWindow(dockedInTaskBar ? floatingWindow : taskBarWindow, SW_HIDE);
}

BOOL CWordGrabber::Hide()
{
    visible = 0;
    for (HWND w : {floatingWindow, taskBarWindow})
        if (w != nullptr)
            ShowWindow(w, SW_HIDE);
    return TRUE;
}

void CWordGrabber::Destroy()
{
    if (memoryDc != nullptr) {
        SelectObject(memoryDc, previousBitmap);
        DeleteDC(memoryDc);
        memoryDc = nullptr;
    }
    if (memoryBitmap != nullptr) {
        DeleteObject(memoryBitmap);
        memoryBitmap = nullptr;
    }
    if (picture != nullptr) {
        DeleteObject(picture);
        picture = nullptr;
    }
    if (imageList != nullptr) {
        ImageList_Destroy(imageList);
        imageList = nullptr;
    }
    for (HWND* w : {&floatingWindow, &taskBarWindow}) {
        if (*w != nullptr && IsWindow(*w)) {
            SetWindowLongPtrW(*w, GWL_USERDATA, 0);
            DestroyWindow(*w);
        }
        *w = nullptr;
    }
}

void CWordGrabber::GrabSelection(HWND)
{
    HWND front = GetForegroundWindow();
    WCHAR name[100] = {};
    if (front != nullptr)
        GetClassNameW(front, name, 100);
    if (std::u16string(name) == u"IExplore")
        SendMessageW(front, WM_COMMAND, kBrowserCopy, 0);
    keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event(0x43, 0, 0, 0);
    keybd_event(0x43, 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    SendMessageW(HWND_BROADCAST, WM_IME_ENDCOMPOSITION_MESSAGE, 0, 0);
    Sleep(700);
}

void CWordGrabber::HandOver()
{
    GrabSelection(mainWindow);
    SetActiveWindow(mainWindow);
    SetForegroundWindow(mainWindow);
    PostMessageW(mainWindow, WM_APP_ACTIVATE_LOOKUP, 0, 0);
}

void CWordGrabber::DockByTop(int top)
{
    if (!dockedInTaskBar && top < taskBarHeight) {
        dockedInTaskBar = 1;
        ReleaseCapture();
        Show();
        SetCapture(taskBarWindow);
    } else if (dockedInTaskBar && top > taskBarHeight) {
        dockedInTaskBar = 0;
        ReleaseCapture();
        Show();
        SetCapture(floatingWindow);
    }
}

LRESULT CWordGrabber::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        penDownX = LOWORD(lParam);
        penDownY = HIWORD(lParam);
        SetCapture(hwnd);
        if (penDownX < static_cast<DWORD>(kGripWidth)) {
            dragging = 1;
            return 0;
        }
        GiveShape(true);
        pressed = holding = 1;
        Repaint(false);
        SetTimer(hwnd, kHoldTimer, 1000, nullptr);
        return 0;
    case WM_MOUSEMOVE: {
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        RECT r{};
        GetWindowRect(hwnd, &r);
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        if (dragging) {
            const int left = r.left + (x - static_cast<int>(penDownX));
            const int top = r.top + (y - static_cast<int>(penDownY));
            DockByTop(top);
            if (dockedInTaskBar)
                SetWindowPos(taskBarWindow, nullptr, left, taskBarHeight / 2 - h / 2, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
            else
                SetWindowPos(floatingWindow, nullptr, left, top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        } else if (holding) {
            const DWORD inside = x >= 0 && x <= w && y >= 0 && y <= h ? 1 : 0;
            if (inside != pressed) {
                KillTimer(hwnd, kHoldTimer);
                pressed = inside;
                Repaint(false);
            }
        }
        return 0;
    }
    case WM_LBUTTONUP:
        ReleaseCapture();
        dockedInTaskBar = 1;
        if (dragging) {
            dragging = 0;
            return 0;
        }
        if (holding) {
            GiveShape(false);
            KillTimer(hwnd, kHoldTimer);
            holding = 0;
            Repaint(false);
            if (pressed) {
                pressed = 0;
                HandOver();
            }
        }
        return 0;
    case WM_TIMER:
        KillTimer(hwnd, kHoldTimer);
        holding = pressed = 0;
        GiveShape(false);
        Repaint(true);
        GrabSelection(mainWindow);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(memoryDc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(imageList, pressed ? 1 : 0, memoryDc, 0, 0, ILD_TRANSPARENT);
        BitBlt(dc, 0, 0, client.right, client.bottom, memoryDc, 0, 0, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (wParam == kSettingChangeReset && visible) {
            RECT r{};
            GetWindowRect(hwnd, &r);
            DockByTop(r.top);
            SetWindowPos(Active(), nullptr, r.left, taskBarHeight / 2 - height / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Show();
            holding = pressed = 0;
            GiveShape(false);
            Repaint(true);
            // A settings reset copies nothing: only a tap or a hold on the button does.
            ReleaseCapture();
            Repaint(false);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case kMenuWorkerRequest: {
        MenuWorkerSearch search{GetActiveWindow(), nullptr};
        EnumWindows(FindMenuWorker, reinterpret_cast<LPARAM>(&search));
        lastMenuWorker = search.found;
        HMODULE commonControls = GetModuleHandleW(u"commctrl.dll");
        auto call = commonControls != nullptr
                        ? reinterpret_cast<void (*)(HWND, int)>(GetProcAddressW(commonControls, MAKEINTRESOURCEW(40)))
                        : nullptr;
        if (call != nullptr && lastMenuWorker != nullptr)
            call(lastMenuWorker, 1);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
