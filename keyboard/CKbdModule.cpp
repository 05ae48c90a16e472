#include "keyboard/CKbdModule.h"

#include "platform/kernel/Thread.h"
#include "platform/resources/ResourceTypes.h"

#include <algorithm>
#include <cassert>

bool ScreenIsHighResolution()
{
    return std::min(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) > 479;
}

CKbdModule::~CKbdModule()
{
    if (narrowImages != nullptr)
        ImageList_Destroy(narrowImages);
    if (wideImages != nullptr)
        ImageList_Destroy(wideImages);
    narrowImages = wideImages = nullptr;
}

void CKbdModule::OnProcessAttach(HINSTANCE module, DWORD reason)
{
    if (reason != DLL_PROCESS_ATTACH || objectCount != 0)
        return;
    instance = module;
    Init();
}

void CKbdModule::Init()
{
    highResolution = ScreenIsHighResolution();
    const int narrowWidth = highResolution ? 32 : 16;
    const COLORREF mask = highResolution ? 0xFFFFFF : 0x808080;
    narrowImages = ImageList_LoadImage(instance, MAKEINTRESOURCE(GetSipBitmapId(false)), narrowWidth, 1, mask,
                                       IMAGE_BITMAP, 0);
    wideImages = ImageList_LoadImage(instance, MAKEINTRESOURCE(GetSipBitmapId(true)), narrowWidth * 2, 1, mask,
                                     IMAGE_BITMAP, 0);
    for (int i = 0; i < GetLayoutCount(); ++i)
        GetLayout(i)->CreateKeyFont();
}

int CKbdModule::NextLayoutIndex() { return currentLayout + 1 < GetLayoutCount() ? currentLayout + 1 : 0; }

void CKbdModule::SwitchLayout()
{
    DeactivateLayout();
    currentLayout = NextLayoutIndex();
    assert(currentLayout >= 0 && currentLayout < GetLayoutCount());
    ActivateLayout();
    UpdateSipInfo();
}

void CKbdModule::InvalidateAllLayouts()
{
    for (int i = 0; i < GetLayoutCount(); ++i)
        GetLayout(i)->InvalidateCache();
}

void CKbdModule::ActivateLayout() { CurrentLayout()->Activate(); }
void CKbdModule::DeactivateLayout() { CurrentLayout()->Deactivate(); }
void CKbdModule::ShowingLayout() { CurrentLayout()->Showing(); }
void CKbdModule::HidingLayout() { CurrentLayout()->Hiding(); }

void CKbdModule::OnTimer(UINT_PTR id) { CurrentLayout()->OnTimer(id); }

UINT CKbdModule::GetSipBitmapId(bool wide)
{
    if (highResolution)
        return wide ? IDB_SIP_WIDE_HI : IDB_SIP_NARROW_HI;
    return wide ? IDB_SIP_WIDE : IDB_SIP_NARROW;
}

bool CKbdModule::PanelVisible() const
{
    return panelWindow != nullptr && (GetWindowLongW(panelWindow, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CKbdModule::GetSipRect(RECT* rect)
{
    CKbdLayout* layout = CurrentLayout();
    const int w = layout->GetWidth();
    const int h = layout->GetHeight();
    rect->left = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    rect->right = rect->left + w;
    rect->bottom = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYMENU);
    rect->top = rect->bottom - h;
}

void CKbdModule::FillImInfo(IMINFO* info)
{
    // The host hands the image lists back to the image-list calls as they are.
    info->hImageNarrow = reinterpret_cast<HANDLE>(narrowImages);
    info->hImageWide = reinterpret_cast<HANDLE>(wideImages);
    info->iNarrow = 0;
    info->iWide = 0;
    info->fdwFlags = SIPF_DOCKED | (PanelVisible() ? SIPF_ON : 0);
    GetSipRect(&info->rcSipRect);
}

void CKbdModule::UpdateSipInfo()
{
    if (callback != nullptr) {
        IMINFO info{};
        info.cbSize = kImInfoSize;
        FillImInfo(&info);
        callback->SetImInfo(&info);
    }
    if (panelWindow != nullptr) {
        CKbdLayout* layout = CurrentLayout();
        MoveWindow(panelWindow, 0, 0, layout->GetWidth(), layout->GetHeight(), TRUE);
    }
}

LRESULT CKbdModule::PanelWindowThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* module = reinterpret_cast<CKbdModule*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    if (module == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);  // not bound yet
    return module->WindowProc(hwnd, message, wParam, lParam);
}

LRESULT CKbdModule::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        CurrentLayout()->Paint(dc, ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        CurrentLayout()->PenDown(x, y);
        return 0;
    case WM_LBUTTONUP:
        CurrentLayout()->PenUp(x, y);
        return 0;
    case WM_MOUSEMOVE:
        CurrentLayout()->PenMove(x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        CurrentLayout()->DoubleTap(x, y);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
