#pragma once
// Dialog templates (resource type RT_DIALOG), in the platform's two layouts. Positions
// and sizes are in dialog units.
//
// Plain:    u32 style, u32 extended style, u16 item count, i16 x, y, cx, cy;
//           menu, class (name-or-ordinal each), title (text);
//           with kDialogStyleSetFont in the style: u16 point size, face name (text).
// Extended: u16 version 1, u16 0xFFFF, u32 help id, u32 extended style, u32 style,
//           u16 item count, i16 x, y, cx, cy; menu, class, title;
//           with kDialogStyleSetFont: u16 point size, u16 weight, u8 italic, u8 char set,
//           face name.
// Items follow, each at a multiple of 4 bytes from the template's start:
// Plain:    u32 style, u32 extended style, i16 x, y, cx, cy, u16 id;
// Extended: u32 help id, u32 extended style, u32 style, i16 x, y, cx, cy, u32 id;
// then class and text (name-or-ordinal each), u16 count of creation-data bytes and
// those bytes.
// A text is UTF-16 with a terminating zero. A name-or-ordinal is 0x0000 for none,
// 0xFFFF followed by a u16 ordinal, or a text. Ordinals 0x80 to 0x85 as an item's class
// stand for the classes Button, Edit, Static, ListBox, ScrollBar and ComboBox.

#include "platform/kernel/BaseTypes.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr DWORD kDialogStyleSetFont = 0x00000040; // DS_SETFONT
constexpr WORD kDialogExVersion = 1;
constexpr WORD kDialogExSignature = 0xFFFF;
constexpr WORD kTemplateOrdinalMarker = 0xFFFF;
constexpr WORD kDialogClassButton = 0x0080;
constexpr WORD kDialogClassEdit = 0x0081;
constexpr WORD kDialogClassStatic = 0x0082;
constexpr WORD kDialogClassListBox = 0x0083;
constexpr WORD kDialogClassScrollBar = 0x0084;
constexpr WORD kDialogClassComboBox = 0x0085;

// A template field that holds nothing, a number or a text.
struct TemplateNameOrOrdinal {
    enum class Kind { None, Ordinal, Name };
    Kind kind = Kind::None;
    WORD ordinal = 0;
    std::u16string name;

    bool IsNone() const { return kind == Kind::None; }
    bool IsOrdinal() const { return kind == Kind::Ordinal; }
    bool IsName() const { return kind == Kind::Name; }
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    TemplateNameOrOrdinal windowClass;
    TemplateNameOrOrdinal text;
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    TemplateNameOrOrdinal menu;
    TemplateNameOrOrdinal windowClass;
    std::u16string title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charSet = 0;
    std::u16string faceName;
    std::vector<DialogItemTemplate> items;
};

// False when the bytes are not a whole template of either layout.
bool ParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& dialog);

// The module's dialog template of that name, parsed; false as FindBitmapResource.
bool FindDialogTemplate(HMODULE module, LPCWSTR name, DialogTemplate& dialog);

// The window class an item names: the class name for the ordinals 0x80 to 0x85, the
// stored name otherwise, empty for an unknown ordinal.
std::u16string DialogItemClassName(const TemplateNameOrOrdinal& windowClass);
