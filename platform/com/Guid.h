#pragma once
// Globally unique identifiers of the component model: class ids, interface ids and type
// library ids. A GUID is 16 bytes: a 32-bit, two 16-bit numbers and eight bytes, the
// numbers stored least significant byte first. Its text form, as the registry keeps it, is
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in hexadecimal digits.

#include "platform/kernel/BaseTypes.h"

#include <cstring>
#include <string>
#include <string_view>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);

// GUID constants are constexpr without inline: each file has its own copy. A shared
// (inline) constant would be a unique symbol of the loader, which keeps a server library
// that uses it from ever being unloaded.
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPGUID = GUID*;
using LPCLSID = CLSID*;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr GUID CLSID_NULL = GUID_NULL;

// Characters of the text form with its braces, without the terminating zero.
constexpr int kGuidTextLength = 38;

// Writes the text form with a terminator; returns the characters written including the
// terminator (39), or 0 when the buffer holds fewer than 39.
int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity);

// The text form as a string.
std::u16string GuidToText(REFGUID guid);

// Reads the text form (braces required, digits of either case). False for anything else,
// leaving guid untouched.
bool GuidFromText(std::u16string_view text, GUID& guid);

// The same with the component model's results: S_OK, or CO_E_CLASSSTRING for a text that
// is not a GUID (*clsid is then GUID_NULL); E_INVALIDARG for null pointers.
HRESULT CLSIDFromString(LPCWSTR text, LPCLSID clsid);
inline HRESULT IIDFromString(LPCWSTR text, IID* iid) { return CLSIDFromString(text, iid); }
