// The picture band of the owner-drawn "Tools" pop-up.

#include "mainwnd/dialog/MenuIcons.h"

#include <algorithm>

void CMenuIcons::LoadCommandIds(HMENU menu)
{
    ids.clear();
    heights.clear();
    for (int position = 0;; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            break;
        ids.push_back(info.hSubMenu != nullptr ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.hSubMenu))
                                               : info.wID);
    }
}

BOOL CMenuIcons::FindCommand(UINT id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void CMenuIcons::SetImageCount(UINT id, int height)
{
    if (FindCommand(id))
        heights[id] = height;
}

int CMenuIcons::ImageOffset(UINT id) const
{
    if (!FindCommand(id) || heights.find(id) == heights.end())
        return -1;
    int offset = 0;
    for (UINT other : ids) {
        if (other == id)
            break;
        if (auto h = heights.find(other); h != heights.end())
            offset += h->second;
    }
    return offset;
}

void CMenuIcons::DrawIcon(HDC dc, const RECT* item, UINT id) const
{
    const int offset = ImageOffset(id);
    if (offset == -1 || band == nullptr)
        return;
    BITMAP info{};
    GetObjectW(band, sizeof info, &info);
    if (offset >= info.bmHeight)
        return;
    const int height = item->bottom - item->top;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, band);
    BitBlt(dc, item->left, item->top, info.bmWidth, height, memory, 0, info.bmHeight - offset - height, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

const char* CMenuIcons::CheckInvariants() const
{
    for (const auto& [id, height] : heights)
        if (!FindCommand(id))
            return "a measured menu entry is not in the band's id list";
    return nullptr;
}
