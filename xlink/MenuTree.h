#pragma once
// The integration menu tree that installation packages write under HKEY_CURRENT_USER:
//
//     Software\Morvel\Konnektal\Explorer\<group>\<item>   default value: the command
//
// A group's name captions its pop-up menu, an item's name (after the caption rule) its
// entry. A command value is a program's full path, then "_" and one argument character;
// a value whose second-to-last character is not "_" is a path without argument. Nothing
// here is cached: each menu build reads the tree again.
//
// The steps the two menu classes share: reading one item, the caption rule, splitting a
// command value and the four-byte verb by which a host names a command.

#include "platform/kernel/BaseTypes.h"
#include "platform/com/ShellExtension.h"
#include "platform/registry/Registry.h"

#include <string>

inline constexpr WCHAR kMenuTreeRoot[] = u"Software\\Morvel\\Konnektal\\Explorer";
inline constexpr WCHAR kExplorerGroup[] = u"Translate the text";

// Buffer sizes of the readers, in characters with the terminator (the value's in bytes).
constexpr DWORD kGroupNameChars = 255;   // a longer group name ends the enumeration
constexpr DWORD kItemNameChars = 256;
constexpr DWORD kCommandValueBytes = 255; // a longer value makes the item unreadable
constexpr size_t kCaptionChars = 32;
constexpr size_t kProgramPathChars = 200;
constexpr size_t kArgumentChars = 32;
constexpr size_t kExplorerArgumentChars = 256;
constexpr int kMaxBrowserGroups = 16;

// The caption of an item: each "-" not already followed by ">" becomes "->". At most
// kCaptionChars - 1 characters; a longer caption is cut there, and an arrow that does not
// fit whole is left out with the rest.
std::u16string MakeCaption(std::u16string_view itemName);

struct CommandParts {
    std::u16string program;
    std::u16string argument; // empty, or the one argument character
};
// Splits a command value at its "_" suffix (see above).
CommandParts SplitCommandValue(std::u16string_view value);

// True when a program file lies at path: the file itself or, as programs are named on
// this platform, the same name without its ".exe".
bool ProgramFileExists(const std::u16string& path);

struct MenuItemEntry {
    std::u16string caption;
    std::u16string value; // the complete command value, suffix included
};
enum class ItemRead { End, Skipped, Found };
// Reads item `index` of an open group key: End when the enumeration fails there; Skipped
// when the item's key cannot be opened, its default value is missing, not text or too
// long, or no program file exists at its path; else Found with the entry.
ItemRead ReadMenuItem(HKEY group, DWORD index, MenuItemEntry& entry);

// The verb of a command id: four bytes, least significant first, no terminator.
void WriteVerb(UINT commandId, char* out);
// What a verb names. A pointer value with bits above the low 16 is four bytes of verb
// text, read as the command id (true); one without is a command offset from the first
// command id of the last build, which is not memory to read (false, the offset in *value).
bool CommandIdFromVerb(const char* verb, UINT* value);

// Starts program with the argument as its whole command line: no inherited handles,
// default flags, no start-up information; the handles are closed at once. A start that
// fails is not reported.
void StartMenuProgram(const std::u16string& program, std::u16string argument);

// The number of item subkeys of an open key; false when it cannot be read.
bool CountSubkeys(HKEY key, DWORD* count);

// GetCommandString of both classes: the verb (GCS_VERBA, into a buffer of at least four
// bytes), an empty help text (GCS_HELPTEXTA), the validation answer the class gives
// (GCS_VALIDATEA), E_NOTIMPL for any other kind. A verb asked into no buffer or one of
// fewer than four bytes is refused with E_INVALIDARG rather than written past its end.
HRESULT AnswerCommandString(UINT_PTR commandId, UINT type, LPSTR name, UINT bufferLength, HRESULT validation);
