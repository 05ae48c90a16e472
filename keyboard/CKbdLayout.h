#pragma once
// The interface through which the module drives a keyboard layout: its drawing, its pen
// input, its size and its lifecycle hooks.
//
// Threading: called only on the input-panel host's thread, through the module.

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

class CKbdLayout {
public:
    // The interface's own version creates nothing.
    virtual void CreateKeyFont() {}
    virtual ~CKbdLayout() = default;
    virtual void Paint(HDC dc, const PAINTSTRUCT& ps) = 0;
    // The layout's short label ("Ru", "En", "De").
    virtual const WCHAR* GetLabel() = 0;
    virtual void InvalidateCache() = 0;
    virtual void PenDown(int x, int y) = 0;
    virtual void PenUp(int x, int y) = 0;
    virtual void DoubleTap(int x, int y) = 0;
    virtual void PenMove(int x, int y) = 0;
    virtual void OnTimer(UINT_PTR id) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Showing() {}
    virtual void Hiding() {}
};
