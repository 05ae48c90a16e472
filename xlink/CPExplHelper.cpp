#include "xlink/CPExplHelper.h"

#include <algorithm>

namespace {

// Shared by the handler objects of the process; see the header.
HMENU g_popup = nullptr;
UINT g_firstCommandId = 0;

} // namespace

HMENU CPExplHelper::ModulePopup() { return g_popup; }

void CPExplHelper::DestroyModulePopup()
{
    if (g_popup != nullptr)
        DestroyMenu(g_popup);
    g_popup = nullptr;
}

HRESULT CPExplHelper::GetDroppedFiles(IDataObject** data, STGMEDIUM* medium)
{
    *data = nullptr;
    *medium = STGMEDIUM{};
    if (Site() == nullptr || FAILED(Site()->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(data))) ||
        *data == nullptr)
        return kNoDataObject;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (FAILED((*data)->GetData(&format, medium))) {
        (*data)->Release();
        *data = nullptr;
        return STG_E_INVALIDPARAMETER;
    }
    return S_OK;
}

HRESULT CPExplHelper::QueryContextMenu(HMENU menu, UINT, UINT idCmdFirst, UINT idCmdLast, UINT flags)
{
    if ((flags & CMF_DEFAULTONLY) != 0)
        return S_OK;
    if (idCmdLast < idCmdFirst)
        return E_INVALIDARG;
    IDataObject* data = nullptr;
    STGMEDIUM medium{};
    if (const HRESULT hr = GetDroppedFiles(&data, &medium); FAILED(hr))
        return hr;
    // The list only tells that the explorer offers a file; the menu does not need it.
    ReleaseStgMedium(&medium);
    data->Release();

    g_firstCommandId = idCmdFirst;
    DestroyModulePopup();
    g_popup = CreatePopupMenu();

    HKEY group = nullptr;
    const std::u16string key = std::u16string(kMenuTreeRoot) + u"\\" + kExplorerGroup;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &group) != ERROR_SUCCESS)
        return S_OK;
    DWORD items = 0;
    if (!CountSubkeys(group, &items) || items == 0) {
        RegCloseKey(group);
        return S_OK;
    }
    DWORD i = 0;
    for (;; ++i) {
        MenuItemEntry entry;
        const ItemRead read = ReadMenuItem(group, i, entry);
        if (read == ItemRead::End)
            break;
        if (read == ItemRead::Skipped)
            continue;
        const UINT commandId = idCmdFirst + i;
        // A position past the entries made so far (an item before was left out) appends.
        const UINT at = std::min<UINT>(i, static_cast<UINT>(std::max(0, GetMenuItemCount(g_popup))));
        InsertMenuW(g_popup, at, MF_BYPOSITION | MF_STRING, commandId, entry.caption.c_str());
        Commands().Put(commandId, std::move(entry.value));
    }
    RegCloseKey(group);
    g_firstCommandId = idCmdFirst;
    if (!Commands().Empty())
        InsertMenuW(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(g_popup),
                    kExplorerGroup);
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, idCmdFirst + i + 1);
}

HRESULT CPExplHelper::InvokeCommand(LPCMINVOKECOMMANDINFO info)
{
    if (info == nullptr)
        return E_POINTER;
    if (info->cbSize != kCmInvokeCommandInfoSize)
        return E_INVALIDARG;
    IDataObject* data = nullptr;
    STGMEDIUM medium{};
    if (const HRESULT hr = GetDroppedFiles(&data, &medium); FAILED(hr))
        return hr;
    const std::vector<std::u16string> files = ReadDropFileList(medium.hGlobal);
    ReleaseStgMedium(&medium);
    data->Release();

    UINT commandId = 0;
    if (!CommandIdFromVerb(info->lpVerb, &commandId))
        commandId += g_firstCommandId;
    const std::u16string* value = Commands().Find(commandId);
    if (value == nullptr || files.empty())
        return S_OK;
    const CommandParts parts = SplitCommandValue(*value);
    std::u16string argument;
    if (!parts.argument.empty())
        argument = parts.argument + u" ";
    argument += files.front();
    // A path cut to fit would name another file: such a command starts nothing.
    if (argument.size() > kExplorerArgumentChars - 1)
        return S_OK;
    StartMenuProgram(parts.program, std::move(argument));
    return S_OK;
}

HRESULT CPExplHelper::GetCommandString(UINT_PTR idCmd, UINT type, UINT*, LPSTR name, UINT cchMax)
{
    const bool valid = g_firstCommandId != 0 && idCmd == g_firstCommandId;
    return AnswerCommandString(idCmd, type, name, cchMax, valid ? S_OK : S_FALSE);
}

namespace {

// The module's pop-up goes with the module when nothing destroyed it before.
struct ModulePopupOwner {
    ~ModulePopupOwner() { CPExplHelper::DestroyModulePopup(); }
} g_popupOwner;

} // namespace
