#pragma once
// The module object of a keyboard library: its parameter set (name, description, class
// id, language, settings key, layouts), the panel window, the callback of the input-panel
// host, the SIP button images and the count of live input-method objects and server
// locks. Each library has one static object of a class derived from CKbdModule, reached
// through KbdModule(); both libraries are this one source with another parameter set and
// native layout.
//
// Invariants: the object-and-lock count is never negative and changes only by interlocked
// operations; the current layout index lies in 0 .. layout count - 1; the panel window
// exists exactly between Select and Deselect.
//
// Threading: everything runs on the input-panel host's thread that calls the input-method
// object and owns the panel window, except the object-and-lock count, which the host may
// change from any thread.

#include "keyboard/CKbdLayout.h"
#include "keyboard/CKbdSettings.h"
#include "keyboard/KbdResourceIds.h"

#include "platform/com/Unknown.h"
#include "platform/gdi/ImageList.h"
#include "platform/shell/InputMethod.h"

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

class CKbdModule {
public:
    CKbdModule() = default;
    CKbdModule(const CKbdModule&) = delete;
    CKbdModule& operator=(const CKbdModule&) = delete;

    virtual int NextLayoutIndex();
    virtual ~CKbdModule();
    virtual void Init();
    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnTimer(UINT_PTR id);
    virtual INT_PTR OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    virtual const WCHAR* GetName() = 0;
    virtual const WCHAR* GetDescription() = 0;
    virtual const CLSID& GetClsid() = 0;
    virtual int GetLayoutCount() = 0;
    virtual CKbdLayout* GetLayout(int index) = 0;
    virtual void ActivateLayout();
    virtual void DeactivateLayout();
    virtual void ShowingLayout();
    virtual void HidingLayout();
    virtual void UpdateSipInfo();
    virtual UINT GetSipBitmapId(bool wide);
    virtual void LocaliseDialog(HWND dialog, UINT dialogId, DWORD language);
    virtual void InvalidateAllLayouts();
    virtual void SwitchLayout();
    virtual bool RunOptionsDialog(HWND parent);
    virtual DWORD GetLangId() = 0;
    virtual CKbdSettings& GetSettings() = 0;

    // Library entry: on process attach while no object lives, keeps the instance handle
    // and runs Init.
    void OnProcessAttach(HINSTANCE instance, DWORD reason);

    // The docked rectangle of the current layout: centred, above the menu bar.
    void GetSipRect(RECT* rect);
    // IMINFO as the keyboard fills it (the size field is left alone).
    void FillImInfo(IMINFO* info);
    bool PanelVisible() const;
    CKbdLayout* CurrentLayout() { return GetLayout(currentLayout); }

    // The panel window's class procedure: binds the window to the module object given as
    // the creation parameter and hands it every message.
    static LRESULT PanelWindowThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR OptionsDialogThunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance = nullptr;
    ATOM windowClass = 0;
    HWND panelWindow = nullptr;
    LONG objectCount = 0;
    int currentLayout = 0;
    IIMCallback* callback = nullptr;  // no reference of its own
    bool highResolution = false;
    HIMAGELIST narrowImages = nullptr;
    HIMAGELIST wideImages = nullptr;
};

// The library's one module object.
CKbdModule& KbdModule();

// True when the shorter side of the screen is 480 pixels or more.
bool ScreenIsHighResolution();
