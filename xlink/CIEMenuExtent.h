#pragma once
// The browser menu extension: adds one pop-up per group of the integration menu tree to
// the browser's document, tools and link context menus (preceded by a separator when the
// first group shows), and for a chosen entry copies the browser's selection to the
// clipboard and starts the entry's program with its one-character argument. The text of
// the selection never reaches a command line.
//
// The object owns its pop-ups, one slot per group index, from one build of the menu to
// the next and at the latest until it ends; a host removes them from its own menu before
// destroying that. Runs on the browser's thread.

#include "xlink/ContextMenuObject.h"
#include "xlink/MenuTree.h"
#include "xlink/XlinkIds.h"

#include "platform/user/Menus.h"

class CIEMenuExtent final : public ContextMenuObject<IIEMenuExtent> {
public:
    CIEMenuExtent() : ContextMenuObject(IID_IIEMenuExtent) {}

    // A success code of the number of commands this build added plus one.
    HRESULT QueryContextMenu(HMENU menu, UINT index, UINT idCmdFirst, UINT idCmdLast, UINT flags) override;
    HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO info) override;
    HRESULT GetCommandString(UINT_PTR idCmd, UINT type, UINT* reserved, LPSTR name, UINT cchMax) override;

private:
    ~CIEMenuExtent() override;

    void DestroyPopups();
    // Reads the group `name` of the open root into slot `slot`; false when its key
    // cannot be opened, which ends the build.
    bool BuildGroup(HKEY root, const WCHAR* name, int slot, UINT& commandId);

    HMENU popups_[kMaxBrowserGroups] = {};
    UINT firstCommandId_ = 0; // of the last build, for verbs given as offsets
};
