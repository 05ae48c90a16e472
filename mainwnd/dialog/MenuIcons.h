#pragma once
// The owner-drawn "Tools" pop-up's pieces: the item record of an entry (its text and icon)
// and CMenuIcons, which gives every entry its slice of a picture band drawn along the
// pop-up's left edge. The slices stack from the band's bottom up in menu order, each as
// high as its entry was measured.
//
// Invariant: every id in the height map is in the id vector.
// Threads: user-interface thread only.

#include "platform/gdi/Gdi.h"
#include "platform/user/Menus.h"

#include <map>
#include <vector>

// The item data of an owner-drawn entry: a heap copy of its text (owned) and an icon
// index (-1: none). A separator's item data is one of the two numbers below instead.
struct MenuItemRecord {
    WCHAR* text = nullptr;
    int icon = -1;
};
constexpr UINT kToolsSeparatorData = 123;
constexpr UINT kRelatedSeparatorData = 125;

class CMenuIcons {
public:
    // The entries' ids in menu order (an entry with a sub-menu by the sub-menu's handle).
    void LoadCommandIds(HMENU menu);
    BOOL FindCommand(UINT id) const;
    void SetImageCount(UINT id, int height);
    // The sum of the measured heights of the entries before id; -1 for an id without a
    // measured height or not in the list.
    int ImageOffset(UINT id) const;
    // Copies the entry's slice of the band to the item rectangle's top-left.
    void DrawIcon(HDC dc, const RECT* item, UINT id) const;

    HBITMAP band = nullptr; // the band picture at the screen's scale; the main dialog owns it

    // Null when the invariant holds, else what is broken.
    const char* CheckInvariants() const;

private:
    std::vector<UINT> ids;
    std::map<UINT, int> heights;
};
