// Menus and their items: making, loading from templates, reading and changing them by
// position or by command (a command is looked for in the pop-ups as well).

#include "platform/user/MenuInternal.h"

#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceMenuTemplate.h"
#include "platform/kernel/LastError.h"

#include <set>

namespace {

constexpr DWORD kErrorInvalidMenuHandle = 1401;
constexpr DWORD kErrorMenuItemNotFound = 1456;

std::set<QxMenu*>& LiveMenus()
{
    static auto* live = new std::set<QxMenu*>;
    return *live;
}

HMENU NewMenu(bool popup)
{
    auto* m = new QxMenu;
    m->popup = popup;
    MenuGuard guard(MenuLock());
    LiveMenus().insert(m);
    return m;
}

void FreeLocked(QxMenu* m)
{
    if (LiveMenus().erase(m) == 0)
        return;
    for (MenuItem& item : m->items)
        if (item.sub != nullptr)
            FreeLocked(item.sub);
    delete m;
}

// The menu and index of an item by position, or by command (searched depth first).
bool FindItemLocked(QxMenu* m, UINT item, UINT flags, QxMenu*& owner, size_t& index)
{
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= m->items.size())
            return false;
        owner = m;
        index = item;
        return true;
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (it.sub != nullptr) {
            QxMenu* sub = LiveMenuLocked(it.sub);
            if (sub != nullptr && FindItemLocked(sub, item, flags, owner, index))
                return true;
        }
        if (it.id == item && it.sub == nullptr) {
            owner = m;
            index = i;
            return true;
        }
    }
    return false;
}

MenuItem* ItemLocked(HMENU menu, UINT item, UINT flags, QxMenu** owner = nullptr, size_t* index = nullptr)
{
    QxMenu* m = LiveMenuLocked(menu);
    if (m == nullptr) {
        SetLastError(kErrorInvalidMenuHandle);
        return nullptr;
    }
    QxMenu* o = nullptr;
    size_t i = 0;
    if (!FindItemLocked(m, item, flags, o, i)) {
        SetLastError(kErrorMenuItemNotFound);
        return nullptr;
    }
    if (owner != nullptr)
        *owner = o;
    if (index != nullptr)
        *index = i;
    return &o->items[i];
}

UINT IdOfPopup(HMENU sub) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub)); }

MenuItem ItemFromFlags(UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    MenuItem item;
    if ((flags & MF_SEPARATOR) != 0)
        item.type = MFT_SEPARATOR;
    if ((flags & MF_OWNERDRAW) != 0) {
        item.type |= MFT_OWNERDRAW;
        item.data = reinterpret_cast<ULONG_PTR>(text);
    } else if (text != nullptr && (flags & MF_SEPARATOR) == 0) {
        item.text = text;
    }
    item.type |= flags & (MF_MENUBARBREAK | MF_MENUBREAK);
    item.state = (flags & (MF_GRAYED | MF_DISABLED)) != 0 ? MFS_GRAYED : 0;
    if ((flags & MF_CHECKED) != 0)
        item.state |= MFS_CHECKED;
    if ((flags & MF_POPUP) != 0) {
        item.sub = reinterpret_cast<HMENU>(idOrMenu);
        item.id = IdOfPopup(item.sub);
    } else {
        item.id = static_cast<UINT>(idOrMenu);
    }
    return item;
}

bool InsertLocked(QxMenu* m, size_t at, MenuItem item)
{
    if (item.sub != nullptr && LiveMenuLocked(item.sub) == nullptr) {
        SetLastError(kErrorInvalidMenuHandle);
        return false;
    }
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(std::min(at, m->items.size())), std::move(item));
    MenuChangedLocked(m);
    return true;
}

// Where an insertion before item goes: its menu and index; the end for position -1.
bool InsertionPointLocked(HMENU menu, UINT item, bool byPosition, QxMenu*& m, size_t& at)
{
    m = LiveMenuLocked(menu);
    if (m == nullptr) {
        SetLastError(kErrorInvalidMenuHandle);
        return false;
    }
    if (byPosition) {
        at = item == static_cast<UINT>(-1) ? m->items.size() : item;
        return at <= m->items.size();
    }
    return ItemLocked(menu, item, MF_BYCOMMAND, &m, &at) != nullptr;
}

void FromTemplate(HMENU menu, const std::vector<MenuTemplateItem>& items)
{
    for (const MenuTemplateItem& t : items) {
        UINT flags = t.flags & (kMenuTemplateGrayed | kMenuTemplateInactive | kMenuTemplateChecked |
                                kMenuTemplateMenuBarBreak | kMenuTemplateMenuBreak);
        if (t.IsPopup()) {
            HMENU sub = CreatePopupMenu();
            FromTemplate(sub, t.items);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), t.text.c_str());
        } else if (t.IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, flags | MF_STRING, t.id, t.text.c_str());
        }
    }
}

} // namespace

std::recursive_mutex& MenuLock()
{
    static auto* m = new std::recursive_mutex;
    return *m;
}

QxMenu* LiveMenuLocked(HMENU menu) { return LiveMenus().count(menu) != 0 ? menu : nullptr; }

void MenuChangedLocked(QxMenu* menu)
{
    for (HWND w : menu->shownIn)
        InvalidateRect(w, nullptr, TRUE);
}

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu)
{
    MenuGuard guard(MenuLock());
    if (LiveMenuLocked(menu) == nullptr) {
        SetLastError(kErrorInvalidMenuHandle);
        return FALSE;
    }
    FreeLocked(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    MenuGuard guard(MenuLock());
    return LiveMenuLocked(menu) != nullptr ? TRUE : FALSE;
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name)
{
    std::vector<MenuTemplateItem> items;
    if (!FindMenuTemplate(instance, name, items))
        return nullptr;
    HMENU menu = CreateMenu();
    FromTemplate(menu, items);
    return menu;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = LiveMenuLocked(menu);
    if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return nullptr;
    return m->items[static_cast<size_t>(position)].sub;
}

int GetMenuItemCount(HMENU menu)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = LiveMenuLocked(menu);
    if (m == nullptr) {
        SetLastError(kErrorInvalidMenuHandle);
        return -1;
    }
    return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = LiveMenuLocked(menu);
    if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = m->items[static_cast<size_t>(position)];
    return item.sub != nullptr ? static_cast<UINT>(-1) : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuGuard guard(MenuLock());
    MenuItem* it = ItemLocked(menu, item, flags);
    if (it == nullptr)
        return static_cast<UINT>(-1);
    UINT state = (it->state & MFS_GRAYED) != 0 ? MF_GRAYED : 0;
    if ((it->state & MFS_CHECKED) != 0)
        state |= MF_CHECKED;
    if ((it->state & MFS_HILITE) != 0)
        state |= MF_HILITE;
    state |= it->type & (MF_SEPARATOR | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK);
    if (it->sub != nullptr) {
        QxMenu* sub = LiveMenuLocked(it->sub);
        state |= MF_POPUP | (sub != nullptr ? static_cast<UINT>(sub->items.size()) << 8 : 0);
    }
    return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int max, UINT flags)
{
    MenuGuard guard(MenuLock());
    MenuItem* it = ItemLocked(menu, item, flags);
    if (it == nullptr || (it->type & MFT_OWNERDRAW) != 0)
        return 0;
    int n = static_cast<int>(it->text.size());
    if (text == nullptr || max <= 0)
        return n;
    n = std::min(n, max - 1);
    std::copy(it->text.begin(), it->text.begin() + n, text);
    text[n] = 0;
    return n;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info)
{
    if (info == nullptr)
        return FALSE;
    MenuGuard guard(MenuLock());
    MenuItem* it = ItemLocked(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (it == nullptr)
        return FALSE;
    if ((info->fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0)
        info->fType = it->type;
    if ((info->fMask & MIIM_STATE) != 0)
        info->fState = it->state;
    if ((info->fMask & MIIM_ID) != 0)
        info->wID = it->id;
    if ((info->fMask & MIIM_SUBMENU) != 0)
        info->hSubMenu = it->sub;
    if ((info->fMask & MIIM_DATA) != 0)
        info->dwItemData = it->data;
    bool wantsText = (info->fMask & MIIM_STRING) != 0 ||
                     ((info->fMask & MIIM_TYPE) != 0 && (it->type & (MFT_SEPARATOR | MFT_OWNERDRAW)) == 0);
    if (wantsText) {
        UINT n = static_cast<UINT>(it->text.size());
        if (info->dwTypeData != nullptr && info->cch > 0) {
            UINT copied = std::min(n, info->cch - 1);
            std::copy(it->text.begin(), it->text.begin() + copied, info->dwTypeData);
            info->dwTypeData[copied] = 0;
            info->cch = copied;
        } else {
            info->cch = n;
        }
    }
    return TRUE;
}

namespace {

void ApplyInfo(MenuItem& it, const MENUITEMINFOW& info)
{
    if ((info.fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0)
        it.type = info.fType;
    if ((info.fMask & MIIM_STATE) != 0)
        it.state = info.fState;
    if ((info.fMask & MIIM_ID) != 0)
        it.id = info.wID;
    if ((info.fMask & MIIM_SUBMENU) != 0)
        it.sub = info.hSubMenu;
    if ((info.fMask & MIIM_DATA) != 0)
        it.data = info.dwItemData;
    bool setsText = (info.fMask & MIIM_STRING) != 0 ||
                    ((info.fMask & MIIM_TYPE) != 0 && (info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)) == 0);
    if (setsText)
        it.text = info.dwTypeData != nullptr ? std::u16string(info.dwTypeData) : std::u16string();
}

} // namespace

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info)
{
    if (info == nullptr)
        return FALSE;
    MenuGuard guard(MenuLock());
    QxMenu* m = nullptr;
    size_t at = 0;
    if (!InsertionPointLocked(menu, item, byPosition != FALSE, m, at))
        return FALSE;
    MenuItem it;
    ApplyInfo(it, *info);
    return InsertLocked(m, at, std::move(it)) ? TRUE : FALSE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info)
{
    if (info == nullptr)
        return FALSE;
    MenuGuard guard(MenuLock());
    QxMenu* m = nullptr;
    MenuItem* it = ItemLocked(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &m);
    if (it == nullptr)
        return FALSE;
    ApplyInfo(*it, *info);
    MenuChangedLocked(m);
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrMenu, text);
}

BOOL InsertMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = nullptr;
    size_t at = 0;
    if (!InsertionPointLocked(menu, item, (flags & MF_BYPOSITION) != 0, m, at))
        return FALSE;
    return InsertLocked(m, at, ItemFromFlags(flags, idOrMenu, text)) ? TRUE : FALSE;
}

BOOL ModifyMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = nullptr;
    MenuItem* it = ItemLocked(menu, item, flags, &m);
    if (it == nullptr)
        return FALSE;
    *it = ItemFromFlags(flags, idOrMenu, text);
    MenuChangedLocked(m);
    return TRUE;
}

namespace {

BOOL Remove(HMENU menu, UINT item, UINT flags, bool freeSub)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = nullptr;
    size_t index = 0;
    MenuItem* it = ItemLocked(menu, item, flags, &m, &index);
    if (it == nullptr)
        return FALSE;
    HMENU sub = it->sub;
    m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (freeSub && sub != nullptr)
        FreeLocked(sub);
    MenuChangedLocked(m);
    return TRUE;
}

} // namespace

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return Remove(menu, item, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return Remove(menu, item, flags, false); }

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = nullptr;
    MenuItem* it = ItemLocked(menu, item, flags, &m);
    if (it == nullptr)
        return static_cast<UINT>(-1);
    UINT old = (it->state & MFS_GRAYED) != 0 ? MF_GRAYED : MF_ENABLED;
    it->state = (flags & (MF_GRAYED | MF_DISABLED)) != 0 ? (it->state | MFS_GRAYED) : (it->state & ~MFS_GRAYED);
    MenuChangedLocked(m);
    return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuGuard guard(MenuLock());
    QxMenu* m = nullptr;
    MenuItem* it = ItemLocked(menu, item, flags, &m);
    if (it == nullptr)
        return static_cast<DWORD>(-1);
    DWORD old = (it->state & MFS_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED;
    it->state = (flags & MF_CHECKED) != 0 ? (it->state | MFS_CHECKED) : (it->state & ~MFS_CHECKED);
    MenuChangedLocked(m);
    return old;
}
