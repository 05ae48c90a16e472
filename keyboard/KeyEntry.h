#pragma once
// What a key is on one page of modifiers, and the tables that hold it. A layout's table
// is 8 pages of 61 entries; the entry of key k on page p is element p * 61 + k, and the
// page is shift + 2 * second selector + 4 * caps.

#include "platform/kernel/BaseTypes.h"

#include <array>

enum KeyKind : DWORD {
    KeyKindCharacter = 0,  // types its text
    KeyKindVirtual = 1,    // sends its virtual key
    KeyKindDead = 2,       // waits to combine with the next character
    KeyKindLayoutSwitch = 3,
};

struct KeyEntry {
    DWORD kind;
    DWORD virtualKey;          // kind 1, else 0
    const WCHAR* text;         // kind 0: the characters typed; kind 2: the dead character; else null
    const WCHAR* deadBases;    // kind 2: the characters it combines with; else empty
    const WCHAR* deadResults;  // kind 2: the results, position by position; else empty
};

constexpr int kKeyCount = 61;
constexpr int kPageCount = 8;
using KeyTable = std::array<KeyEntry, kPageCount * kKeyCount>;

constexpr int PageOf(bool shift, bool second, bool caps) { return (shift ? 1 : 0) + (second ? 2 : 0) + (caps ? 4 : 0); }

// Building a table: the character keys row by row, then the function keys, which are the
// same on every page but key 13 (Backspace where shift and caps agree, else Delete).
struct CharRow {
    int key;
    const WCHAR* pages[kPageCount];  // null: the page leaves the entry zero
};

struct DeadCell {
    int key;
    int page;
    const WCHAR* deadChar;
    const WCHAR* bases;
    const WCHAR* results;
};

constexpr KeyEntry CharEntry(const WCHAR* text) { return KeyEntry{KeyKindCharacter, 0, text, u"", u""}; }
constexpr KeyEntry VirtualEntry(DWORD vk) { return KeyEntry{KeyKindVirtual, vk, nullptr, u"", u""}; }

// The keys 13, 14, 27, 40, 51, 52, 53, 55 and 57–60 of every layout; key 39 as Return when
// returnAt39, key 56 as VK_MENU when withKey56, on the pages in use.
template <size_t Rows>
constexpr KeyTable BuildKeyTable(const CharRow (&rows)[Rows], bool returnAt39, bool withKey56,
                                 const bool (&pagesInUse)[kPageCount], const DeadCell* deads = nullptr,
                                 size_t deadCount = 0)
{
    KeyTable t{};
    for (int p = 0; p < kPageCount; ++p) {
        if (!pagesInUse[p])
            continue;
        KeyEntry* page = t.data() + p * kKeyCount;
        const bool shift = (p & 1) != 0;
        const bool caps = (p & 4) != 0;
        page[13] = VirtualEntry(shift == caps ? 0x08 : 0x2E);
        page[14] = VirtualEntry(0x09);
        page[27] = VirtualEntry(0x14);
        if (returnAt39)
            page[39] = VirtualEntry(0x0D);
        page[40] = VirtualEntry(0x10);
        page[51] = VirtualEntry(0x0D);
        page[52] = VirtualEntry(0x11);
        page[53] = KeyEntry{KeyKindLayoutSwitch, 0, nullptr, u"", u""};
        page[55] = VirtualEntry(0x20);
        if (withKey56)
            page[56] = VirtualEntry(0x12);
        page[57] = VirtualEntry(0x28);
        page[58] = VirtualEntry(0x26);
        page[59] = VirtualEntry(0x25);
        page[60] = VirtualEntry(0x27);
    }
    for (const CharRow& row : rows)
        for (int p = 0; p < kPageCount; ++p)
            if (row.pages[p] != nullptr)
                t[p * kKeyCount + row.key] = CharEntry(row.pages[p]);
    for (size_t i = 0; i < deadCount; ++i) {
        const DeadCell& d = deads[i];
        t[d.page * kKeyCount + d.key] = KeyEntry{KeyKindDead, 0, d.deadChar, d.bases, d.results};
    }
    return t;
}
