// The splash window: registration, placement, painting and its minimum time on screen.

#include "mainwnd/windows/SplashWindow.h"

#include "appcore/pictures/BitmapScaling.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/resources/ResourceLoader.h"

namespace {

constexpr WCHAR kSplashClass[] = u"SplashWnd";
constexpr UINT kSplashClassStyle = 0x200;
constexpr int kSplashSize = 180;

DWORD gSplashShownAt = 0;
HINSTANCE gSplashInstance = nullptr;

// The bitmap resource as raw data scaled to 360 x 360: the pixel rows follow the header,
// whose size is its first field.
HBITMAP LoadScaledSplash(HINSTANCE instance)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kSplashBitmapId), RT_BITMAP);
    if (found == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    const BYTE* data = static_cast<const BYTE*>(LockResource(loaded));
    const DWORD size = SizeofResource(instance, found);
    if (data == nullptr || size < 4)
        return nullptr;
    const DWORD headerSize = static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 |
                             static_cast<DWORD>(data[2]) << 16 | static_cast<DWORD>(data[3]) << 24;
    const DWORD rowBytes = (kSplashSize * 3 + 3) & ~3u;
    if (headerSize > size || size - headerSize < rowBytes * kSplashSize)
        return nullptr;
    return ScaleBitmapBits(data + headerSize, kSplashSize, kSplashSize, 2 * kSplashSize, 2 * kSplashSize, nullptr);
}

void PaintSplash(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // A client area wider than the picture shows it scaled to twice its size.
    HBITMAP picture = width >= kSplashSize + 1 ? LoadScaledSplash(gSplashInstance)
                                               : LoadBitmapW(gSplashInstance, MAKEINTRESOURCEW(kSplashBitmapId));
    if (picture != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(picture);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT SplashWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        PaintSplash(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND ShowSplashWindow(HINSTANCE instance)
{
    gSplashInstance = instance;
    WNDCLASSW wc{};
    wc.style = kSplashClassStyle;
    wc.lpfnWndProc = SplashWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kSplashClass;
    RegisterClassW(&wc); // a second registration fails harmlessly
    HWND window = CreateWindowExW(0, kSplashClass, nullptr, WS_POPUP, 0, 0, kSplashSize, kSplashSize, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr)
        return nullptr;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int size = screenWidth < 480 ? kSplashSize : 2 * kSplashSize;
    SetWindowPos(window, HWND_TOPMOST, (screenWidth - size) / 2, (screenHeight - size) / 2, size, size,
                 SWP_SHOWWINDOW);
    UpdateWindow(window);
    gSplashShownAt = GetTickCount();
    return window;
}

void CloseSplashWindow(HWND window)
{
    // Unsigned, so that a wrap of the counter counts as long enough.
    const DWORD elapsed = GetTickCount() - gSplashShownAt;
    if (elapsed < kSplashMinimumMilliseconds)
        Sleep(kSplashMinimumMilliseconds - elapsed);
    ShowWindow(window, SW_HIDE);
    DestroyWindow(window);
}
