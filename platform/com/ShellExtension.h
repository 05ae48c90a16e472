#pragma once
// The interfaces a shell extension implements and its hosts call: IContextMenu (entries
// the extension adds to a host's menu) and IObjectWithSite (the host hands the extension
// its site, through which the extension asks for the host's data).

#include "platform/com/Unknown.h"
#include "platform/user/WinUser.h"

// CMINVOKECOMMANDINFO is a record of nine 4-byte fields on the handheld; its size field
// holds that size, which extensions check, whatever the size of a pointer here.
constexpr DWORD kCmInvokeCommandInfoSize = 36;

struct CMINVOKECOMMANDINFO {
    DWORD cbSize;       // kCmInvokeCommandInfoSize
    DWORD fMask;
    HWND hwnd;
    LPCSTR lpVerb;      // the verb text GetCommandString(GCS_VERBA) gave
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    INT nShow;
    DWORD dwHotKey;
    HANDLE hIcon;
};
using LPCMINVOKECOMMANDINFO = CMINVOKECOMMANDINFO*;

// QueryContextMenu flags.
constexpr UINT CMF_NORMAL = 0x0;
constexpr UINT CMF_DEFAULTONLY = 0x1;

// GetCommandString kinds.
constexpr UINT GCS_VERBA = 0x0;
constexpr UINT GCS_HELPTEXTA = 0x1;
constexpr UINT GCS_VALIDATEA = 0x2;

constexpr IID IID_IContextMenu = {0x000214E4, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IObjectWithSite = {0xFC4801A3, 0x2BA9, 0x11CF, {0xA2, 0x29, 0x00, 0xAA, 0x00, 0x3D, 0x73, 0x52}};

struct IContextMenu : IUnknown {
    // Inserts the extension's entries into menu at index (-1: the end) with command ids
    // from idCmdFirst to idCmdLast; a success code carries the extension's answer.
    virtual HRESULT QueryContextMenu(HMENU menu, UINT index, UINT idCmdFirst, UINT idCmdLast, UINT flags) = 0;
    virtual HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO info) = 0;
    virtual HRESULT GetCommandString(UINT_PTR idCmd, UINT type, UINT* reserved, LPSTR name, UINT cchMax) = 0;

protected:
    ~IContextMenu() = default;
};
using LPCONTEXTMENU = IContextMenu*;

struct IObjectWithSite : IUnknown {
    virtual HRESULT SetSite(IUnknown* site) = 0;
    virtual HRESULT GetSite(REFIID iid, void** site) = 0;

protected:
    ~IObjectWithSite() = default;
};
