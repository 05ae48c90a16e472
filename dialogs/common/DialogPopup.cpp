#include "dialogs/common/DialogPopup.h"

#include "platform/user/Menus.h"

UINT TrackDialogPopup(const DialogPopupRequest& r)
{
    HMENU menu = nullptr;
    if (!*r.skipNext && r.strings != nullptr)
        menu = LoadMenuW(reinterpret_cast<HINSTANCE>(r.strings->GetModule()), MAKEINTRESOURCEW(r.menuId));
    if (menu == nullptr) {
        *r.skipNext = FALSE;
        return 0;
    }
    if (r.target != nullptr && r.target->m_hWnd != nullptr)
        r.target->SetFocus();
    HMENU popup = GetSubMenu(menu, 0);
    if (r.openPopup != nullptr)
        *r.openPopup = popup;
    if (r.prepare)
        r.prepare(popup);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RETURNCMD, r.point.x, r.point.y, 0, r.owner->m_hWnd, nullptr));
    if (r.openPopup != nullptr)
        *r.openPopup = nullptr;
    DestroyMenu(menu);
    if (command == 0)
        *r.skipNext = TRUE;
    return command;
}
