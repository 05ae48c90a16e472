#pragma once
// The font step of the dictionary package: the hook's font list names packed font files
// that the installer put into "\Windows\"; each is moved to its font file name there and
// added to the system's font table, and, when a font of that name is already present and
// the file goes to a name of its own, linked to the face it belongs to.

#include <string>
#include <vector>

struct FontListEntry {
    std::u16string packedName; // as shipped ("sildunir.tt_")
    std::u16string fileName;   // the font file it becomes ("sildunir.ttf")
};

// The entries of a font list, "packed=file" separated by ";", in order. An entry without
// "=", or with a name that is empty or not a plain file name of "\Windows\" (a folder
// separator, "..", a character file names may not hold), is left out.
std::vector<FontListEntry> ParseFontList(std::u16string_view list);

// The face of a font file known to the font step (by file name, letter case aside), or
// empty.
std::u16string KnownFontFace(std::u16string_view fileName);

// The packed name with its last extension replaced by ".ttf" (".ttf" added when it has
// none).
std::u16string FallbackFontName(std::u16string_view packedName);

// Moves, links and adds each font of the list.
void InstallFonts(const std::vector<FontListEntry>& fonts);
