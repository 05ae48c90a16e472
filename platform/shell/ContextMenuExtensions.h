#pragma once
// What a host of shell context-menu extensions does with them: it finds the extensions
// registered for one of its menus (the subkeys of a registry key, each named by a class
// id), creates them and hands them its site, lets each add its entries to the menu in a
// range of command ids of its own, runs the chosen entry through the extension that
// added it (the verb GetCommandString gives, passed to InvokeCommand), and takes the
// extensions' pop-ups out of the menu before it is destroyed, as they belong to the
// extensions.
//
// Threading: a set of extensions is used on the host's thread only.

#include "platform/com/ShellExtension.h"
#include "platform/registry/Registry.h"

#include <functional>
#include <string>
#include <vector>

// Command ids the host keeps for its own entries lie below this; extensions get ids from it on.
constexpr UINT kFirstExtensionCommand = 0x100;
constexpr UINT kLastExtensionCommand = 0x7FFF;

class ContextMenuExtensions {
public:
    ContextMenuExtensions() = default;
    ContextMenuExtensions(const ContextMenuExtensions&) = delete;
    ContextMenuExtensions& operator=(const ContextMenuExtensions&) = delete;
    ~ContextMenuExtensions() { ReleaseAll(); }

    // Makes the set the extensions registered now under root\key: an extension already
    // held is kept (with its state), one no longer registered is released, a new one is
    // created and given the site. Extensions that cannot be created are left out.
    void Load(HKEY root, const std::u16string& key, IUnknown* site);

    // Lets every extension add its entries at the end of menu; returns how many extensions
    // answered with success.
    int AddTo(HMENU menu, UINT flags);

    // Runs command id through the extension whose range holds it; false when none does.
    bool Invoke(UINT commandId, HWND owner);

    // Takes the extensions' pop-ups out of menu (without destroying them).
    static void RemoveExtensionPopups(HMENU menu);

    void ReleaseAll();
    size_t Count() const { return held_.size(); }
    // The result code the extension of index i gave at the last AddTo.
    HRESULT LastResult(size_t i) const { return i < held_.size() ? held_[i].result : E_FAIL; }

private:
    struct Held {
        CLSID clsid{};
        IContextMenu* menu = nullptr;
        UINT first = 0;
        UINT end = 0; // one past the range's last id
        HRESULT result = E_FAIL;
    };
    std::vector<Held> held_;
};

// Told each time a context menu of a host (the browser's or the explorer's) on this thread
// goes idle, that is, stands on the screen waiting for the pen or keys, with the menu's
// window and the number of its idles so far (1 the first time after it opened); for tests
// and programs that drive a host from outside. The hosts report through NoteContextMenuIdle.
void SetContextMenuIdleObserver(std::function<void(HWND menuWindow, int idles)> observer);
void NoteContextMenuIdle(HWND menuWindow, int idles);
