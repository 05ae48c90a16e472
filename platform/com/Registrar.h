#pragma once
// The registrar: runs a registry script forward (registration) or back (removal). A
// server library carries its scripts as resources of type "REGISTRY".
//
// The script form:
//
//     HKCR                                        root: HKCR, HKCU, HKLM or their long names
//     {
//         NoRemove CLSID                          a key, with an optional flag
//         {
//             ForceRemove {…} = s 'Some class'    a key with its default value
//             {
//                 InprocServer32 = s '%MODULE%'
//                 {
//                     val ThreadingModel = s 'Free'     a named value of the key
//                 }
//             }
//         }
//     }
//
// Values are s 'text' (REG_SZ) or d number (REG_DWORD, decimal or 0x…, bare or quoted).
// Names are bare words or quoted with '…' (a quote inside doubled: ''). Block braces
// stand apart from other words; a word such as {…} is a key name. %NAME% anywhere in a
// name or text is replaced by the caller's replacement of that name, %% by a percent sign.
// Keywords (NoRemove, ForceRemove, val, s, d, the roots) match without regard to case.
//
// Registration creates every key and writes every value; a ForceRemove key is first
// deleted with everything below it, so it is written anew. Removal deletes what the
// script wrote: a ForceRemove key with everything below it; otherwise the values the
// script names and then the key, once nothing (no subkey, no value) is left in it. A
// NoRemove key stays, though what the script wrote below it is removed.
//
// The whole script is read before the registry is touched, so a script with a fault in
// its form changes nothing.

#include "platform/com/Unknown.h"

#include <string>
#include <string_view>
#include <vector>

struct RegistrarReplacement {
    std::u16string name;   // without the percent signs: u"MODULE"
    std::u16string value;
};

// S_OK; E_INVALIDARG for a script whose form is faulty or names an unknown replacement;
// HRESULT_FROM_WIN32 of the registry's error when a key or value cannot be written or
// deleted (what was done before stays done).
HRESULT RunRegistryScript(std::u16string_view script, const std::vector<RegistrarReplacement>& replacements,
                          bool registering);

// Runs the module's "REGISTRY" resource resourceId (UTF-16LE text after its byte-order
// mark FF FE, else 8-bit text taken as
// Latin-1) with %MODULE% replaced by the module's handheld path, and the given
// replacements besides. HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND) without the resource.
HRESULT UpdateRegistryFromResource(HMODULE module, UINT resourceId, bool registering,
                                   const std::vector<RegistrarReplacement>& replacements = {});
