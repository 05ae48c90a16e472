#pragma once
// The file-explorer handler: for a file that the explorer hands over as a dropped-file
// list, adds the pop-up "Translate the text" with the items of that group of the
// integration menu tree, and for a chosen entry starts the entry's program with its
// argument character, a blank and the file's path.
//
// The pop-up and the first command id of the last build belong to the module and are
// shared, without a lock, by every handler object of the process: the explorer calls
// them one at a time on its thread. The pop-up lives until the next build by any handler;
// releasing an object leaves it.

#include "xlink/ContextMenuObject.h"
#include "xlink/MenuTree.h"
#include "xlink/XlinkIds.h"

#include "platform/com/DataObject.h"
#include "platform/user/Menus.h"

// What the handler answers when its site offers no IDataObject.
constexpr HRESULT kNoDataObject = static_cast<HRESULT>(0x800004E1);

class CPExplHelper final : public ContextMenuObject<IPExplHelper> {
public:
    CPExplHelper() : ContextMenuObject(IID_IPExplHelper) {}

    // A success code of the host's first command id + the number of item subkeys + 1
    // (an absolute id), or S_OK when nothing was added.
    HRESULT QueryContextMenu(HMENU menu, UINT index, UINT idCmdFirst, UINT idCmdLast, UINT flags) override;
    HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO info) override;
    HRESULT GetCommandString(UINT_PTR idCmd, UINT type, UINT* reserved, LPSTR name, UINT cchMax) override;

    // The module's pop-up of the last build (null before any), for the module's end.
    static HMENU ModulePopup();
    static void DestroyModulePopup();

private:
    ~CPExplHelper() override = default;

    // The site's dropped-file list in *medium, with the data object it came from;
    // kNoDataObject or STG_E_INVALIDPARAMETER as the handler answers their absence.
    HRESULT GetDroppedFiles(IDataObject** data, STGMEDIUM* medium);
};
