#include "xlink/CIEMenuExtent.h"

#include "platform/user/WinUser.h"

#include <algorithm>

namespace {

constexpr UINT kAtTheEnd = static_cast<UINT>(-1);

// Inserts into the host's menu at position and moves the position on (the end stays the end).
void InsertIntoHost(HMENU menu, UINT& position, UINT flags, UINT_PTR idOrMenu, const WCHAR* text)
{
    UINT at = position;
    if (at != kAtTheEnd)
        at = std::min(at, static_cast<UINT>(std::max(0, GetMenuItemCount(menu))));
    InsertMenuW(menu, at, MF_BYPOSITION | flags, idOrMenu, text);
    if (position != kAtTheEnd)
        ++position;
}

// Ctrl+C into the window in front, which is the browser, then the composition's end
// broadcast, so that the selection is on the clipboard when the program reads it.
void CopyBrowserSelection()
{
    keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event(0x43, 0, 0, 0);
    keybd_event(0x43, 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    SendMessageW(HWND_BROADCAST, WM_IME_ENDCOMPOSITION, 0, 0);
}

// True when the program's file name (after its last "\") begins with "rv_" in any case.
bool IsLabelProgram(const std::u16string& program)
{
    const size_t slash = program.rfind(u'\\');
    if (slash == std::u16string::npos)
        return false;
    const std::u16string_view name = std::u16string_view(program).substr(slash + 1);
    return name.size() >= 3 && (name[0] == u'r' || name[0] == u'R') && (name[1] == u'v' || name[1] == u'V') &&
           name[2] == u'_';
}

} // namespace

CIEMenuExtent::~CIEMenuExtent() { DestroyPopups(); }

void CIEMenuExtent::DestroyPopups()
{
    for (HMENU& popup : popups_) {
        if (popup != nullptr)
            DestroyMenu(popup);
        popup = nullptr;
    }
}

bool CIEMenuExtent::BuildGroup(HKEY root, const WCHAR* name, int slot, UINT& commandId)
{
    HKEY group = nullptr;
    if (RegOpenKeyExW(root, name, 0, KEY_READ, &group) != ERROR_SUCCESS)
        return false;
    DWORD items = 0;
    if (!CountSubkeys(group, &items) || items == 0) {
        RegCloseKey(group);
        return true;
    }
    HMENU popup = CreatePopupMenu();
    popups_[slot] = popup;
    for (DWORD i = 0;; ++i) {
        MenuItemEntry entry;
        const ItemRead read = ReadMenuItem(group, i, entry);
        if (read == ItemRead::End)
            break;
        if (read == ItemRead::Skipped)
            continue;
        // A position past the entries made so far (an item before was left out) appends.
        const UINT at = std::min<UINT>(i, static_cast<UINT>(std::max(0, GetMenuItemCount(popup))));
        InsertMenuW(popup, at, MF_BYPOSITION | MF_STRING, commandId, entry.caption.c_str());
        Commands().Put(commandId, std::move(entry.value));
        ++commandId;
    }
    RegCloseKey(group);
    return true;
}

HRESULT CIEMenuExtent::QueryContextMenu(HMENU menu, UINT index, UINT idCmdFirst, UINT idCmdLast, UINT)
{
    if (idCmdLast < idCmdFirst)
        return E_INVALIDARG;
    UINT commandId = idCmdFirst;
    UINT position = index;
    firstCommandId_ = idCmdFirst;
    DestroyPopups();
    HKEY root = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kMenuTreeRoot, 0, KEY_READ, &root) == ERROR_SUCCESS) {
        for (int g = 0; g < kMaxBrowserGroups; ++g) {
            WCHAR name[kGroupNameChars] = {};
            DWORD nameChars = kGroupNameChars;
            if (RegEnumKeyExW(root, static_cast<DWORD>(g), name, &nameChars, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            if (!BuildGroup(root, name, g, commandId))
                break;
            if (popups_[g] == nullptr || Commands().Empty())
                continue;
            if (g == 0)
                InsertIntoHost(menu, position, MF_SEPARATOR, 0, nullptr);
            InsertIntoHost(menu, position, MF_POPUP, reinterpret_cast<UINT_PTR>(popups_[g]), name);
        }
        RegCloseKey(root);
    }
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, commandId - idCmdFirst + 1);
}

HRESULT CIEMenuExtent::InvokeCommand(LPCMINVOKECOMMANDINFO info)
{
    if (info == nullptr)
        return E_POINTER;
    if (info->cbSize != kCmInvokeCommandInfoSize)
        return E_INVALIDARG;
    UINT commandId = 0;
    if (!CommandIdFromVerb(info->lpVerb, &commandId))
        commandId += firstCommandId_;
    const std::u16string* value = Commands().Find(commandId);
    if (value == nullptr)
        return S_OK;
    CopyBrowserSelection();
    CommandParts parts = SplitCommandValue(*value);
    if (IsLabelProgram(parts.program))
        parts.argument += u" RV_IE_LABEL";
    parts.program.resize(std::min(parts.program.size(), kProgramPathChars - 1));
    parts.argument.resize(std::min(parts.argument.size(), kArgumentChars - 1));
    StartMenuProgram(parts.program, std::move(parts.argument));
    return S_OK;
}

HRESULT CIEMenuExtent::GetCommandString(UINT_PTR idCmd, UINT type, UINT*, LPSTR name, UINT cchMax)
{
    return AnswerCommandString(idCmd, type, name, cchMax, S_OK);
}
