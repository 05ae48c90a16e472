#include "platform/shell/ContextMenuExtensions.h"

#include "platform/com/ComActivation.h"
#include "platform/user/Menus.h"

#include <algorithm>

namespace {

std::function<void(HWND, int)>& MenuIdleObserver()
{
    thread_local std::function<void(HWND, int)> observer;
    return observer;
}

std::vector<CLSID> RegisteredClasses(HKEY root, const std::u16string& key)
{
    std::vector<CLSID> out;
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return out;
    for (DWORD i = 0;; ++i) {
        WCHAR name[REG_MAX_KEY_NAME + 1] = {};
        DWORD chars = REG_MAX_KEY_NAME + 1;
        if (RegEnumKeyExW(k, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        CLSID clsid{};
        if (GuidFromText(name, clsid))
            out.push_back(clsid);
    }
    RegCloseKey(k);
    return out;
}

void Forget(IContextMenu* menu)
{
    IObjectWithSite* withSite = nullptr;
    if (SUCCEEDED(menu->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)))) {
        withSite->SetSite(nullptr);
        withSite->Release();
    }
    menu->Release();
}

} // namespace

void ContextMenuExtensions::Load(HKEY root, const std::u16string& key, IUnknown* site)
{
    const std::vector<CLSID> registered = RegisteredClasses(root, key);
    std::vector<Held> kept;
    for (Held& h : held_) {
        if (std::find(registered.begin(), registered.end(), h.clsid) != registered.end())
            kept.push_back(h);
        else
            Forget(h.menu);
    }
    held_ = std::move(kept);
    for (const CLSID& clsid : registered) {
        if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.clsid == clsid; }))
            continue;
        IContextMenu* menu = nullptr;
        if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IContextMenu,
                                    reinterpret_cast<void**>(&menu))) ||
            menu == nullptr)
            continue;
        IObjectWithSite* withSite = nullptr;
        if (SUCCEEDED(menu->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)))) {
            withSite->SetSite(site);
            withSite->Release();
        }
        held_.push_back(Held{clsid, menu, 0, 0, E_FAIL});
    }
}

int ContextMenuExtensions::AddTo(HMENU menu, UINT flags)
{
    int answered = 0;
    UINT next = kFirstExtensionCommand;
    for (Held& h : held_) {
        h.first = next;
        h.result = h.menu->QueryContextMenu(menu, static_cast<UINT>(GetMenuItemCount(menu)), next,
                                            kLastExtensionCommand, flags);
        h.end = next;
        if (FAILED(h.result))
            continue;
        ++answered;
        // The answer's code is how many ids the extension used up from its first one.
        const UINT used = std::max<UINT>(1, HRESULT_CODE(h.result));
        h.end = std::min<UINT>(kLastExtensionCommand + 1, next + used);
        next = h.end;
        if (next > kLastExtensionCommand)
            break;
    }
    return answered;
}

bool ContextMenuExtensions::Invoke(UINT commandId, HWND owner)
{
    for (const Held& h : held_) {
        if (commandId < h.first || commandId >= h.end)
            continue;
        char verb[16] = {};
        if (FAILED(h.menu->GetCommandString(commandId, GCS_VERBA, nullptr, verb, sizeof(verb))))
            return false;
        CMINVOKECOMMANDINFO info{};
        info.cbSize = kCmInvokeCommandInfoSize;
        info.hwnd = owner;
        info.lpVerb = verb;
        info.nShow = 1;
        h.menu->InvokeCommand(&info);
        return true;
    }
    return false;
}

void ContextMenuExtensions::RemoveExtensionPopups(HMENU menu)
{
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
        if (GetSubMenu(menu, i) != nullptr)
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
}

void ContextMenuExtensions::ReleaseAll()
{
    for (Held& h : held_)
        Forget(h.menu);
    held_.clear();
}

void SetContextMenuIdleObserver(std::function<void(HWND, int)> observer) { MenuIdleObserver() = std::move(observer); }

void NoteContextMenuIdle(HWND menuWindow, int idles)
{
    if (MenuIdleObserver())
        MenuIdleObserver()(menuWindow, idles);
}
