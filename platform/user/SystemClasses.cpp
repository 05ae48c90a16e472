// Registration of the system classes on first use of the class table.

#include "platform/user/SystemClasses.h"

#include "platform/user/CommandBar.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Dialogs.h"
#include "platform/user/WindowClassTable.h"

namespace {

struct SystemClass {
    const WCHAR* name;
    WNDPROC proc;
    UINT style;
    int extra;
    int background; // system colour index plus one, 0 for none
};

const SystemClass kSystemClasses[] = {
    {WC_BUTTON, ButtonProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, 0},
    {WC_STATIC, StaticProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, 0},
    {WC_EDIT, EditProc, CS_DBLCLKS, kControlExtraBytes, 0},
    {WC_LISTBOX, ListBoxProc, CS_DBLCLKS, kControlExtraBytes, 0},
    {WC_COMBOBOX, ComboBoxProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, 0},
    {kComboListClass, ComboListProc, CS_DBLCLKS, kControlExtraBytes, 0},
    {WC_SCROLLBAR, ScrollBarProc, 0, kControlExtraBytes, 0},
    {PROGRESS_CLASS, ProgressProc, 0, kControlExtraBytes, 0},
    {WC_LISTVIEW, ListViewProc, CS_DBLCLKS, kControlExtraBytes, 0},
    {WC_TABCONTROL, TabControlProc, CS_DBLCLKS, kControlExtraBytes, 0},
    {TOOLBARCLASSNAME, ToolBarProc, CS_DBLCLKS, kControlExtraBytes, 0},
    {TRACKBAR_CLASS, TrackBarProc, CS_DBLCLKS, kControlExtraBytes, 0},
    {kCommandBarClass, CommandBarProc, CS_DBLCLKS, kCommandBarExtraBytes, 0},
    {kDialogClass, DialogClassProc, CS_DBLCLKS, DLGWINDOWEXTRA, COLOR_STATIC + 1},
    {kMenuPopupClass, MenuPopupProc, 0, 0, COLOR_MENU + 1},
    {kMessageBoxClass, MessageBoxClassProc, 0, DLGWINDOWEXTRA, COLOR_STATIC + 1},
};

} // namespace

void EnsureSystemClassesLocked()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const SystemClass& c : kSystemClasses) {
        WNDCLASSW wc{};
        wc.style = c.style;
        wc.lpfnWndProc = c.proc;
        wc.cbWndExtra = c.extra;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(c.background));
        wc.lpszClassName = c.name;
        RegisterClassLocked(wc, true);
    }
}
