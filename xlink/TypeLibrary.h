#pragma once
// The module's type library, carried as a resource of type "TYPELIB" in a text form of
// this platform's own, one declaration a line (names bare, help strings quoted '…'):
//
//     library  <name> {LIBID} <major>.<minor> '<help string>'
//     interface <name> {IID} dual IDispatch '<help string>'
//     coclass  <name> {CLSID} '<help string>' <its default interface>
//
// Registering it writes, through the registrar, HKCR\TypeLib\{LIBID}\<version> (the
// help string) with 0\win32 (the module's path), FLAGS 0 and HELPDIR (the module's
// folder), and HKCR\Interface\{IID} for each dual interface, naming the library.

#include "platform/com/Unknown.h"

#include <string>
#include <string_view>
#include <vector>

struct TypeLibraryEntry {
    std::u16string kind;     // u"interface" or u"coclass"
    std::u16string name;
    GUID id{};
    std::u16string help;
};

struct TypeLibraryDescription {
    std::u16string name;
    GUID libid{};
    std::u16string version;  // "1.0"
    std::u16string help;
    std::vector<TypeLibraryEntry> entries;
};

// False for a text that is not such a description (any line out of form, no library line).
bool ParseTypeLibrary(std::u16string_view text, TypeLibraryDescription& description);

// Registers the description held by the module's "TYPELIB" resource; the registrar's
// failure, E_INVALIDARG for a description out of form, or
// HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND) without the resource.
HRESULT RegisterTypeLibraryFromResource(HMODULE module, UINT resourceId);
