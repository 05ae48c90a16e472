#pragma once
// Resource identifiers, types and handles. A resource is named by a 16-bit number or by a
// text, and so is its type; MAKEINTRESOURCE turns a number into the pointer form that the
// resource calls take, as on the handheld platform.

#include "platform/kernel/BaseTypes.h"

// A found resource: it points into the module's resource directory and needs no freeing.
struct QxResourceEntry;
using HRSRC = QxResourceEntry*;
// The data of a loaded resource; LockResource gives its address.
using HGLOBAL = HANDLE;

inline LPWSTR MAKEINTRESOURCEW(UINT_PTR id)
{
    return reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(id)));
}
inline LPWSTR MAKEINTRESOURCE(UINT_PTR id)
{
    return MAKEINTRESOURCEW(id);
}
// True when the name or type is a number rather than a text.
inline bool IS_INTRESOURCE(LPCWSTR p)
{
    return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0;
}

// The resource types' numbers. RT_TOOLBAR is the class library's tool-bar resource.
constexpr WORD kResourceTypeBitmap = 2;
constexpr WORD kResourceTypeMenu = 4;
constexpr WORD kResourceTypeDialog = 5;
constexpr WORD kResourceTypeString = 6;
constexpr WORD kResourceTypeRcData = 10;
constexpr WORD kResourceTypeToolBar = 241;

#define RT_BITMAP MAKEINTRESOURCEW(kResourceTypeBitmap)
#define RT_MENU MAKEINTRESOURCEW(kResourceTypeMenu)
#define RT_DIALOG MAKEINTRESOURCEW(kResourceTypeDialog)
#define RT_STRING MAKEINTRESOURCEW(kResourceTypeString)
#define RT_RCDATA MAKEINTRESOURCEW(kResourceTypeRcData)
#define RT_TOOLBAR MAKEINTRESOURCEW(kResourceTypeToolBar)

// Resource languages the system's modules carry (English, United States; Russian).
constexpr WORD kResourceLanguageNeutral = 0;
constexpr WORD kResourceLanguageEnglishUs = 1033;
constexpr WORD kResourceLanguageRussian = 1049;

// Errors of the resource calls.
constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr DWORD ERROR_RESOURCE_LANG_NOT_FOUND = 1815;
