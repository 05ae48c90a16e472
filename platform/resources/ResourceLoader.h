#pragma once
// Finding and loading a module's resources. A module is the handle of a loaded shared
// library; null stands for the program itself. The resources are those that the resource
// compiler put into the module (ResourceDirectory.h); their data stays in the module's
// read-only memory, so nothing here needs freeing.

#include "platform/kernel/BaseTypes.h"
#include "platform/resources/ResourceTypes.h"

// The resource of that type and name. Of several languages it takes the neutral one,
// then English (United States), then the first in the module. Null when there is none;
// GetLastError tells whether the module, the type or the name was missing.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);

// The same in one language: that language, then its primary language with the neutral
// sublanguage; language 0 chooses as FindResourceW does.
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);

// The resource's size in bytes; 0 when the handle is not one of the module's resources.
DWORD SizeofResource(HMODULE module, HRSRC resource);

// The resource's data; null when the handle is not one of the module's resources.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);

// The address of loaded resource data.
LPVOID LockResource(HGLOBAL data);

// Copies string id of the module's string table into buffer, at most bufferMax - 1
// units, always terminated, and returns the number of units copied; a string the
// table lacks leaves an empty text and returns 0. With a null buffer and bufferMax 0 it
// returns instead the address of the read-only text inside the module, with the text's
// length in UTF-16 units in the 16-bit word before it (the text is not terminated), or 0
// when there is no such string. The result is pointer-sized for that form.
INT_PTR LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax);

// The data and size of the resource of that name and type, chosen as FindResourceW
// chooses; false (with FindResourceW's last error) when there is none.
bool FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, const BYTE*& data, DWORD& size);

inline HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    return FindResourceW(module, name, type);
}
inline HRSRC FindResourceEx(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    return FindResourceExW(module, type, name, language);
}
inline INT_PTR LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax)
{
    return LoadStringW(module, id, buffer, bufferMax);
}
